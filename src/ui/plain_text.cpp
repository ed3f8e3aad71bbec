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
