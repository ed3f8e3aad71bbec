/*
 * Drives the Gemini client against the fake HTTP server through ChatClientFixture, which bundles
 * the server, the client and the responses, errors and log lines it collects. The tests cover how
 * the client builds generateContent and model-list requests, which header carries the key, and how
 * the generic role/content history maps to "contents" and "systemInstruction". They also cover how
 * each reply body ends as a ResponseReceived event or an error. Each test enqueues scripted
 * replies before sending, because the server answers requests in order. settle() then waits for
 * the outcome before anything is checked.
 */
#include "providers/gemini_api.h"
#include "support/chat_client_fixture.h"
#include "support/log_capture.h"
#include "support/refused_port.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Serialises an array or an object to compact JSON bytes so histories can be compared as exact
// strings. Any other value goes through toObject and comes out as "{}".
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

using Fixture = ChatClientFixture<GeminiAPI>;
} // namespace

class tst_GeminiAPI : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chatRequestOnTheWire();
    void keyHeader_data();
    void keyHeader();
    void historyAndSystemText();
    void modelListRequest_data();
    void modelListRequest();
    void reply_data();
    void reply();
    void errorStatusKeepsFinishReason();
    void noReply_data();
    void noReply();
};

void tst_GeminiAPI::chatRequestOnTheWire()
{
    // The argument adds a path prefix, which is why every request target below starts with
    // "/v1beta".
    Fixture f(QStringLiteral("/v1beta"));
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, R"({"candidates":[{"content":{"parts":[{"text":"D"}]}}]})"));
    // The key keeps its spaces. The raw request below shows it sent untrimmed, with two spaces
    // after the colon.
    f.client.APIKey = QStringLiteral(" AIza key ");
    f.client.SystemMessage = QStringLiteral(" Be brief ");
    f.client.Temperature = 0.7;
    f.client.MaxTokens = 100;
    // Memory is on so every added entry stays in the history.
    f.client.Memory = true;
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("A"));
    // Roles are matched in any letter case. "Assistant" is sent as "model", the SYSTEM entry is
    // left out of "contents", and "USER" becomes "user".
    f.client.AddMessage(QStringLiteral("Assistant"), QStringLiteral("B"));
    f.client.AddMessage(QStringLiteral("SYSTEM"), QStringLiteral("left out"));
    f.client.AddMessage(QStringLiteral("USER"), QStringLiteral("C \\ é"));

    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 1);
    QCOMPARE(f.errors.size(), 0);

    QCOMPARE(f.server.requestCount(), 1);
    const FakeHttpRequest request = f.server.request(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/v1beta/models/gemini-flash-latest:generateContent"));
    // This is checked in the raw bytes because header() drops leading whitespace from a value, as
    // the fake server's own test shows with a spaced header.
    QVERIFY(request.raw.contains("\r\nX-goog-api-key:  AIza key \r\n"));
    // The key travels only in its own header; no bearer header is added.
    QVERIFY(!request.hasHeader("Authorization"));
    QCOMPARE(request.headerCount("Content-Type"), 1);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    // The backslash arrives JSON-escaped and "é" is kept as is. The untrimmed system text goes
    // into systemInstruction, and topP keeps its default of 1.0 next to the set temperature and
    // token limit.
    QCOMPARE(
        request.body,
        QByteArray(
            R"({"contents":[{"role":"user","parts":[{"text":"A"}]},{"role":"model","parts":[{"text":"B"}]},)"
            R"({"role":"user","parts":[{"text":"C \\ é"}]}],"systemInstruction":{"parts":[{"text":" Be brief "}]},)"
            R"("generationConfig":{"temperature":0.7,"topP":1.0,"maxOutputTokens":100}})"));
    // A successful generateContent reply is reported with the kind "chat.completion".
    QCOMPARE(f.response(0).kind, QStringLiteral("chat.completion"));
}

// The rows give the header name set on the client and the raw header line expected on the wire.
void tst_GeminiAPI::keyHeader_data()
{
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("default name") << QStringLiteral("X-goog-api-key")
                                  << QByteArray("\r\nX-goog-api-key: k1\r\n");
    // A blank name falls back to a bearer Authorization header.
    QTest::newRow("blank name") << QStringLiteral("   ") << QByteArray("\r\nAuthorization: Bearer k1\r\n");
    QTest::newRow("other name") << QStringLiteral("X-Key") << QByteArray("\r\nX-Key: k1\r\n");
    // A name with spaces is sent as given, spaces included.
    QTest::newRow("name kept with its spaces")
        << QStringLiteral(" X-Key ") << QByteArray("\r\n X-Key : k1\r\n");
}

