// The network channel against the fake server (HTTP/1.1) and the scripted HTTPS server (HTTP/2
// and HTTP/1.1): which outcomes carry the server's status and which are failures of the request
// (status 0), and the limit on what a reply may bring.
#include "providers/http_channel.h"
#include "support/chat_client_fixture.h"
#include "support/fake_http_server.h"
#include "support/http_channel_test_access.h"
#include "support/scripted_https_server.h"

#include <QtTest>

#include <map>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(ScriptedReply)

namespace {

// Deflate in the zlib wrapping that "Content-Encoding: deflate" carries.
QByteArray Deflated(const QByteArray &bytes)
{
    return qCompress(bytes, 9).mid(4); // qCompress puts the plain size in front
}

// The gzip wrapping that "Content-Encoding: gzip" carries.
QByteArray Gzipped(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const auto littleEndian = [](quint32 value) {
        QByteArray out(4, '\0');
        qToLittleEndian(value, out.data());
        return out;
    };
    const QByteArray zlib = Deflated(bytes); // two bytes of header, the raw stream, four of Adler-32
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + zlib.mid(2, zlib.size() - 6) +
           littleEndian(crc) + littleEndian(quint32(bytes.size()));
}

// The bytes of a gzip header followed by what no inflater reads.
const QByteArray kBrokenGzip =
    QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + QByteArray(64, '\xff');

} // namespace

class tst_HttpChannel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void serverStatusesAreReplies_data();
    void serverStatusesAreReplies();
    void unreadableBodiesAreFailures_data();
    void unreadableBodiesAreFailures();
    void bodiesPastTheLimitAreNotRead_data();
    void bodiesPastTheLimitAreNotRead();
    void repliesOverBothProtocols_data();
    void repliesOverBothProtocols();
    void oversizeRepliesRefusedAsTheyArrive_data();
    void oversizeRepliesRefusedAsTheyArrive();
    void cleanupTestCase();

private:
    HttpOutcome Fetch(const FakeHttpReply &reply);
    // largestHeld: where to put the most bytes of the body that the channel held at once.
    HttpOutcome FetchFrom(const QString &baseUrl, double timeoutSeconds = 30);
    // mostLeftInReply: where to put the most bytes that the reply held after the channel's turn.
    HttpOutcome FetchWith(HttpChannel &channel, const QString &baseUrl, double timeoutSeconds,
                          qint64 *mostLeftInReply = nullptr);
    // The scripted server that speaks protocol ("HTTP/1.1" or "HTTP/2"), started on first use;
    // null when it could not start (the test has failed then).
    ScriptedHttpsServer *Scripted(const QString &protocol);

    std::unique_ptr<FakeHttpServer> mServer;
    std::map<QString, std::unique_ptr<ScriptedHttpsServer>> mScripted;
};

void tst_HttpChannel::init()
{
    mServer = std::make_unique<FakeHttpServer>();
    QVERIFY(mServer->listen());
}

void tst_HttpChannel::cleanupTestCase()
{
    mScripted.clear();
}

HttpOutcome tst_HttpChannel::Fetch(const FakeHttpReply &reply)
{
    mServer->enqueue(reply);
    return FetchFrom(mServer->baseUrl());
}

HttpOutcome tst_HttpChannel::FetchFrom(const QString &baseUrl, double timeoutSeconds)
{
    HttpChannel channel;
    return FetchWith(channel, baseUrl, timeoutSeconds);
}

HttpOutcome tst_HttpChannel::FetchWith(HttpChannel &channel, const QString &baseUrl, double timeoutSeconds,
                                       qint64 *mostLeftInReply)
{
    std::optional<HttpOutcome> outcome;
    channel.Send("POST", baseUrl + QStringLiteral("/openai/v1/chat/completions"),
                 {{"Content-Type", "application/json"}}, "{}", timeoutSeconds,
                 [&outcome](const HttpOutcome &result) { outcome = result; });
    // What the reply still holds each time the channel has had its turn with new bytes.
    QNetworkReply *reply = channel.findChild<QNetworkReply *>();
    if (mostLeftInReply && reply) {
        *mostLeftInReply = 0;
        connect(reply, &QNetworkReply::readyRead, reply, [reply, mostLeftInReply] {
            *mostLeftInReply = std::max(*mostLeftInReply, reply->bytesAvailable());
        });
    }
    // The event loop runs as the program's does, taking each event as it comes.
    if (!RunEventsUntil([&] { return outcome.has_value(); }, int(timeoutSeconds * 1000) + 10000))
        return {};
    return *outcome;
}

