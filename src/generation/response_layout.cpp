#include "generation/response_layout.h"

#include "generation/text_scan.h"

#include <algorithm>

namespace {

constexpr QStringView kHeading = u"Zozado";
constexpr QStringView kDividerLine = u"======";

const TextScan::Needle &HeadingNeedle()
{
    static const TextScan::Needle needle(kHeading);
    return needle;
}

// The value of a trimmed key line whose key opening ends just before valueStart.
QString KeyLineValue(QStringView line, qsizetype valueStart)
{
    if (!line.endsWith(u']'))
        return kUnclosedMarker.toString();
    // The opening ends with ":", so the closing "]" always lies at or after valueStart.
    return line.sliced(valueStart, line.size() - 1 - valueStart).trimmed().toString();
}

} // namespace

bool IsMiniMaxFormat(QStringView activeFormat)
{
    return activeFormat.compare(u"MiniMax", Qt::CaseInsensitive) == 0;
}

const QList<QStringView> &MetadataKeys(bool miniMax)
{
    static const QList<QStringView> suno = {
        u"Title",
        u"Author",
        u"Genre",
        u"Atmosphere",
        u"Mood",
        u"Tempo",
        u"Time Signature",
        u"Key",
        u"Style",
        u"Vocals",
        u"Vocal Textures",
        u"Verses",
        u"Min Lines Per Verse",
        u"Track Description",
        u"Album Art Prompt",
        u"Hook",
    };
    static const QList<QStringView> miniMaxKeys = [] {
        QList<QStringView> keys = suno;
        keys[1] = u"Name";
        return keys;
    }();
    return miniMax ? miniMaxKeys : suno;
}

qsizetype ZozadoDividerIndex(QStringView text)
{
    const TextScan::Needle &heading = HeadingNeedle();
    // Each candidate only looks at the white space right after it, and those runs never overlap,
    // so the whole search stays one pass however many headings the text holds.
    for (qsizetype p = heading.FindIn(text); p >= 0; p = heading.FindIn(text, p + 1)) {
        const qsizetype rest = TextScan::SkipSpace(text, p + kHeading.size());
        if (text.size() - rest < kDividerLine.size())
            continue;
        qsizetype equals = 0;
        while (equals < kDividerLine.size() && text[rest + equals] == u'=')
            ++equals;
        if (equals == kDividerLine.size())
            return p;
    }
    return -1;
}

qsizetype ZozadoDividerEndIndex(QStringView text, qsizetype dividerIndex)
{
    if (dividerIndex < 0 || dividerIndex > text.size() - kHeading.size())
        return -1;
    return TextScan::SkipSpace(text, dividerIndex + kHeading.size()) + kDividerLine.size();
}

ResponseParts SplitResponse(QStringView text)
{
    ResponseParts parts;
    parts.dividerIndex = ZozadoDividerIndex(text);
    if (parts.dividerIndex < 0)
        return parts;
    parts.metadataBlock = text.first(parts.dividerIndex).trimmed();
    const qsizetype end = ZozadoDividerEndIndex(text, parts.dividerIndex);
    if (end < text.size())
        parts.zozadoSection = text.sliced(end).trimmed();
    return parts;
}

QString ExtractMetadataBlock(QStringView text)
{
    return SplitResponse(text).metadataBlock.toString();
}

QString ExtractZozadoSection(QStringView text)
{
    return SplitResponse(text).zozadoSection.toString();
}

QString MetadataLineValue(QStringView text, QStringView key)
{
    QString opening;
    opening.reserve(key.size() + 2);
    opening += u'[';
    opening += key;
    opening += u':';

    QString value;
    TextScan::ForEachLine(text, [&](QStringView raw) {
        const QStringView line = raw.trimmed();
        if (!line.startsWith(opening, Qt::CaseInsensitive))
            return true;
        value = KeyLineValue(line, opening.size());
        return false;
    });
    return value;
}

QStringList ReadMetadataValues(QStringView text, const QList<QStringView> &keys)
{
    QStringList values(keys.size());
    QList<bool> done(keys.size(), false);
    qsizetype pending = 0;
    qsizetype longestKey = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].contains(u':')) {
            // The one-pass match below relies on the key's colon being the line's first; a key
            // holding one of its own is read the plain way.
            values[i] = MetadataLineValue(text, keys[i]);
            done[i] = true;
        } else {
            longestKey = std::max(longestKey, keys[i].size());
            ++pending;
        }
    }

    TextScan::ForEachLine(text, [&](QStringView raw) {
        if (pending == 0)
            return false;
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.front() != u'[')
            return true;
        // For a key without ":", "[" key ":" opens the line exactly when the line's first ":"
        // follows a name equal to the key, so one look for that colon serves every key.
        const qsizetype limit = std::min(line.size(), longestKey + 2);
        qsizetype colon = -1;
        for (qsizetype i = 1; i < limit; ++i) {
            if (line[i] == u':') {
                colon = i;
                break;
            }
        }
        if (colon < 0)
            return true;
        const QStringView name = line.sliced(1, colon - 1);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            if (done[k] || keys[k].size() != name.size() || name.compare(keys[k], Qt::CaseInsensitive) != 0)
                continue;
            values[k] = KeyLineValue(line, colon + 1);
            done[k] = true;
            --pending;
        }
        return true;
    });
    return values;
}

qsizetype FindSecondZozadoStart(QStringView zozadoSection)
{
    static const TextScan::Needle markers[] = {
        TextScan::Needle(u"\n\n[Natural Voices:True]"),
        TextScan::Needle(u"\n\n[Key:"),
        TextScan::Needle(u"\n\n[Intro]"),
    };
    qsizetype best = -1;
    for (const TextScan::Needle &marker : markers) {
        const qsizetype first = marker.FindIn(zozadoSection);
        if (first < 0)
            continue;
        const qsizetype second = marker.FindIn(zozadoSection, first + marker.size());
        if (second < 0)
            continue;
        const qsizetype candidate = second + 2; // the "[" after the empty line
        if (best < 0 || candidate < best)
            best = candidate;
    }
    return best;
}

qsizetype CountOccurrences(QStringView source, QStringView needle)
{
    if (needle.trimmed().isEmpty() || needle.size() > source.size())
        return 0;
    const TextScan::Needle pattern(needle);
    qsizetype count = 0;
    for (qsizetype p = pattern.FindIn(source); p >= 0; p = pattern.FindIn(source, p + needle.size()))
        ++count;
    return count;
}

QString NormalizeSectionTagText(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x2010: // hyphen
        case 0x2011: // non-breaking hyphen
        case 0x2012: // figure dash
        case 0x2013: // en dash
        case 0x2014: // em dash
        case 0x2212: // minus sign
            c = u'-';
            break;
        default:
            break;
        }
    }
    return out;
}
