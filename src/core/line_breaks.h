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
// the text's length, and the search stops at the first long run.
//
// Each part of the text takes its opportunities from a window that reaches a little before and
// after it, for the rules that look a few characters around. What the rules carry further is
// carried into the window: the script in effect (blanks, punctuation and marks take the script
// before them, and Thai is broken by the dictionary), and, past a stretch of blanks, marks, flags
// or controls that follows the last other character (an opening bracket before any number of
// blanks, a letter before a thousand marks, flags paired from the first), that character and the
// stretch with each run of one character shortened to a few. What still differs from the whole
// text: the dictionary's Thai words near a window's edge when it reads a different context there
// (never seen in real Thai), a stretch of more than two thousand such characters that alternate,
// which is read without what came before it, and Qt 6.4's own answers that depend on text
// further away than that (after a Thai digit, for one, it drops the opportunities after line
// separators, however far).
bool HoldsRunLongerThan(QStringView text, qsizetype limit);
