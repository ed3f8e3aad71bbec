#include "ui/plain_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString ExactPlainText(const QPlainTextEdit *area)
{
    // toPlainText() would turn no-break spaces into blanks and line separators into line feeds.
    QString text = area->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

namespace {

// White space where Qt may end a line: the no-break spaces glue their neighbours together.
bool EndsRun(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202F);
}

void SetWrapMode(QPlainTextEdit *area, QTextOption::WrapMode mode)
{
    if (area->wordWrapMode() != mode)
        area->setWordWrapMode(mode);
}

} // namespace

QTextOption::WrapMode WrapModeFor(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = EndsRun(c) ? 0 : run + 1;
        if (run > kLongestWordWrappedAtBoundaries)
            return QTextOption::WrapAnywhere;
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
