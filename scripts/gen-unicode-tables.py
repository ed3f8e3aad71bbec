#!/usr/bin/env python3
"""Writes src/core/unicode_tables.h, the character tables of src/core/unicode_properties.cpp,
from Unicode's data files (Debian's unicode-data package installs them in /usr/share/unicode).

    scripts/gen-unicode-tables.py [--data DIR] [--output FILE]

--output - writes to standard output (the tests compare that with the committed file). Run it
again after installing the data of a newer Unicode version, and commit the result together with
what else the new version changes (unicode_properties.h and its tests say which version they were
written for).
"""

import argparse
import re
import sys
from pathlib import Path

SCRIPT = "scripts/gen-unicode-tables.py"
DEFAULT_OUTPUT = Path(__file__).resolve().parent.parent / "src" / "core" / "unicode_tables.h"

# The file of the Unicode Character Database behind each table, and where the emoji files live.
DERIVED_CORE = "DerivedCoreProperties.txt"
GENERAL_CATEGORY = "extracted/DerivedGeneralCategory.txt"
GRAPHEME_BREAK = "auxiliary/GraphemeBreakProperty.txt"
PROP_LIST = "PropList.txt"
EMOJI_DATA = "emoji/emoji-data.txt"
EMOJI_VARIATIONS = "emoji/emoji-variation-sequences.txt"
EMOJI_ZWJ = "emoji/emoji-zwj-sequences.txt"

VS16 = 0xFE0F


class DataError(Exception):
    pass


def read_lines(data, name):
    path = data / name
    try:
        return path.read_text(encoding="utf-8").splitlines()
    except OSError as error:
        raise DataError(f"cannot read {path}: {error.strerror}") from error


def ucd_version(data, name):
    """The version in the first line of a file of the character database ("# PropList-15.0.0.txt")."""
    lines = read_lines(data, name)
    match = re.match(r"# \S+-(\d+\.\d+\.\d+)\.txt$", lines[0] if lines else "")
    if not match:
        raise DataError(f"{data / name} names no version in its first line")
    return match.group(1)


def emoji_version(data, name):
    """The version in the header of an emoji file ("# Version: 15.0" or "Emoji Version 15.0")."""
    for line in read_lines(data, name):
        if not line.startswith("#"):
            break
        match = re.search(r"Version:? (\d+\.\d+)\b", line)
        if match:
            return match.group(1)
    raise DataError(f"{data / name} names no version in its header")


def records(data, name):
    """The fields of each data line, comments and blank lines left out."""
    for line in read_lines(data, name):
        line = line.split("#", 1)[0].strip()
        if line:
            yield [field.strip() for field in line.split(";")]


def code_points(field):
    """The code points of "0041", "0041..005A" (a range) or "0041 0301" (a sequence)."""
    if ".." in field:
        first, last = field.split("..")
        return range(int(first, 16), int(last, 16) + 1)
    return [int(c, 16) for c in field.split()]


def property_set(data, name, value):
    """The code points that a file of "code points ; value" lines gives the value."""
    found = set()
    for fields in records(data, name):
        if fields[1] == value:
            found.update(code_points(fields[0]))
    if not found:
        raise DataError(f"{data / name} gives no code point the value {value}")
    return found


def ranges(points):
    """The code points as sorted ranges, adjacent ones merged."""
    merged = []
    for c in sorted(points):
        if merged and merged[-1][1] + 1 == c:
            merged[-1][1] = c
        else:
            merged.append([c, c])
    return merged


def sequences(data, name, kind):
    """The sequences of the given kind, with their names."""
    found = {}
    for fields in records(data, name):
        if fields[1] == kind:
            found[tuple(code_points(fields[0]))] = fields[2]
    if not found:
        raise DataError(f"{data / name} lists no {kind}")
    return found


def ucs(c):
    return f"0x{c:04X}"


def range_table(name, comment, points, out):
    out.append("")
    out.extend(f"// {line}" for line in comment)
    out.append(f"inline constexpr CodePointRange {name}[] = {{")
    cells = [f"{{{ucs(first)}, {ucs(last)}}}," for first, last in ranges(points)]
    for row in range(0, len(cells), 5):
        out.append("    " + " ".join(cell.ljust(20) for cell in cells[row : row + 5]).rstrip())
    out.append("};")


def string_literal(sequence):
    return 'U"' + "".join(f"\\U{c:08X}" for c in sequence) + '"'


