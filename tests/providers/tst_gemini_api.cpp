#include "providers/gemini_api.h"
#include "support/fake_http_server.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

struct Event
{
    QString name;
    QString kind;
    QJsonValue data;
    QString url;
    qint64 status = -1;
    QString body;
    QString retryAfter;
};

void watch(GeminiAPI &client, QList<Event> &events)
{
    QObject::connect(&client, &GeminiAPI::ResponseReceived, &client,
                     [&events](GeminiAPI *, const QString &kind, const QJsonValue &data) {
                         events.append({QStringLiteral("response"), kind, data, {}, -1, {}, {}});
                     });
    QObject::connect(&client, &GeminiAPI::ErrorReceived, &client,
                     [&events](GeminiAPI *sender, const QString &url, qint64 status, const QString &body) {
                         events.append({QStringLiteral("error"), {}, {}, url, status, body,
                                        sender->ResponseHeader(QStringLiteral("Retry-After"))});
                     });
}
} // namespace

class tst_GeminiAPI : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chatRequestOnTheWire();
    void keyHeader_data();
    void keyHeader();
    void historyAndSystemText();
    void modelListRequest();
    void reply_data();
    void reply();
    void errorStatusKeepsFinishReason();
    void noReply_data();
    void noReply();
};

void tst_GeminiAPI::chatRequestOnTheWire()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(FakeHttpReply::Json(200, R"({"candidates":[{"content":{"parts":[{"text":"D"}]}}]})"));
    GeminiAPI client;
    client.BaseURL = server.baseUrl() + QStringLiteral("/v1beta");
    client.APIKey = QStringLiteral(" AIza key ");
    client.SystemMessage = QStringLiteral(" Be brief ");
    client.Temperature = 0.7;
    client.MaxTokens = 100;
    client.Memory = true;
    client.AddMessage(QStringLiteral("user"), QStringLiteral("A"));
    client.AddMessage(QStringLiteral("Assistant"), QStringLiteral("B"));
    client.AddMessage(QStringLiteral("SYSTEM"), QStringLiteral("left out"));
    client.AddMessage(QStringLiteral("USER"), QStringLiteral("C \\ é"));
    QList<Event> events;
    watch(client, events);

    client.SendChatCompletionRequest();
    QTRY_COMPARE(events.size(), 1);

    const FakeHttpRequest request = server.request(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/v1beta/models/gemini-flash-latest:generateContent"));
    QVERIFY(request.raw.contains("\r\nX-goog-api-key:  AIza key \r\n"));
    QVERIFY(!request.hasHeader("Authorization"));
    QCOMPARE(request.headerCount("Content-Type"), 1);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.body,
             QByteArray(R"({"contents":[{"role":"user","parts":[{"text":"A"}]},{"role":"model","parts":[{"text":"B"}]},)"
                        R"({"role":"user","parts":[{"text":"C \\ é"}]}],"systemInstruction":{"parts":[{"text":" Be brief "}]},)"
                        R"("generationConfig":{"temperature":0.7,"topP":1.0,"maxOutputTokens":100}})"));
    QCOMPARE(events.first().kind, QStringLiteral("chat.completion"));
}

void tst_GeminiAPI::keyHeader_data()
{
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("default name") << QStringLiteral("X-goog-api-key") << QByteArray("\r\nX-goog-api-key: k1\r\n");
    QTest::newRow("blank name") << QStringLiteral("   ") << QByteArray("\r\nAuthorization: Bearer k1\r\n");
    QTest::newRow("other name") << QStringLiteral("X-Key") << QByteArray("\r\nX-Key: k1\r\n");
    QTest::newRow("name kept with its spaces") << QStringLiteral(" X-Key ") << QByteArray("\r\n X-Key : k1\r\n");
}

void tst_GeminiAPI::keyHeader()
{
    QFETCH(QString, headerName);
    QFETCH(QByteArray, line);

    FakeHttpServer server;
    QVERIFY(server.listen());
    server.setFallbackReply(FakeHttpReply::Json(200, R"({"models":[]})"));
    GeminiAPI client;
    client.BaseURL = server.baseUrl();
    client.APIKey = QStringLiteral("k1");
    client.AuthHeaderName = headerName;
    client.GetAvailableModels();
    QVERIFY(server.waitForRequests(1));
    QVERIFY2(server.request(0).raw.contains(line), server.request(0).raw.constData());
}

