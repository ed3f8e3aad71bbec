#pragma once

#include <QString>

// One metadata line of a song response: "[" label ": " value "]". The value is trimmed at its two
// ends only; the label is used as passed. Nothing is escaped, so a "]" or a line break inside the
// value passes through unchanged.
QString FormatBracketValue(const QString &label, const QString &value);
