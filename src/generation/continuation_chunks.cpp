#include "generation/continuation_chunks.h"

#include "generation/response_layout.h"
#include "generation/text_scan.h"

bool ContinuationChunkReentersMetadata(QStringView chunk)
{
    const QStringView text = chunk.trimmed();
    if (text.isEmpty())
        return false;
    // "provided:" is instruction wording that the service sometimes copies back with the metadata.
    static const TextScan::Needle markers[] = {
        TextScan::Needle(u"[Title:"),
        TextScan::Needle(u"[Author:"),
        TextScan::Needle(u"[Genre:"),
        TextScan::Needle(u"[Atmosphere:"),
        TextScan::Needle(u"[Mood:"),
        TextScan::Needle(u"[Tempo:"),
        TextScan::Needle(u"[Time Signature:"),
        TextScan::Needle(u"[Key:"),
        TextScan::Needle(u"[Verses:"),
        TextScan::Needle(u"[Min Lines Per Verse:"),
        TextScan::Needle(u"[Style:"),
        TextScan::Needle(u"[Vocals:"),
        TextScan::Needle(u"[Vocal Textures:"),
        TextScan::Needle(u"[Track Description:"),
        TextScan::Needle(u"[Album Art Prompt:"),
        TextScan::Needle(u"[Hook:"),
        TextScan::Needle(u"provided:"),
    };
    for (const TextScan::Needle &marker : markers) {
        if (marker.IsIn(text))
            return true;
    }
    return ZozadoDividerIndex(text) >= 0;
}

bool ContinuationChunkRestartsZozado(QStringView chunk)
{
    const QStringView text = chunk.trimmed();
    if (text.isEmpty())
        return false;
    static const TextScan::Needle restartLine(u"[Natural Voices:True]");
    return restartLine.IsIn(text) || ZozadoDividerIndex(text) >= 0;
}

bool HasZozadoSectionStarted(QStringView answer)
{
    return !ZozadoSectionView(answer).isEmpty();
}

bool HasMeaningfulZozadoContent(QStringView answer)
{
    const QStringView section = ZozadoSectionView(answer);
    if (section.isEmpty())
        return false;
    bool found = false;
    TextScan::ForEachLine(section, [&](QStringView raw) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty())
            return true;
        // Section tags, header lines and cue lines carry no lyric; only the two ends decide.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            return true;
        if (line.startsWith(u'(') && line.endsWith(u')'))
            return true;
        found = true;
        return false;
    });
    return found;
}