ScriptedHttpsServer *tst_HttpChannel::Scripted(const QString &protocol)
{
    auto &server = mScripted[protocol];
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

void tst_HttpChannel::serverStatusesAreReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentEncoding");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("body");

    const QByteArray error = R"({"error":{"message":"slow down"}})";
    for (int status : {200, 400, 401, 403, 404, 407, 418, 429, 451, 500, 502, 503, 599})
        QTest::addRow("%d", status) << status << QByteArray() << error << error;
    // A body that decompresses is the server's whole body.
    QTest::newRow("200 deflated") << 200 << QByteArray("deflate") << Deflated(error) << error;
    QTest::newRow("429 deflated") << 429 << QByteArray("deflate") << Deflated(error) << error;
}

void tst_HttpChannel::serverStatusesAreReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentEncoding);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, body);

    FakeHttpReply reply = FakeHttpReply::Json(status, sent).withHeader("Retry-After", "7");
    if (!contentEncoding.isEmpty())
        reply.withHeader("Content-Encoding", contentEncoding);
    const HttpOutcome outcome = Fetch(reply);
    QCOMPARE(outcome.status, qint64(status));
    QCOMPARE(outcome.body, body);
    QVERIFY(outcome.headers.contains(qMakePair(QByteArray("Retry-After"), QByteArray("7"))));
}

void tst_HttpChannel::unreadableBodiesAreFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentEncoding");
    QTest::addColumn<QByteArray>("sent");

    // Qt stops a body that inflates past its safety ratio; the error is Qt's, not the server's.
    const QByteArray bomb = Deflated(QByteArray(64 * 1024 * 1024, '\0'));
    QTest::newRow("200 bomb") << 200 << QByteArray("deflate") << bomb;
    QTest::newRow("500 bomb") << 500 << QByteArray("deflate") << bomb;
    QTest::newRow("200 broken gzip") << 200 << QByteArray("gzip") << kBrokenGzip;
    QTest::newRow("429 broken gzip") << 429 << QByteArray("gzip") << kBrokenGzip;
    QTest::newRow("404 broken gzip") << 404 << QByteArray("gzip") << kBrokenGzip;
}

void tst_HttpChannel::unreadableBodiesAreFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentEncoding);
    QFETCH(QByteArray, sent);

    const HttpOutcome outcome =
        Fetch(FakeHttpReply::Json(status, sent).withHeader("Content-Encoding", contentEncoding));
    QCOMPARE(outcome.status, qint64(0));
    QVERIFY(outcome.headers.isEmpty());
    // Qt's message, never the bytes that came.
    QVERIFY2(outcome.body.startsWith("Decompression failed") ||
                 outcome.body.startsWith("The reply was larger"),
             outcome.body.left(200).constData());
    QVERIFY(outcome.body.size() < 200);
    // Said whole: Qt's "Decompression failed: " has nothing after its colon.
    QVERIFY2(outcome.body.endsWith('.'), outcome.body.constData());
}

void tst_HttpChannel::bodiesPastTheLimitAreNotRead_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<bool>("read");

    QTest::newRow("at the limit") << kMaxReplyBodyBytes << true << true;
    QTest::newRow("one byte past, announced") << kMaxReplyBodyBytes + 1 << true << false;
    QTest::newRow("one byte past, unannounced") << kMaxReplyBodyBytes + 1 << false << false;
    QTest::newRow("far past, unannounced") << 5 * kMaxReplyBodyBytes << false << false;
}

void tst_HttpChannel::bodiesPastTheLimitAreNotRead()
{
    QFETCH(qint64, size);
    QFETCH(bool, withLength);
    QFETCH(bool, read);

    FakeHttpReply reply = FakeHttpReply::Text(200, QByteArray(size, 'x'));
    if (!withLength) {
        // The body then ends where the server closes the connection.
        reply.addContentLength = false;
        reply.closingConnection();
    }
    const HttpOutcome outcome = Fetch(reply);
    if (read) {
        QCOMPARE(outcome.status, qint64(200));
        QCOMPARE(outcome.body.size(), size);
    } else {
        QCOMPARE(outcome.status, qint64(0));
        QCOMPARE(outcome.body, QByteArray("The reply was larger than 1 MiB and was not read."));
    }
}

