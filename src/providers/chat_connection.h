#pragma once

#include "providers/http_channel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

// What the chat clients share: the settings both have, the history and its rules, sending
// the chat request and the model-list request, the headers of the reply being delivered, and
// the first steps of reading a reply. Each client forms its own addresses and request body
// and raises its own typed events, so the shared code reaches them through the virtual
// functions below.
class ChatConnection : public QObject
{
    Q_OBJECT
public:
    // Settings, read on every send. Each client sets its own defaults.
    QString APIKey;  // sent as the client's key header, never trimmed
    QString BaseURL; // no trailing slash
    qint64 MaxTokens = 0;
    qint64 max_context_tokens = 8192; // context size for the usage line only; none when <= 0
    bool Memory = false;              // false: the next accepted AddMessage starts afresh
    QString Model;
    QString SystemMessage;
    double Temperature = 1.0;
    double TopP = 1.0;
    double TimeoutSeconds = 60.0; // hard limit per request

    // Adds one message by the history rules: a known role ("user", "assistant", "system",
    // any letter case) and content that is not blank. A refused message writes one
    // debug-log line and changes nothing.
    void AddMessage(const QString &role, const QString &content);
    // Sends the history as one chat request, or asks for the model list; each outcome
    // arrives later as exactly one of the client's two events.
    void SendChatCompletionRequest();
    void GetAvailableModels();

    // The JSON text of the chat request as it would be sent now.
    virtual QByteArray ConstructRequestBody() const = 0;
    virtual QString ModelsURL() const = 0;

    // The named header of the reply being delivered (or of the last one delivered),
    // letter case ignored; empty when that reply lacks it or when no reply came.
    QString ResponseHeader(const QString &name) const;

    // The chat message history, oldest first.
    QJsonArray Messages() const { return pMessages; }

protected:
    explicit ChatConnection(QObject *parent);

    // Where the chat request goes.
    virtual QString ChatRequestURL() const = 0;
    // The header that carries the key: "Authorization: Bearer <key>" unless a client says otherwise.
    virtual QPair<QByteArray, QByteArray> KeyHeader() const;
    // True when SystemMessage leads the history as a "system" message; otherwise the client
    // sends it beside the history.
    virtual bool SystemMessageLeadsHistory() const { return false; }

    // Logs why a 200 reply could not be read and raises ErrorReceived(url, 200, body),
    // so that a run waiting for the reply never waits forever.
    void ReportJsonError(const QString &url, const QString &message, const QString &body);

    // The usage line of the debug log; nothing when the context size is not positive.
    void CheckContextWindowUsage(qint64 totalTokens);

    virtual void RaiseError(const QString &url, qint64 httpStatus, const QString &body) = 0;
    virtual void HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body) = 0;

    QJsonArray pMessages;

private:
    // Sends and, once the outcome is in, reads it: a status other than 200 and a body
    // that is not a JSON object end in RaiseError; an object goes to HandleReplyObject.
    void Send(const QByteArray &method, const QString &url, const QByteArray &body);
    void HandleOutcome(const HttpOutcome &outcome);

    HttpHeaderList mReplyHeaders;
    HttpChannel *mChannel;
};
