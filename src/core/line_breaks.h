#pragma once

#include "core/text_layout_check.h"

#include <QStringView>

// The longest paragraph, in code points, whose line-break opportunities are looked for: every
// paragraph that the program lets an area hold. Qt 6.4's finder breaks Thai at words with
// libthai's dictionary, in a time that grows with the square of an unbroken run once it reaches
// some tens of thousands of characters (5 to 8 seconds for a megabyte); up to this length its cost
// per character stays flat, and a paragraph of unbroken Thai, the costliest, takes under two
// milliseconds (bench_wrap_mode_fit).
inline constexpr qsizetype kLongestParagraphRead = kMaxParagraphLength;

// Whether a paragraph of the text holds a run of more than `limit` characters (UTF-16 code
// units) between two line-break opportunities, as one QTextBoundaryFinder::Line over that
// paragraph finds them (Unicode's line breaking rules as Qt applies them, Thai words from the
// dictionary); white space that ends a run does not count. Paragraphs end where an area ends them
// (line feeds, carriage returns, U+2029, and Qt's frame marks U+FDD0 and U+FDD1), and each is
// read apart, as the area lays it out: Qt's finder over several at once drops some opportunities
// after line feeds. A paragraph of more than kLongestParagraphRead code points, which only typing
// or a paste puts in an area, is not read: if longer than `limit`, it counts as holding such a
// run, whatever it holds. So the time grows only with the text's length, and the search stops at
// the first paragraph that holds a long run.
bool HoldsRunLongerThan(QStringView text, qsizetype limit);
