#pragma once

#include <QStringView>

// The most characters handed to QTextBoundaryFinder at once. Qt 6.4's finder breaks Thai at
// words with libthai's dictionary, over all the Thai it is given, in a time that grows with the
// square of an unbroken run (7 seconds for a megabyte); up to a few thousand characters its cost
// per character stays flat.
inline constexpr qsizetype kLineBreakWindow = 4096;

// Whether the text holds a run of more than `limit` characters (UTF-16 code units) between two
// line-break opportunities, as QTextBoundaryFinder::Line finds them over the whole text (Unicode's
// line breaking rules as Qt applies them, Thai words from the dictionary); white space that ends
// a run does not count. The finder reads the text a window at a time, so the time grows only with
// the text's length, and it stops at the first long run.
//
// The opportunities of each part come from a window that holds the part and the text around it,
// so that the rules that look back or ahead a few characters see what they need; a rule that looks
// back past blanks, marks, flags or controls (an opening bracket before any number of blanks, the
// letter that a thousand marks follow, flags paired from the first) sees what came before them
// too, with each run of one such character shortened to a few, which leaves its rules as they
// were. The answer is the whole text's for any text whose dictionary words and numbers are shorter
// than a window, unless more than a thousand of those characters, of more than one kind, alternate
// without a letter between them, where the finder reads that stretch without what came before it.
bool HoldsRunLongerThan(QStringView text, qsizetype limit);
