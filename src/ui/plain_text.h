#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>
#include <QTextOption>

// The whole text of a plain-text area exactly as it was set or typed: unlike toPlainText(),
// no-break spaces and line separators stay; only paragraph breaks read as "\n".
QString ExactPlainText(const QPlainTextEdit *area);

// Qt wraps a run of characters that holds no line-break opportunity at word boundaries in a
// time that grows with the square of its length (a 50,000-character run takes a quarter of a
// second, a megabyte minutes); wrapped anywhere, the same run takes a time that grows only with
// its length. No word is this long, so an area wraps anywhere only when a paragraph holds such a
// run (or is too long to be read for one: see WrapModeFor).
inline constexpr qsizetype kLongestWordWrappedAtBoundaries = 1000;

// WrapAnywhere when a paragraph of the text holds a run of more than
// kLongestWordWrappedAtBoundaries characters between two line-break opportunities (Unicode's line
// breaking rules, as Qt's layout applies them to the paragraph; white space that ends the run does
// not count), or is longer than kLongestParagraphRead code points, which only typing or a paste
// puts in an area; else WrapAtWordBoundaryOrAnywhere. Japanese or Thai may break between most
// syllables or words without a blank: they keep word boundaries, so that no line starts with "ー"
// or mid-word. The time grows only with the text's length, in every script (HoldsRunLongerThan).
QTextOption::WrapMode WrapModeFor(QStringView text);

// Replaces an area's whole text and fits the wrap mode to it. Each paragraph is laid out at most
// once: the old text goes first, the mode and the scroll bar are settled while the area is
// empty, and the new text goes in at the width it keeps. Every area's text set by the program
// goes through here.
void SetAreaText(QPlainTextEdit *area, const QString &text);

// Keeps the area's wrap mode fitted to its text through every change, however it comes (typing,
// paste, drop, an input method, undo, redo, the program): the paragraphs that a change touches
// are read again before Qt lays any of them out, so a paragraph that holds a long run (or is too
// long to be read) is laid out wrapping anywhere, never at word boundaries, and the area goes back
// to word boundaries once no paragraph holds one. A change reads only the paragraphs it touched
// (what an input method is composing included); each paragraph keeps whether it holds a long run.
void KeepWrapModeFitted(QPlainTextEdit *area);

// The multi-line area that the window layer builds: a QPlainTextEdit whose wrap mode is kept
// fitted (KeepWrapModeFitted). Typing and pasting stay unlimited.
class PlainTextArea : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextArea(QWidget *parent = nullptr);
};
