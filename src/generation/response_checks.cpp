#include "generation/response_checks.h"

#include "generation/response_layout.h"
#include "generation/text_scan.h"

#include <QHash>
#include <QList>
#include <QMultiHash>

#include <algorithm>
#include <array>

namespace {

bool IsUnclosed(const QString &value)
{
    return value.compare(kUnclosedMarker, Qt::CaseInsensitive) == 0;
}

bool IsAllowedMiniMaxTag(QStringView tag)
{
    static constexpr std::array<QStringView, 13> allowed = {
        u"[verse]",    u"[pre-chorus]",   u"[chorus]",    u"[hook]",  u"[drop]",      u"[bridge]", u"[solo]",
        u"[build-up]", u"[instrumental]", u"[breakdown]", u"[break]", u"[interlude]", u"[outro]",
    };
    for (QStringView candidate : allowed) {
        if (candidate.size() == tag.size() && tag.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Non-overlapping "**" pairs from the left: "***" holds one, "****" two.
qsizetype CountDoubleAsterisks(QStringView text)
{
    qsizetype count = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < n;) {
        if (text[i] == u'*' && text[i + 1] == u'*') {
            ++count;
            i += 2;
        } else {
            ++i;
        }
    }
    return count;
}

// Whether any of the six dash characters occurs, so that the common case searches the section in
// place instead of a dash-replaced copy.
bool HasDashVariant(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x2010 && u <= 0x2014) || u == 0x2212)
            return true;
    }
    return false;
}

// A tag of the usual shape: "[", text without brackets, "]". Such a tag occurs in a text only as a
// "[" followed by everything up to the first "]" after it, so its occurrences never overlap.
bool IsPlainTag(QStringView tag)
{
    if (tag.size() < 2 || tag.front() != u'[' || tag.back() != u']')
        return false;
    const QStringView inner = tag.sliced(1, tag.size() - 2);
    return !inner.contains(u'[') && !inner.contains(u']');
}

// The same value for two texts of equal length that compare equal with letter case ignored: each
// character is folded as Qt's case-insensitive comparison folds it (a low surrogate together with
// the high surrogate before it).
size_t CaselessHash(QStringView text)
{
    size_t hash = size_t(text.size());
    char16_t last = 0;
    for (QChar c : text) {
        char32_t ucs4 = c.unicode();
        if (QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(last))
            ucs4 = QChar::surrogateToUcs4(last, c.unicode());
        last = c.unicode();
        hash = hash * 31 + QChar::toCaseFolded(ucs4);
    }
    return hash;
}

// How often each tag occurs in text, as CountOccurrences counts. The plain tags are counted
// together in one pass over the "[" of the text, so the time does not grow with their number
// (a pass per tag would cross a long run of "]" once for every tag); any other tag is counted on
// its own.
QList<qsizetype> CountTags(QStringView text, const QStringList &tags)
{
    QList<qsizetype> found(tags.size(), 0);
    QMultiHash<size_t, qsizetype> plain;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (IsPlainTag(tags[i])) {
            plain.insert(CaselessHash(tags[i]), i);
            longest = std::max(longest, tags[i].size());
        } else {
            found[i] = CountOccurrences(text, tags[i]);
        }
    }
    if (plain.isEmpty())
        return found;

    qsizetype open = text.indexOf(u'[');
    while (open >= 0) {
        // Only the last "[" of a run can start a candidate.
        while (open + 1 < text.size() && text[open + 1] == u'[')
            ++open;
        const qsizetype limit = std::min(text.size(), open + longest);
        qsizetype close = open + 1;
        while (close < limit && text[close] != u']' && text[close] != u'[')
            ++close;
        if (close < limit && text[close] == u'[') {
            open = close;
            continue;
        }
        if (close < limit) {
            const QStringView candidate = text.sliced(open, close - open + 1);
            const auto range = plain.equal_range(CaselessHash(candidate));
            for (auto it = range.first; it != range.second; ++it) {
                const QString &tag = tags[*it];
                if (tag.size() == candidate.size() && candidate.compare(tag, Qt::CaseInsensitive) == 0)
                    ++found[*it];
            }
        }
        // No "[" stands between open and close, so the next one lies at or after close.
        open = text.indexOf(u'[', close);
    }
    return found;
}

// The checks below work on a response already split once, so the divider is searched for a
// single time however many rules look at the two parts.

