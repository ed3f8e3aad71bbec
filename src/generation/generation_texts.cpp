/*
 * Plain text helpers with no state of their own: each function reads only its arguments and
 * returns a new string, so they can be called in any order. One walks the chat history backwards
 * for the newest reply. The rest build status texts, squeeze a status into one label line of at
 * most kStatusLineMaxLength characters, or mask a secret.
 */
#include "generation/generation_texts.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

QString LastAssistantContent(const QJsonValue &history)
{
    if (!history.isArray())
        return {};
    const QJsonArray entries = history.toArray();
    // Walks from the last entry back so the newest assistant entry wins; a role that is not text
    // reads as empty and never matches.
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        const QJsonValue entry = entries.at(index);
        if (!entry.isObject())
            continue;
        const QJsonObject message = entry.toObject();
        if (message.value(QLatin1String("role"))
                .toString()
                .compare(QLatin1String("assistant"), Qt::CaseInsensitive) == 0)
            return message.value(QLatin1String("content")).toString();
    }
    return {};
}

QString ProviderFailureText(QStringView provider, qint64 httpStatus, QStringView content)
{
    QString text = provider.toString() + QStringLiteral(" request failed");
    if (httpStatus != 0)
        text += QStringLiteral(" (") + QString::number(httpStatus) + QLatin1Char(')');
    if (!content.trimmed().isEmpty())
        text.append(QStringLiteral(": ")).append(content);
    return text;
}

QString RateLimitRetryText(QStringView provider, double delaySeconds)
{
    return provider.toString() + QStringLiteral(" rate limit reached. Retrying in ") +
           QString::number(delaySeconds) + QStringLiteral(" seconds...");
}

QString StatusLineText(QStringView text)
{
    QString line;
    // At most kStatusLineMaxLength characters plus the one ellipsis are ever kept, so the
    // reservation covers the largest possible result.
    line.reserve(std::min(text.size(), kStatusLineMaxLength + 1));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF that follows gives the one blank
        // The limit is checked before a character is appended. A text of exactly 300 characters
        // therefore passes whole, while a 301st character adds the ellipsis and gives 301
        // characters, or 300 after a trailing high surrogate is dropped.
        if (line.size() == kStatusLineMaxLength) {
            // Never end on the first half of a surrogate pair.
            if (line.back().isHighSurrogate())
                line.chop(1);
            line.append(QChar(0x2026));
            break;
        }
        const bool lineBreak = c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
                               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        line.append(lineBreak ? QChar(u' ') : c);
    }
    return line;
}

QString HideSecret(const QString &text, const QString &secret)
{
    if (secret.size() < 8 || !text.contains(secret))
        return text;
    QString hidden = text;
    return hidden.replace(secret, QStringLiteral("[hidden]"));
}
