#pragma once

#include <QString>

// One bracket line of a song response: "[" label ": " value "]". The value is trimmed at both ends,
// the label is used as given, and nothing is escaped: a "]" or a line break in the value stays.
QString FormatBracketValue(const QString &label, const QString &value);
