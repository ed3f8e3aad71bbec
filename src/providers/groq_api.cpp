/*
 * Builds the OpenAI-style request body from the history and settings, and sorts each parsed reply
 * by its "object" member. For a "chat.completion" reply, the first choice's message is appended to
 * pMessages as it stands and the whole history is raised. A "list" reply raises its "data" array
 * as the model list, and every other shape is reported as a JSON error.
 */
#include "providers/groq_api.h"

#include "providers/json_text.h"

#include <QJsonObject>
#include <QPointer>

#include <cmath>

GroqAPI::GroqAPI(QObject *parent) : ChatConnection(parent)
{
    BaseURL = QString::fromLatin1(DefaultGroqBaseURL);
    MaxTokens = 4096;
    Model = QStringLiteral("llama-3.3-70b-specdec");
}

// Members are written in a fixed order, and reasoning_effort is the only one left out, when its
// text is blank after trimming.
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

void GroqAPI::RaiseError(const QString &url, qint64 httpStatus, const QString &body)
{
    Q_EMIT ErrorReceived(this, url, httpStatus, body);
}

void GroqAPI::HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body)
{
    const QJsonValue object = reply.value(QLatin1String("object"));
    if (!object.isString()) {
        ReportJsonError(url, QStringLiteral("the reply has no text member \"object\""), body);
        return;
    }
    const QString kind = object.toString();

    if (kind.compare(QLatin1String("chat.completion"), Qt::CaseInsensitive) == 0) {
        const QJsonValue choices = reply.value(QLatin1String("choices"));
        // The first choice must be an object; any later choices are never read.
        if (!choices.isArray() || choices.toArray().isEmpty() || !choices.toArray().first().isObject()) {
            ReportJsonError(url, QStringLiteral("the reply has no first element in \"choices\""), body);
            return;
        }
        const QJsonValue message = choices.toArray().first().toObject().value(QLatin1String("message"));
        const QJsonObject messageObject = message.toObject();
        const QJsonValue content = messageObject.value(QLatin1String("content"));
        // Without its role the reader of the history would take an older reply for this one.
        if (!message.isObject() || !messageObject.value(QLatin1String("role")).isString() ||
            !(content.isString() || content.isNull())) {
            ReportJsonError(
                url, QStringLiteral("the first choice has no \"message\" with a role and content"), body);
            return;
        }
        // The message object is stored whole, so members beyond role and content stay in the
        // history.
        pMessages.append(messageObject);
        const QJsonValue usage = reply.value(QLatin1String("usage"));
        // Handlers run synchronously and may destroy the client; the guard then skips the usage
        // step. Usage was read before the emit.
        QPointer<GroqAPI> self(this);
        Q_EMIT ResponseReceived(this, QStringLiteral("chat.completion"), pMessages);
        if (!self)
            return;
        const QJsonValue totalTokens = usage.toObject().value(QLatin1String("total_tokens"));
        // A count beyond 64 bits cannot be converted; like any unusable usage it only skips the line.
        const double count = totalTokens.toDouble();
        // 9.2e18 stays below the qint64 maximum of about 9.22e18, so the cast cannot overflow. A
        // fractional count such as 1500.7 is not an integer, so toInteger returns its default, the
        // truncated 1500.
        if (totalTokens.isDouble() && std::abs(count) < 9.2e18)
            CheckContextWindowUsage(totalTokens.toInteger(qint64(count)));
        return;
    }

    if (kind.compare(QLatin1String("list"), Qt::CaseInsensitive) == 0) {
        const QJsonValue data = reply.value(QLatin1String("data"));
        if (!data.isArray()) {
            ReportJsonError(url, QStringLiteral("the model list has no \"data\" array"), body);
            return;
        }
        Q_EMIT ResponseReceived(this, QStringLiteral("available.models"), data);
        return;
    }

    // The unknown kind is quoted in the message, so the report shows what the service sent.
    ReportJsonError(url, QStringLiteral("unknown \"object\" kind: ") + kind, body);
}
