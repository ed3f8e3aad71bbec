/*
 * Runs a scripted HTTP/1.1 server on loopback for tests. Replies queued with enqueue are handed
 * out one per complete request, in arrival order; when the queue is empty the fallback reply
 * answers. Each connection has a buffer and a busy flag. readFrom appends bytes, and process cuts
 * one request once its head and Content-Length body are complete, records it and picks a reply.
 * answer writes that reply, then calls process again for requests that were pipelined behind it.
 */
#include "support/fake_http_server.h"

#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {
// Gives the reason phrase for the status line when the reply sets none. Unlisted codes get the
// generic word "Status".
QByteArray reasonFor(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Header names are compared without regard to case.
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

FakeHttpReply FakeHttpReply::Json(int status, const QByteArray &body)
{
    FakeHttpReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return reply;
}

FakeHttpReply FakeHttpReply::Text(int status, const QByteArray &body)
{
    FakeHttpReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
    return reply;
}

FakeHttpReply FakeHttpReply::Raw(const QByteArray &bytes)
{
    FakeHttpReply reply;
    reply.raw = bytes;
    return reply;
}

FakeHttpReply FakeHttpReply::Drop()
{
    FakeHttpReply reply;
    reply.action = Action::Drop;
    return reply;
}

FakeHttpReply FakeHttpReply::NoAnswer()
{
    FakeHttpReply reply;
    reply.action = Action::NoAnswer;
    return reply;
}

FakeHttpReply &FakeHttpReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

FakeHttpReply &FakeHttpReply::withReason(const QByteArray &phrase)
{
    reason = phrase;
    return *this;
}

FakeHttpReply &FakeHttpReply::afterMs(int milliseconds)
{
    delayMs = milliseconds;
    return *this;
}

FakeHttpReply &FakeHttpReply::closingConnection()
{
    closeAfterAnswer = true;
    return *this;
}

QByteArray FakeHttpReply::bytes() const
{
    // Non-empty raw bytes override status, headers and body entirely.
    if (!raw.isEmpty())
        return raw;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                     (reason.isEmpty() ? reasonFor(status) : reason) + "\r\n";
    bool hasLength = false;
    for (const auto &header : headers) {
        // A Content-Length supplied by the test, in any letter case, suppresses the computed one
        // and is sent as given, even if it does not match the body.
        hasLength = hasLength || sameName(header.first, "Content-Length");
        out += header.first + ": " + header.second + "\r\n";
    }
    // For example, a body of "{}" gets "Content-Length: 2".
    if (addContentLength && !hasLength)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "\r\n" + body;
    return out;
}

QByteArray FakeHttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        // The first match wins, so later repeats of a header are reachable only through headers. A
        // missing header gives an empty array.
        if (sameName(h.first, name))
            return h.second;
    }
    return {};
}

bool FakeHttpRequest::hasHeader(const QByteArray &name) const
{
    return headerCount(name) > 0;
}

int FakeHttpRequest::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &h : headers)
        count += sameName(h.first, name) ? 1 : 0;
    return count;
}

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent)
{
    // With no scripted reply left, a request gets a 500 with the reason "No Script", which makes
    // it stand out in the client's error.
    mFallback = FakeHttpReply::Text(500, "FakeHttpServer: no scripted reply left");
    mFallback.reason = "No Script";
}

FakeHttpServer::~FakeHttpServer()
{
    close();
}

