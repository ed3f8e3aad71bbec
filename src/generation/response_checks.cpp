#include "generation/response_checks.h"

#include "generation/response_layout.h"
#include "generation/text_scan.h"

#include <QHash>
#include <QList>

#include <array>

namespace {

bool IsUnclosed(const QString &value)
{
    return value.compare(kUnclosedMarker, Qt::CaseInsensitive) == 0;
}

// The 16 bracket-line openings a complete response holds; the second depends on the format.
const QList<TextScan::Needle> &RequiredTags(bool miniMax)
{
    auto build = [](QStringView authorKey) {
        return QList<TextScan::Needle>{
            TextScan::Needle(u"[Title:"),
            TextScan::Needle(authorKey),
            TextScan::Needle(u"[Genre:"),
            TextScan::Needle(u"[Atmosphere:"),
            TextScan::Needle(u"[Mood:"),
            TextScan::Needle(u"[Tempo:"),
            TextScan::Needle(u"[Time Signature:"),
            TextScan::Needle(u"[Key:"),
            TextScan::Needle(u"[Style:"),
            TextScan::Needle(u"[Vocals:"),
            TextScan::Needle(u"[Vocal Textures:"),
            TextScan::Needle(u"[Verses:"),
            TextScan::Needle(u"[Min Lines Per Verse:"),
            TextScan::Needle(u"[Track Description:"),
            TextScan::Needle(u"[Album Art Prompt:"),
            TextScan::Needle(u"[Hook:"),
        };
    };
    static const QList<TextScan::Needle> suno = build(u"[Author:");
    static const QList<TextScan::Needle> miniMaxTags = build(u"[Name:");
    return miniMax ? miniMaxTags : suno;
}

bool IsAllowedMiniMaxTag(QStringView tag)
{
    static constexpr std::array<QStringView, 13> allowed = {
        u"[verse]", u"[pre-chorus]", u"[chorus]",       u"[hook]",      u"[drop]",
        u"[bridge]", u"[solo]",      u"[build-up]",     u"[instrumental]", u"[breakdown]",
        u"[break]",  u"[interlude]", u"[outro]",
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

} // namespace

QString DetectIncompleteResponse(QStringView response, QStringView activeFormat,
                                 const QStringList &structureSequence)
{
    const QStringView text = response.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Response is empty.");

    for (const TextScan::Needle &tag : RequiredTags(IsMiniMaxFormat(activeFormat))) {
        if (!tag.IsIn(text))
            return QStringLiteral("Missing required tag: ").append(tag.text());
    }

    static const TextScan::Needle heading(u"Zozado");
    static const TextScan::Needle divider(u"======");
    if (!heading.IsIn(text) || !divider.IsIn(text))
        return QStringLiteral("Missing Zozado heading or divider.");

    QString message = ValidateMetadataBlock(text, activeFormat);
    if (!message.isEmpty())
        return message;

    message = ValidateZozadoSectionTags(text, activeFormat);
    if (!message.isEmpty())
        return message;

    const QStringList missing = DetermineMissingSections(text, structureSequence);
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
    const QStringView text = response.trimmed();
    const qsizetype divider = ZozadoDividerIndex(text);
    if (divider < 0)
        return QStringLiteral("Missing Zozado heading or divider.");
    const QStringView block = text.first(divider).trimmed();
    if (block.isEmpty())
        return QStringLiteral("Metadata block is empty.");

    enum { TimeSignature, Key, VocalTextures, Name, MinLines, AlbumArt, Hook };
    static const QList<QStringView> keys = {
        u"Time Signature", u"Key", u"Vocal Textures", u"Name", u"Min Lines Per Verse", u"Album Art Prompt", u"Hook",
    };
    const QStringList values = ReadMetadataValues(block, keys);

    if (IsUnclosed(values[TimeSignature]))
        return QStringLiteral("Time Signature bracket is not closed on the same line.");
    if (IsUnclosed(values[Key]))
        return QStringLiteral("Key bracket is not closed on the same line.");
    if (IsUnclosed(values[VocalTextures]))
        return QStringLiteral("Vocal Textures bracket is not closed on the same line.");
    if (IsMiniMaxFormat(activeFormat) && IsUnclosed(values[Name]))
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
    if (albumArt.contains(u"provided:", Qt::CaseInsensitive) || albumArt.contains(u"blank line", Qt::CaseInsensitive))
        return QStringLiteral("Album Art Prompt contains copied prompt text.");
    if (albumArt.contains(u'`'))
        return QStringLiteral("Album Art Prompt contains markdown backticks.");
    if (albumArt.contains(u"[Title:", Qt::CaseInsensitive) || albumArt.contains(u"[Author:", Qt::CaseInsensitive)
        || albumArt.contains(u"[Genre:", Qt::CaseInsensitive))
        return QStringLiteral("Album Art Prompt contains copied metadata.");

    if (CountOccurrences(block, u"[Hook:") > 1)
        return QStringLiteral("Duplicate Hook metadata detected.");
    if (IsUnclosed(values[Hook]))
        return QStringLiteral("Hook bracket is not closed on the same line.");
    if (values[Hook].trimmed().isEmpty())
        return QStringLiteral("Hook is empty.");

    return {};
}

QString ValidateZozadoSectionTags(QStringView response, QStringView activeFormat)
{
    if (!IsMiniMaxFormat(activeFormat))
        return {};
    // Dash replacement turns no character into white space or into "[", "]" or ":", so it is applied
    // only to the lines that reach the tag comparison.
    const QStringView section = ZozadoSectionView(response);
    if (section.isEmpty())
        return {};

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

QStringList DetermineMissingSections(QStringView response, const QStringList &structureSequence)
{
    if (structureSequence.isEmpty())
        return {};
    const QStringView section = ZozadoSectionView(response);
    if (section.isEmpty())
        return structureSequence;

    const QString searched = NormalizeSectionTagText(section);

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

    QStringList missing;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const qsizetype shortfall = expected[i] - CountOccurrences(searched, tags[i]);
        for (qsizetype k = 0; k < shortfall; ++k)
            missing << tags[i];
    }
    return missing;
}
