/*
 * Builds one bracket line by appending its pieces into a buffer sized in advance.
 */
#include "generation/bracket_line.h"

QString FormatBracketValue(const QString &label, const QString &value)
{
    const QString trimmed = value.trimmed();
    QString line;
    // The 4 is the bracket pair plus the colon and its space.
    line.reserve(label.size() + trimmed.size() + 4);
    line += u'[';
    line += label;
    line += u": ";
    line += trimmed;
    line += u']';
    return line;
}
