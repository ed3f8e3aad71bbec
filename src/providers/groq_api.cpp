#include "providers/groq_api.h"

#include "app/debug_log.h"
#include "providers/json_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {
bool isKnownRole(const QString &role)
{
    for (const char *known : {"user", "assistant", "system"}) {
        if (role.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

GroqAPI::GroqAPI(QObject *parent) : QObject(parent), mChannel(new HttpChannel(this)) {}

void GroqAPI::AddMessage(const QString &role, const QString &content)
{
    if (!isKnownRole(role)) {
        DebugLog(QStringLiteral("Invalid role provided: ") + role);
        return;
    }
    if (content.trimmed().isEmpty()) {
        DebugLog(QStringLiteral("Content cannot be empty."));
        return;
    }
    if (!Memory)
        pMessages = QJsonArray();
    if (!SystemMessage.trimmed().isEmpty()) {
        const bool startsWithSystem = !pMessages.isEmpty()
            && pMessages.first().toObject().value(QLatin1String("role")).toString().compare(
                   QLatin1String("system"), Qt::CaseInsensitive) == 0;
        if (!startsWithSystem) {
            pMessages.prepend(QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                          {QStringLiteral("content"), SystemMessage}});
        }
    }
    pMessages.append(QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), content}});
}

QByteArray GroqAPI::ConstructRequestBody() const
{
    QByteArray body;
    body += "{\"messages\":" + CompactJsonText(pMessages);
    body += ",\"model\":" + JsonStringText(Model);
    body += ",\"temperature\":" + JsonDoubleText(Temperature);
    body += ",\"max_tokens\":" + QByteArray::number(MaxTokens);
    body += ",\"top_p\":" + JsonDoubleText(TopP);
    if (!ReasoningEffort.trimmed().isEmpty())
        body += ",\"reasoning_effort\":" + JsonStringText(ReasoningEffort);
    body += ",\"stop\":" + CompactJsonText(Stop);
    body += '}';
    return body;
}

QString GroqAPI::ChatCompletionsURL() const
{
    return BaseURL + QStringLiteral("/openai/v1/chat/completions");
}

QString GroqAPI::ModelsURL() const
{
    return BaseURL + QStringLiteral("/openai/v1/models");
}

HttpHeaderList GroqAPI::requestHeaders() const
{
    return {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
            {QByteArrayLiteral("Authorization"), "Bearer " + APIKey.toUtf8()}};
}

void GroqAPI::SendChatCompletionRequest()
{
    mChannel->Send("POST", ChatCompletionsURL(), requestHeaders(), ConstructRequestBody(),
                   TimeoutSeconds, [this](const HttpOutcome &outcome) { handleOutcome(outcome); });
}

void GroqAPI::GetAvailableModels()
{
    mChannel->Send("GET", ModelsURL(), requestHeaders(), QByteArray(), TimeoutSeconds,
                   [this](const HttpOutcome &outcome) { handleOutcome(outcome); });
}

QString GroqAPI::ResponseHeader(const QString &name) const
{
    const QByteArray wanted = name.toLatin1();
    QByteArrayList values;
    for (const auto &header : mReplyHeaders) {
        if (header.first.compare(wanted, Qt::CaseInsensitive) == 0)
            values.append(header.second);
    }
    return QString::fromLatin1(values.join(", "));
}

void GroqAPI::reportJsonError(const QString &url, const QString &message, const QString &body)
{
    DebugLog(QStringLiteral("JSON Parsing Error: ") + message);
    Q_EMIT ErrorReceived(this, url, 200, body);
}

void GroqAPI::handleOutcome(const HttpOutcome &outcome)
{
    mReplyHeaders = outcome.headers;
    const QString body = QString::fromUtf8(outcome.body);
    if (outcome.status != 200) {
        Q_EMIT ErrorReceived(this, outcome.url, outcome.status, body);
        return;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(outcome.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        reportJsonError(outcome.url,
                        QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset),
                        body);
        return;
    }
    if (!document.isObject()) {
        reportJsonError(outcome.url, QStringLiteral("the reply is an array, not an object"), body);
        return;
    }
    const QJsonObject reply = document.object();
    const QJsonValue object = reply.value(QLatin1String("object"));
    if (!object.isString()) {
        reportJsonError(outcome.url, QStringLiteral("the reply has no text member \"object\""), body);
        return;
    }
    const QString kind = object.toString();

    if (kind.compare(QLatin1String("chat.completion"), Qt::CaseInsensitive) == 0) {
        const QJsonValue choices = reply.value(QLatin1String("choices"));
        if (!choices.isArray() || choices.toArray().isEmpty() || !choices.toArray().first().isObject()) {
            reportJsonError(outcome.url, QStringLiteral("the reply has no first element in \"choices\""), body);
            return;
        }
        const QJsonValue message = choices.toArray().first().toObject().value(QLatin1String("message"));
        const QJsonObject messageObject = message.toObject();
        const QJsonValue content = messageObject.value(QLatin1String("content"));
        // Without its role the reader of the history would take an older reply for this one.
        if (!message.isObject() || !messageObject.value(QLatin1String("role")).isString()
            || !(content.isString() || content.isNull())) {
            reportJsonError(outcome.url,
                            QStringLiteral("the first choice has no \"message\" with a role and content"),
                            body);
            return;
        }
        pMessages.append(messageObject);
        const QJsonValue usage = reply.value(QLatin1String("usage"));
        QPointer<GroqAPI> self(this);
        Q_EMIT ResponseReceived(this, QStringLiteral("chat.completion"), pMessages);
        if (!self)
            return;
        const QJsonValue totalTokens = usage.toObject().value(QLatin1String("total_tokens"));
        if (totalTokens.isDouble())
            CheckContextWindowUsage(totalTokens.toInteger(qint64(totalTokens.toDouble())));
        return;
    }

    if (kind.compare(QLatin1String("list"), Qt::CaseInsensitive) == 0) {
        const QJsonValue data = reply.value(QLatin1String("data"));
        if (!data.isArray()) {
            reportJsonError(outcome.url, QStringLiteral("the model list has no \"data\" array"), body);
            return;
        }
        Q_EMIT ResponseReceived(this, QStringLiteral("available.models"), data);
        return;
    }

    reportJsonError(outcome.url, QStringLiteral("unknown \"object\" kind: ") + kind, body);
}

void GroqAPI::CheckContextWindowUsage(qint64 totalTokens)
{
    // A context size of 0 would only print "inf%".
    if (max_context_tokens <= 0)
        return;
    const double percentage = double(totalTokens) / double(max_context_tokens) * 100.0;
    DebugLog(QStringLiteral("GroqAPI.CheckContextWindowUsage: Percentage Used: ")
             + QString::number(percentage) + QLatin1Char('%'));
}
