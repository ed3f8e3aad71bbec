#include "ui/plain_text.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

QString ExactPlainText(const QPlainTextEdit *area)
{
    // toPlainText() would turn no-break spaces into blanks and line separators into line feeds.
    QString text = area->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

namespace {

void SetWrapMode(QPlainTextEdit *area, QTextOption::WrapMode mode)
{
    if (area->wordWrapMode() != mode)
        area->setWordWrapMode(mode);
}

// Whether the text may need more lines than the area shows. Only a guess, made from the
// paragraph count and the length: a wrong guess costs one more layout of a text that fits in
// the area (a long text of zero-width characters), or of a short text.
bool MayOverflow(const QPlainTextEdit *area, QStringView text)
{
    const QWidget *viewport = area->viewport();
    const QFontMetrics metrics = area->fontMetrics();
    const qsizetype lines = std::max(1, viewport->height() / std::max(1, metrics.lineSpacing()));
    qsizetype lineEnds = 0;
    for (const QChar c : text) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            ++lineEnds;
    }
    if (lineEnds >= lines)
        return true;
    // Characters half as wide as the average fill a line soonest.
    const qsizetype perLine = std::max(1, 2 * viewport->width() / std::max(1, metrics.averageCharWidth()));
    return text.size() > lines * perLine;
}

} // namespace

QTextOption::WrapMode WrapModeFor(QStringView text)
{
    // Qt's layout breaks lines where the same boundary finder finds opportunities: between
    // most CJK characters, between Thai words, after blanks but not at a no-break space.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        // Blanks at the end of a run hang past the line's end: they never make it wrap.
        qsizetype end = next;
        while (end > start && text.at(end - 1).isSpace())
            --end;
        if (end - start > kLongestWordWrappedAtBoundaries)
            return QTextOption::WrapAnywhere;
        start = next;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void SetAreaText(QPlainTextEdit *area, const QString &text)
{
    QTextDocument *document = area->document();
    // A change of mode lays the whole text out again, and so does a change of width when the
    // vertical scroll bar comes or goes: both happen while the area is empty.
    if (!document->isEmpty())
        area->setPlainText(QString());
    SetWrapMode(area, WrapModeFor(text));
    // The text goes in at the width it keeps: next to the scroll bar when it will need it. Qt
    // shows or hides the bar for a new text only after a queued call, which would lay the text
    // out again at the new width; a fixed policy shows or hides it now.
    const Qt::ScrollBarPolicy policy = area->verticalScrollBarPolicy();
    const bool settleBar = policy == Qt::ScrollBarAsNeeded;
    if (settleBar)
        area->setVerticalScrollBarPolicy(MayOverflow(area, text) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    // What setPlainText() does, but for selecting the new text, which lays its last paragraph
    // out an extra time: the undo history goes, the cursor goes to the start.
    const bool undoable = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor(document).insertText(text);
    document->setUndoRedoEnabled(undoable);
    document->setModified(false);
    area->setTextCursor(QTextCursor(document));
    if (settleBar)
        area->setVerticalScrollBarPolicy(policy);
}

void KeepWrapModeFitted(QPlainTextEdit *area)
{
    QObject::connect(area, &QPlainTextEdit::textChanged, area,
                     [area] { SetWrapMode(area, WrapModeFor(area->document()->toRawText())); });
}

PlainTextArea::PlainTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
}

void PlainTextArea::insertFromMimeData(const QMimeData *source)
{
    // The paragraph the text goes into is laid out as soon as it is in, before textChanged: a
    // long run must find the area wrapping anywhere already. Going back to word boundaries waits
    // for textChanged, once a long run has gone, since the switch lays out the text it finds.
    if (source && source->hasText() && !isReadOnly() && wordWrapMode() != QTextOption::WrapAnywhere) {
        const QTextCursor cursor = textCursor();
        QString after = document()->toRawText();
        after.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                      source->text());
        if (WrapModeFor(after) == QTextOption::WrapAnywhere)
            SetWrapMode(this, QTextOption::WrapAnywhere);
    }
    QPlainTextEdit::insertFromMimeData(source);
}