void tst_GeminiAPI::keyHeader()
{
    QFETCH(QString, headerName);
    QFETCH(QByteArray, line);

    Fixture f;
    QVERIFY(f.isReady());
    // A fallback reply answers any number of requests, so the count check below really shows that
    // only one was sent.
    f.server.setFallbackReply(FakeHttpReply::Json(200, R"({"models":[]})"));
    f.client.APIKey = QStringLiteral("k1");
    f.client.AuthHeaderName = headerName;
    f.client.GetAvailableModels();
    QVERIFY(f.settle());
    QCOMPARE(f.server.requestCount(), 1);
    QCOMPARE(f.responses.size(), 1);
    // The raw request is printed on failure to show which header line went out instead.
    QVERIFY2(f.server.request(0).raw.contains(line), f.server.request(0).raw.constData());
}

// Checks what Messages() holds after accepted and rejected additions, and what body comes from a
// history holding only a system entry.
void tst_GeminiAPI::historyAndSystemText()
{
    LogCapture log;
    GeminiAPI client;
    client.SystemMessage = QStringLiteral("S");
    client.AddMessage(QStringLiteral("user"), QStringLiteral("A"));
    // Messages() keeps the generic role/content form; the mapping to Gemini roles happens only in
    // the request body.
    QCOMPARE(compact(client.Messages()), QByteArray(R"([{"content":"A","role":"user"}])"));
    client.AddMessage(QStringLiteral("bot"), QStringLiteral("B"));
    client.AddMessage(QStringLiteral("user"), QStringLiteral(" \n"));
    client.AddMessage(QStringLiteral("system"), QStringLiteral("X"));
    // The "bot" role and the blank content are both rejected and leave the history alone. The
    // system entry then takes the place of the single user entry.
    QCOMPARE(compact(client.Messages()), QByteArray(R"([{"content":"X","role":"system"}])"));
    // Each rejection logs exactly one line, in the order the additions were made.
    QCOMPARE(log.lines(), (QStringList{QStringLiteral("Invalid role provided: bot"),
                                       QStringLiteral("Content cannot be empty.")}));
    // Only a system entry: nothing to send as contents; a blank system text is left out.
    client.SystemMessage = QStringLiteral(" \n ");
    // contents is an empty array because system entries are never sent as contents, and
    // systemInstruction is missing because the system text is blank.
    QCOMPARE(
        client.ConstructRequestBody(),
        QByteArray(
            R"({"contents":[],"generationConfig":{"temperature":1.0,"topP":1.0,"maxOutputTokens":8192}})"));
}

// Both rows use an empty key; they differ only in whether the string is null.
void tst_GeminiAPI::modelListRequest_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("empty key") << QStringLiteral("") << false;
    QTest::newRow("null key, as the layout leaves it") << QString() << true;
}

void tst_GeminiAPI::modelListRequest()
{
    QFETCH(QString, key);
    QFETCH(bool, isNull);

    Fixture f(QStringLiteral("/v1beta"));
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, R"({"models":[{"name":"a"}]})"));
    f.client.APIKey = key;
    // These two checks confirm that the row produced the intended null or empty key before it is
    // sent.
    QCOMPARE(f.client.APIKey.isNull(), isNull);
    QVERIFY(f.client.APIKey.isEmpty());
    // The model name goes into the URL path untrimmed.
    f.client.Model = QStringLiteral(" spaced ");
    QCOMPARE(f.client.GenerateContentURL(),
             f.client.BaseURL + QStringLiteral("/models/ spaced :generateContent"));
    f.client.GetAvailableModels();
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 1);
    QCOMPARE(f.errors.size(), 0);
    QCOMPARE(f.server.request(0).method, QByteArray("GET"));
    QCOMPARE(f.server.request(0).target, QByteArray("/v1beta/models"));
    // Content-Type is sent even on this bodiless GET.
    QCOMPARE(f.server.request(0).header("Content-Type"), QByteArray("application/json"));
    // An empty key still goes, as an empty value. Qt leaves out a header set to a null value
    // (the UTF-8 of a null key), not one set to an empty value.
    QCOMPARE(f.server.request(0).headerCount("X-goog-api-key"), 1);
    QCOMPARE(f.server.request(0).header("X-goog-api-key"), QByteArray(""));
    // A model-list reply is reported as "available.models", with the "models" array as its data.
    QCOMPARE(f.response(0).kind, QStringLiteral("available.models"));
    QCOMPARE(compact(f.response(0).data), QByteArray(R"([{"name":"a"}])"));
}