QString MetadataRules(const ResponseParts &parts, bool miniMax)
{
    if (parts.dividerIndex < 0)
        return QStringLiteral("Missing Zozado heading or divider.");
    const QStringView block = parts.metadataBlock;
    if (block.isEmpty())
        return QStringLiteral("Metadata block is empty.");

    enum { TimeSignature, Key, VocalTextures, Name, MinLines, AlbumArt, Hook };
    static const QList<QStringView> keys = {
        u"Time Signature",   u"Key",  u"Vocal Textures", u"Name", u"Min Lines Per Verse",
        u"Album Art Prompt", u"Hook",
    };
    const QStringList values = ReadMetadataValues(block, keys);

    if (IsUnclosed(values[TimeSignature]))
        return QStringLiteral("Time Signature bracket is not closed on the same line.");
    if (IsUnclosed(values[Key]))
        return QStringLiteral("Key bracket is not closed on the same line.");
    if (IsUnclosed(values[VocalTextures]))
        return QStringLiteral("Vocal Textures bracket is not closed on the same line.");
    if (miniMax && IsUnclosed(values[Name]))
        return QStringLiteral("Name bracket is not closed on the same line.");
    if (IsUnclosed(values[MinLines]))
        return QStringLiteral("Min Lines Per Verse bracket is not closed on the same line.");
    if (values[MinLines].trimmed().isEmpty())
        return QStringLiteral("Min Lines Per Verse is empty.");

    const QString &albumArt = values[AlbumArt];
    if (IsUnclosed(albumArt))
        return QStringLiteral("Album Art Prompt bracket is not closed on the same line.");
    if (albumArt.trimmed().isEmpty())
        return QStringLiteral("Album Art Prompt is empty.");
    if (albumArt.contains(u"provided:", Qt::CaseInsensitive) ||
        albumArt.contains(u"blank line", Qt::CaseInsensitive))
        return QStringLiteral("Album Art Prompt contains copied prompt text.");
    if (albumArt.contains(u'`'))
        return QStringLiteral("Album Art Prompt contains markdown backticks.");
    if (albumArt.contains(u"[Title:", Qt::CaseInsensitive) ||
        albumArt.contains(u"[Author:", Qt::CaseInsensitive) ||
        albumArt.contains(u"[Genre:", Qt::CaseInsensitive))
        return QStringLiteral("Album Art Prompt contains copied metadata.");

    if (CountOccurrences(block, u"[Hook:") > 1)
        return QStringLiteral("Duplicate Hook metadata detected.");
    if (IsUnclosed(values[Hook]))
        return QStringLiteral("Hook bracket is not closed on the same line.");
    if (values[Hook].trimmed().isEmpty())
        return QStringLiteral("Hook is empty.");

    return {};
}

QString SectionTagRules(QStringView section, bool miniMax)
{
    if (!miniMax || section.isEmpty())
        return {};
    // Dash replacement turns no character into white space or into "[", "]" or ":", so it is
    // applied only to the lines that reach the tag comparison.
    QString message;
    TextScan::ForEachLine(section, [&](QStringView raw) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || !line.startsWith(u'[') || !line.endsWith(u']'))
            return true;
        if (line.contains(u':')) {
            message = QStringLiteral(
                "MiniMax zozado contain metadata or unsupported bracket content inside the Zozado section.");
            return false;
        }
        const QString tag = NormalizeSectionTagText(line);
        if (!IsAllowedMiniMaxTag(tag)) {
            message = QStringLiteral("MiniMax zozado contain an unsupported section tag: ") + tag;
            return false;
        }
        return true;
    });
    return message;
}

QStringList MissingSections(QStringView section, const QStringList &structureSequence)
{
    if (structureSequence.isEmpty())
        return {};
    if (section.isEmpty())
        return structureSequence;

    QString replaced;
    QStringView searched = section;
    if (HasDashVariant(section)) {
        replaced = NormalizeSectionTagText(section);
        searched = replaced;
    }

    // Tags exactly as they stand in the sequence, in the order they first appear.
    QStringList tags;
    QList<qsizetype> expected;
    QHash<QString, qsizetype> indexOf;
    for (const QString &tag : structureSequence) {
        const auto it = indexOf.constFind(tag);
        if (it != indexOf.constEnd()) {
            ++expected[*it];
        } else {
            indexOf.insert(tag, tags.size());
            tags << tag;
            expected << 1;
        }
    }

    const QList<qsizetype> found = CountTags(searched, tags);
    QStringList missing;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const qsizetype shortfall = expected[i] - found[i];
        for (qsizetype k = 0; k < shortfall; ++k)
            missing << tags[i];
    }
    return missing;
}

} // namespace

QString DetectIncompleteResponse(QStringView response, QStringView activeFormat,
                                 const QStringList &structureSequence)
{
    const QStringView text = response.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Response is empty.");

    const bool miniMax = IsMiniMaxFormat(activeFormat);
    const QList<QStringView> &required = MetadataKeys(miniMax);
    const quint32 present = TextScan::FindKeyOpenings(text, required);
    for (qsizetype i = 0; i < required.size(); ++i) {
        if (!(present & (quint32(1) << i)))
            return QStringLiteral("Missing required tag: [").append(required[i]).append(u':');
    }

    static const TextScan::Needle heading(u"Zozado");
    static const TextScan::Needle divider(u"======");
    if (!heading.IsIn(text) || !divider.IsIn(text))
        return QStringLiteral("Missing Zozado heading or divider.");

    const ResponseParts parts = SplitResponse(text);
    QString message = MetadataRules(parts, miniMax);
    if (!message.isEmpty())
        return message;

    message = SectionTagRules(parts.zozadoSection, miniMax);
    if (!message.isEmpty())
        return message;

    const QStringList missing = MissingSections(parts.zozadoSection, structureSequence);
    if (!missing.isEmpty())
        return QStringLiteral("Missing sections: ") + missing.join(QStringLiteral(", "));

    qsizetype opening = 0;
    qsizetype closing = 0;
    for (QChar c : text) {
        if (c == u'[')
            ++opening;
        else if (c == u']')
            ++closing;
    }
    if (opening != closing)
        return QStringLiteral("Unbalanced square brackets detected.");

    if (CountDoubleAsterisks(text) % 2 != 0)
        return QStringLiteral("Unbalanced double-asterisk sound effect markers detected.");

    return {};
}

QString ValidateMetadataBlock(QStringView response, QStringView activeFormat)
{
    return MetadataRules(SplitResponse(response.trimmed()), IsMiniMaxFormat(activeFormat));
}

QString ValidateZozadoSectionTags(QStringView response, QStringView activeFormat)
{
    if (!IsMiniMaxFormat(activeFormat))
        return {};
    return SectionTagRules(SplitResponse(response).zozadoSection, true);
}

QStringList DetermineMissingSections(QStringView response, const QStringList &structureSequence)
{
    if (structureSequence.isEmpty())
        return {};
    return MissingSections(SplitResponse(response).zozadoSection, structureSequence);
}
