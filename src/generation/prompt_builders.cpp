/*
 * Turns the song form's SongInputs into three request texts: a full rule-based prompt from
 * BuildGroqPrompt, a shorter one from BuildMiniMaxPrompt, and a bare tag skeleton from
 * BuildTagsOnlyTemplate. Each builder first calls ResolveInputs, which caps the verse count,
 * refills the caller's structureSequence and resolves tempo and vocals. The builder then joins
 * that refilled sequence into its text, so the caller ends up with both the prompt and the exact
 * section order it asked for. Both prompts share MetadataTemplateLines, whose key order must match
 * the order spelled out in their numbered rules.
 */
#include "generation/prompt_builders.h"

#include "generation/bracket_line.h"
#include "generation/prompt_inputs.h"

#include <algorithm>

namespace {

const QLatin1Char kLineFeed('\n');

// The verse count that both the rule text and the structure sequence use, so they always agree.
qint64 BuilderVerseCount(const SongInputs &in)
{
    // The clamp works from above only: a count above kMaxVerseBlocks becomes kMaxVerseBlocks, and
    // smaller counts pass unchanged.
    return std::min(DetermineVerseCount(in), kMaxVerseBlocks);
}

QString Decimal(qint64 value)
{
    return QString::number(value);
}

// What every builder resolves first: the verse count (as text), the structure sequence for it
// (refilled in place), the tempo and the vocal choice.
struct ResolvedInputs
{
    // Field order matters because the builders unpack the struct with structured bindings as
    // [verses, tempo, vocals]. All three fields are QString, so reordering them would swap the
    // values without any compile error.
    QString verses;
    QString tempo;
    QString vocals;
};

// Writes into structureSequence as a side effect before returning, so callers may read
// structureSequence only after this call; each builder joins it on the following lines.
ResolvedInputs ResolveInputs(const SongInputs &in, QStringList &structureSequence)
{
    const qint64 verseCount = BuilderVerseCount(in);
    PopulateStructureSequence(in, verseCount, structureSequence);
    return {Decimal(verseCount), ResolveTempoValue(in), ResolveVocalChoice(in)};
}

// Both wordings are numbered 16, so the text fits only right after rule 15 in BuildGroqPrompt's
// list; renumbering those rules means changing this number too.
QString NeonRule(bool neon)
{
    return neon ? QStringLiteral(
                      "16. Only use the word 'neon' when reflecting the exact user-supplied text; do "
                      "not introduce additional neon references beyond what the user entered.")
                : QStringLiteral(
                      "16. Since the user did not request it, never use the word 'neon' anywhere in "
                      "the metadata block or zozado.");
}

// The metadata block that both prompts hand the service to fill in, up to the blank line
// before "Zozado"; the formats differ only in the author key.
QStringList MetadataTemplateLines(const QString &authorKey, const SongInputs &in, const QString &tempo,
                                  const QString &vocals, const QString &verses, const QString &minimumLines)
{
    // Returns twenty entries, the last of them blank, so whatever the caller appends next starts
    // after an empty line. Tempo is written by hand to add " bpm", and the keys given an empty
    // QString() are left for the service to fill in.
    return {
        FormatBracketValue(QStringLiteral("Title"), in.songName),
        FormatBracketValue(authorKey, in.author),
        FormatBracketValue(QStringLiteral("Genre"), in.genre),
        FormatBracketValue(QStringLiteral("Atmosphere"), in.atmosphere),
        FormatBracketValue(QStringLiteral("Mood"), in.mood),
        QStringLiteral("[Tempo: ") + tempo + QStringLiteral(" bpm]"),
        FormatBracketValue(QStringLiteral("Time Signature"), QString()),
        FormatBracketValue(QStringLiteral("Key"), QString()),
        FormatBracketValue(QStringLiteral("Style"), in.style),
        FormatBracketValue(QStringLiteral("Vocals"), vocals),
        FormatBracketValue(QStringLiteral("Vocal Textures"), QString()),
        FormatBracketValue(QStringLiteral("Verses"), verses),
        FormatBracketValue(QStringLiteral("Min Lines Per Verse"), minimumLines),
        QString(),
        FormatBracketValue(QStringLiteral("Track Description"), in.trackDescription),
        QString(),
        FormatBracketValue(QStringLiteral("Album Art Prompt"), QString()),
        QString(),
        FormatBracketValue(QStringLiteral("Hook"), QString()),
        QString(),
    };
}

} // namespace

