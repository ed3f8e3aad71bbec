#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>
#include <QTextOption>

class QMimeData;

// The whole text of a plain-text area exactly as it was set or typed: unlike toPlainText(),
// no-break spaces and line separators stay; only paragraph breaks read as "\n".
QString ExactPlainText(const QPlainTextEdit *area);

// Qt wraps a run of characters that holds no line-break opportunity at word boundaries in a
// time that grows with the square of its length (a 50,000-character run takes a quarter of a
// second, a megabyte minutes); wrapped anywhere, the same run takes a time that grows only with
// its length. No word is this long, so an area wraps anywhere only when its text holds such a run.
inline constexpr qsizetype kLongestWordWrappedAtBoundaries = 1000;

// WrapAnywhere when the text holds a run of more than kLongestWordWrappedAtBoundaries
// characters between two line-break opportunities (Unicode's line breaking rules, as Qt's
// layout applies them; white space that ends the run does not count), else
// WrapAtWordBoundaryOrAnywhere. Japanese or Thai may break between most syllables or words
// without a blank: they keep word boundaries, so that no line starts with "ー" or mid-word.
QTextOption::WrapMode WrapModeFor(QStringView text);

// Replaces an area's whole text and fits the wrap mode to it. Each paragraph is laid out at most
// once: the old text goes first, the mode and the scroll bar are settled while the area is
// empty, and the new text goes in at the width it keeps (a long run is never laid out at word
// boundaries). Every area's text set by the program goes through here.
void SetAreaText(QPlainTextEdit *area, const QString &text);

// Refits the area's wrap mode after each change that the user types: a run that grows past
// the limit switches the area to wrapping anywhere, and wrapping goes back to word boundaries
// once the long run has gone. Qt lays out the paragraph a change touches before textChanged, in
// the mode the area has then: a typed character costs little either way, and pasted or dropped
// text is fitted before it goes in (PlainTextArea).
void KeepWrapModeFitted(QPlainTextEdit *area);

// The multi-line area that the window layer builds: a QPlainTextEdit whose paste and drop fit
// the wrap mode to the text as it will be before the text goes in, so that a pasted long run is
// laid out anywhere, never at word boundaries. Typing and pasting stay unlimited.
class PlainTextArea : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextArea(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
