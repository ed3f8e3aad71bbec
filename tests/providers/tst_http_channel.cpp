// The network channel against the fake server (HTTP/1.1) and the scripted HTTPS server (HTTP/2
// and HTTP/1.1): which outcomes carry the server's status and which are failures of the request
// (status 0), and the limit on what a reply may bring.
#include "providers/http_channel.h"
#include "support/chat_client_fixture.h"
#include "support/fake_http_server.h"
#include "support/gzip_bytes.h"
#include "support/http_channel_test_access.h"
#include "support/scripted_https_server.h"

#include <QtTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(ScriptedReply)

namespace {

// Deflate in the zlib wrapping that "Content-Encoding: deflate" carries.
QByteArray Deflated(const QByteArray &bytes)
{
    return qCompress(bytes, 9).mid(4); // qCompress puts the plain size in front
}

// The bytes of a gzip header followed by what no inflater reads.
const QByteArray kBrokenGzip =
    QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + QByteArray(64, '\xff');

const QByteArray kTooLarge = "The reply was larger than 1 MiB and was not read.";
const QByteArray kDamagedGzip = "Decompression failed: the reply's gzip body is damaged.";

// The failure for a gzip body that breaks off after sent bytes, however it ended.
QByteArray GzipBrokeOff(qsizetype sent)
{
    return "The connection closed before the whole reply arrived (its compressed body broke off after " +
           QByteArray::number(sent) + " bytes).";
}

QByteArray NotAskedFor(const QByteArray &encoding)
{
    return "The reply came in the \"" + encoding + "\" encoding, which was not asked for and cannot be read.";
}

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
    void failureMessagesAreWholeSentences_data();
    void failureMessagesAreWholeSentences();
    void cleanupTestCase();

private:
    HttpOutcome Fetch(const FakeHttpReply &reply);
    HttpOutcome FetchFrom(const QString &baseUrl, double timeoutSeconds = 30);
    // mostLeftInReply: where to put the most bytes that the reply held after the channel's turn.
    HttpOutcome FetchWith(HttpChannel &channel, const QString &baseUrl, double timeoutSeconds,
                          qint64 *mostLeftInReply = nullptr);

    std::unique_ptr<FakeHttpServer> mServer;
    ScriptedHttpsServers mScripted;
};

void tst_HttpChannel::init()
{
    mServer = std::make_unique<FakeHttpServer>();
    QVERIFY(mServer->listen());
}

void tst_HttpChannel::failureMessagesAreWholeSentences_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("an empty detail") << QStringLiteral("Decompression failed: ")
                                     << QStringLiteral("Decompression failed.");
    QTest::newRow("a bare colon") << QStringLiteral("SSL handshake failed:")
                                  << QStringLiteral("SSL handshake failed.");
    QTest::newRow("a whole message") << QStringLiteral("Connection closed")
                                     << QStringLiteral("Connection closed");
    QTest::newRow("a colon inside") << QStringLiteral("Host api.example not found: try later")
                                    << QStringLiteral("Host api.example not found: try later");
    QTest::newRow("nothing") << QString() << QString();
}

void tst_HttpChannel::failureMessagesAreWholeSentences()
{
    QFETCH(QString, message);
    QFETCH(QString, sentence);
    QCOMPARE(WholeFailureSentence(message), sentence);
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
    QTest::newRow("200 gzip") << 200 << QByteArray("gzip") << GzipBytes(error) << error;
    QTest::newRow("429 gzip") << 429 << QByteArray("gzip") << GzipBytes(error) << error;
    QTest::newRow("500 gzip, old name") << 500 << QByteArray("x-gzip") << GzipBytes(error) << error;
    QTest::newRow("200 gzip in capitals") << 200 << QByteArray("GZIP") << GzipBytes(error) << error;
    QTest::newRow("200 gzip and identity")
        << 200 << QByteArray("identity, gzip") << GzipBytes(error) << error;
    QTest::newRow("200 identity") << 200 << QByteArray("identity") << error << error;
    const QByteArray answer = AnswerLikeText(300 * 1024);
    QTest::newRow("200 gzip, 300 KB") << 200 << QByteArray("gzip") << GzipBytes(answer) << answer;
    QTest::newRow("200 gzip, two members")
        << 200 << QByteArray("gzip") << GzipBytes("{\"a\":") + GzipBytes("1}") << QByteArray("{\"a\":1}");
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
    // The channel asks for gzip alone, which it decodes itself.
    QCOMPARE(mServer->requestCount(), 1);
    QCOMPARE(mServer->request(0).headerCount("Accept-Encoding"), 1);
    QCOMPARE(mServer->request(0).header("Accept-Encoding"), QByteArray("gzip"));
}

