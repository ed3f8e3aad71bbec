#pragma once

#include "providers/chat_connection.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

// Client of Gemini's generateContent service, driven like GroqAPI: the same
// operations and the same two events, raised synchronously with the client first.
// The system text travels as "systemInstruction" and never enters the history; a
// reply adds {"role": "assistant", "content": its text}. A request that gets no reply
// ends as ErrorReceived(url, 0, message). Delete a client only with deleteLater().
class GeminiAPI : public ChatConnection
{
    Q_OBJECT
public:
    explicit GeminiAPI(QObject *parent = nullptr);

    // Settings, read on every send.
    QString APIKey;                                          // never trimmed
    QString AuthHeaderName = QStringLiteral("X-goog-api-key"); // blank: "Authorization: Bearer <key>"
    QString BaseURL = QStringLiteral("https://generativelanguage.googleapis.com/v1beta");
    QString LastFinishReason;                                // of the last chat reply's first candidate
    qint64 MaxTokens = 8192;                                 // "maxOutputTokens"
    qint64 max_context_tokens = 8192;                        // usage line only; none when <= 0
    bool Memory = false;
    QString Model = QStringLiteral("gemini-flash-latest");   // placed in the address as it stands
    QString SystemMessage;
    double Temperature = 1.0;
    double TopP = 1.0;

    void AddMessage(const QString &role, const QString &content);
    void SendChatCompletionRequest();
    void GetAvailableModels();


    QByteArray ConstructRequestBody() const;
    QString GenerateContentURL() const;
    QString ModelsURL() const;

Q_SIGNALS:
    // Raised synchronously, the sending client first.
    void ResponseReceived(GeminiAPI *sender, const QString &kind, const QJsonValue &data);
    void ErrorReceived(GeminiAPI *sender, const QString &url, qint64 httpStatus, const QString &body);

private:
    HttpHeaderList requestHeaders() const;
    void RaiseError(const QString &url, qint64 httpStatus, const QString &body) override;
    void HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body) override;
    void CheckContextWindowUsage(qint64 totalTokens);
};
