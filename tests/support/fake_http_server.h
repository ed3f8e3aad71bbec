#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QString>

class QTcpServer;
class QTcpSocket;

using FakeHeaderList = QList<QPair<QByteArray, QByteArray>>;

// One scripted answer of FakeHttpServer.
//
//   FakeHttpReply::Json(200, R"({"object":"list","data":[]})")
//   FakeHttpReply::Json(429, "{}").withHeader("Retry-After", "7")
//   FakeHttpReply::Text(500, "boom").afterMs(200)
//   FakeHttpReply::Drop()      // close the connection without a byte of answer
//   FakeHttpReply::NoAnswer()  // keep the connection open and never answer
//   FakeHttpReply::Raw("HTTP/1.1 200 OK\r\n...")  // bytes sent verbatim
struct FakeHttpReply
{
    enum class Action { Answer, Drop, NoAnswer };

    Action action = Action::Answer;
    int status = 200;
    QByteArray reason;      // empty: the usual phrase for the status ("OK", ...)
    FakeHeaderList headers; // sent in this order, after the status line
    QByteArray body;
    int delayMs = 0;               // wait this long after the request before acting
    bool addContentLength = true;  // add "Content-Length" unless headers carry one
    bool closeAfterAnswer = false; // close the connection once the answer is written
    QByteArray raw;                // when not empty, sent instead of status, headers and body

    static FakeHttpReply Json(int status, const QByteArray &body); // Content-Type: application/json
    static FakeHttpReply Text(int status, const QByteArray &body); // Content-Type: text/plain
    static FakeHttpReply Raw(const QByteArray &bytes);
    static FakeHttpReply Drop();
    static FakeHttpReply NoAnswer();

    FakeHttpReply &withHeader(const QByteArray &name, const QByteArray &value);
    FakeHttpReply &withReason(const QByteArray &phrase);
    FakeHttpReply &afterMs(int milliseconds);
    FakeHttpReply &closingConnection();

    // The bytes of the answer (for Action::Answer).
    QByteArray bytes() const;
};

// One request as the server received it.
struct FakeHttpRequest
{
    QByteArray raw;         // every byte of the request, head and body, exactly as received
    QByteArray method;      // "POST"
    QByteArray target;      // "/openai/v1/chat/completions"
    QByteArray version;     // "HTTP/1.1"
    FakeHeaderList headers; // in the order received, names and values untrimmed of inner spaces
    QByteArray body;

    // The value of the first header of that name, letter case ignored; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    int headerCount(const QByteArray &name) const;
};

// An HTTP/1.1 server on 127.0.0.1 (a free port) that runs in the test's own event loop,
// answers each request with the next scripted reply and records every request.
//
//   FakeHttpServer server;
//   QVERIFY(server.listen());
//   server.enqueue(FakeHttpReply::Json(200, body));
//   client.BaseURL = server.baseUrl();
//   ... send; QTRY_COMPARE(spy.count(), 1);
//   QCOMPARE(server.request(0).target, QByteArray("/openai/v1/chat/completions"));
//
// Replies are taken from the queue in the order the requests arrive; when the queue is
// empty the fallback reply answers (by default a 500 "No Script" with a short body, so
// that an unexpected request shows up as a failure). Requests are read by
// "Content-Length"; a connection carries any number of requests one after the other.
//
// Note: Qt's HTTP client sends a request again, up to twice, when its connection closes
// before any byte of an answer; script a Drop for each try (or make Drop the fallback).
//
// With listenTls() the server speaks TLS (QSslServer) with the given configuration;
// handshakes that fail are counted and produce no request.
class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool listen();
    bool listenTls(const QSslConfiguration &configuration);
    void close();

    quint16 port() const;
    // "http://127.0.0.1:<port>" ("https://" after listenTls()), without a trailing slash.
    QString baseUrl() const;

    void enqueue(const FakeHttpReply &reply);
    void setFallbackReply(const FakeHttpReply &reply);
    int pendingReplies() const;

    QList<FakeHttpRequest> requests() const;
    FakeHttpRequest request(int index) const;
    int requestCount() const;
    // Runs the event loop until count requests have arrived or timeoutMs has passed.
    bool waitForRequests(int count, int timeoutMs = 5000);

    int connectionCount() const; // connections accepted (after the handshake with TLS)
    int tlsHandshakesStarted() const;
    int tlsHandshakeFailures() const;

Q_SIGNALS:
    void requestReceived(int index);

private:
    struct ConnectionState
    {
        QByteArray buffer;
        bool busy = false; // answering a request, or never will (NoAnswer)
    };
    void accept();
    void readFrom(QTcpSocket *socket);
    void process(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const FakeHttpReply &reply);

    QTcpServer *mServer = nullptr;
    bool mTls = false;
    QList<FakeHttpReply> mQueue;
    FakeHttpReply mFallback;
    QList<FakeHttpRequest> mRequests;
    QHash<QTcpSocket *, ConnectionState> mConnections;
    int mConnectionCount = 0;
    int mHandshakesStarted = 0;
    int mHandshakeFailures = 0;
};
