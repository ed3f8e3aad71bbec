#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Compact JSON text written by hand, because QJsonDocument writes the double 1.0 as
// "1" and the services read "temperature":1 differently from 1.0 in places.
//
// Numbers: a value that Qt holds as an integer is written without a decimal point; a
// double is written in its shortest round-trip form with at least one digit after the
// decimal point ("1.0", "0.7", "1.0e-07"); NaN and infinities, which JSON cannot hold,
// are written as null. Strings are written as valid UTF-8 with ", \ and control characters
// escaped, and with \uXXXX escapes for what UTF-8 text cannot carry back to a QString:
// lone surrogates (no UTF-8 form) and U+FEFF (Qt's reader drops it at the start of a
// string). Object members follow QJsonObject's own (sorted) order.

// A double in the form described above.
QByteArray JsonDoubleText(double value);

// A string as a quoted JSON string.
QByteArray JsonStringText(const QString &text);

// Any JSON value as compact text; an undefined value is written as null.
QByteArray CompactJsonText(const QJsonValue &value);
