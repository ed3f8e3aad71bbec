// The network channel against the fake server (HTTP/1.1) and the scripted HTTPS server (HTTP/2
// and HTTP/1.1): which outcomes carry the server's status and which are failures of the request
// (status 0), and the limit on what a reply may bring.
#include "providers/http_channel.h"
#include "support/chat_client_fixture.h"
#include "support/fake_http_server.h"
#include "support/gzip_bytes.h"
#include "support/http_channel_test_access.h"
#include "support/nginx_proxy.h"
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

// The failures for a body that ended before, or went on past, the length its headers announced.
QByteArray ClosedEarly(qsizetype received, qsizetype announced)
{
    return "The connection closed before the whole reply arrived (" + QByteArray::number(received) + " of " +
           QByteArray::number(announced) + " bytes).";
}

QByteArray LongerThanAnnounced(qsizetype received, qsizetype announced)
{
    return "The reply was longer than it announced (" + QByteArray::number(received) + " bytes where " +
           QByteArray::number(announced) + " were announced).";
}

QByteArray LengthsDisagree(const QByteArray &contentLength)
{
    return "The reply's Content-Length headers disagree (\"" + contentLength +
           "\"), so where its body ends is unknown.";
}

// The head of a raw HTTP/1.1 reply, up to the headers that frame its body.
QByteArray RawHead(int status, const QByteArray &reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: application/json\r\n";
}

QByteArray Chunked(const QByteArray &body)
{
    return body.isEmpty() ? QByteArray("0\r\n\r\n")
                          : QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
}

const char *ReasonFor(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 401:
        return "Unauthorized";
    case 429:
        return "Too Many Requests";
    default:
        return "Internal Server Error";
    }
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
    void emptyGzipBodiesAreEmpty_data();
    void emptyGzipBodiesAreEmpty();
    void emptyGzipBodiesBehindNginx_data();
    void emptyGzipBodiesBehindNginx();
    void http1FramingIsChecked_data();
    void http1FramingIsChecked();
    void bodilessRepliesIgnoreTheirLength_data();
    void bodilessRepliesIgnoreTheirLength();
    void timeOutNeverComesEarly_data();
    void timeOutNeverComesEarly();
    void cleanupTestCase();

private:
    HttpOutcome Fetch(const FakeHttpReply &reply, const QByteArray &method = "POST");
    HttpOutcome FetchFrom(const QString &baseUrl, double timeoutSeconds = 30,
                          const QByteArray &method = "POST");
    // mostLeftInReply: where to put the most bytes that the reply held after the channel's turn.
    HttpOutcome FetchWith(HttpChannel &channel, const QString &baseUrl, double timeoutSeconds,
                          qint64 *mostLeftInReply = nullptr, const QByteArray &method = "POST");

    std::unique_ptr<FakeHttpServer> mServer;
    ScriptedHttpsServers mScripted;
    // The server behind nginx, and nginx, kept for all the rows of a table.
    std::unique_ptr<FakeHttpServer> mUpstream;
    std::unique_ptr<NginxProxy> mNginx;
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
    mNginx.reset();
    mUpstream.reset();
}

HttpOutcome tst_HttpChannel::Fetch(const FakeHttpReply &reply, const QByteArray &method)
{
    mServer->enqueue(reply);
    return FetchFrom(mServer->baseUrl(), 30, method);
}

HttpOutcome tst_HttpChannel::FetchFrom(const QString &baseUrl, double timeoutSeconds,
                                       const QByteArray &method)
{
    HttpChannel channel;
    return FetchWith(channel, baseUrl, timeoutSeconds, nullptr, method);
}