void tst_GeminiAPI::reply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("event");        // "chat", "models", "error"
    QTest::addColumn<QString>("text");         // the new assistant content, for "chat"
    QTest::addColumn<QString>("finishReason"); // LastFinishReason afterwards (before: "OLD")
    QTest::addColumn<QStringList>("logLines");

    // The text parts are joined in order, and the inlineData part and the null entry add nothing.
    // 4096 tokens logs 50%, so the context budget here is 8192.
    QTest::newRow("parts joined")
        << QByteArray(
               R"({"candidates":[{"content":{"parts":[{"text":"A"},{"text":"B"},{"inlineData":{}},null]},)"
               R"("finishReason":"STOP"}],"usageMetadata":{"totalTokenCount":4096}})")
        << "chat"
        << "AB"
        << "STOP" << QStringList{"GeminiAPI.CheckContextWindowUsage: Percentage Used: 50%"};
    // A candidate with no content still counts as a chat reply. An empty assistant entry is added
    // and the finish reason is taken from the candidate.
    QTest::newRow("no content") << QByteArray(R"({"candidates":[{"finishReason":"SAFETY"}]})") << "chat"
                                << ""
                                << "SAFETY" << QStringList{};
    // With no finishReason in the reply, LastFinishReason becomes empty rather than keeping "OLD".
    QTest::newRow("content without parts")
        << QByteArray(R"({"candidates":[{"content":{"role":"model"}}]})") << "chat"
        << ""
        << "" << QStringList{};
    // A null candidate is still handled as a chat reply, with empty text and an empty finish
    // reason.
    QTest::newRow("null candidate") << QByteArray(R"({"candidates":[null]})") << "chat"
                                    << ""
                                    << "" << QStringList{};
    // A token count given as text is still read as a number: 2048 of 8192 logs 25%.
    QTest::newRow("token count as text")
        << QByteArray(
               R"({"candidates":[{"content":{"parts":[{"text":"x"}]}}],"usageMetadata":{"totalTokenCount":"2048"}})")
        << "chat"
        << "x"
        << "" << QStringList{"GeminiAPI.CheckContextWindowUsage: Percentage Used: 25%"};
    // A null usageMetadata gives no usage log line.
    QTest::newRow("usage null") << QByteArray(
                                       R"({"candidates":[{"content":{"parts":[]}}],"usageMetadata":null})")
                                << "chat"
                                << ""
                                << "" << QStringList{};
    // A model-list body leaves both the finish reason and the history untouched.
    QTest::newRow("models") << QByteArray(R"({"models":[{"name":"m"}]})") << "models"
                            << ""
                            << "OLD" << QStringList{};
    // An empty candidates array is an error, but unlike a parse failure it logs nothing.
    QTest::newRow("empty candidates") << QByteArray(R"({"candidates":[]})") << "error"
                                      << ""
                                      << "OLD" << QStringList{};
    // A body that is not a JSON object logs a parse error before the error event.
    QTest::newRow("not JSON") << QByteArray("oops") << "error"
                              << ""
                              << "OLD" << QStringList{"JSON Parsing Error: "};
    QTest::newRow("array") << QByteArray("[]") << "error"
                           << ""
                           << "OLD" << QStringList{"JSON Parsing Error: "};
    // The finish reason is already stored as STOP even though the non-array parts make the reply
    // an error.
    QTest::newRow("parts not array")
        << QByteArray(R"({"candidates":[{"content":{"parts":"x"},"finishReason":"STOP"}]})") << "error"
        << ""
        << "STOP" << QStringList{"JSON Parsing Error: "};
}

