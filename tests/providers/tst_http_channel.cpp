// The network channel against the fake server: which outcomes carry the server's status and
// which are failures of the request (status 0), and the limit on what a reply may bring.
#include "providers/http_channel.h"
#include "support/fake_http_server.h"

#include <QtTest>

#include <optional>

namespace {

// Deflate in the zlib wrapping that "Content-Encoding: deflate" carries.
QByteArray Deflated(const QByteArray &bytes)
{
    return qCompress(bytes, 9).mid(4); // qCompress puts the plain size in front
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

private:
    HttpOutcome Fetch(const FakeHttpReply &reply);

    std::unique_ptr<FakeHttpServer> mServer;
};

void tst_HttpChannel::init()
{
    mServer = std::make_unique<FakeHttpServer>();
    QVERIFY(mServer->listen());
}

HttpOutcome tst_HttpChannel::Fetch(const FakeHttpReply &reply)
{
    mServer->enqueue(reply);
    HttpChannel channel;
    std::optional<HttpOutcome> outcome;
    channel.Send("POST", mServer->baseUrl() + QStringLiteral("/openai/v1/chat/completions"),
                 {{"Content-Type", "application/json"}}, "{}", 30,
                 [&outcome](const HttpOutcome &result) { outcome = result; });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 30000))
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

QTEST_GUILESS_MAIN(tst_HttpChannel)
#include "tst_http_channel.moc"
