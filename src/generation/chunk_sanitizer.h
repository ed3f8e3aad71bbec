#pragma once

#include <QString>
#include <QStringView>

// Cleans one reply before it is joined to the answer so far, and returns it trimmed.
// - First reply (isContinuation false): anything before the first "[Title:" is cut off.
// - Continuation chunk: a chunk holding a divider is reduced to its Zozado section; then, unless
//   activeFormat is the MiniMax format, anything before the first "[Natural Voices:True]" is cut
//   off.
// Searches ignore letter case. A blank reply gives the empty text.
QString SanitizeIncomingChunk(QStringView reply, bool isContinuation, QStringView activeFormat);