void tst_GeminiAPI::historyAndSystemText()
{
    LogCapture log;
    GeminiAPI client;
    client.SystemMessage = QStringLiteral("S");
    client.AddMessage(QStringLiteral("user"), QStringLiteral("A"));
    QCOMPARE(compact(client.Messages()), QByteArray(R"([{"content":"A","role":"user"}])"));
    client.AddMessage(QStringLiteral("bot"), QStringLiteral("B"));
    client.AddMessage(QStringLiteral("user"), QStringLiteral(" \n"));
    client.AddMessage(QStringLiteral("system"), QStringLiteral("X"));
    QCOMPARE(compact(client.Messages()), QByteArray(R"([{"content":"X","role":"system"}])"));
    QCOMPARE(log.lines(), (QStringList{QStringLiteral("Invalid role provided: bot"),
                                       QStringLiteral("Content cannot be empty.")}));
    // Only a system entry: nothing to send as contents; a blank system text is left out.
    client.SystemMessage = QStringLiteral(" \n ");
    QCOMPARE(client.ConstructRequestBody(),
             QByteArray(R"({"contents":[],"generationConfig":{"temperature":1.0,"topP":1.0,"maxOutputTokens":8192}})"));
}

void tst_GeminiAPI::modelListRequest()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(FakeHttpReply::Json(200, R"({"models":[{"name":"a"}]})"));
    GeminiAPI client;
    client.BaseURL = server.baseUrl() + QStringLiteral("/v1beta");
    client.Model = QStringLiteral(" spaced ");
    QCOMPARE(client.GenerateContentURL(), client.BaseURL + QStringLiteral("/models/ spaced :generateContent"));
    QList<Event> events;
    watch(client, events);
    client.GetAvailableModels();
    QTRY_COMPARE(events.size(), 1);
    QCOMPARE(server.request(0).method, QByteArray("GET"));
    QCOMPARE(server.request(0).target, QByteArray("/v1beta/models"));
    QCOMPARE(server.request(0).header("Content-Type"), QByteArray("application/json"));
    // Qt's HTTP layer leaves out a header whose value is empty, so an empty key sends none.
    QVERIFY(!server.request(0).hasHeader("X-goog-api-key"));
    QCOMPARE(events.first().kind, QStringLiteral("available.models"));
    QCOMPARE(compact(events.first().data), QByteArray(R"([{"name":"a"}])"));
}

void tst_GeminiAPI::reply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("event");        // "chat", "models", "error"
    QTest::addColumn<QString>("text");         // the new assistant content, for "chat"
    QTest::addColumn<QString>("finishReason"); // LastFinishReason afterwards (before: "OLD")
    QTest::addColumn<QStringList>("logLines");

    QTest::newRow("parts joined")
        << QByteArray(R"({"candidates":[{"content":{"parts":[{"text":"A"},{"text":"B"},{"inlineData":{}},null]},)"
                      R"("finishReason":"STOP"}],"usageMetadata":{"totalTokenCount":4096}})")
        << "chat" << "AB" << "STOP"
        << QStringList{"GeminiAPI.CheckContextWindowUsage: Percentage Used: 50%"};
    QTest::newRow("no content") << QByteArray(R"({"candidates":[{"finishReason":"SAFETY"}]})")
                                << "chat" << "" << "SAFETY" << QStringList{};
    QTest::newRow("content without parts") << QByteArray(R"({"candidates":[{"content":{"role":"model"}}]})")
                                           << "chat" << "" << "" << QStringList{};
    QTest::newRow("null candidate") << QByteArray(R"({"candidates":[null]})") << "chat" << "" << "" << QStringList{};
    QTest::newRow("token count as text")
        << QByteArray(R"({"candidates":[{"content":{"parts":[{"text":"x"}]}}],"usageMetadata":{"totalTokenCount":"2048"}})")
        << "chat" << "x" << ""
        << QStringList{"GeminiAPI.CheckContextWindowUsage: Percentage Used: 25%"};
    QTest::newRow("usage null") << QByteArray(R"({"candidates":[{"content":{"parts":[]}}],"usageMetadata":null})")
                                << "chat" << "" << "" << QStringList{};
    QTest::newRow("models") << QByteArray(R"({"models":[{"name":"m"}]})") << "models" << "" << "OLD" << QStringList{};
    QTest::newRow("empty candidates") << QByteArray(R"({"candidates":[]})") << "error" << "" << "OLD" << QStringList{};
    QTest::newRow("not JSON") << QByteArray("oops") << "error" << "" << "OLD" << QStringList{"JSON Parsing Error: "};
    QTest::newRow("array") << QByteArray("[]") << "error" << "" << "OLD" << QStringList{"JSON Parsing Error: "};
    QTest::newRow("parts not array")
        << QByteArray(R"({"candidates":[{"content":{"parts":"x"},"finishReason":"STOP"}]})")
        << "error" << "" << "STOP" << QStringList{"JSON Parsing Error: "};
}