void tst_GeminiAPI::reply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, event);
    QFETCH(QString, text);
    QFETCH(QString, finishReason);
    QFETCH(QStringList, logLines);

    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, body));
    // "OLD" marks the state before the reply, so each row can tell whether the reply replaced it.
    f.client.LastFinishReason = QStringLiteral("OLD");
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));

    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle());
    const bool isError = event == QLatin1String("error");
    QCOMPARE(f.responses.size(), isError ? 0 : 1);
    QCOMPARE(f.errors.size(), isError ? 1 : 0);

    // The expected history holds the user entry, plus an assistant entry only for chat rows.
    QJsonArray expectedHistory{QJsonObject{{"role", "user"}, {"content", "Hi"}}};
    if (event == QLatin1String("chat")) {
        expectedHistory.append(QJsonObject{{"role", "assistant"}, {"content", text}});
        QCOMPARE(f.response(0).kind, QStringLiteral("chat.completion"));
        // The data of a chat event is the whole history after the reply has been added.
        QCOMPARE(f.response(0).data.toArray(), expectedHistory);
    } else if (event == QLatin1String("models")) {
        QCOMPARE(f.response(0).kind, QStringLiteral("available.models"));
        QCOMPARE(compact(f.response(0).data), QByteArray(R"([{"name":"m"}])"));
    } else {
        QCOMPARE(f.error(0).status, qint64(200));
        // The error event carries the 200 status and the full body as text.
        QCOMPARE(f.error(0).body, QString::fromUtf8(body));
        // The error names the generateContent URL that was requested.
        QCOMPARE(f.error(0).url, f.client.GenerateContentURL());
    }
    QCOMPARE(f.client.Messages(), expectedHistory);
    QCOMPARE(f.client.LastFinishReason, finishReason);
    const QStringList lines = f.log.lines();
    // Lines are compared by prefix because parse messages end with varying detail.
    QCOMPARE(lines.size(), logLines.size());
    for (int i = 0; i < logLines.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(logLines.at(i)), qPrintable(lines.at(i)));
}

void tst_GeminiAPI::errorStatusKeepsFinishReason()
{
    Fixture f;
    QVERIFY(f.isReady());
    // The fixture reads these headers when the error is raised, and they are kept in
    // raised.first().headers.
    f.watchedHeaders = QStringList{QStringLiteral("Retry-After")};
    f.server.enqueue(FakeHttpReply::Json(429, R"({"error":"quota"})").withHeader("Retry-After", "30"));
    // STOP must survive a 429, since no candidate was read.
    f.client.LastFinishReason = QStringLiteral("STOP");
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    QCOMPARE(f.sendExpectingOneError(), QString());
    QCOMPARE(f.error(0).status, qint64(429));
    QCOMPARE(f.error(0).body, QStringLiteral(R"({"error":"quota"})"));
    QCOMPARE(f.raised.first().headers.value(QStringLiteral("Retry-After")), QStringLiteral("30"));
    QCOMPARE(f.client.LastFinishReason, QStringLiteral("STOP"));
    // No assistant entry is added on an error status.
    QCOMPARE(f.client.Messages().size(), 1);
}

// The three rows are three ways a request gets no HTTP reply: the address refuses connections, or
// a CR/LF in the header name or key makes the request fail before it reaches the listening server.
void tst_GeminiAPI::noReply_data()
{
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("serverListens");
    QTest::newRow("connection refused") << QStringLiteral("X-goog-api-key") << QStringLiteral("k") << false;
    QTest::newRow("line feed in the header name")
        << QStringLiteral("X-Key\r\nX-Injected: 1") << QStringLiteral("k") << true;
    QTest::newRow("line feed in the key")
        << QStringLiteral("X-goog-api-key") << QStringLiteral("k\nX: 1") << true;
}

void tst_GeminiAPI::noReply()
{
    QFETCH(QString, headerName);
    QFETCH(QString, key);
    QFETCH(bool, serverListens);

    Fixture f(QStringLiteral("/v1beta"));
    QVERIFY(f.isReady());
    const RefusedPort refused; // held for the whole test, so nobody else can take the port
    if (!serverListens) {
        QVERIFY(refused.isValid());
        // Only this row points the client at the refused port, keeping the fixture's path prefix.
        f.client.BaseURL = refused.baseUrl() + QStringLiteral("/v1beta");
    }
    f.client.AuthHeaderName = headerName;
    f.client.APIKey = key;
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    QCOMPARE(f.sendExpectingOneError(), QString());
    // Status 0 means no HTTP status line was ever received.
    QCOMPARE(f.error(0).status, qint64(0));
    QCOMPARE(f.error(0).url, f.client.GenerateContentURL());
    // The body holds an error description in place of a server reply.
    QVERIFY(!f.error(0).body.isEmpty());
    if (!serverListens)
        QVERIFY2(f.error(0).body.contains(QStringLiteral("refused"), Qt::CaseInsensitive),
                 qPrintable(f.error(0).body));
    // The fake server sees no connection in any row, including the two where it is listening.
    QCOMPARE(f.server.connectionCount(), 0);
}

// A GUI-less main is enough for these network tests.
QTEST_GUILESS_MAIN(tst_GeminiAPI)
#include "tst_gemini_api.moc"
