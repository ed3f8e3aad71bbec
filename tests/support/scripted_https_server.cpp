/*
 * Drives a Node.js HTTPS server script over its standard streams: enqueue() writes each reply as
 * one JSON line to the script's input, and readEvents() parses the JSON lines the script prints,
 * namely "listening" (the port), "request" and "replied". Requests and reports share one index,
 * the order of arrival. start() makes and trusts a self-signed certificate, then passes the
 * certificate, key and ALPN protocol to the script; stop() closes the script's input, waits,
 * withdraws the trust and removes the folder. ScriptedHttpsServers keeps one server per protocol
 * name.
 */
#include "support/scripted_https_server.h"

#include "support/test_certificate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString nodeCommand()
{
    // Falls back to the name nodejs when node is not found.
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        node = QStandardPaths::findExecutable(QStringLiteral("nodejs"));
    return node;
}

QString serverScript()
{
    // The script's path comes from the compile-time macro ZOZADO_H2_SERVER_SCRIPT.
    return QStringLiteral(ZOZADO_H2_SERVER_SCRIPT);
}

// Each element is a [name, value] array of strings; a missing entry turns into an empty byte
// array.
FakeHeaderList headerList(const QJsonArray &pairs)
{
    FakeHeaderList headers;
    for (const QJsonValue &pair : pairs) {
        headers.append(
            qMakePair(pair.toArray().at(0).toString().toUtf8(), pair.toArray().at(1).toString().toUtf8()));
    }
    return headers;
}
} // namespace

ScriptedReply ScriptedReply::Json(int status, const QByteArray &body)
{
    ScriptedReply reply;
    reply.status = status;
    reply.body = body;
    // Lower case, as HTTP/2 requires of header names.
    reply.headers.append(qMakePair(QByteArray("content-type"), QByteArray("application/json")));
    return reply;
}

ScriptedReply &ScriptedReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

// The announced length is kept apart from the body, so a reply can claim more or fewer bytes than
// it sends.
ScriptedReply &ScriptedReply::announcing(qint64 contentLength)
{
    sendContentLength = true;
    announced = contentLength;
    return *this;
}

ScriptedReply &ScriptedReply::withoutContentLength()
{
    sendContentLength = false;
    announced.reset();
    return *this;
}

ScriptedReply &ScriptedReply::endingWith(Ending how)
{
    ending = how;
    return *this;
}

ScriptedReply &ScriptedReply::streaming(qint64 bytes)
{
    ending = Ending::Stream;
    streamBytes = bytes;
    return *this;
}

ScriptedReply &ScriptedReply::afterMs(int milliseconds)
{
    delayMs = milliseconds;
    return *this;
}

