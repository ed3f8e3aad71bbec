/*
 * Converts between the shared history pMessages and Gemini's generateContent format.
 * ConstructRequestBody turns each non-system entry into a "contents" item and adds the settings.
 * HandleReplyObject appends the first candidate's text as an assistant entry, then raises the
 * whole history. A reply carrying "models" instead is raised as the model list, and any other
 * shape ends as an error.
 */
#include "providers/gemini_api.h"

#include "providers/json_text.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariant>

namespace {
// Roles are compared ignoring case, so "System" and "ASSISTANT" are recognized too.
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
    // A part that is not an object reads as an empty object and, like a part without "text", adds
    // nothing. The texts of all parts are joined with no separator, so
    // [{"text":"Hel"},{"text":"lo"}] gives "Hello".
    for (const QJsonValue &part : parts.toArray()) {
        const QJsonValue partText = part.toObject().value(QLatin1String("text"));
        if (!partText.isUndefined())
            text->append(valueText(partText));
    }
    return true;
}
} // namespace

GeminiAPI::GeminiAPI(QObject *parent) : ChatConnection(parent)
{
    BaseURL = QStringLiteral("https://generativelanguage.googleapis.com/v1beta");
    MaxTokens = 8192;
    Model = QStringLiteral("gemini-flash-latest");
}

QByteArray GeminiAPI::ConstructRequestBody() const
{
    // The array is built by hand, and first keeps a comma from leading it when the history opens
    // with skipped system entries. Any role but "assistant" goes as "user": a history of system,
    // user "hi", assistant "yo" yields two items, with roles "user" then "model".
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
        contents +=
            ",\"parts\":[{\"text\":" + CompactJsonText(message.value(QLatin1String("content"))) + "}]}";
    }
    contents += ']';

    QByteArray body = "{\"contents\":" + contents;
    // Text that is only blanks is left out, but any other system text is sent untrimmed.
    if (!SystemMessage.trimmed().isEmpty())
        body += ",\"systemInstruction\":{\"parts\":[{\"text\":" + JsonStringText(SystemMessage) + "}]}";
    body += ",\"generationConfig\":{\"temperature\":" + JsonDoubleText(Temperature) +
            ",\"topP\":" + JsonDoubleText(TopP) + ",\"maxOutputTokens\":" + QByteArray::number(MaxTokens) +
            "}}";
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

QPair<QByteArray, QByteArray> GeminiAPI::KeyHeader() const
{
    if (AuthHeaderName.trimmed().isEmpty())
        return ChatConnection::KeyHeader();
    return {AuthHeaderName.toUtf8(), APIKey.toUtf8()};
}

void GeminiAPI::RaiseError(const QString &url, qint64 httpStatus, const QString &body)
{
    Q_EMIT ErrorReceived(this, url, httpStatus, body);
}

void GeminiAPI::HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body)
{

    const QJsonValue candidates = reply.value(QLatin1String("candidates"));
    if (!candidates.isUndefined() && !candidates.isNull() && !candidates.isArray()) {
        ReportJsonError(url, QStringLiteral("\"candidates\" is not an array"), body);
        return;
    }
    // An empty candidates array is treated like a missing one and falls through to the model-list
    // check.
    if (candidates.isArray() && !candidates.toArray().isEmpty()) {
        const QJsonValue first = candidates.toArray().first();
        // A null first candidate reads as an empty object and so becomes an empty assistant reply.
        if (!first.isObject() && !first.isNull()) {
            ReportJsonError(url, QStringLiteral("the first candidate is not an object"), body);
            return;
        }
        const QJsonObject candidate = first.toObject();
        const QJsonValue finishReason = candidate.value(QLatin1String("finishReason"));
        // This is set before the content is checked, so it holds even when that check then fails.
        LastFinishReason = finishReason.isUndefined() ? QString() : valueText(finishReason);

        QString text;
        QString why;
        if (!candidateText(candidate, &text, &why)) {
            ReportJsonError(url, why, body);
            return;
        }
        pMessages.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                                     {QStringLiteral("content"), text}});
        const QJsonValue usage = reply.value(QLatin1String("usageMetadata"));
        // Handlers run synchronously and may destroy the client, so the guard skips the usage step
        // in that case.
        QPointer<GeminiAPI> self(this);
        Q_EMIT ResponseReceived(this, QStringLiteral("chat.completion"), pMessages);
        if (!self)
            return;
        const QJsonValue total = usage.toObject().value(QLatin1String("totalTokenCount"));
        bool ok = false;
        // Reading the count as text accepts both a number and a digit string: 1234 and "1234" both
        // give 1234. A missing count gives empty text, so the check is skipped.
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
    // A reply with neither usable candidates nor "models" did arrive, so it is reported with
    // status 200.
    RaiseError(url, 200, body);
}