HttpOutcome tst_HttpChannel::FetchWith(HttpChannel &channel, const QString &baseUrl, double timeoutSeconds,
                                       qint64 *mostLeftInReply, const QByteArray &method)
{
    std::optional<HttpOutcome> outcome;
    channel.Send(method, baseUrl + QStringLiteral("/openai/v1/chat/completions"),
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
        // Over HTTP/2 only the length check tells: the gzip check would say the body broke off.
        row("gzip reset") << gzipped(200, half).announcing(whole.size()).endingWith(Ending::Reset) << 0
                          << (h2 ? ClosedEarly(half.size(), whole.size()) : QByteArray("Connection closed"));
        row("gzip reset, no length") << gzipped(200, half).withoutContentLength().endingWith(Ending::Reset)
                                     << 0
                                     << (h2 ? GzipBrokeOff(half.size()) : QByteArray("Connection closed"));
        // ... the end of the stream before the announced length, or with none announced...
        row("gzip short") << gzipped(200, half).announcing(whole.size()) << 0
                          << (h2 ? ClosedEarly(half.size(), whole.size()) : QByteArray("Connection closed"));
        row("gzip short, no length") << gzipped(200, half).withoutContentLength() << 0
                                     << GzipBrokeOff(half.size());
        // ... or a length that counts only what was sent: only the gzip stream tells.
        row("gzip short, as long as announced") << gzipped(200, half) << 0 << GzipBrokeOff(half.size());
        row("429 gzip short, as long as announced")
            << gzipped(429, GzipBytes(error).chopped(8)).withHeader("retry-after", "7") << 0
            << GzipBrokeOff(GzipBytes(error).size() - 8);
        // A whole gzip body with more than it announced: HTTP/1.1 reads what was announced.
        row("gzip longer") << gzipped(200, whole).announcing(half.size()) << 0
                           << (h2 ? LongerThanAnnounced(whole.size(), half.size())
                                  : GzipBrokeOff(half.size()));
        // Cut off: part of the body, then RST_STREAM NO_ERROR (a closed connection over HTTP/1.1)...
        const QByteArray partialClosed =
            h2 ? ClosedEarly(partial.size(), 500) : QByteArray("Connection closed");
        row("reset") << ScriptedReply::Json(200, partial).announcing(500).endingWith(Ending::Reset) << 0
                     << partialClosed;
        row("500 reset") << ScriptedReply::Json(500, partial).announcing(500).endingWith(Ending::Reset) << 0
                         << partialClosed;
        // ... or the end of the stream before the announced length...
        row("short") << ScriptedReply::Json(200, partial).announcing(500) << 0 << partialClosed;
        row("identity, short")
            << ScriptedReply::Json(200, partial).withHeader("content-encoding", "identity").announcing(500)
            << 0 << partialClosed;
        row("headers only") << ScriptedReply::Json(429, "").announcing(50) << 0
                            << (h2 ? ClosedEarly(0, 50) : QByteArray("Connection closed"));
        // ... or more than announced: HTTP/1.1 reads what was announced and no further.
        row("longer") << ScriptedReply::Json(200, chat + "garbage").announcing(chat.size()) << (h2 ? 0 : 200)
                      << (h2 ? LongerThanAnnounced(chat.size() + 7, chat.size()) : chat);
        // Two Content-Length values: unequal ones leave the end of the body unknown; equal ones are
        // one. Over HTTP/2 the stream frames the body, and Qt 6.4 hands over no content-length that
        // is not one number (of two fields, the last), so a disagreement never reaches the channel.
        if (!h2) {
            const QByteArray trueLength = QByteArray::number(chat.size());
            row("unequal lengths") << ScriptedReply::Json(200, chat)
                                          .withoutContentLength()
                                          .withHeader("content-length", "10")
                                          .withHeader("content-length", trueLength)
                                   << 0 << LengthsDisagree("10, " + trueLength);
            row("equal lengths in one field")
                << ScriptedReply::Json(200, chat).withoutContentLength().withHeader(
                       "content-length", trueLength + ", " + trueLength)
                << 200 << chat;
        }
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

void tst_HttpChannel::emptyGzipBodiesAreEmpty_data()
{
    QTest::addColumn<QString>("framing");
    QTest::addColumn<int>("status");

    // No byte of body, however the body ends, is an empty body: there is no gzip stream to break off.
    for (const QString &framing :
         {QStringLiteral("HTTP/1.1 chunked"), QStringLiteral("HTTP/1.1 until closed"),
          QStringLiteral("HTTP/2 END_STREAM")}) {
        for (const int status : {200, 401, 429, 500})
            QTest::addRow("%s, %d", qPrintable(framing), status) << framing << status;
    }
}

void tst_HttpChannel::emptyGzipBodiesAreEmpty()
{
    QFETCH(QString, framing);
    QFETCH(int, status);

    HttpOutcome outcome;
    if (framing.startsWith(QLatin1String("HTTP/2"))) {
        if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
            QSKIP(qPrintable(why));
        ScriptedHttpsServer *server = mScripted.forProtocol(QStringLiteral("HTTP/2"));
        QVERIFY(server);
        const int index = server->requestCount();
        server->enqueue(ScriptedReply::Json(status, "")
                            .withHeader("content-encoding", "gzip")
                            .withHeader("retry-after", "7")
                            .withoutContentLength());
        outcome = FetchFrom(server->baseUrl());
        QVERIFY2(server->requestCount() == index + 1, qPrintable(server->errorText()));
        QCOMPARE(server->request(index).protocol, QStringLiteral("HTTP/2"));
    } else {
        const QByteArray head =
            RawHead(status, ReasonFor(status)) + "Content-Encoding: gzip\r\nRetry-After: 7\r\n";
        outcome = framing.endsWith(QLatin1String("chunked"))
                      ? Fetch(FakeHttpReply::Raw(head + "Transfer-Encoding: chunked\r\n\r\n" + Chunked({})))
                      : Fetch(FakeHttpReply::Raw(head + "Connection: close\r\n\r\n").closingConnection());
    }
    QCOMPARE(outcome.status, qint64(status));
    QCOMPARE(outcome.body, QByteArray());
    const auto hasHeader = [&outcome](const QByteArray &name, const QByteArray &value) {
        return std::any_of(outcome.headers.cbegin(), outcome.headers.cend(), [&](const auto &header) {
            return header.first.compare(name, Qt::CaseInsensitive) == 0 && header.second == value;
        });
    };
    QVERIFY(hasHeader("Content-Encoding", "gzip"));
    QVERIFY(hasHeader("Retry-After", "7"));
}

void tst_HttpChannel::emptyGzipBodiesBehindNginx_data()
{
    QTest::addColumn<QString>("protocol");    // what the channel speaks with nginx
    QTest::addColumn<QByteArray>("upstream"); // the reply of the server behind it, as sent
    QTest::addColumn<bool>("upstreamCloses"); // its body ends with its connection
    QTest::addColumn<int>("status");

    const QByteArray empty429 =
        RawHead(429, "Too Many Requests") + "Content-Encoding: gzip\r\nRetry-After: 7\r\n";
    const QByteArray empty500 = RawHead(500, "Internal Server Error") + "Content-Encoding: gzip\r\n";
    for (const QString &protocol : {QStringLiteral("HTTP/2"), QStringLiteral("HTTP/1.1")}) {
        const auto row = [&protocol](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(protocol), name) << protocol;
        };
        // nginx passes an encoded body on as it came: here empty, ending with the stream (HTTP/2) or
        // its last chunk (HTTP/1.1).
        row("429 gzip, chunked") << empty429 + "Transfer-Encoding: chunked\r\n\r\n" + Chunked({}) << false
                                 << 429;
        row("429 gzip, until closed") << empty429 + "Connection: close\r\n\r\n" << true << 429;
        row("500 gzip, chunked") << empty500 + "Transfer-Encoding: chunked\r\n\r\n" + Chunked({}) << false
                                 << 500;
        // An empty 200 that nginx compresses itself comes as a whole gzip stream of nothing.
        row("200, gzipped by nginx") << RawHead(200, "OK") + "Transfer-Encoding: chunked\r\n\r\n" +
                                            Chunked({})
                                     << false << 200;
    }
}

void tst_HttpChannel::emptyGzipBodiesBehindNginx()
{
    QFETCH(QString, protocol);
    QFETCH(QByteArray, upstream);
    QFETCH(bool, upstreamCloses);
    QFETCH(int, status);
    if (const QString why = NginxProxy::whyUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));

    if (!mNginx) {
        mUpstream = std::make_unique<FakeHttpServer>();
        QVERIFY(mUpstream->listen());
        mNginx = std::make_unique<NginxProxy>();
        QVERIFY2(mNginx->start(mUpstream->port()), qPrintable(mNginx->errorText()));
    }
    const int index = mUpstream->requestCount();
    FakeHttpReply reply = FakeHttpReply::Raw(upstream);
    if (upstreamCloses)
        reply.closingConnection();
    mUpstream->enqueue(reply);
    HttpChannel channel;
    std::optional<HttpOutcome> outcome;
    channel.Send("POST", mNginx->baseUrl(protocol) + QStringLiteral("/openai/v1/chat/completions"),
                 {{"Content-Type", "application/json"}}, "{}", 30,
                 [&outcome](const HttpOutcome &result) { outcome = result; });
    // Which protocol the connection spoke, as Qt saw it.
    bool http2Used = false;
    QNetworkReply *inFlight = channel.findChild<QNetworkReply *>();
    QVERIFY(inFlight);
    connect(inFlight, &QNetworkReply::finished, inFlight, [inFlight, &http2Used] {
        http2Used = inFlight->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    });
    QVERIFY(RunEventsUntil([&] { return outcome.has_value(); }, 40000));

    QCOMPARE(mUpstream->requestCount(), index + 1);
    QCOMPARE(http2Used, protocol == QLatin1String("HTTP/2"));
    QCOMPARE(outcome->status, qint64(status));
    QCOMPARE(outcome->body, QByteArray());
    const auto header = [&outcome](const QByteArray &name) {
        for (const auto &pair : outcome->headers) {
            if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    };
    QVERIFY(header("Server").startsWith("nginx"));
    QCOMPARE(header("Content-Encoding"), QByteArray("gzip"));
}

void tst_HttpChannel::http1FramingIsChecked_data()
{
    QTest::addColumn<QByteArray>("raw");  // the whole reply; the server then closes the connection
    QTest::addColumn<int>("status");      // 0: no reply
    QTest::addColumn<QByteArray>("body"); // the body read, or the whole failure message

    const QByteArray body = R"({"id": "c1", "object": "chat.completion", "choices": []})";
    const QByteArray length = QByteArray::number(body.size());
    const QByteArray head = RawHead(200, "OK");
    // Qt frames the body by the first value and joins the two; the channel refuses both.
    QTest::newRow("two unequal Content-Length headers")
        << head + "Content-Length: 10\r\nContent-Length: " + length + "\r\n\r\n" + body << 0
        << LengthsDisagree("10, " + length);
    QTest::newRow("unequal values in one Content-Length")
        << head + "Content-Length: 10, " + length + "\r\n\r\n" + body << 0
        << LengthsDisagree("10, " + length);
    QTest::newRow("a Content-Length that is no number")
        << head + "Content-Length: ten\r\n\r\n" + body << 0
        << QByteArray("The reply's Content-Length (\"ten\") is not a number of bytes, so where its body ends "
                      "is unknown.");
    QTest::newRow("two equal Content-Length headers")
        << head + "Content-Length: " + length + "\r\nContent-Length: " + length + "\r\n\r\n" + body << 200
        << body;
    QTest::newRow("equal values in one Content-Length")
        << head + "Content-Length: " + length + ", " + length + "\r\n\r\n" + body << 200 << body;
    // Chunks frame a body whatever its Content-Length says; a Content-Length they do not match is
    // refused for what it is.
    QTest::newRow("chunked, fewer bytes than its Content-Length")
        << head + "Transfer-Encoding: chunked\r\nContent-Length: 500\r\n\r\n" + Chunked(body) << 0
        << "The reply came in chunks of " + length + " bytes in all, where its Content-Length said 500.";
    QTest::newRow("chunked, more bytes than its Content-Length")
        << head + "Transfer-Encoding: chunked\r\nContent-Length: 10\r\n\r\n" + Chunked(body) << 0
        << "The reply came in chunks of " + length + " bytes in all, where its Content-Length said 10.";
    QTest::newRow("chunked, as many bytes as its Content-Length")
        << head + "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n\r\n" + Chunked(body)
        << 200 << body;
}

void tst_HttpChannel::http1FramingIsChecked()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    const HttpOutcome outcome = Fetch(FakeHttpReply::Raw(raw).closingConnection());
    QCOMPARE(outcome.status, qint64(status));
    QCOMPARE(outcome.body, body);
    QCOMPARE(outcome.headers.isEmpty(), status == 0);
}

