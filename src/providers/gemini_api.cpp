#include "providers/gemini_api.h"

#include "app/debug_log.h"
#include "providers/json_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVariant>

namespace {
bool isKnownRole(const QString &role)
{
    for (const char *known : {"user", "assistant", "system"}) {
        if (role.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool sameText(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A JSON value read "as text": strings as they are, numbers and Booleans in words.
QString valueText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// The text of one candidate; false (with a reason) when a member has a shape that
// cannot be read at all.
bool candidateText(const QJsonObject &candidate, QString *text, QString *why)
{
    const QJsonValue content = candidate.value(QLatin1String("content"));
    if (content.isUndefined() || content.isNull())
        return true;
    if (!content.isObject()) {
        *why = QStringLiteral("the candidate's \"content\" is not an object");
        return false;
    }
    // A content without "parts" is an empty reply, as a null one is.
    const QJsonValue parts = content.toObject().value(QLatin1String("parts"));
    if (parts.isUndefined() || parts.isNull())
        return true;
    if (!parts.isArray()) {
        *why = QStringLiteral("the candidate's \"parts\" is not an array");
        return false;
    }
    for (const QJsonValue &part : parts.toArray()) {
        const QJsonValue partText = part.toObject().value(QLatin1String("text"));
        if (!partText.isUndefined())
            text->append(valueText(partText));
    }
    return true;
}
} // namespace

GeminiAPI::GeminiAPI(QObject *parent) : QObject(parent), mChannel(new HttpChannel(this)) {}

void GeminiAPI::AddMessage(const QString &role, const QString &content)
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
    pMessages.append(QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), content}});
}

QByteArray GeminiAPI::ConstructRequestBody() const
{
    QByteArray contents = "[";
    bool first = true;
    for (const QJsonValue &entry : pMessages) {
        const QJsonObject message = entry.toObject();
        const QString role = message.value(QLatin1String("role")).toString();
        if (sameText(role, "system"))
            continue;
        if (!first)
            contents += ',';
        first = false;
        contents += "{\"role\":";
        contents += sameText(role, "assistant") ? "\"model\"" : "\"user\"";
        contents += ",\"parts\":[{\"text\":" + CompactJsonText(message.value(QLatin1String("content")))
            + "}]}";
    }
    contents += ']';

    QByteArray body = "{\"contents\":" + contents;
    if (!SystemMessage.trimmed().isEmpty())
        body += ",\"systemInstruction\":{\"parts\":[{\"text\":" + JsonStringText(SystemMessage) + "}]}";
    body += ",\"generationConfig\":{\"temperature\":" + JsonDoubleText(Temperature)
        + ",\"topP\":" + JsonDoubleText(TopP)
        + ",\"maxOutputTokens\":" + QByteArray::number(MaxTokens) + "}}";
    return body;
}

QString GeminiAPI::GenerateContentURL() const
{
    return BaseURL + QStringLiteral("/models/") + Model + QStringLiteral(":generateContent");
}

QString GeminiAPI::ModelsURL() const
{
    return BaseURL + QStringLiteral("/models");
}

HttpHeaderList GeminiAPI::requestHeaders() const
{
    HttpHeaderList headers{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    if (AuthHeaderName.trimmed().isEmpty())
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + APIKey.toUtf8()});
    else
        headers.append({AuthHeaderName.toUtf8(), APIKey.toUtf8()});
    return headers;
}

void GeminiAPI::SendChatCompletionRequest()
{
    mChannel->Send("POST", GenerateContentURL(), requestHeaders(), ConstructRequestBody(),
                   TimeoutSeconds, [this](const HttpOutcome &outcome) { handleOutcome(outcome); });
}

void GeminiAPI::GetAvailableModels()
{
    mChannel->Send("GET", ModelsURL(), requestHeaders(), QByteArray(), TimeoutSeconds,
                   [this](const HttpOutcome &outcome) { handleOutcome(outcome); });
}

QString GeminiAPI::ResponseHeader(const QString &name) const
{
    const QByteArray wanted = name.toLatin1();
    QByteArrayList values;
    for (const auto &header : mReplyHeaders) {
        if (header.first.compare(wanted, Qt::CaseInsensitive) == 0)
            values.append(header.second);
    }
    return QString::fromLatin1(values.join(", "));
}

void GeminiAPI::reportJsonError(const QString &url, const QString &message, const QString &body)
{
    DebugLog(QStringLiteral("JSON Parsing Error: ") + message);
    Q_EMIT ErrorReceived(this, url, 200, body);
}

void GeminiAPI::handleOutcome(const HttpOutcome &outcome)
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

    const QJsonValue candidates = reply.value(QLatin1String("candidates"));
    if (!candidates.isUndefined() && !candidates.isNull() && !candidates.isArray()) {
        reportJsonError(outcome.url, QStringLiteral("\"candidates\" is not an array"), body);
        return;
    }
    if (candidates.isArray() && !candidates.toArray().isEmpty()) {
        const QJsonValue first = candidates.toArray().first();
        if (!first.isObject() && !first.isNull()) {
            reportJsonError(outcome.url, QStringLiteral("the first candidate is not an object"), body);
            return;
        }
        const QJsonObject candidate = first.toObject();
        const QJsonValue finishReason = candidate.value(QLatin1String("finishReason"));
        LastFinishReason = finishReason.isUndefined() ? QString() : valueText(finishReason);

        QString text;
        QString why;
        if (!candidateText(candidate, &text, &why)) {
            reportJsonError(outcome.url, why, body);
            return;
        }
        pMessages.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                                     {QStringLiteral("content"), text}});
        const QJsonValue usage = reply.value(QLatin1String("usageMetadata"));
        QPointer<GeminiAPI> self(this);
        Q_EMIT ResponseReceived(this, QStringLiteral("chat.completion"), pMessages);
        if (!self)
            return;
        const QJsonValue total = usage.toObject().value(QLatin1String("totalTokenCount"));
        bool ok = false;
        const qint64 tokens = valueText(total).toLongLong(&ok);
        if (ok)
            CheckContextWindowUsage(tokens);
        return;
    }

    if (reply.contains(QLatin1String("models"))) {
        Q_EMIT ResponseReceived(this, QStringLiteral("available.models"),
                                reply.value(QLatin1String("models")));
        return;
    }
    Q_EMIT ErrorReceived(this, outcome.url, 200, body);
}

void GeminiAPI::CheckContextWindowUsage(qint64 totalTokens)
{
    if (max_context_tokens <= 0)
        return;
    const double percentage = double(totalTokens) / double(max_context_tokens) * 100.0;
    DebugLog(QStringLiteral("GeminiAPI.CheckContextWindowUsage: Percentage Used: ")
             + QString::number(percentage) + QLatin1Char('%'));
}
