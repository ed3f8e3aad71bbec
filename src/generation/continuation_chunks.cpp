#include "generation/continuation_chunks.h"

#include "generation/response_layout.h"
#include "generation/text_scan.h"

bool ContinuationChunkReentersMetadata(QStringView chunk)
{
    const QStringView text = chunk.trimmed();
    if (text.isEmpty())
        return false;
    // Every key opening of the Suno layout (all but "[Name:"), found in one pass, and "provided:",
    // the instruction wording that the service sometimes copies back with the metadata.
    static const TextScan::Needle provided(u"provided:");
    if (TextScan::FindKeyOpenings(text, MetadataKeys(false), true) != 0 || provided.IsIn(text))
        return true;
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
    return !SplitResponse(answer).zozadoSection.isEmpty();
}

bool HasMeaningfulZozadoContent(QStringView answer)
{
    const QStringView section = SplitResponse(answer).zozadoSection;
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
