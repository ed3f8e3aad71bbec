#pragma once

#include "providers/http_channel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

// What the chat clients share: the history, the network channel, the headers of the
// reply being delivered, and the first steps of reading a reply. Each client raises
// its own typed events, so the shared code reaches them through RaiseError and
// HandleReplyObject.
class ChatConnection : public QObject
{
    Q_OBJECT
public:
    double TimeoutSeconds = 60.0; // hard limit per request

    // The named header of the reply being delivered (or of the last one delivered),
    // letter case ignored; empty when that reply lacks it or when no reply came.
    QString ResponseHeader(const QString &name) const;

    // The chat message history, oldest first.
    QJsonArray Messages() const { return pMessages; }

protected:
    explicit ChatConnection(QObject *parent);

    // The history rules both clients share: a known role ("user", "assistant",
    // "system", any letter case) and content that is not blank. A refused message
    // writes its one debug-log line.
    static bool AcceptsMessage(const QString &role, const QString &content);

    // Sends and, once the outcome is in, reads it: a status other than 200 and a body
    // that is not a JSON object end in RaiseError; an object goes to HandleReplyObject.
    void Send(const QByteArray &method, const QString &url, const HttpHeaderList &headers,
              const QByteArray &body);

    // Logs why a 200 reply could not be read and raises ErrorReceived(url, 200, body),
    // so that a run waiting for the reply never waits forever.
    void ReportJsonError(const QString &url, const QString &message, const QString &body);

    // The usage line of the debug log; nothing when the context size is not positive.
    static void LogContextUsage(const QString &className, qint64 totalTokens, qint64 contextTokens);

    virtual void RaiseError(const QString &url, qint64 httpStatus, const QString &body) = 0;
    virtual void HandleReplyObject(const QJsonObject &reply, const QString &url, const QString &body) = 0;

    QJsonArray pMessages;

private:
    void HandleOutcome(const HttpOutcome &outcome);

    HttpHeaderList mReplyHeaders;
    HttpChannel *mChannel;
};
