#pragma once

#include "support/fake_http_server.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSslCertificate>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QTemporaryDir;

// One scripted answer of ScriptedHttpsServer.
//
//   ScriptedReply::Json(429, body).withHeader("retry-after", "7")
//   ScriptedReply::Json(200, "{\"id\":").announcing(500).endingWith(ScriptedReply::Ending::Reset)
//   ScriptedReply::Json(200, "").withoutContentLength().streaming(64 << 20)
struct ScriptedReply
{
    enum class Ending {
        End,   // the body, then the end of the stream
        Reset, // the body, then RST_STREAM with NO_ERROR (HTTP/2) or a closed connection (HTTP/1.1)
        Stall, // the body, then nothing until the client goes away
        Stream // the body, then streamBytes bytes of "x" as fast as the client takes them, then the end
    };

    int status = 200;
    FakeHeaderList headers; // sent as given, a repeated name as repeated fields (HTTP/2: lower case)
    QByteArray body;
    // Content-Length: the body's size unless announced is set; none when withoutContentLength().
    bool sendContentLength = true;
    std::optional<qint64> announced;
    Ending ending = Ending::End;
    qint64 streamBytes = 0;
    int delayMs = 0;

    static ScriptedReply Json(int status, const QByteArray &body); // Content-Type: application/json

    ScriptedReply &withHeader(const QByteArray &name, const QByteArray &value);
    ScriptedReply &announcing(qint64 contentLength); // whatever the body's size
    ScriptedReply &withoutContentLength();
    ScriptedReply &endingWith(Ending how);
    ScriptedReply &streaming(qint64 bytes); // ending Stream
    ScriptedReply &afterMs(int milliseconds);

    // The line that the server script reads.
    QByteArray toJsonLine() const;
};

// One request as the server saw it.
struct ScriptedRequest
{
    QString protocol; // "HTTP/2" or "HTTP/1.1": what the connection spoke
    QByteArray method;
    QByteArray path;
    FakeHeaderList headers; // HTTP/2 pseudo-headers (":method", ...) included
    QByteArray body;

    QByteArray header(const QByteArray &name) const; // letter case ignored; empty when absent
};

// How the server's answer to one request ended.
struct ScriptedReplyReport
{
    qint64 bytesSent = 0; // body bytes handed to the connection
    QString ending;       // "end", "reset", "stall" never reported, "stream", or "gone" (the client left)
};

// An HTTPS server on 127.0.0.1 in a Node.js child process (tests/support/h2_server.js, on Node's
// built-in modules), for what the in-process FakeHttpServer cannot do: HTTP/2. It answers each
// request with the next scripted reply and reports every request and how its answer ended.
// Everything happens in the test's own event loop; nothing blocks but the stop.
//
//   if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
//       QSKIP(qPrintable(why));
//   ScriptedHttpsServer server(ScriptedHttpsServer::Protocol::Http2);
//   QVERIFY2(server.start(), qPrintable(server.errorText()));
//   server.enqueue(ScriptedReply::Json(200, body));
//   ... send to server.baseUrl() ...
//   QCOMPARE(server.request(0).protocol, QStringLiteral("HTTP/2"));
//
// While it runs, its self-signed certificate is among the CA certificates of this process's
// default TLS configuration, so clients verify the server as usual and trust it.
class ScriptedHttpsServer : public QObject
{
    Q_OBJECT
public:
    enum class Protocol {
        Http1, // offers HTTP/1.1 only
        Http2  // offers HTTP/2 by ALPN (HTTP/1.1 to a client that does not take it)
    };

    explicit ScriptedHttpsServer(Protocol protocol, QObject *parent = nullptr);
    ~ScriptedHttpsServer() override;

    // Why no server can run here (no node command, no TLS, no openssl), or empty.
    static QString whyUnavailable();

    // Makes the certificate, trusts it, starts the server and waits (in the event loop) until it
    // listens. False when it could not; errorText() says why.
    bool start(int timeoutMs = 15000);
    // Why it did not start, and whatever the script wrote to its standard error.
    QString errorText() const;

    // "https://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;

    void enqueue(const ScriptedReply &reply);

    int requestCount() const;
    ScriptedRequest request(int index) const;
    // How the answer to request index ended, once the server says so.
    std::optional<ScriptedReplyReport> report(int index) const;
    bool waitForReport(int index, int timeoutMs = 10000);

private:
    void readEvents();
    void stop();

    Protocol mProtocol;
    QProcess mProcess;
    std::unique_ptr<QTemporaryDir> mDirectory; // the certificate and its key
    QSslCertificate mCertificate;
    quint16 mPort = 0;
    QString mError;
    QByteArray mErrorOutput;
    QList<ScriptedRequest> mRequests;
    QList<std::optional<ScriptedReplyReport>> mReports;
};

// One scripted server for each protocol a test uses, each started on first use and kept until
// clear(), so that the rows of a table share it.
class ScriptedHttpsServers
{
public:
    // The server that speaks protocol ("HTTP/1.1" or "HTTP/2"); null, with a warning that says
    // why, when it could not start.
    ScriptedHttpsServer *forProtocol(const QString &protocol);
    void clear();

private:
    std::map<QString, std::unique_ptr<ScriptedHttpsServer>> mServers;
};
