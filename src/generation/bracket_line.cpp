#include "generation/bracket_line.h"

QString FormatBracketValue(const QString &label, const QString &value)
{
    return QLatin1Char('[') + label + QLatin1String(": ") + value.trimmed() + QLatin1Char(']');
}
