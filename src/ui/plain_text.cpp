#include "ui/plain_text.h"

#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextDocument>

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
    // A change of mode lays the area's text out again, so it must come while the area holds a
    // text that is cheap in the new mode: before a long run goes in, after it has gone.
    const QTextOption::WrapMode mode = WrapModeFor(text);
    if (mode == QTextOption::WrapAnywhere)
        SetWrapMode(area, mode);
    area->setPlainText(text);
    SetWrapMode(area, mode);
}

void KeepWrapModeFitted(QPlainTextEdit *area)
{
    QObject::connect(area, &QPlainTextEdit::textChanged, area,
                     [area] { SetWrapMode(area, WrapModeFor(area->document()->toRawText())); });
}