def generate(data):
    ucd_files = [DERIVED_CORE, GENERAL_CATEGORY, GRAPHEME_BREAK, PROP_LIST]
    emoji_files = [EMOJI_DATA, EMOJI_VARIATIONS, EMOJI_ZWJ]
    versions = {name: ucd_version(data, name) for name in ucd_files}
    versions.update({name: emoji_version(data, name) for name in emoji_files})
    unicode = versions[DERIVED_CORE]
    emoji = versions[EMOJI_DATA]
    # Since Unicode 11.0 the emoji data take the version of the character database.
    for name, version in versions.items():
        expected = emoji if name in emoji_files else unicode
        if version != expected or not unicode.startswith(emoji + "."):
            raise DataError(f"{data / name} is of version {version}, {DERIVED_CORE} of {unicode}")

    general_category = {}
    for fields in records(data, GENERAL_CATEGORY):
        for c in code_points(fields[0]):
            general_category[c] = fields[1]
    grapheme_break = {}
    for fields in records(data, GRAPHEME_BREAK):
        for c in code_points(fields[0]):
            grapheme_break[c] = fields[1]
    # UAX #29's SpacingMark is every spacing mark that does not extend a cluster, but for a few
    # (Myanmar, Tai Tham, Tai Viet and Ahom vowels that are written before the letter).
    not_spacing_marks = {
        c
        for c, category in general_category.items()
        if category == "Mc" and grapheme_break.get(c) not in ("SpacingMark", "Extend", "Prepend")
    }

    zwj_sequences = sequences(data, EMOJI_ZWJ, "RGI_Emoji_ZWJ_Sequence")
    rgi_zwj = {tuple(c for c in sequence if c != VS16): name for sequence, name in zwj_sequences.items()}
    presentation_sequences = {
        sequence[0]
        for sequence in sequences(data, EMOJI_VARIATIONS, "emoji style")
        if sequence[1:] == (VS16,)
    }

    out = [
        f"// Generated by {SCRIPT} from the data files of Unicode {unicode} (Unicode Emoji",
        f"// {emoji}): do not edit. Run it again over the files of a newer version to update.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "#include <string_view>",
        "",
        "namespace unicode_tables {",
        "",
        f'inline constexpr char kUnicodeVersion[] = "{unicode}";',
        "",
        "struct CodePointRange",
        "{",
        "    char32_t first;",
        "    char32_t last;",
        "};",
        "",
        "// The longest RGI emoji ZWJ sequence without its U+FE0F, in code points.",
        f"inline constexpr std::size_t kLongestRgiEmojiZwjSequence = {max(len(s) for s in rgi_zwj)};",
        "",
        "// clang-format off",
    ]
    range_table(
        "kExtendedPictographic",
        [
            f"Extended_Pictographic ({EMOJI_DATA}). It takes in unassigned code points of the emoji blocks,",
            "so that emoji added later are found too.",
        ],
        property_set(data, EMOJI_DATA, "Extended_Pictographic"),
        out,
    )
    range_table("kEmoji", [f"Emoji ({EMOJI_DATA})."], property_set(data, EMOJI_DATA, "Emoji"), out)
    range_table(
        "kEmojiPresentation",
        [f"Emoji_Presentation ({EMOJI_DATA})."],
        property_set(data, EMOJI_DATA, "Emoji_Presentation"),
        out,
    )
    range_table(
        "kEmojiModifierBase",
        [f"Emoji_Modifier_Base ({EMOJI_DATA})."],
        property_set(data, EMOJI_DATA, "Emoji_Modifier_Base"),
        out,
    )
    range_table(
        "kEmojiPresentationSequenceBases",
        [f"The characters that have an emoji presentation sequence, with U+FE0F ({EMOJI_VARIATIONS})."],
        presentation_sequences,
        out,
    )
    range_table(
        "kDefaultIgnorable",
        [f"Default_Ignorable_Code_Point ({DERIVED_CORE})."],
        property_set(data, DERIVED_CORE, "Default_Ignorable_Code_Point"),
        out,
    )
    range_table(
        "kOtherGraphemeExtend",
        [
            f"Other_Grapheme_Extend ({PROP_LIST}): spacing marks, joiners and tags that extend a cluster",
            "like nonspacing marks.",
        ],
        property_set(data, PROP_LIST, "Other_Grapheme_Extend"),
        out,
    )
    range_table(
        "kPrependedConcatenationMark",
        [f"Prepended_Concatenation_Mark ({PROP_LIST}): format characters that start a cluster."],
        property_set(data, PROP_LIST, "Prepended_Concatenation_Mark"),
        out,
    )
    range_table(
        "kPrepend",
        [f"Grapheme_Cluster_Break=Prepend ({GRAPHEME_BREAK})."],
        property_set(data, GRAPHEME_BREAK, "Prepend"),
        out,
    )
    range_table(
        "kNotSpacingMark",
        [
            "Spacing marks (General_Category=Mc) that UAX #29 leaves out of SpacingMark, so that they start",
            f"a cluster: neither SpacingMark nor Extend in {GRAPHEME_BREAK}.",
        ],
        not_spacing_marks,
        out,
    )


    out.append("")
    out.append(f"// The RGI emoji ZWJ sequences ({EMOJI_ZWJ}) without their U+FE0F, sorted.")
    out.append("inline constexpr std::u32string_view kRgiEmojiZwjSequences[] = {")
    for sequence in sorted(rgi_zwj):
        out.append(f"    {string_literal(sequence)}, // {rgi_zwj[sequence]}")
    out.append("};")


    out.append("// clang-format on")
    out.append("")
    out.append("} // namespace unicode_tables")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--data", type=Path, default=Path("/usr/share/unicode"), help="Unicode's data files")
    parser.add_argument(
        "--output", default=str(DEFAULT_OUTPUT), help="the file to write, - for standard output"
    )
    arguments = parser.parse_args()
    try:
        text = generate(arguments.data)
    except DataError as error:
        print(f"{SCRIPT}: {error}", file=sys.stderr)
        return 1
    if arguments.output == "-":
        sys.stdout.write(text)
    else:
        Path(arguments.output).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