void tst_HttpChannel::bodilessRepliesIgnoreTheirLength_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("announced");

    // The Content-Length of a reply without a body names the size of what a GET would have brought:
    // neither a limit nor a length to wait for.
    const qint64 large = 100 * kMaxReplyBodyBytes;
    for (const QString &protocol : {QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2")}) {
        const auto row = [&protocol](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(protocol), name) << protocol;
        };
        row("204, large") << QByteArray("POST") << 204 << large;
        row("304, large") << QByteArray("GET") << 304 << large;
        row("HEAD 200, large") << QByteArray("HEAD") << 200 << large;
        row("HEAD 200, small") << QByteArray("HEAD") << 200 << qint64(57);
        row("HEAD 429, small") << QByteArray("HEAD") << 429 << qint64(57);
    }
}

void tst_HttpChannel::bodilessRepliesIgnoreTheirLength()
{
    QFETCH(QString, protocol);
    QFETCH(QByteArray, method);
    QFETCH(int, status);
    QFETCH(qint64, announced);

    // Long enough for a loaded machine; a reply that waits for a body it will never get runs into it.
    const double timeoutSeconds = 10;
    HttpOutcome outcome;
    if (protocol == QLatin1String("HTTP/2")) {
        if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
            QSKIP(qPrintable(why));
        ScriptedHttpsServer *server = mScripted.forProtocol(protocol);
        QVERIFY(server);
        const int index = server->requestCount();
        server->enqueue(ScriptedReply::Json(status, "").announcing(announced));
        outcome = FetchFrom(server->baseUrl(), timeoutSeconds, method);
        QVERIFY2(server->requestCount() == index + 1, qPrintable(server->errorText()));
        QCOMPARE(server->request(index).protocol, protocol);
        QCOMPARE(server->request(index).method, method);
    } else {
        // The connection stays open: only the reply's nature says that its body is empty.
        mServer->enqueue(FakeHttpReply::Raw(RawHead(status, "Status") +
                                            "Content-Length: " + QByteArray::number(announced) + "\r\n\r\n"));
        outcome = FetchFrom(mServer->baseUrl(), timeoutSeconds, method);
        QCOMPARE(mServer->requestCount(), 1);
        QCOMPARE(mServer->request(0).method, method);
    }
    QCOMPARE(outcome.status, qint64(status));
    QCOMPARE(outcome.body, QByteArray());
}