void tst_GeminiAPI::reply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, event);
    QFETCH(QString, text);
    QFETCH(QString, finishReason);
    QFETCH(QStringList, logLines);

    LogCapture log;
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(FakeHttpReply::Json(200, body));
    GeminiAPI client;
    client.BaseURL = server.baseUrl();
    client.LastFinishReason = QStringLiteral("OLD");
    client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    QList<Event> events;
    watch(client, events);

    client.SendChatCompletionRequest();
    QTRY_COMPARE(events.size(), 1);
    QTest::qWait(50);
    QCOMPARE(events.size(), 1);

    const Event got = events.first();
    QJsonArray expectedHistory{QJsonObject{{"role", "user"}, {"content", "Hi"}}};
    if (event == QLatin1String("chat")) {
        expectedHistory.append(QJsonObject{{"role", "assistant"}, {"content", text}});
        QCOMPARE(got.name, QStringLiteral("response"));
        QCOMPARE(got.kind, QStringLiteral("chat.completion"));
        QCOMPARE(got.data.toArray(), expectedHistory);
    } else if (event == QLatin1String("models")) {
        QCOMPARE(got.kind, QStringLiteral("available.models"));
        QCOMPARE(compact(got.data), QByteArray(R"([{"name":"m"}])"));
    } else {
        QCOMPARE(got.name, QStringLiteral("error"));
        QCOMPARE(got.status, qint64(200));
        QCOMPARE(got.body, QString::fromUtf8(body));
        QCOMPARE(got.url, client.GenerateContentURL());
    }
    QCOMPARE(client.Messages(), expectedHistory);
    QCOMPARE(client.LastFinishReason, finishReason);
    QCOMPARE(log.lines().size(), logLines.size());
    for (int i = 0; i < logLines.size(); ++i)
        QVERIFY2(log.lines().at(i).startsWith(logLines.at(i)), qPrintable(log.lines().at(i)));
}

void tst_GeminiAPI::errorStatusKeepsFinishReason()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(FakeHttpReply::Json(429, R"({"error":"quota"})").withHeader("Retry-After", "30"));
    GeminiAPI client;
    client.BaseURL = server.baseUrl();
    client.LastFinishReason = QStringLiteral("STOP");
    client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    QList<Event> events;
    watch(client, events);
    client.SendChatCompletionRequest();
    QTRY_COMPARE(events.size(), 1);
    QCOMPARE(events.first().name, QStringLiteral("error"));
    QCOMPARE(events.first().status, qint64(429));
    QCOMPARE(events.first().body, QStringLiteral(R"({"error":"quota"})"));
    QCOMPARE(events.first().retryAfter, QStringLiteral("30"));
    QCOMPARE(client.LastFinishReason, QStringLiteral("STOP"));
    QCOMPARE(client.Messages().size(), 1);
}

void tst_GeminiAPI::noReply_data()
{
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("serverListens");
    QTest::newRow("connection refused") << QStringLiteral("X-goog-api-key") << QStringLiteral("k") << false;
    QTest::newRow("line feed in the header name")
        << QStringLiteral("X-Key\r\nX-Injected: 1") << QStringLiteral("k") << true;
    QTest::newRow("line feed in the key") << QStringLiteral("X-goog-api-key") << QStringLiteral("k\nX: 1") << true;
}

void tst_GeminiAPI::noReply()
{
    QFETCH(QString, headerName);
    QFETCH(QString, key);
    QFETCH(bool, serverListens);

    FakeHttpServer server;
    QVERIFY(server.listen());
    GeminiAPI client;
    client.BaseURL = server.baseUrl() + QStringLiteral("/v1beta");
    if (!serverListens) {
        const quint16 port = server.port();
        server.close();
        client.BaseURL = QStringLiteral("http://127.0.0.1:%1/v1beta").arg(port);
    }
    client.AuthHeaderName = headerName;
    client.APIKey = key;
    client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    QList<Event> events;
    watch(client, events);
    client.SendChatCompletionRequest();
    QTRY_COMPARE(events.size(), 1);
    QCOMPARE(events.first().name, QStringLiteral("error"));
    QCOMPARE(events.first().status, qint64(0));
    QCOMPARE(events.first().url, client.GenerateContentURL());
    QVERIFY(!events.first().body.isEmpty());
    QCOMPARE(server.connectionCount(), 0);
}

QTEST_GUILESS_MAIN(tst_GeminiAPI)
#include "tst_gemini_api.moc"