// Returns true when any of the ten listed fields contains "neon" as a substring in any letter
// case, so "Neon Pop" and "neonlight" both count. in.minimumLines, which the prompts also use, is
// not among the fields checked.
bool UserAllowsNeon(const SongInputs &in)
{
    const QString *const texts[] = {&in.songName,   &in.author,    &in.persona, &in.genre,
                                    &in.atmosphere, &in.mood,      &in.style,   &in.trackDescription,
                                    &in.tempo,      &in.verseCount};
    for (const QString *text : texts) {
        const QString trimmed = text->trimmed();
        // Lowercasing the trimmed copy makes the test case-insensitive. For example, a genre of "
        // NEON wave " trims to "NEON wave", lowers to "neon wave" and matches.
        if (!trimmed.isEmpty() && trimmed.toLower().contains(QLatin1String("neon"))) {
            return true;
        }
    }
    return false;
}

// Built fresh on each call, with lines joined by single line feeds and no trailing one;
// BuildGroqPrompt adds the line breaks that follow it.
QString LoadCompactSunoGuideText()
{
    const QStringList lines = {
        QStringLiteral("Suno quick rules:"),
        QStringLiteral(
            "- Start the Zozado body with [Natural Voices:True], [Key:], [BPM:], and [Time Signature:] "
            "on separate lines."),
        QStringLiteral(
            "- Keep structure tags on their own lines, for example [Intro], [Verse 1], [Pre-Chorus], "
            "[Chorus], [Bridge], [Outro]."),
        QStringLiteral(
            "- Use parentheses for performance cues such as (Spoken), (Shouted), or (Guitar Solo)."),
        QStringLiteral("- Use double asterisks only for stand-alone sound effects such as **Foot Stomp**."),
        QStringLiteral("- Keep vocal delivery aligned with the requested style and vocals."),
        QStringLiteral("- Every requested section must appear in the required order and each section must "
                       "contain complete lyrical content."),
        QStringLiteral(
            "- Do not add extra metadata headings, commentary, or explanation outside the requested "
            "format."),
    };
    return lines.join(kLineFeed);
}