QByteArray ScriptedReply::toJsonLine() const
{
    QJsonObject object;
    object.insert(QStringLiteral("status"), status);
    QJsonArray pairs;
    for (const auto &header : headers)
        pairs.append(QJsonArray{QString::fromUtf8(header.first), QString::fromUtf8(header.second)});
    object.insert(QStringLiteral("headers"), pairs);
    // Base64 carries any body bytes, including invalid UTF-8, through the JSON string.
    object.insert(QStringLiteral("body"), QString::fromLatin1(body.toBase64()));
    // contentLength is omitted for the default (the body's size), false for none, or the announced
    // number.
    if (!sendContentLength)
        object.insert(QStringLiteral("contentLength"), false);
    else if (announced)
        object.insert(QStringLiteral("contentLength"), double(*announced));
    // Indexed by the Ending value, so this order must match the enum's: End, Reset, Stall, Stream.
    static const char *const endings[] = {"end", "reset", "stall", "stream"};
    object.insert(QStringLiteral("ending"), QLatin1String(endings[int(ending)]));
    // JSON numbers are doubles, exact for integers up to 2^53.
    object.insert(QStringLiteral("streamBytes"), double(streamBytes));
    object.insert(QStringLiteral("delayMs"), delayMs);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray ScriptedRequest::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        // The first matching header wins; repeats after it are not seen.
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

ScriptedHttpsServer::ScriptedHttpsServer(Protocol protocol, QObject *parent)
    : QObject(parent), mProtocol(protocol)
{
    connect(&mProcess, &QProcess::readyReadStandardOutput, this, &ScriptedHttpsServer::readEvents);
    // Standard error is kept whole for errorText().
    connect(&mProcess, &QProcess::readyReadStandardError, this,
            [this] { mErrorOutput += mProcess.readAllStandardError(); });
}

ScriptedHttpsServer::~ScriptedHttpsServer()
{
    stop();
}

QString ScriptedHttpsServer::whyUnavailable()
{
    if (!QSslSocket::supportsSsl())
        return QStringLiteral("no TLS backend is available");
    if (nodeCommand().isEmpty())
        return QStringLiteral("Node.js (the node command) is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        return QStringLiteral("the openssl command is not installed");
    return {};
}

bool ScriptedHttpsServer::start(int timeoutMs)
{
    mDirectory = std::make_unique<QTemporaryDir>();
    if (!mDirectory->isValid()) {
        mError = QStringLiteral("no temporary directory");
        return false;
    }
    const QString directory = mDirectory->path();
    QString whyNot;
    const QSslConfiguration configuration = MakeSelfSignedServerConfiguration(directory, &whyNot);
    if (configuration.isNull()) {
        mError = whyNot;
        return false;
    }
    mCertificate = configuration.localCertificate();
    SetTrustedInThisProcess(mCertificate, true);

    mProcess.start(nodeCommand(),
                   {serverScript(), TestCertificateFile(directory), TestKeyFile(directory),
                    mProtocol == Protocol::Http2 ? QStringLiteral("h2") : QStringLiteral("http/1.1")});
    // mPort is set by readEvents() while qWaitFor runs the event loop; an exit of the script also
    // ends the wait.
    const bool listening =
        QTest::qWaitFor([this] { return mPort != 0 || mProcess.state() == QProcess::NotRunning; }, timeoutMs);
    // A timeout and an exit before "listening" both land here; errorText() appends the script's
    // stderr.
    if (!listening || mPort == 0) {
        mError = QStringLiteral("the server did not start: ");
        return false;
    }
    return true;
}

QString ScriptedHttpsServer::errorText() const
{
    return mError + QString::fromLocal8Bit(mErrorOutput);
}

QString ScriptedHttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(mPort);
}

void ScriptedHttpsServer::enqueue(const ScriptedReply &reply)
{
    // Writes to the child's input; a reply can be queued before the request it answers arrives.
    mProcess.write(reply.toJsonLine());
}

int ScriptedHttpsServer::requestCount() const
{
    return int(mRequests.size());
}

ScriptedRequest ScriptedHttpsServer::request(int index) const
{
    // QList::value gives a default ScriptedRequest for an index out of range.
    return mRequests.value(index);
}

std::optional<ScriptedReplyReport> ScriptedHttpsServer::report(int index) const
{
    // Out of range, or not yet replied: nullopt.
    return mReports.value(index);
}

bool ScriptedHttpsServer::waitForReport(int index, int timeoutMs)
{
    return QTest::qWaitFor([this, index] { return report(index).has_value(); }, timeoutMs);
}

void ScriptedHttpsServer::readEvents()
{
    // Only whole lines are parsed; a partial line waits in QProcess's buffer for the next
    // readyRead.
    while (mProcess.canReadLine()) {
        const QJsonObject event = QJsonDocument::fromJson(mProcess.readLine()).object();
        const QString name = event.value(QStringLiteral("event")).toString();
        if (name == QLatin1String("listening")) {
            mPort = quint16(event.value(QStringLiteral("port")).toInt());
        } else if (name == QLatin1String("request")) {
            ScriptedRequest request;
            request.protocol = event.value(QStringLiteral("protocol")).toString();
            request.method = event.value(QStringLiteral("method")).toString().toUtf8();
            request.path = event.value(QStringLiteral("path")).toString().toUtf8();
            request.headers = headerList(event.value(QStringLiteral("headers")).toArray());
            request.body = QByteArray::fromBase64(event.value(QStringLiteral("body")).toString().toLatin1());
            mRequests.append(request);
            // Keeps mReports the same length as mRequests so that a later "replied" event finds
            // its slot.
            mReports.append(std::nullopt);
        } else if (name == QLatin1String("replied")) {
            const int index = event.value(QStringLiteral("index")).toInt();
            // An index outside the requests seen so far is ignored.
            if (index >= 0 && index < mReports.size()) {
                mReports[index] =
                    ScriptedReplyReport{qint64(event.value(QStringLiteral("bytesSent")).toDouble()),
                                        event.value(QStringLiteral("ending")).toString()};
            }
        }
    }
}

void ScriptedHttpsServer::stop()
{
    if (mProcess.state() != QProcess::NotRunning) {
        // The script ends when its input does.
        mProcess.closeWriteChannel();
        // Blocks for up to 3 s while the script exits, before kill().
        if (!mProcess.waitForFinished(3000)) {
            mProcess.kill();
            mProcess.waitForFinished(3000);
        }
    }
    if (!mCertificate.isNull())
        SetTrustedInThisProcess(mCertificate, false);
    // Removes the certificate and key files.
    mDirectory.reset();
}

ScriptedHttpsServer *ScriptedHttpsServers::forProtocol(const QString &protocol)
{
    // operator[] inserts an empty entry on first use; a failed start resets it, so a later call
    // tries to start again.
    auto &server = mServers[protocol];
    if (!server) {
        server = std::make_unique<ScriptedHttpsServer>(protocol == QLatin1String("HTTP/2")
                                                           ? ScriptedHttpsServer::Protocol::Http2
                                                           : ScriptedHttpsServer::Protocol::Http1);
        if (!server->start()) {
            qWarning("%s", qPrintable(server->errorText()));
            server.reset();
        }
    }
    return server.get();
}

void ScriptedHttpsServers::clear()
{
    // Each destroyed server stops its process and withdraws its certificate's trust.
    mServers.clear();
}