void tst_HttpChannel::timeOutNeverComesEarly_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<double>("seconds");

    for (const QString &protocol : {QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2")}) {
        QTest::addRow("%s, 0.3 s", qPrintable(protocol)) << protocol << 0.3;
        QTest::addRow("%s, 1 s", qPrintable(protocol)) << protocol << 1.0;
    }
}

// A coarse timer fires up to 5% early, often enough that a few requests in a row show it.
void tst_HttpChannel::timeOutNeverComesEarly()
{
    QFETCH(QString, protocol);
    QFETCH(double, seconds);
    const bool h2 = protocol == QLatin1String("HTTP/2");
    if (h2) {
        if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    ScriptedHttpsServer *server = h2 ? mScripted.forProtocol(protocol) : nullptr;
    QVERIFY(!h2 || server);
    mServer->setFallbackReply(FakeHttpReply::NoAnswer());
    const QByteArray timedOut = "Request timed out after " + QByteArray::number(seconds) + " seconds.";
    for (int i = 0; i < 4; ++i) {
        if (h2)
            server->enqueue(
                ScriptedReply::Json(200, "").announcing(10).endingWith(ScriptedReply::Ending::Stall));
        HttpChannel channel;
        QElapsedTimer clock;
        clock.start();
        const HttpOutcome outcome = FetchWith(channel, h2 ? server->baseUrl() : mServer->baseUrl(), seconds);
        const qint64 waitedNs = clock.nsecsElapsed();
        QCOMPARE(outcome.status, qint64(0));
        QCOMPARE(outcome.body, timedOut);
        QVERIFY2(waitedNs >= qint64(seconds * 1e9),
                 qPrintable(QStringLiteral("timed out after %1 ms").arg(waitedNs / 1e6)));
    }
}

QTEST_GUILESS_MAIN(tst_HttpChannel)
#include "tst_http_channel.moc"