void tst_HttpChannel::repliesOverBothProtocols_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<int>("status");      // 0: no reply
    QTest::addColumn<QByteArray>("body"); // the body read, or how the failure message begins

    const QByteArray chat = R"({"id":"chatcmpl-1","object":"chat.completion","choices":[]})";
    const QByteArray error = R"({"error":{"message":"slow down"}})";
    const QByteArray partial = R"({"id":"chatcmpl-1","content":"xxxx)";
    using Ending = ScriptedReply::Ending;
    const QByteArray closedEarly = "The connection closed before the whole reply arrived (";
    for (const QString &protocol : {QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2")}) {
        const bool h2 = protocol == QLatin1String("HTTP/2");
        const auto row = [&protocol](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(protocol), name) << protocol;
        };
        row("200") << ScriptedReply::Json(200, chat) << 200 << chat;
        row("429") << ScriptedReply::Json(429, error).withHeader("retry-after", "7") << 429 << error;
        row("401") << ScriptedReply::Json(401, error) << 401 << error;
        row("500") << ScriptedReply::Json(500, error) << 500 << error;
        row("no length") << ScriptedReply::Json(200, chat).withoutContentLength() << 200 << chat;
        // Content-Length counts the compressed bytes; Qt hands over the body decompressed.
        row("gzip") << ScriptedReply::Json(200, Gzipped(chat)).withHeader("content-encoding", "gzip") << 200
                    << chat;
        row("deflate") << ScriptedReply::Json(429, Deflated(error)).withHeader("content-encoding", "deflate")
                       << 429 << error;
        // Cut off: part of the body, then RST_STREAM NO_ERROR (a closed connection over HTTP/1.1)...
        row("reset") << ScriptedReply::Json(200, partial).announcing(500).endingWith(Ending::Reset) << 0
                     << (h2 ? closedEarly : QByteArray("Connection closed"));
        row("500 reset") << ScriptedReply::Json(500, partial).announcing(500).endingWith(Ending::Reset) << 0
                         << (h2 ? closedEarly : QByteArray("Connection closed"));
        // ... or the end of the stream before the announced length...
        row("short") << ScriptedReply::Json(200, partial).announcing(500) << 0
                     << (h2 ? closedEarly : QByteArray("Connection closed"));
        row("identity, short")
            << ScriptedReply::Json(200, partial).withHeader("content-encoding", "identity").announcing(500)
            << 0 << (h2 ? closedEarly : QByteArray("Connection closed"));
        row("headers only") << ScriptedReply::Json(429, "").announcing(50) << 0
                            << (h2 ? closedEarly : QByteArray("Connection closed"));
        // ... or more than announced: HTTP/1.1 reads what was announced and no further.
        row("longer") << ScriptedReply::Json(200, chat + "garbage").announcing(chat.size()) << (h2 ? 0 : 200)
                      << (h2 ? QByteArray("The reply was longer than it announced (") : chat);
    }
}

void tst_HttpChannel::repliesOverBothProtocols()
{
    QFETCH(QString, protocol);
    QFETCH(ScriptedReply, reply);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));

    ScriptedHttpsServer *server = Scripted(protocol);
    QVERIFY(server);
    const int index = server->requestCount();
    server->enqueue(reply);
    const HttpOutcome outcome = FetchFrom(server->baseUrl());
    QVERIFY2(server->requestCount() == index + 1, qPrintable(server->errorText()));
    QCOMPARE(server->request(index).protocol, protocol);
    QCOMPARE(outcome.status, qint64(status));
    if (status != 0) {
        QCOMPARE(outcome.body, body);
        for (const auto &sent : reply.headers) {
            QVERIFY2(std::any_of(outcome.headers.cbegin(), outcome.headers.cend(),
                                 [&sent](const auto &header) {
                                     return header.first.compare(sent.first, Qt::CaseInsensitive) == 0 &&
                                            header.second == sent.second;
                                 }),
                     sent.first.constData());
        }
    } else {
        QVERIFY2(outcome.body.startsWith(body), outcome.body.constData());
        QVERIFY(outcome.headers.isEmpty());
    }
}

