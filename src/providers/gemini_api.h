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

    // Settings of its own, read on every send (the shared ones are ChatConnection's; here
    // MaxTokens is "maxOutputTokens", SystemMessage travels as "systemInstruction", and
    // Model is placed in the address as it stands).
    QString AuthHeaderName = QStringLiteral("X-goog-api-key"); // blank: "Authorization: Bearer <key>"
    QString LastFinishReason;                                  // of the last chat reply's first candidate

    QByteArray ConstructRequestBody() const override;
    QString GenerateContentURL() const;
    QString ModelsURL() const override;

Q_SIGNALS:
    // Raised synchronously, the sending client first.
    void ResponseReceived(GeminiAPI *sender, const QString &kind, const QJsonValue &data);
    void ErrorReceived(GeminiAPI *sender, const QString &url, qint64 httpStatus, const QString &body);

private:
    QString ChatRequestURL() const override { return GenerateContentURL(); }
    QPair<QByteArray, QByteArray> KeyHeader() const override;
    void RaiseError(const QString &url, qint64 httpStatus, const QString &body) override;
    void HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body) override;
};