// Assembles the text line by line: the numbered rules, then the metadata template with the author
// key "Author", a vocals note and the Zozado heading, then the compact guide, then a closing
// request. in.minimumLines is inserted exactly as entered into rules 8 and 12 and into the
// template.
QString BuildGroqPrompt(const SongInputs &in, QStringList &structureSequence)
{
    // Decided from the raw inputs before ResolveInputs runs, so rule 16 depends only on what the
    // user typed.
    const bool neon = UserAllowsNeon(in);
    const auto [verses, tempo, vocals] = ResolveInputs(in, structureSequence);
    // Read only after ResolveInputs has refilled it. With two entries A and B, for example, rule 8
    // reads "in this order: A, B; each ...".
    const QString sequence = structureSequence.join(QLatin1String(", "));
    const QString &minimumLines = in.minimumLines;

    QStringList lines = {
        QStringLiteral("Write zozado and square bracket Suno prompts for a song. Respond using the exact "
                       "bracketed headings followed by a 'Zozado' section as shown below."),
        QStringLiteral("Formatting rules:"),
        QStringLiteral("1. Every bracket shown below must be returned, populated with its final text."),
        QStringLiteral("2. Keep the entire hook inside the [Hook: ] brackets; do not repeat it elsewhere."),
        QStringLiteral(
            "3. Inside the Zozado section, prefix each structural directive (Verse, Chorus, Bridge, "
            "etc.) with square brackets such as [Verse 1] and avoid bold/italic markers."),
        QStringLiteral("4. Do not use asterisks (*) or decorative em dashes like *\u2014* anywhere in the "
                       "response."),
        QStringLiteral("5. Stick to ASCII text and avoid markdown emphasis."),
        QStringLiteral("6. If a bracket is empty, invent suitable content but keep it inside that bracket."),
        QStringLiteral(
            "7. Inside the Zozado section, provide Suno performance directives using parentheses "
            "such as (Spoken), (Spoken softly), (Shouted), (Tambourine Solo), (Flute Interlude), "
            "etc.; place the directive on its own line (or at the start of the affected line) "
            "before the lyrical content, and include them whenever spoken words, shouts, or musical "
            "cues happen. When specifying stand-alone sound effects (e.g., Foot Stomp, Bell, Buzz), "
            "wrap the phrase in double asterisks like **Foot Stomp** rather than square brackets."),
        QStringLiteral("8. Use the verse count (") + verses +
            QStringLiteral(") to build the Zozado section in this order: ") + sequence +
            QStringLiteral("; each [Verse], [Pre-Chorus], [Chorus], [Bridge], and [Final Chorus] block must "
                           "include at least ") +
            minimumLines + QStringLiteral(" lines of zozado or directives."),
        QStringLiteral("9. Every square-bracket directive must include a closing bracket on the same line "
                       "(e.g., [Tambourine Solo], [Guitar Solo]) and never leave brackets dangling."),
        QStringLiteral(
            "10. The metadata block before the Zozado heading must contain only these bracket lines "
            "in this order, with one bracket per line: [Title:], [Author:], [Genre:], "
            "[Atmosphere:], [Mood:], [Tempo:], [Time Signature:], [Key:], [Style:], [Vocals:], "
            "[Vocal Textures:], [Verses:], [Min Lines Per Verse:], blank line, "
            "[Track Description:], blank line, [Album Art Prompt:], blank line, [Hook:], blank "
            "line, then 'Zozado' and '======'."),
        QStringLiteral("11. Never append extra brackets (such as [Male Vocals]) to the metadata block or "
                       "combine two bracketed statements onto a single line."),
        QStringLiteral("12. All verses should contain at least ") + minimumLines + QStringLiteral(" lines."),
        QStringLiteral("13. Always make sure there is a blank line between ====== and the beginning of the "
                       "zozado."),
        QStringLiteral("14. Always leave exactly one blank line between each structural section, for example "
                       "between [Intro] and [Verse 1], between [Verse 1] and [Pre-Chorus], and between every "
                       "later section heading."),
        QStringLiteral(
            "15. The [Album Art Prompt:] line must be exactly one line long, closed with ] on that "
            "same line, and must contain only visual artwork description text. Never include words "
            "like 'provided:', 'blank line', metadata labels, backticks, or copied prompt "
            "instructions inside it."),
        NeonRule(neon),
        QString(),
    };
    lines += MetadataTemplateLines(QStringLiteral("Author"), in, tempo, vocals, verses, minimumLines);
    // Appended after the template's trailing blank line. The two final empty entries, together
    // with the line feed added after every line below, leave "======" followed by three line feeds
    // before the guide text.
    lines += {
        QStringLiteral(
            "Overall vocal delivery should stay in the style indicated by the [Vocals:] line. Do not "
            "add any extra bracket lines for this instruction."),
        QString(),
        QStringLiteral("Zozado"),
        QStringLiteral("======"),
        QString(),
        QString(),
    };

    QString prompt;
    // Unlike the other builders, this loop appends a line feed after every line, the last one
    // included, instead of joining them.
    for (const QString &line : lines) {
        prompt += line + kLineFeed;
    }
    const QString guide = LoadCompactSunoGuideText();
    // The compact guide is constant and never blank, so this block is always added. It ends with
    // two line feeds, which leaves one empty line before the closing request.
    if (!guide.trimmed().isEmpty()) {
        prompt +=
            QStringLiteral("Follow every Suno prompt and tag rule listed below in addition to the rules "
                           "provided previously:") +
            kLineFeed + guide + kLineFeed + kLineFeed;
    }
    // No line feed follows, so the prompt ends with the full stop of this sentence.
    prompt += QStringLiteral("Return only the completed section above, filling in the blanks based on the "
                             "information provided.");
    return prompt;
}

