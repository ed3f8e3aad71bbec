/*
 * Trims a reply and cuts off any text before the point where its useful part starts, choosing that
 * point by whether the reply opens the answer or continues it.
 */
#include "generation/chunk_sanitizer.h"

#include "generation/response_layout.h"
#include "generation/text_scan.h"

QString SanitizeIncomingChunk(QStringView reply, bool isContinuation, QStringView activeFormat)
{
    QStringView text = reply.trimmed();
    if (text.isEmpty())
        return {};

    if (!isContinuation) {
        static const TextScan::Needle title(u"[Title:");
        const qsizetype start = title.FindIn(text);
        // Only a match past the start cuts anything: at 0 nothing precedes it, and a miss keeps
        // the whole reply.
        if (start > 0)
            text = text.sliced(start);
        return text.trimmed().toString();
    }

    const ResponseParts parts = SplitResponse(text);
    // When the chunk holds a divider, only its Zozado section is kept and searched further.
    if (parts.dividerIndex >= 0)
        text = parts.zozadoSection;
    if (!IsMiniMaxFormat(activeFormat)) {
        static const TextScan::Needle restartLine(u"[Natural Voices:True]");
        const qsizetype start = restartLine.FindIn(text);
        if (start > 0)
            text = text.sliced(start);
    }
    return text.trimmed().toString();
}