bool FakeHttpServer::listen()
{
    // Any previous server and its connections are closed first. Port 0 lets the system pick a free
    // port, which port() reads back.
    close();
    mTls = false;
    mServer = new QTcpServer(this);
    connect(mServer, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
    return mServer->listen(QHostAddress::LocalHost, 0);
}

bool FakeHttpServer::listenTls(const QSslConfiguration &configuration)
{
    close();
    mTls = true;
    auto *server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    connect(server, &QSslServer::startedEncryptionHandshake, this, [this] { ++mHandshakesStarted; });
    connect(server, &QSslServer::handshakeInterruptedOnError, this, [this] { ++mHandshakeFailures; });
    // A socket can report several errors, so a property marks it to keep it from being counted
    // twice.
    connect(server, &QSslServer::errorOccurred, this, [this](QSslSocket *socket) {
        // Count each failed socket once, however many errors it reports.
        if (!socket->property("fakeServerFailed").toBool()) {
            socket->setProperty("fakeServerFailed", true);
            ++mHandshakeFailures;
        }
    });
    connect(server, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
    mServer = server;
    return mServer->listen(QHostAddress::LocalHost, 0);
}

void FakeHttpServer::close()
{
    // The keys are copied and the map cleared before aborting. disconnect(this) stops the
    // disconnected handler from running against a socket that is already gone.
    const auto sockets = mConnections.keys();
    mConnections.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (mServer) {
        mServer->close();
        mServer->deleteLater();
        mServer = nullptr;
    }
}

quint16 FakeHttpServer::port() const
{
    // Returns 0 while not listening.
    return mServer ? mServer->serverPort() : 0;
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(mTls ? "https" : "http").arg(port());
}

void FakeHttpServer::enqueue(const FakeHttpReply &reply)
{
    mQueue.append(reply);
}

void FakeHttpServer::setFallbackReply(const FakeHttpReply &reply)
{
    mFallback = reply;
}

int FakeHttpServer::pendingReplies() const
{
    return int(mQueue.size());
}

QList<FakeHttpRequest> FakeHttpServer::requests() const
{
    return mRequests;
}

FakeHttpRequest FakeHttpServer::request(int index) const
{
    return mRequests.value(index);
}

int FakeHttpServer::requestCount() const
{
    return int(mRequests.size());
}

bool FakeHttpServer::waitForRequests(int count, int timeoutMs)
{
    // qWaitFor keeps the event loop running, so connections are accepted and read during the wait.
    return QTest::qWaitFor([&] { return requestCount() >= count; }, timeoutMs);
}

int FakeHttpServer::connectionCount() const
{
    return mConnectionCount;
}

int FakeHttpServer::tlsHandshakesStarted() const
{
    return mHandshakesStarted;
}

int FakeHttpServer::tlsHandshakeFailures() const
{
    return mHandshakeFailures;
}

void FakeHttpServer::accept()
{
    // Drains every pending connection on each signal. The mServer check stops the loop once
    // close() has cleared it.
    while (mServer && mServer->hasPendingConnections()) {
        QTcpSocket *socket = mServer->nextPendingConnection();
        ++mConnectionCount;
        mConnections.insert(socket, ConnectionState());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            mConnections.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would otherwise wait for the next
        // read.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void FakeHttpServer::readFrom(QTcpSocket *socket)
{
    auto it = mConnections.find(socket);
    if (it == mConnections.end())
        return;
    it->buffer += socket->readAll();
    process(socket);
}

void FakeHttpServer::process(QTcpSocket *socket)
{
    auto it = mConnections.find(socket);
    // While a reply is pending, later pipelined requests stay in the buffer, so replies go out in
    // request order.
    if (it == mConnections.end() || it->busy)
        return;
    // Nothing is parsed until the blank line that ends the head has arrived.
    const qsizetype headEnd = it->buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    FakeHttpRequest request;
    // Lines are split on '\n' alone. The '\r' is chopped from header lines below and trimmed from
    // the request line.
    const QList<QByteArray> lines = it->buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.version = requestLine.value(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        QByteArray value = line.mid(colon + 1);
        while (value.startsWith(' ') || value.startsWith('\t'))
            value.remove(0, 1);
        request.headers.append({line.left(colon), value});
    }
    // A missing or unparsable Content-Length counts as 0. For example, if the head ends at offset
    // 100 with Content-Length 5, the request needs 100 + 4 + 5 = 109 bytes.
    const qsizetype bodyLength = request.header("Content-Length").trimmed().toLongLong();
    const qsizetype total = headEnd + 4 + bodyLength;
    if (it->buffer.size() < total)
        return;
    request.raw = it->buffer.left(total);
    request.body = request.raw.mid(headEnd + 4);
    // Only this request's bytes are removed, and a following pipelined request stays buffered.
    it->buffer.remove(0, total);
    it->busy = true;

    mRequests.append(request);
    // The reply is chosen before requestReceived fires, so a handler that enqueues a reply affects
    // only the next request.
    const FakeHttpReply reply = mQueue.isEmpty() ? mFallback : mQueue.takeFirst();
    Q_EMIT requestReceived(int(mRequests.size()) - 1);

    // NoAnswer leaves the connection busy for good, so later requests on it are never parsed or
    // recorded.
    if (reply.action == FakeHttpReply::Action::NoAnswer)
        return;
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, socket, [this, socket, reply] { answer(socket, reply); });
    else
        answer(socket, reply);
}

void FakeHttpServer::answer(QTcpSocket *socket, const FakeHttpReply &reply)
{
    auto it = mConnections.find(socket);
    if (it == mConnections.end())
        return;
    // The connection is forgotten and its signals are cut before abort, so no handler touches it
    // afterwards.
    if (reply.action == FakeHttpReply::Action::Drop) {
        mConnections.erase(it);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->write(reply.bytes());
    if (reply.closeAfterAnswer) {
        mConnections.erase(it);
        socket->disconnect(this);
        socket->disconnectFromHost();
        // After a graceful close, deletion waits for disconnected. If the socket is already
        // unconnected, it is deleted at once.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        return;
    }
    // Clearing busy and calling process again answers any request that arrived while this one was
    // pending.
    it->busy = false;
    process(socket);
}
