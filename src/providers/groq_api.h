#pragma once

#include "providers/groq_settings.h"
#include "providers/chat_connection.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

// Client of Groq's OpenAI-style chat-completions service: keeps a chat message
// history, sends it with the settings below as one asynchronous request, and reports
// each outcome as exactly one event, raised synchronously with the client first.
//
// Driving it: set Memory, AddMessage("user", text), SendChatCompletionRequest(); the
// reply comes back as ResponseReceived("chat.completion", whole history) or as
// ErrorReceived(url, status, body): status 0 when no reply arrived (refused, dropped,
// timed out, TLS failure, refused address or header). A handler may send the next
// request on the same client; delete a client only with deleteLater().
class GroqAPI : public ChatConnection
{
    Q_OBJECT
public:
    explicit GroqAPI(QObject *parent = nullptr);

    // Settings, read on every send.
    QString APIKey;                           // sent as "Bearer " + key, never trimmed
    qint64 MaxTokens = 4096;                  // "max_tokens"
    qint64 max_context_tokens = 8192;         // context size for the usage line only
    bool Memory = false;                      // false: the next accepted AddMessage starts afresh
    QString Model = QStringLiteral("llama-3.3-70b-specdec");
    QString ReasoningEffort = QStringLiteral("low"); // left out when blank
    QJsonValue Stop = QJsonValue(QJsonValue::Undefined); // undefined is sent as null
    QString SystemMessage;                    // put first in the history when not blank
    double Temperature = 1.0;
    double TopP = 1.0;
    QString BaseURL = QString::fromLatin1(DefaultGroqBaseURL); // scheme and host, no trailing slash

    // Adds one message by the history rules; a bad role or blank content writes one
    // debug-log line and changes nothing.
    void AddMessage(const QString &role, const QString &content);
    void SendChatCompletionRequest();
    void GetAvailableModels();

    // The JSON text of the chat request as it would be sent now.
    QByteArray ConstructRequestBody() const;

    QString ChatCompletionsURL() const;
    QString ModelsURL() const;

Q_SIGNALS:
    // Raised synchronously, the sending client first.
    void ResponseReceived(GroqAPI *sender, const QString &kind, const QJsonValue &data);
    void ErrorReceived(GroqAPI *sender, const QString &url, qint64 httpStatus, const QString &body);

private:
    HttpHeaderList requestHeaders() const;
    void RaiseError(const QString &url, qint64 httpStatus, const QString &body) override;
    void HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body) override;
    void CheckContextWindowUsage(qint64 totalTokens);
};
