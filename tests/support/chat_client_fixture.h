#pragma once

#include "support/fake_http_server.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>

// Runs the event loop until done() holds or timeoutMs has passed; true when done()
// holds. It blocks until the next event arrives rather than napping between checks.
template <typename Predicate> bool RunEventsUntil(Predicate done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Only there to wake the blocking wait below when the deadline passes.
        QTimer wakeUp;
        wakeUp.setSingleShot(true);
        wakeUp.start(int(std::max<qint64>(0, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Replies go with deleteLater(); outside a running event loop that must be asked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// A chat client (GroqAPI, GeminiAPI) pointed at a FakeHttpServer of its own on
// loopback, with a test key, a short time-out and a record of its two events.
//
//   ChatClientFixture<GroqAPI> f;
//   QVERIFY(f.isReady());
//   f.server.enqueue(FakeHttpReply::Json(200, body));
//   f.client.AddMessage("user", "Hi");
//   f.client.SendChatCompletionRequest();
//   QVERIFY(f.settle());               // every outcome is in; none can follow
//   QCOMPARE(f.responses.size(), 1);   // so counts are compared exactly
//   QCOMPARE(f.errors.size(), 0);
//
// The fixture owns the debug-log capture (only one may live at a time).
template <typename Client> class ChatClientFixture
{
public:
    // Long enough for a loaded machine on loopback; short enough that a hung request
    // ends as an error event well before settle() gives up.
    static constexpr double TimeoutSeconds = 10.0;
    static constexpr int SettleTimeoutMs = 30000;

    struct Response
    {
        QString kind;
        QJsonValue data;
    };
    struct Error
    {
        QString url;
        qint64 status = -1;
        QString body;
    };
    // What held inside one event's handler.
    struct Raised
    {
        QString name;                    // "response" or "error"
        QStringList logLines;            // the debug log as it stood then
        QHash<QString, QString> headers; // ResponseHeader(name) for each of watchedHeaders
    };

    // basePath is appended to the server's address ("/v1beta" for Gemini's layout).
    explicit ChatClientFixture(const QString &basePath = QString())
        : responses(&client, &Client::ResponseReceived), errors(&client, &Client::ErrorReceived)
    {
        mListening = server.listen();
        client.BaseURL = server.baseUrl() + basePath;
        client.APIKey = QStringLiteral("test-key");
        client.TimeoutSeconds = TimeoutSeconds;
        QObject::connect(&client, &Client::ResponseReceived, &client,
                         [this] { noteRaised(QStringLiteral("response")); });
        QObject::connect(&client, &Client::ErrorReceived, &client,
                         [this] { noteRaised(QStringLiteral("error")); });
    }
    ChatClientFixture(const ChatClientFixture &) = delete;
    ChatClientFixture &operator=(const ChatClientFixture &) = delete;

    bool isReady() const { return mListening; }

    int eventCount() const { return int(responses.size() + errors.size()); }

    Response response(int index) const
    {
        const QList<QVariant> arguments = responses.value(index);
        return {arguments.value(1).toString(), arguments.value(2).template value<QJsonValue>()};
    }

    Error error(int index) const
    {
        const QList<QVariant> arguments = errors.value(index);
        return {arguments.value(1).toString(), arguments.value(2).toLongLong(),
                arguments.value(3).toString()};
    }

    // Requests of this client that have not finished, or whose reply is not yet deleted.
    int requestsInFlight() const { return int(client.template findChildren<QNetworkReply *>().size()); }

    // Runs the event loop until the client's work is certainly done: no request of it
    // is in flight (each reply has finished and been deleted, so no reply or time-out
    // can raise anything more), and a zero-timer queued behind every event posted so
    // far has run without a new event. Handlers that send again are followed to the
    // end. After it, the counts are final. False only when that takes longer than
    // timeoutMs.
    bool settle(int timeoutMs = SettleTimeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        const auto remaining = [&deadline] { return int(std::max<qint64>(0, deadline.remainingTime())); };
        for (;;) {
            if (!RunEventsUntil([this] { return requestsInFlight() == 0; }, remaining()))
                return false;
            const int seen = eventCount();
            QObject fence; // its deletion cancels the call should the wait give up
            bool fenceRan = false;
            QTimer::singleShot(0, &fence, [&fenceRan] { fenceRan = true; });
            if (!RunEventsUntil([&fenceRan] { return fenceRan; }, remaining()))
                return false;
            if (requestsInFlight() == 0 && eventCount() == seen)
                return true;
        }
    }

    // Sends the chat request and settles: empty when the outcome was exactly one
    // ErrorReceived, else what came instead.
    QString sendExpectingOneError()
    {
        client.SendChatCompletionRequest();
        if (!settle())
            return QStringLiteral("the request did not settle");
        if (errors.size() == 1 && responses.size() == 0)
            return QString();
        return QStringLiteral("%1 errors and %2 responses").arg(errors.size()).arg(responses.size());
    }

    LogCapture log;
    FakeHttpServer server;
    Client client;
    QSignalSpy responses; // (sender, kind, data)
    QSignalSpy errors;    // (sender, url, status, body)
    QStringList watchedHeaders;
    QList<Raised> raised; // in the order the events came

private:
    void noteRaised(const QString &name)
    {
        Raised entry;
        entry.name = name;
        entry.logLines = log.lines();
        for (const QString &header : watchedHeaders)
            entry.headers.insert(header, client.ResponseHeader(header));
        raised.append(entry);
    }

    bool mListening = false;
};
