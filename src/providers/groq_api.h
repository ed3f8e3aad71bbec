#pragma once

#include "providers/chat_connection.h"
#include "providers/groq_settings.h"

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

    // Settings of its own, read on every send (the shared ones are ChatConnection's; here
    // MaxTokens is "max_tokens", SystemMessage is put first in the history when not blank,
    // and the key goes as "Bearer " + key).
    QString ReasoningEffort = QStringLiteral("low");     // left out when blank
    QJsonValue Stop = QJsonValue(QJsonValue::Undefined); // undefined is sent as null

    QByteArray ConstructRequestBody() const override;
    QString ChatCompletionsURL() const;
    QString ModelsURL() const override;

Q_SIGNALS:
    // Raised synchronously, the sending client first.
    void ResponseReceived(GroqAPI *sender, const QString &kind, const QJsonValue &data);
    void ErrorReceived(GroqAPI *sender, const QString &url, qint64 httpStatus, const QString &body);

private:
    QString ChatRequestURL() const override { return ChatCompletionsURL(); }
    bool SystemMessageLeadsHistory() const override { return true; }
    void RaiseError(const QString &url, qint64 httpStatus, const QString &body) override;
    void HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body) override;
};
