// The fake server that every network test relies on: byte-exact recording, scripted
// answers in order, delays, and the fallback for requests nobody scripted.
#include "support/fake_http_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

class tst_FakeHttpServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordsAndAnswersInOrder();
};

void tst_FakeHttpServer::recordsAndAnswersInOrder()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    QVERIFY(server.baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    server.enqueue(FakeHttpReply::Json(429, "{}").withHeader("Retry-After", "3").afterMs(200));
    server.enqueue(FakeHttpReply::Text(200, "second").withReason("Fine"));

    const QByteArray first = "POST /a?x=1 HTTP/1.1\r\nHost: h\r\nX-Odd:   spaced value  \r\n"
                             "Content-Length: 5\r\n\r\nhello";
    const QByteArray second = "GET /b HTTP/1.1\r\nHost: h\r\n\r\n";
    const QByteArray third = "GET /c HTTP/1.1\r\nHost: h\r\n\r\n";
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(socket.waitForConnected(5000));
    // The server's end of the connection (a child of its listening socket) once accepted:
    // its reads show when the first piece has been taken in on its own.
    QTcpSocket *serverEnd = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (serverEnd = server.findChild<QTcpSocket *>()) != nullptr; }));
    QSignalSpy serverReads(serverEnd, &QIODevice::readyRead);
    QElapsedTimer clock;
    clock.start();
    // Written in pieces and all at once: the server splits requests by their length.
    socket.write(first.left(10));
    socket.flush();
    QVERIFY(serverReads.wait(5000));
    QCOMPARE(server.requestCount(), 0); // half a head is no request yet
    socket.write(first.mid(10) + second + third);
    QVERIFY(server.waitForRequests(1));

    QByteArray answers;
    QVERIFY(QTest::qWaitFor(
        [&] {
            answers += socket.readAll();
            return answers.contains("No Script") && answers.endsWith("no scripted reply left");
        },
        5000));
    QVERIFY(clock.elapsed() >= 190);

    QCOMPARE(server.requestCount(), 3);
    QCOMPARE(server.request(0).raw, first);
    QCOMPARE(server.request(0).method, QByteArray("POST"));
    QCOMPARE(server.request(0).target, QByteArray("/a?x=1"));
    QCOMPARE(server.request(0).header("x-odd"), QByteArray("spaced value  "));
    QCOMPARE(server.request(0).body, QByteArray("hello"));
    QCOMPARE(server.request(1).raw, second);
    QCOMPARE(server.request(2).target, QByteArray("/c"));
    QCOMPARE(server.connectionCount(), 1);

    const qsizetype at429 = answers.indexOf("HTTP/1.1 429 Too Many Requests\r\n");
    const qsizetype at200 = answers.indexOf("HTTP/1.1 200 Fine\r\n");
    const qsizetype at500 = answers.indexOf("HTTP/1.1 500 No Script\r\n");
    QCOMPARE(at429, 0);
    QVERIFY(at429 < at200 && at200 < at500);
    QVERIFY(answers.contains("Retry-After: 3\r\nContent-Length: 2\r\n\r\n{}"));
    QVERIFY(answers.contains("Content-Length: 6\r\n\r\nsecond"));
    QCOMPARE(server.pendingReplies(), 0);
}

QTEST_GUILESS_MAIN(tst_FakeHttpServer)
#include "tst_fake_http_server.moc"
