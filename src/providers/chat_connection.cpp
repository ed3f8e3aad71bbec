/*
 * Holds the chat history and sends both requests through one HttpChannel created as this object's
 * child. Each reply comes back through HandleOutcome, which stores its headers and then hands it
 * to RaiseError or HandleReplyObject, both of which the subclass implements. AddMessage builds
 * pMessages, and ConstructRequestBody reads it when SendChatCompletionRequest sends.
 */
#include "providers/chat_connection.h"

#include "core/debug_log.h"

#include <QJsonDocument>

ChatConnection::ChatConnection(QObject *parent) : QObject(parent), mChannel(new HttpChannel(this))
{
}

QString ChatConnection::ResponseHeader(const QString &name) const
{
    // Header names are matched as Latin-1 bytes; a header that repeats is joined, so two "X-A"
    // headers "1" and "2" give "1, 2".
    const QByteArray wanted = name.toLatin1();
    QByteArrayList values;
    for (const auto &header : mReplyHeaders) {
        if (header.first.compare(wanted, Qt::CaseInsensitive) == 0)
            values.append(header.second);
    }
    return QString::fromLatin1(values.join(", "));
}

void ChatConnection::AddMessage(const QString &role, const QString &content)
{
    bool known = false;
    for (const char *name : {"user", "assistant", "system"})
        known = known || role.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    if (!known) {
        DebugLog(QStringLiteral("Invalid role provided: ") + role);
        return;
    }
    if (content.trimmed().isEmpty()) {
        DebugLog(QStringLiteral("Content cannot be empty."));
        return;
    }
    // The reset comes after both checks, so a refused message leaves the earlier history whole;
    // without Memory, each send carries only the newest message, plus any system message.
    if (!Memory)
        pMessages = QJsonArray();
    // The system message is prepended only when the history does not already start with one. With
    // Memory it is added once, and a later change to SystemMessage does not replace the entry
    // already there.
    if (SystemMessageLeadsHistory() && !SystemMessage.trimmed().isEmpty()) {
        const bool startsWithSystem =
            !pMessages.isEmpty() && pMessages.first()
                                            .toObject()
                                            .value(QLatin1String("role"))
                                            .toString()
                                            .compare(QLatin1String("system"), Qt::CaseInsensitive) == 0;
        if (!startsWithSystem) {
            pMessages.prepend(QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                          {QStringLiteral("content"), SystemMessage}});
        }
    }
    pMessages.append(QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), content}});
}

void ChatConnection::SendChatCompletionRequest()
{
    Send("POST", ChatRequestURL(), ConstructRequestBody());
}

void ChatConnection::GetAvailableModels()
{
    Send("GET", ModelsURL(), QByteArray());
}

QPair<QByteArray, QByteArray> ChatConnection::KeyHeader() const
{
    return {QByteArrayLiteral("Authorization"), "Bearer " + APIKey.toUtf8()};
}

void ChatConnection::Send(const QByteArray &method, const QString &url, const QByteArray &body)
{
    // GET and POST carry the same two headers; the model-list request sends an empty body.
    const HttpHeaderList headers{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                                 KeyHeader()};
    mChannel->Send(method, url, headers, body, TimeoutSeconds,
                   [this](const HttpOutcome &outcome) { HandleOutcome(outcome); });
}

void ChatConnection::ReportJsonError(const QString &url, const QString &message, const QString &body)
{
    DebugLog(QStringLiteral("JSON Parsing Error: ") + message);
    RaiseError(url, 200, body);
}

void ChatConnection::CheckContextWindowUsage(qint64 totalTokens)
{
    // A context size of 0 would only print "inf%".
    if (max_context_tokens <= 0)
        return;
    // For example, 4096 tokens with a context of 8192 logs "50%".
    const double percentage = double(totalTokens) / double(max_context_tokens) * 100.0;
    DebugLog(QString::fromLatin1(metaObject()->className()) +
             QStringLiteral(".CheckContextWindowUsage: Percentage Used: ") + QString::number(percentage) +
             QLatin1Char('%'));
}

void ChatConnection::HandleOutcome(const HttpOutcome &outcome)
{
    // The headers are stored before any check, so that ResponseHeader already answers for this
    // reply inside RaiseError and HandleReplyObject, error replies included.
    mReplyHeaders = outcome.headers;
    const QString body = QString::fromUtf8(outcome.body);
    if (outcome.status != 200) {
        RaiseError(outcome.url, outcome.status, body);
        return;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.body, &parseError);
    // The offset counts bytes of the raw body, not characters of `body`.
    if (parseError.error != QJsonParseError::NoError) {
        ReportJsonError(
            outcome.url,
            QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset), body);
        return;
    }
    if (!document.isObject()) {
        ReportJsonError(outcome.url, QStringLiteral("the reply is an array, not an object"), body);
        return;
    }
    HandleReplyObject(document.object(), outcome.url, body);
}