void tst_HttpChannel::unreadableBodiesAreFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentEncoding");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("message");

    // A small body that inflates far past the limit is refused at the limit; the error is the
    // channel's, not the server's.
    const QByteArray bomb = GzipBytes(QByteArray(64 * 1024 * 1024, '\0'));
    QTest::newRow("200 gzip bomb") << 200 << QByteArray("gzip") << bomb << kTooLarge;
    QTest::newRow("500 gzip bomb") << 500 << QByteArray("gzip") << bomb << kTooLarge;
    QTest::newRow("200 broken gzip") << 200 << QByteArray("gzip") << kBrokenGzip << kDamagedGzip;
    QTest::newRow("429 broken gzip") << 429 << QByteArray("gzip") << kBrokenGzip << kDamagedGzip;
    QTest::newRow("404 broken gzip") << 404 << QByteArray("gzip") << kBrokenGzip << kDamagedGzip;
    const QByteArray error = R"({"error":{"message":"slow down"}})";
    const QByteArray gzip = GzipBytes(error);
    QTest::newRow("200 gzip, bytes after its end")
        << 200 << QByteArray("gzip") << gzip + "{}" << kDamagedGzip;
    QByteArray wrongCheck = gzip;
    wrongCheck[wrongCheck.size() - 8] = char(wrongCheck.at(wrongCheck.size() - 8) ^ 0x10);
    QTest::newRow("429 gzip, wrong CRC") << 429 << QByteArray("gzip") << wrongCheck << kDamagedGzip;
    QTest::newRow("200 gzip, not compressed") << 200 << QByteArray("gzip") << error << kDamagedGzip;
    // The Content-Length says the body is whole, but the gzip stream has not ended.
    for (const int status : {200, 429, 500}) {
        for (const qsizetype cut : {qsizetype(4), gzip.size() / 2, gzip.size() - 1}) {
            QTest::addRow("%d gzip cut to %lld bytes", status, qint64(cut))
                << status << QByteArray("gzip") << gzip.left(cut) << GzipBrokeOff(cut);
        }
    }
    // Encodings the channel did not ask for are not read, whatever their status.
    QTest::newRow("200 deflate") << 200 << QByteArray("deflate") << Deflated(error) << NotAskedFor("deflate");
    QTest::newRow("429 deflate") << 429 << QByteArray("deflate") << Deflated(error) << NotAskedFor("deflate");
    QTest::newRow("200 br") << 200 << QByteArray("br") << error << NotAskedFor("br");
    QTest::newRow("200 gzip twice") << 200 << QByteArray("gzip, gzip") << GzipBytes(gzip)
                                    << NotAskedFor("gzip, gzip");
}