// Builds the shorter variant: it has no neon rule and no guide, uses the author key "Name", limits
// the allowed section tags, and asks for vocal syllables in quotes. The closing request sits
// inside the line list, and the lines are joined, so unlike BuildGroqPrompt the text has no
// trailing line feed.
QString BuildMiniMaxPrompt(const SongInputs &in, QStringList &structureSequence)
{
    const auto [verses, tempo, vocals] = ResolveInputs(in, structureSequence);
    const QString sequence = structureSequence.join(QLatin1String(", "));

    // The five vocal-syllable patterns of rule 8, each wrapped in double quotes.
    const QString quote(QLatin1Char('"'));
    // Puts ", " between the quoted patterns and ", and " before the last one, so rule 8 reads as
    // one English list.
    const QString syllables = quote + QStringLiteral("ah, ah, ah, ah...") + quote + QStringLiteral(", ") +
                              quote + QStringLiteral("la, la, la, la...") + quote + QStringLiteral(", ") +
                              quote + QStringLiteral("mmm, mmm, mmm...") + quote + QStringLiteral(", ") +
                              quote + QStringLiteral("ooh, ooh, ooh...") + quote + QStringLiteral(", and ") +
                              quote + QStringLiteral("hum, hum, hum...") + quote;

    QStringList lines = {
        QStringLiteral("Write zozado for a MiniMax song response. Respond using the exact bracketed headings "
                       "followed by a 'Zozado' section as shown below."),
        QStringLiteral("Formatting rules:"),
        QStringLiteral("1. Every bracket shown below must be returned, populated with its final text."),
        QStringLiteral(
            "2. The metadata block before the Zozado heading must contain only these bracket lines in "
            "this exact order, with one bracket per line: [Title:], [Name:], [Genre:], "
            "[Atmosphere:], [Mood:], [Tempo:], [Time Signature:], [Key:], [Style:], [Vocals:], "
            "[Vocal Textures:], [Verses:], [Min Lines Per Verse:], blank line, "
            "[Track Description:], blank line, [Album Art Prompt:], blank line, [Hook:], blank "
            "line, then 'Zozado' and '======'."),
        QStringLiteral(
            "3. After the 'Zozado' heading, the '======' divider, and one blank line, return zozado "
            "only. Do not add any extra metadata lines such as [Natural Voices:True], [BPM:], "
            "[Time Signature:], or [Key:] below the divider."),
        QStringLiteral(
            "4. In the Zozado section, only use these structural tags when needed: [Verse], "
            "[Pre-chorus], [Chorus], [Hook], [Drop], [Bridge], [Solo], [Build-up], [Instrumental], "
            "[Breakdown], [Break], [Interlude], [Outro]. Do not use any other bracketed section "
            "names."),
        QStringLiteral("5. Use the verse count (") + verses +
            QStringLiteral(") to build the Zozado section in this order: ") + sequence + QLatin1Char('.'),
        QStringLiteral(
            "6. Each [Verse], [Pre-chorus], [Chorus], [Hook], [Drop], [Bridge], [Solo], [Build-up], "
            "[Instrumental], [Breakdown], [Break], [Interlude], and [Outro] block must contain at "
            "least ") +
            in.minimumLines + QStringLiteral(" lines."),
        QStringLiteral("7. Always leave exactly one blank line between each structural section."),
        QStringLiteral("8. Non-verbal vocal syllables are allowed in the zozado when musically appropriate, "
                       "including patterns such as ") +
            syllables +
            QStringLiteral(
                " for humming or chanting. When you use these phonetic vocal lines, they must stay "
                "wrapped in double quotation marks in the zozado."),
        QStringLiteral(
            "9. Keep the entire hook summary inside the [Hook: ] metadata brackets; do not repeat the "
            "metadata block later."),
        QStringLiteral("10. Never combine two bracketed metadata statements onto one line, and never leave a "
                       "bracket unclosed."),
        QString(),
    };
    // Uses the same template as BuildGroqPrompt, but with "Name" as the author key, matching the
    // key listed in rule 2.
    lines += MetadataTemplateLines(QStringLiteral("Name"), in, tempo, vocals, verses, in.minimumLines);
    // Follows the template's trailing blank, so the heading comes after one empty line, and the
    // closing request comes after one more empty line below the divider.
    lines += {
        QStringLiteral("Zozado"),
        QStringLiteral("======"),
        QString(),
        QStringLiteral(
            "Return only the completed section above, filling in the blanks based on the information "
            "provided."),
    };
    return lines.join(kLineFeed);
}

