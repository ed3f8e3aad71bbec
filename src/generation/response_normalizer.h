#pragma once

#include <QString>
#include <QStringView>

// Rebuilds a song response into its canonical form: the metadata keys in their fixed order as
// bracket lines (some always written, some left out when blank), the fixed empty lines, "Zozado",
// "======", an empty line and the Zozado section, cut before a repeated zozado body. activeFormat
// picks the Name line (MiniMax) or the Author line (any other value).
//
// A blank answer gives the empty text. An answer without a divider, or with a blank metadata block
// or a blank Zozado section, comes back trimmed and otherwise unchanged. Normalising a result again
// with the same format returns it unchanged.
QString NormalizeFormattedResponse(QStringView answer, QStringView activeFormat);
