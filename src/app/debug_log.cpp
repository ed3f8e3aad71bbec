/*
 * Writes each debug line through qInfo, unquoted. Control characters other than tab and newline
 * are first turned into visible escapes.
 */
#include "app/debug_log.h"

#include <QDebug>

namespace {

bool NeedsEscape(char16_t c)
{
    if (c == u'\t' || c == u'\n')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString EscapedLine(const QString &line)
{
    qsizetype first = 0;
    while (first < line.size() && !NeedsEscape(line.at(first).unicode()))
        ++first;
    if (first == line.size())
        return line; // the usual case: nothing to copy

    QString text;
    text.reserve(line.size() + 16);
    text.append(QStringView(line).left(first));
    for (qsizetype i = first; i < line.size(); ++i) {
        const char16_t c = line.at(i).unicode();
        if (!NeedsEscape(c)) {
            text.append(QChar(c));
            continue;
        }
        const QString hex = QString::number(c, 16).toUpper().rightJustified(c < 0x80 ? 2 : 4, u'0');
        text.append(c < 0x80 ? QStringLiteral("\\x") : QStringLiteral("\\u")).append(hex);
    }
    return text;
}

} // namespace

void DebugLog(const QString &line)
{
    qInfo().noquote() << EscapedLine(line);
}
