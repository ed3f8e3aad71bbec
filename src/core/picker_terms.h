#pragma once

#include <QString>

// The text rules of the picker windows, free of widgets so that they can be tested alone.

// The gathered text after a "Use" press: the term goes to the end, with ", " before it unless
// the text is empty. Only a text of no characters counts as empty (blanks or a line break get
// the separator), nothing is trimmed, and a term already present is appended again.
QString AppendPickerTerm(const QString &gathered, const QString &term);

// What the style picker starts from: the main style area's text, except that the example
// style text (any letter case) counts as an empty area.
QString StylePickerOpeningText(const QString &mainStyleText);