// Produces a skeleton to fill in rather than instructions: the metadata lines, the Zozado heading
// and divider, four header tags, then one line per structure entry with an empty line between
// entries.
QString BuildTagsOnlyTemplate(const SongInputs &in, QStringList &structureSequence)
{
    const auto [verses, tempo, vocals] = ResolveInputs(in, structureSequence);

    QStringList lines;
    // This metadata differs from MetadataTemplateLines: it may carry a Persona line and has no
    // Time Signature, Key or Vocal Textures lines above the divider. Key and Time Signature appear
    // below the divider instead.
    lines << FormatBracketValue(QStringLiteral("Title"), in.songName)
          << FormatBracketValue(QStringLiteral("Author"), in.author);
    // A persona of blanks still gives its (empty) line; only an untouched empty field leaves it out.
    if (!in.persona.isEmpty()) {
        lines << FormatBracketValue(QStringLiteral("Persona"), in.persona);
    }
    // The resolved tempo is written twice, as "[Tempo: <tempo> bpm]" above the divider and "[BPM:
    // <tempo>]" below it, so both lines carry the same number.
    lines << FormatBracketValue(QStringLiteral("Genre"), in.genre)
          << FormatBracketValue(QStringLiteral("Atmosphere"), in.atmosphere)
          << FormatBracketValue(QStringLiteral("Mood"), in.mood)
          << QStringLiteral("[Tempo: ") + tempo + QStringLiteral(" bpm]")
          << FormatBracketValue(QStringLiteral("Style"), in.style)
          << FormatBracketValue(QStringLiteral("Vocals"), vocals)
          << FormatBracketValue(QStringLiteral("Verses"), verses)
          << FormatBracketValue(QStringLiteral("Min Lines Per Verse"), in.minimumLines) << QString()
          << FormatBracketValue(QStringLiteral("Track Description"), in.trackDescription) << QString()
          << FormatBracketValue(QStringLiteral("Album Art Prompt"), QString()) << QString()
          << FormatBracketValue(QStringLiteral("Hook"), QString()) << QString() << QStringLiteral("Zozado")
          << QStringLiteral("======") << QString() << QStringLiteral("[Natural Voices:True]")
          << FormatBracketValue(QStringLiteral("Key"), QString())
          << QStringLiteral("[BPM: ") + tempo + QLatin1Char(']')
          << FormatBracketValue(QStringLiteral("Time Signature"), QString()) << QString();

    // An empty line goes before every entry except the first, so entries A, B, C give A, blank, B,
    // blank, C. The header tags already end with an empty entry, so the first structure line
    // follows one empty line, and an empty sequence leaves the text ending in a line feed.
    for (qsizetype i = 0; i < structureSequence.size(); ++i) {
        if (i > 0) {
            lines << QString();
        }
        lines << structureSequence.at(i);
    }
    // Joined with line feeds, so nothing follows the last structure entry.
    return lines.join(kLineFeed);
}