void tst_HttpChannel::oversizeRepliesRefusedAsTheyArrive_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<bool>("read"); // else refused as too large

    const qint64 limit = kMaxReplyBodyBytes;
    using Ending = ScriptedReply::Ending;
    for (const QString &protocol : {QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2")}) {
        const auto row = [&protocol](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(protocol), name) << protocol;
        };
        // Announced, then nothing more: refused on the headers, not when the server gives up.
        row("announced 100 MB, headers only, stalls")
            << ScriptedReply::Json(200, "").announcing(100'000'000).endingWith(Ending::Stall) << false;
        row("announced 100 MB, a few bytes, stalls")
            << ScriptedReply::Json(200, R"({"id":"x")").announcing(100'000'000).endingWith(Ending::Stall)
            << false;
        row("announced one byte past")
            << ScriptedReply::Json(429, "").announcing(limit + 1).streaming(limit + 1) << false;
        // Unannounced and as fast as the connection goes: counted as the bytes come. The stream is
        // long enough that the server is still sending when the channel refuses it.
        row("unannounced 256 MiB stream")
            << ScriptedReply::Json(200, "").withoutContentLength().streaming(256 * limit) << false;
        row("unannounced one byte past")
            << ScriptedReply::Json(200, "").withoutContentLength().streaming(limit + 1) << false;
        row("unannounced at the limit")
            << ScriptedReply::Json(200, "").withoutContentLength().streaming(limit) << true;
        row("announced at the limit")
            << ScriptedReply::Json(200, "").announcing(limit).streaming(limit) << true;
    }
}

void tst_HttpChannel::oversizeRepliesRefusedAsTheyArrive()
{
    QFETCH(QString, protocol);
    QFETCH(ScriptedReply, reply);
    QFETCH(bool, read);
    if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));

    ScriptedHttpsServer *server = Scripted(protocol);
    QVERIFY(server);
    const int index = server->requestCount();
    server->enqueue(reply);
    const double timeoutSeconds = 20;
    HttpChannel channel;
    qint64 mostLeftInReply = -1;
    QElapsedTimer clock;
    clock.start();
    const HttpOutcome outcome = FetchWith(channel, server->baseUrl(), timeoutSeconds, &mostLeftInReply);
    const qint64 elapsedMs = clock.elapsed();
    QVERIFY2(server->requestCount() == index + 1, qPrintable(server->errorText()));
    QCOMPARE(server->request(index).protocol, protocol);

    const qint64 size = reply.body.size() + reply.streamBytes;
    if (read) {
        QCOMPARE(outcome.status, qint64(reply.status));
        QCOMPARE(outcome.body, QByteArray(size, 'x'));
    } else {
        QCOMPARE(outcome.status, qint64(0));
        QCOMPARE(outcome.body, QByteArray("The reply was larger than 1 MiB and was not read."));
        // Refused long before the time-out.
        QVERIFY2(elapsedMs < qint64(timeoutSeconds * 1000) / 4, qPrintable(QString::number(elapsedMs)));
        if (reply.ending == ScriptedReply::Ending::Stall || size > 16 * kMaxReplyBodyBytes) {
            // The server, still sending or waiting, saw the request end (the channel lives on, as
            // a client's does, so that its connection can say so).
            QVERIFY2(server->waitForReport(index), qPrintable(server->errorText()));
            QCOMPARE(server->report(index)->ending, QStringLiteral("gone"));
        }
    }
    // The body is taken out of the reply as it comes, one read buffer at a time, and never held
    // past the limit plus that one read.
    QVERIFY2(mostLeftInReply == 0, qPrintable(QString::number(mostLeftInReply)));
    const qint64 largestHeld = HttpChannelTestAccess(channel).mLargestBodyHeld();
    QVERIFY2(largestHeld <= kMaxReplyBodyBytes + kReplyReadBufferBytes,
             qPrintable(QString::number(largestHeld)));
}

QTEST_GUILESS_MAIN(tst_HttpChannel)
#include "tst_http_channel.moc"
