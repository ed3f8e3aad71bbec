/*
 * Writes each debug-log line through qInfo without quotes, after turning every control character
 * but a tab, a line feed or a CR LF's carriage return into a hex escape.
 */
#include "core/debug_log.h"

#include <QDebug>

namespace {

// A carriage return stays only as the first half of a CR LF line end.
bool NeedsEscape(QStringView line, qsizetype at)
{
    const char16_t c = line[at].unicode();
    if (c == u'\t' || c == u'\n')
        return false;
    if (c == u'\r')
        return at + 1 >= line.size() || line[at + 1] != u'\n';
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString EscapedLine(const QString &line)
{
    // Finds the first character that needs an escape; the copy starts only from there.
    qsizetype first = 0;
    while (first < line.size() && !NeedsEscape(line, first))
        ++first;
    if (first == line.size())
        return line; // the usual case: nothing to copy

    QString text;
    text.reserve(line.size() + 16);
    text.append(QStringView(line).left(first));
    for (qsizetype i = first; i < line.size(); ++i) {
        const char16_t c = line.at(i).unicode();
        if (!NeedsEscape(line, i)) {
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