void tst_HttpChannel::unreadableBodiesAreFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentEncoding);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, message);

    const HttpOutcome outcome =
        Fetch(FakeHttpReply::Json(status, sent).withHeader("Content-Encoding", contentEncoding));
    QCOMPARE(outcome.status, qint64(0));
    QVERIFY(outcome.headers.isEmpty());
    // The channel's message, said whole, never the bytes that came.
    QCOMPARE(outcome.body, message);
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
    const QByteArray answer = AnswerLikeText(300 * 1024);
    const QByteArray whole = GzipBytes(AnswerLikeText(20 * 1024));
    const QByteArray half = whole.left(whole.size() / 2);
    const auto gzipped = [](int status, const QByteArray &body) {
        return ScriptedReply::Json(status, body).withHeader("content-encoding", "gzip");
    };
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
        // Content-Length counts the compressed bytes; the channel hands over the body decompressed.
        row("gzip") << gzipped(200, GzipBytes(chat)) << 200 << chat;
        row("gzip, no length") << gzipped(200, GzipBytes(chat)).withoutContentLength() << 200 << chat;
        row("gzip, 300 KB") << gzipped(200, GzipBytes(answer)) << 200 << answer;
        row("429 gzip") << gzipped(429, GzipBytes(error)).withHeader("retry-after", "7") << 429 << error;
        row("gzip, damaged") << gzipped(200, kBrokenGzip) << 0 << kDamagedGzip;
        // Not asked for, so not read (Qt itself would have asked for it and decoded it).
        row("deflate") << ScriptedReply::Json(429, Deflated(error)).withHeader("content-encoding", "deflate")
                       << 0 << NotAskedFor("deflate");
        // A gzip body cut off: the stream reset with NO_ERROR (over HTTP/1.1 the connection closed)...
        row("gzip reset") << gzipped(200, half).announcing(whole.size()).endingWith(Ending::Reset) << 0
                          << (h2 ? closedEarly : QByteArray("Connection closed"));
        row("gzip reset, no length") << gzipped(200, half).withoutContentLength().endingWith(Ending::Reset)
                                     << 0
                                     << (h2 ? GzipBrokeOff(half.size()) : QByteArray("Connection closed"));
        // ... the end of the stream before the announced length, or with none announced...
        row("gzip short") << gzipped(200, half).announcing(whole.size()) << 0
                          << (h2 ? closedEarly : QByteArray("Connection closed"));
        row("gzip short, no length") << gzipped(200, half).withoutContentLength() << 0
                                     << GzipBrokeOff(half.size());
        // ... or a length that counts only what was sent: only the gzip stream tells.
        row("gzip short, as long as announced") << gzipped(200, half) << 0 << GzipBrokeOff(half.size());
        row("429 gzip short, as long as announced")
            << gzipped(429, GzipBytes(error).chopped(8)).withHeader("retry-after", "7") << 0
            << GzipBrokeOff(GzipBytes(error).size() - 8);
        // A whole gzip body with more than it announced: HTTP/1.1 reads what was announced.
        row("gzip longer") << gzipped(200, whole).announcing(half.size()) << 0
                           << (h2 ? QByteArray("The reply was longer than it announced (")
                                  : GzipBrokeOff(half.size()));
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

    ScriptedHttpsServer *server = mScripted.forProtocol(protocol);
    QVERIFY(server);
    const int index = server->requestCount();
    server->enqueue(reply);
    const HttpOutcome outcome = FetchFrom(server->baseUrl());
    QVERIFY2(server->requestCount() == index + 1, qPrintable(server->errorText()));
    QCOMPARE(server->request(index).protocol, protocol);
    QCOMPARE(server->request(index).header("accept-encoding"), QByteArray("gzip"));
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
    QTest::addColumn<bool>("read");       // else refused as too large
    QTest::addColumn<QByteArray>("body"); // the body read; empty: as many "x" as the reply sends

    const qint64 limit = kMaxReplyBodyBytes;
    using Ending = ScriptedReply::Ending;
    // Small as sent, far past the limit decoded.
    const QByteArray bomb = GzipBytes(QByteArray(64 * limit, '\0'));
    const QByteArray atTheLimit = AnswerLikeText(limit);
    for (const QString &protocol : {QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2")}) {
        const auto row = [&protocol](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(protocol), name) << protocol;
        };
        // Announced, then nothing more: refused on the headers, not when the server gives up.
        row("announced 100 MB, headers only, stalls")
            << ScriptedReply::Json(200, "").announcing(100'000'000).endingWith(Ending::Stall) << false
            << QByteArray();
        row("announced 100 MB, a few bytes, stalls")
            << ScriptedReply::Json(200, R"({"id":"x")").announcing(100'000'000).endingWith(Ending::Stall)
            << false << QByteArray();
        row("announced one byte past")
            << ScriptedReply::Json(429, "").announcing(limit + 1).streaming(limit + 1) << false
            << QByteArray();
        // Unannounced and as fast as the connection goes: counted as the bytes come. The stream is
        // long enough that the server is still sending when the channel refuses it.
        row("unannounced 256 MiB stream")
            << ScriptedReply::Json(200, "").withoutContentLength().streaming(256 * limit) << false
            << QByteArray();
        row("unannounced one byte past")
            << ScriptedReply::Json(200, "").withoutContentLength().streaming(limit + 1) << false
            << QByteArray();
        row("unannounced at the limit")
            << ScriptedReply::Json(200, "").withoutContentLength().streaming(limit) << true << QByteArray();
        row("announced at the limit")
            << ScriptedReply::Json(200, "").announcing(limit).streaming(limit) << true << QByteArray();
        // gzip: the limit holds for the decoded bytes as they come out.
        row("gzip bomb") << ScriptedReply::Json(200, bomb).withHeader("content-encoding", "gzip") << false
                         << QByteArray();
        row("gzip bomb, no length, 429")
            << ScriptedReply::Json(429, bomb).withHeader("content-encoding", "gzip").withoutContentLength()
            << false << QByteArray();
        row("gzip at the limit")
            << ScriptedReply::Json(200, GzipBytes(atTheLimit)).withHeader("content-encoding", "gzip") << true
            << atTheLimit;
        row("gzip one byte past")
            << ScriptedReply::Json(200, GzipBytes(atTheLimit + "x")).withHeader("content-encoding", "gzip")
            << false << QByteArray();
    }
}

void tst_HttpChannel::oversizeRepliesRefusedAsTheyArrive()
{
    QFETCH(QString, protocol);
    QFETCH(ScriptedReply, reply);
    QFETCH(bool, read);
    QFETCH(QByteArray, body);
    if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));

    ScriptedHttpsServer *server = mScripted.forProtocol(protocol);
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
        QVERIFY(outcome.body == (body.isEmpty() ? QByteArray(size, 'x') : body));
    } else {
        QCOMPARE(outcome.status, qint64(0));
        QCOMPARE(outcome.body, kTooLarge);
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
    // past the limit plus that one read (decoded bytes and bytes as sent together).
    QVERIFY2(mostLeftInReply == 0, qPrintable(QString::number(mostLeftInReply)));
    const qint64 largestHeld = HttpChannelTestAccess(channel).mLargestBodyHeld();
    QVERIFY2(largestHeld <= kMaxReplyBodyBytes + kReplyReadBufferBytes,
             qPrintable(QString::number(largestHeld)));
}

QTEST_GUILESS_MAIN(tst_HttpChannel)
#include "tst_http_channel.moc"
