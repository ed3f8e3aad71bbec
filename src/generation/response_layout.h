#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Readers of the song response layout: a metadata block of bracket lines, the divider (a "Zozado"
// heading followed, after white space only, by "======"), then the Zozado section.
//
// Every function is a pure function of its arguments: no state, no errors, any text accepted.
// Searches, prefix and suffix tests and equality ignore letter case; white space is what
// QString::trimmed() removes; positions count UTF-16 characters from 0 and -1 means "not found".

// The value MetadataLineValue gives for a key whose first line lacks its closing "]".
inline constexpr QStringView kUnclosedMarker = u"__UNCLOSED__";

// True when the active format names the MiniMax format ("MiniMax" in any letter case); every other
// value means the Suno format.
bool IsMiniMaxFormat(QStringView activeFormat);

// The 16 keys of the metadata block in layout order; the second is "Author" in the Suno
// format and "Name" in the MiniMax format.
const QList<QStringView> &MetadataKeys(bool miniMax);

// Position of the "Zozado" of the first divider, or -1 when the text has none.
qsizetype ZozadoDividerIndex(QStringView text);

// Position just past the divider's six "=", given what ZozadoDividerIndex returned for the same
// text. Returns -1 for a position that cannot be a divider's (negative, or too close to the end).
qsizetype ZozadoDividerEndIndex(QStringView text, qsizetype dividerIndex);

// The text before the divider, trimmed; empty without a divider.
QString ExtractMetadataBlock(QStringView text);
// The text after the divider's "======", trimmed; empty without a divider.
QString ExtractZozadoSection(QStringView text);

// The divider's position and the two parts around it as views into text, found with one search;
// for callers that only read them.
struct ResponseParts
{
    qsizetype dividerIndex = -1; // -1 when the text has no divider
    QStringView metadataBlock;   // trimmed; empty without a divider
    QStringView zozadoSection;   // trimmed; empty without a divider or with nothing after it
};
ResponseParts SplitResponse(QStringView text);

// Value of the first line whose trimmed text begins with "[" key ":": the text between that opening
// and the line's last "]", trimmed. kUnclosedMarker when that line does not end with "]"; empty
// when no line has the key. Lines end at "\r\n", "\r" or "\n".
QString MetadataLineValue(QStringView text, QStringView key);

// What MetadataLineValue gives for each key, in the order of keys, read in a single pass over the
// lines of text. Used where many keys are read from one block.
QStringList ReadMetadataValues(QStringView text, const QList<QStringView> &keys);

// Where a repeated zozado body begins in a (trimmed) Zozado section: the "[" of the earliest second
// occurrence of "\n\n[Natural Voices:True]", "\n\n[Key:" or "\n\n[Intro]"; -1 when none repeats.
qsizetype FindSecondZozadoStart(QStringView zozadoSection);

// Number of non-overlapping occurrences of needle in source, counted from the left. A blank needle
// counts 0; white space at the needle's ends is part of what is matched.
qsizetype CountOccurrences(QStringView source, QStringView needle);

// The text with U+2010, U+2011, U+2012, U+2013, U+2014 and U+2212 each replaced by "-".
QString NormalizeSectionTagText(QStringView text);
