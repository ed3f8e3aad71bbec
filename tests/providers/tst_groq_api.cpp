/*
 * Tests GroqAPI through ChatClientFixture and a fake HTTP server. They cover the request line,
 * headers and JSON body of chat and model-list requests, and how AddMessage, Memory and
 * SystemMessage shape the history. They check how each 200 reply becomes a "chat.completion" or
 * "available.models" event or an error, and what an error event carries for status replies, lost
 * connections, timeouts and requests refused before sending. For each raised event the fixture
 * also records the log lines that came before it and the watched response headers, so tests can
 * check order. The last data-driven test repeats the outcomes over HTTP/1.1 and HTTP/2 against
 * scripted TLS servers that mScripted keeps for the whole run.
 */
#include "core/debug_log.h"
#include "providers/groq_api.h"
#include "support/chat_client_fixture.h"
#include "support/log_capture.h"
#include "support/refused_port.h"
#include "support/scripted_https_server.h"
#include "support/test_certificate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// The leading, trailing and inner spaces show that the key is sent untouched. The "gsk_Test"
// fragment is what the log check searches for.
const QString testKey = QStringLiteral("  gsk_Test Key 123  ");

// Serialises an array or an object to compact JSON bytes for exact comparison. Any other value
// comes out as "{}".
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Builds a chat.completion body with one choice holding the given message. tail is spliced in
// after the choices array and before the closing brace, for example
// `,"usage":{"total_tokens":4096}`.
QByteArray chatBody(const QByteArray &message, const QByteArray &tail = {})
{
    return R"({"id":"c1","object":"chat.completion","choices":[{"index":0,"message":)" + message +
           R"(,"finish_reason":"stop"}])" + tail + "}";
}

using Fixture = ChatClientFixture<GroqAPI>;

// True when any log line captured up to the given raised event contains the fragment, which shows
// the line came before the event.
bool loggedBefore(const Fixture::Raised &raised, const QString &fragment)
{
    return !raised.logLines.filter(fragment).isEmpty();
}
} // namespace

// Registers ScriptedReply as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(ScriptedReply)

class tst_GroqAPI : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chatRequestOnTheWire();
    void requestBody_data();
    void requestBody();
    void history_data();
    void history();
    void chatReply_data();
    void chatReply();
    void extraMembersSentBack();
    void modelList();
    void unusable200Reply_data();
    void unusable200Reply();
    void statusReply_data();
    void statusReply();
    void noReply_data();
    void noReply();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void untrustedCertificateFails();
    void secondRequestFromHandler();
    void outcomesOverBothProtocols_data();
    void outcomesOverBothProtocols();
    void cleanupTestCase();

private:
    // One scripted server per protocol, shared by every data row. Request indices therefore keep
    // growing across rows, which is why outcomesOverBothProtocols reads requestCount before it
    // sends.
    ScriptedHttpsServers mScripted;
};

void tst_GroqAPI::cleanupTestCase()
{
    // The shared servers are released once, after the last test.
    mScripted.clear();
}

void tst_GroqAPI::chatRequestOnTheWire()
{
    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, chatBody(R"({"role":"assistant","content":"Hi"})")));
    f.client.APIKey = testKey;

    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Write \"a\" song"));
    f.client.SendChatCompletionRequest();
    // Nothing has arrived yet when the send returns, so the outcome is always delivered later
    // through the event loop.
    QCOMPARE(f.eventCount(), 0); // the outcome never arrives inside the send
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 1);
    QCOMPARE(f.errors.size(), 0);

    QCOMPARE(f.server.requestCount(), 1);
    const FakeHttpRequest request = f.server.request(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/openai/v1/chat/completions"));
    QCOMPARE(request.version, QByteArray("HTTP/1.1"));
    QVERIFY(request.raw.startsWith("POST /openai/v1/chat/completions HTTP/1.1\r\n"));
    // This is checked in the raw bytes because header() drops leading whitespace. The bearer value
    // keeps the key's two leading and two trailing spaces.
    QVERIFY(request.raw.contains("\r\nAuthorization: Bearer   gsk_Test Key 123  \r\n"));
    QCOMPARE(request.headerCount("Content-Type"), 1);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    // These are the client's own defaults: a model and 4096 max_tokens that differ from the
    // layout's values, with "reasoning_effort":"low" and "stop":null. The quotes inside the
    // content arrive escaped.
    const QByteArray expectedBody =
        R"({"messages":[{"content":"Write \"a\" song","role":"user"}],"model":"llama-3.3-70b-specdec",)"
        R"("temperature":1.0,"max_tokens":4096,"top_p":1.0,"reasoning_effort":"low","stop":null})";
    QCOMPARE(request.body, expectedBody);
    // The body follows the blank line that ends the head directly, with nothing in between.
    QVERIFY(request.raw.endsWith("\r\n\r\n" + expectedBody));
    // Content-Length must equal the body's byte count.
    QCOMPARE(request.header("Content-Length"), QByteArray::number(expectedBody.size()));

    // No log line may contain any part of the key.
    for (const QString &line : f.log.lines())
        QVERIFY2(!line.contains(QStringLiteral("gsk_Test")), qPrintable(line));
}

// Each row sets the sampling fields and Stop, and gives the body text expected after the "model"
// member.
void tst_GroqAPI::requestBody_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("topP");
    QTest::addColumn<qint64>("maxTokens");
    QTest::addColumn<QString>("reasoningEffort");
    QTest::addColumn<QJsonValue>("stop");
    QTest::addColumn<QByteArray>("tail");

    // An undefined Stop is still serialised as "stop":null, the same as an explicit null.
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("defaults")
        << 1.0 << 1.0 << qint64(4096) << QStringLiteral("low") << none
        << QByteArray(
               R"("temperature":1.0,"max_tokens":4096,"top_p":1.0,"reasoning_effort":"low","stop":null})");
    QTest::newRow("fractions")
        << 0.7 << 0.95 << qint64(1536) << QStringLiteral("high") << none
        << QByteArray(
               R"("temperature":0.7,"max_tokens":1536,"top_p":0.95,"reasoning_effort":"high","stop":null})");
    // An effort made only of whitespace drops the member entirely, while the next rows show a
    // non-blank effort is sent untrimmed.
    QTest::newRow("blank effort left out")
        << 1.0 << 1.0 << qint64(10) << QStringLiteral("  \t ") << none
        << QByteArray(R"("temperature":1.0,"max_tokens":10,"top_p":1.0,"stop":null})");
    QTest::newRow("empty effort left out")
        << 2.0 << 0.5 << qint64(10) << QString() << none
        << QByteArray(R"("temperature":2.0,"max_tokens":10,"top_p":0.5,"stop":null})");
    QTest::newRow("effort untrimmed")
        << 1.0 << 1.0 << qint64(10) << QStringLiteral(" low ") << none
        << QByteArray(
               R"("temperature":1.0,"max_tokens":10,"top_p":1.0,"reasoning_effort":" low ","stop":null})");
    // A string, an array or a null Stop is copied into the body as it is.
    QTest::newRow("stop text")
        << 1.0 << 1.0 << qint64(10) << QStringLiteral("low") << QJsonValue(QStringLiteral("END"))
        << QByteArray(
               R"("temperature":1.0,"max_tokens":10,"top_p":1.0,"reasoning_effort":"low","stop":"END"})");
    QTest::newRow("stop list")
        << 1.0 << 1.0 << qint64(10) << QStringLiteral("low")
        << QJsonValue(QJsonArray{QStringLiteral("a"), QStringLiteral("b")})
        << QByteArray(
               R"("temperature":1.0,"max_tokens":10,"top_p":1.0,"reasoning_effort":"low","stop":["a","b"]})");
    QTest::newRow("stop null")
        << 1.0 << 1.0 << qint64(10) << QStringLiteral("low") << QJsonValue(QJsonValue::Null)
        << QByteArray(
               R"("temperature":1.0,"max_tokens":10,"top_p":1.0,"reasoning_effort":"low","stop":null})");
}

void tst_GroqAPI::requestBody()
{
    QFETCH(double, temperature);
    QFETCH(double, topP);
    QFETCH(qint64, maxTokens);
    QFETCH(QString, reasoningEffort);
    QFETCH(QJsonValue, stop);
    QFETCH(QByteArray, tail);

    GroqAPI client;
    // A one-letter model keeps the expected body prefix short.
    client.Model = QStringLiteral("m");
    client.Temperature = temperature;
    client.TopP = topP;
    client.MaxTokens = maxTokens;
    client.ReasoningEffort = reasoningEffort;
    client.Stop = stop;
    client.AddMessage(QStringLiteral("user"), QStringLiteral("x"));
    // The client must emit members in exactly this order: messages, model, then the tail.
    QCOMPARE(client.ConstructRequestBody(),
             R"({"messages":[{"content":"x","role":"user"}],"model":"m",)" + tail);
}

// Steps: "memory on", "memory off", "system=<text>", "add|<role>|<content>".
void tst_GroqAPI::history_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("history");
    QTest::addColumn<QStringList>("logLines");

    // With memory off, each accepted addition replaces the whole history, so only B remains.
    QTest::newRow("memory off keeps only the new entry")
        << QStringList{"memory on", "add|user|A", "memory off", "add|assistant|B"}
        << QByteArray(R"([{"content":"B","role":"assistant"}])") << QStringList{};
    QTest::newRow("memory on appends")
        << QStringList{"memory on", "add|user|A", "add|assistant|B"}
        << QByteArray(R"([{"content":"A","role":"user"},{"content":"B","role":"assistant"}])")
        << QStringList{};
    // The role keeps its letter case and the content keeps its spaces and line feed.
    QTest::newRow("role case kept, content untrimmed")
        << QStringList{"add|USER|  A \n"} << QByteArray(R"([{"content":"  A \n","role":"USER"}])")
        << QStringList{};
    // A rejected role leaves the earlier history in place and logs the bad role.
    QTest::newRow("bad role changes nothing")
        << QStringList{"memory on", "add|user|A", "memory off", "add|bot|B"}
        << QByteArray(R"([{"content":"A","role":"user"}])") << QStringList{"Invalid role provided: bot"};
    // An empty role is rejected too, and the log line ends right after the colon.
    QTest::newRow("empty role") << QStringList{"add||B"} << QByteArray("[]")
                                << QStringList{"Invalid role provided: "};
    // The blank-content check comes before the memory-off replacement, so A survives even with
    // memory off.
    QTest::newRow("blank content keeps the history even with memory off")
        << QStringList{"add|user|A", "add|user| \t\n "} << QByteArray(R"([{"content":"A","role":"user"}])")
        << QStringList{"Content cannot be empty."};
    // A non-blank SystemMessage appears as a leading system entry, untrimmed.
    QTest::newRow("system message put first, untrimmed")
        << QStringList{"system= Be brief ", "add|user|A"}
        << QByteArray(R"([{"content":" Be brief ","role":"system"},{"content":"A","role":"user"}])")
        << QStringList{};
    // Only one system entry appears however many additions follow.
    QTest::newRow("no second system entry")
        << QStringList{"system=S", "memory on", "add|user|A", "add|user|B"}
        << QByteArray(
               R"([{"content":"S","role":"system"},{"content":"A","role":"user"},{"content":"B","role":"user"}])")
        << QStringList{};
    // An existing entry with the system role, in any letter case, stops SystemMessage from adding
    // its own: X stays and S never appears.
    QTest::newRow("own system entry in other case counts")
        << QStringList{"memory on", "add|SYSTEM|X", "system=S", "add|user|A"}
        << QByteArray(R"([{"content":"X","role":"SYSTEM"},{"content":"A","role":"user"}])") << QStringList{};
    // A whitespace-only SystemMessage adds no entry.
    QTest::newRow("blank system message adds nothing")
        << QStringList{"system= \n ", "add|user|A"} << QByteArray(R"([{"content":"A","role":"user"}])")
        << QStringList{};
}

void tst_GroqAPI::history()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, history);
    QFETCH(QStringList, logLines);

    LogCapture log;
    GroqAPI client;
    // Steps run in order. Each "add" step splits into "add", role and content.
    for (const QString &step : steps) {
        if (step == QLatin1String("memory on")) {
            client.Memory = true;
        } else if (step == QLatin1String("memory off")) {
            client.Memory = false;
        } else if (step.startsWith(QLatin1String("system="))) {
            // mid(7) drops the seven characters of "system=".
            client.SystemMessage = step.mid(7);
        } else {
            const QStringList parts = step.split(QLatin1Char('|'));
            client.AddMessage(parts.at(1), parts.at(2));
        }
    }
    // Messages() already includes the system entry, so the history checked here is the one that is
    // sent.
    QCOMPARE(compact(client.Messages()), history);
    QCOMPARE(log.lines(), logLines);
    // The request body's messages must be the same array as Messages().
    QVERIFY(client.ConstructRequestBody().startsWith("{\"messages\":" + history + ","));
}

// Each row gives a reply body and the single usage log line expected, or an empty string for none.
void tst_GroqAPI::chatReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("usageLine");

    const QByteArray message = R"({"role":"assistant","content":"Hello"})";
    // 4096 of a budget of 8192 tokens logs 50%.
    QTest::newRow("usage half") << chatBody(message, R"(,"usage":{"total_tokens":4096})")
                                << QStringLiteral("GroqAPI.CheckContextWindowUsage: Percentage Used: 50%");
    // 1000 / 8192 is 12.20703125%, logged as 12.207%.
    QTest::newRow("usage fraction") << chatBody(message, R"(,"usage":{"total_tokens":1000})")
                                    << QStringLiteral(
                                           "GroqAPI.CheckContextWindowUsage: Percentage Used: 12.207%");
    // The object name is matched in any letter case, and a choice without finish_reason is still
    // accepted.
    QTest::newRow("object in other case")
        << QByteArray(R"({"object":"Chat.Completion","choices":[{"message":)" + message + "}]}") << QString();
    QTest::newRow("no usage") << chatBody(message) << QString();
    // Usage that is missing, null or not an object gives no log line and no error.
    QTest::newRow("usage null") << chatBody(message, R"(,"usage":null)") << QString();
    QTest::newRow("usage array") << chatBody(message, R"(,"usage":[1])") << QString();
    // Unlike the Gemini client, a token count given as text is not read, so no line is logged.
    QTest::newRow("total tokens text") << chatBody(message, R"(,"usage":{"total_tokens":"12"})") << QString();
    // 1e300 is beyond the 64-bit range, so it is not treated as a usable count.
    QTest::newRow("total tokens beyond 64 bits")
        << chatBody(message, R"(,"usage":{"total_tokens":1e300})") << QString();
}

void tst_GroqAPI::chatReply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, usageLine);

    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, body));

    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 1);
    QCOMPARE(f.errors.size(), 0);

    const Fixture::Response response = f.response(0);
    QCOMPARE(response.kind, QStringLiteral("chat.completion"));
    QCOMPARE(compact(response.data),
             QByteArray(R"([{"content":"Hi","role":"user"},{"content":"Hello","role":"assistant"}])"));
    // The event data and the client's own history must hold the same array.
    QCOMPARE(f.client.Messages(), response.data.toArray());
    // The usage line follows the handler, and only when the reply names a usable count.
    QVERIFY(f.raised.first().logLines.isEmpty());
    QCOMPARE(f.log.lines(), usageLine.isEmpty() ? QStringList{} : QStringList{usageLine});
}

// Extra members of the assistant message are kept in the history and sent back on the next
// request.
void tst_GroqAPI::extraMembersSentBack()
{
    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(
        200,
        chatBody(R"({"role":"assistant","content":"Hello","reasoning":"think","tool_calls":[{"id":"t"}]})")));
    f.server.enqueue(FakeHttpReply::Json(200, chatBody(R"({"role":"assistant","content":"More"})")));

    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 1);
    // Memory is switched on only now, so the second addition appends to the history the first
    // reply left.
    f.client.Memory = true;
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Go on"));
    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 2);
    QCOMPARE(f.errors.size(), 0);

    // The stored message is re-serialised, so its members come out sorted by key: content,
    // reasoning, role, tool_calls.
    QVERIFY(f.server.request(1).body.startsWith(
        R"({"messages":[{"content":"Hi","role":"user"},)"
        R"({"content":"Hello","reasoning":"think","role":"assistant","tool_calls":[{"id":"t"}]},)"
        R"({"content":"Go on","role":"user"}],)"));
}

// A model-list request must not touch the chat history.
void tst_GroqAPI::modelList()
{
    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, R"({"object":"list","data":[{"id":"a"},{"id":"b"}]})"));
    f.client.APIKey = QStringLiteral("k");
    f.client.Memory = true;
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("kept"));

    f.client.GetAvailableModels();
    QVERIFY(f.settle());
    QCOMPARE(f.responses.size(), 1);
    QCOMPARE(f.errors.size(), 0);

    const FakeHttpRequest request = f.server.request(0);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/openai/v1/models"));
    // The key is sent in bearer form, and Content-Type is sent even without a body.
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer k"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(request.body.isEmpty());
    QCOMPARE(f.response(0).kind, QStringLiteral("available.models"));
    // The event data is the reply's "data" array.
    QCOMPARE(compact(f.response(0).data), QByteArray(R"([{"id":"a"},{"id":"b"}])"));
    QCOMPARE(compact(f.client.Messages()), QByteArray(R"([{"content":"kept","role":"user"}])"));
}

// Each body is a 200 reply missing something the parser needs, and each must end as one error
// event with status 200.
void tst_GroqAPI::unusable200Reply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("array") << QByteArray(R"([{"object":"chat.completion"}])");
    QTest::newRow("no object") << QByteArray(
        R"({"choices":[{"message":{"role":"assistant","content":"x"}}]})");
    // A non-text "object" and an unknown object name are rejected the same way as a missing one.
    QTest::newRow("object not text") << QByteArray(R"({"object":7})");
    QTest::newRow("unknown object") << QByteArray(R"({"object":"chat.completion.chunk"})");
    QTest::newRow("no choices") << QByteArray(R"({"object":"chat.completion"})");
    QTest::newRow("empty choices") << QByteArray(R"({"object":"chat.completion","choices":[]})");
    QTest::newRow("choice without message") << QByteArray(R"({"object":"chat.completion","choices":[{}]})");
    QTest::newRow("message not object")
        << QByteArray(R"({"object":"chat.completion","choices":[{"message":"x"}]})");
    QTest::newRow("message without role")
        << QByteArray(R"({"object":"chat.completion","choices":[{"message":{"content":"x"}}]})");
    // A list reply needs a "data" member; a missing or null one is an error.
    QTest::newRow("list without data") << QByteArray(R"({"object":"list"})");
    QTest::newRow("list data null") << QByteArray(R"({"object":"list","data":null})");
}

void tst_GroqAPI::unusable200Reply()
{
    QFETCH(QByteArray, body);

    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(200, body));
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    // Taken before sending, to show that a failed parse leaves the history unchanged.
    const QJsonArray before = f.client.Messages();

    QCOMPARE(f.sendExpectingOneError(), QString());

    const Fixture::Error error = f.error(0);
    QCOMPARE(error.url, f.server.baseUrl() + QStringLiteral("/openai/v1/chat/completions"));
    QCOMPARE(error.status, qint64(200));
    QCOMPARE(error.body, QString::fromUtf8(body));
    // The parse error is logged before the error event is raised.
    QVERIFY(loggedBefore(f.raised.first(), QStringLiteral("JSON Parsing Error: ")));
    QCOMPARE(f.log.lines().size(), 1);
    QVERIFY(f.log.lines().first().startsWith(QStringLiteral("JSON Parsing Error: ")));
    // The prefix "JSON Parsing Error: " is 20 characters, so a longer line carries some detail
    // after it.
    QVERIFY(f.log.lines().first().size() > 20);
    QCOMPARE(f.client.Messages(), before);
}

// Non-2xx replies: each becomes one error carrying the status, the body as sent and any watched
// headers.
void tst_GroqAPI::statusReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("retryAfter");
    QTest::addColumn<QString>("resetTokens");

    QTest::newRow("429 with delays") << 429 << QByteArray(R"({"error":{"message":"slow down"}})")
                                     << QStringLiteral("7") << QStringLiteral("1m2.5s");
    QTest::newRow("500") << 500 << QByteArray("boom") << QString() << QString();
    // A 301 with a Location header must come back as an error, not be followed.
    QTest::newRow("301 not followed") << 301 << QByteArray("moved") << QString() << QString();
    // An empty body still gives an error, with an empty body string.
    QTest::newRow("401 empty body") << 401 << QByteArray() << QString() << QString();
}

void tst_GroqAPI::statusReply()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, retryAfter);
    QFETCH(QString, resetTokens);

    Fixture f;
    QVERIFY(f.isReady());
    // Read inside the handler, in other letter cases than sent.
    f.watchedHeaders = QStringList{QStringLiteral("RETRY-AFTER"), QStringLiteral("x-ratelimit-reset-tokens")};
    FakeHttpReply reply = FakeHttpReply::Text(status, body);
    if (!retryAfter.isEmpty())
        reply.withHeader("retry-after", retryAfter.toLatin1());
    if (!resetTokens.isEmpty())
        reply.withHeader("X-RateLimit-Reset-Tokens", resetTokens.toLatin1());
    // The Location points back at the same server, so a followed redirect would show up as a
    // second request.
    if (status == 301)
        reply.withHeader("Location", (f.server.baseUrl() + QStringLiteral("/elsewhere")).toLatin1());
    f.server.enqueue(reply);
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    const QJsonArray before = f.client.Messages();

    QCOMPARE(f.sendExpectingOneError(), QString());
    QCOMPARE(f.server.requestCount(), 1); // a redirect is not followed

    const Fixture::Error error = f.error(0);
    QCOMPARE(error.url, f.server.baseUrl() + QStringLiteral("/openai/v1/chat/completions"));
    QCOMPARE(error.status, qint64(status));
    QCOMPARE(error.body, QString::fromUtf8(body));
    // The headers were sent in other letter cases and are still found. A header that was not sent
    // reads as empty.
    QCOMPARE(f.raised.first().headers.value(QStringLiteral("RETRY-AFTER")), retryAfter);
    QCOMPARE(f.raised.first().headers.value(QStringLiteral("x-ratelimit-reset-tokens")), resetTokens);
    QCOMPARE(f.client.Messages(), before);
    // Unlike an unusable 200 reply, a status error logs nothing.
    QVERIFY(f.log.lines().isEmpty());
}

// Four ways a request ends without a usable HTTP reply, each expected to give status 0.
void tst_GroqAPI::noReply_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("refused") << QStringLiteral("refused");
    QTest::newRow("dropped") << QStringLiteral("dropped");
    QTest::newRow("timed out") << QStringLiteral("timeout");
    QTest::newRow("cut off after the head") << QStringLiteral("truncated");
}

void tst_GroqAPI::noReply()
{
    QFETCH(QString, mode);

    Fixture f;
    QVERIFY(f.isReady());
    f.watchedHeaders = QStringList{QStringLiteral("RETRY-AFTER")};
    const RefusedPort refused; // held for the whole test, so nobody else can take the port
    if (mode == QLatin1String("refused")) {
        QVERIFY(refused.isValid());
        // The client is sent to a port where connections are refused.
        f.client.BaseURL = refused.baseUrl();
    } else if (mode == QLatin1String("dropped")) {
        // The server closes the connection without answering.
        f.server.setFallbackReply(FakeHttpReply::Drop());
    } else if (mode == QLatin1String("timeout")) {
        // The server stays silent; the 0.3 s client timeout must end the request.
        f.server.setFallbackReply(FakeHttpReply::NoAnswer());
        f.client.TimeoutSeconds = 0.3;
    } else {
        // The head promises 500 body bytes, but only the 10 bytes of `{"object":` arrive before
        // the connection closes.
        f.server.setFallbackReply(
            FakeHttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                               "500\r\n\r\n{\"object\":")
                .closingConnection());
    }
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(f.sendExpectingOneError(), QString());

    const Fixture::Error error = f.error(0);
    // The error URL is built from BaseURL as it stands after the row's change.
    QCOMPARE(error.url, f.client.BaseURL + QStringLiteral("/openai/v1/chat/completions"));
    QCOMPARE(error.status, qint64(0));
    QVERIFY(!error.body.trimmed().isEmpty());
    // No Retry-After value is reported when no full reply was read.
    QVERIFY(f.raised.first().headers.value(QStringLiteral("RETRY-AFTER")).isEmpty());
    // Only the user entry remains; no partial reply reaches the history.
    QCOMPARE(compact(f.client.Messages()), QByteArray(R"([{"content":"Hi","role":"user"}])"));
    if (mode == QLatin1String("refused")) {
        QVERIFY2(error.body.contains(QStringLiteral("refused"), Qt::CaseInsensitive), qPrintable(error.body));
        // The fake server sees no connection because the client never reached it.
        QCOMPARE(f.server.connectionCount(), 0);
    }
    if (mode == QLatin1String("timeout")) {
        // The lower bound of 250 ms sits under the 0.3 s timeout to leave room for timer slack.
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(error.body.contains(QStringLiteral("timed out")));
    }
    // None of these failures writes a log line.
    QVERIFY(f.log.lines().isEmpty());
}

// Requests that must fail before any connection is made: control characters in the key, a
// plain-http address of a non-local host, a scheme other than http or https, or text that is not
// an address.
void tst_GroqAPI::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("baseUrl"); // empty: the fake server

    QTest::newRow("line feed in key") << QStringLiteral("gsk_a\r\nX-Injected: 1") << QString();
    QTest::newRow("tab in key") << QStringLiteral("gsk_a\tb") << QString();
    QTest::newRow("delete in key") << QStringLiteral("gsk_a\x7f") << QString();
    QTest::newRow("plain http to another host")
        << QStringLiteral("gsk_a") << QStringLiteral("http://192.0.2.1");
    QTest::newRow("other scheme") << QStringLiteral("gsk_a") << QStringLiteral("ftp://127.0.0.1");
    QTest::newRow("no host") << QStringLiteral("gsk_a") << QStringLiteral("not an address");
}

void tst_GroqAPI::refusedBeforeSending()
{
    QFETCH(QString, key);
    QFETCH(QString, baseUrl);

    Fixture f;
    QVERIFY(f.isReady());
    if (!baseUrl.isEmpty())
        f.client.BaseURL = baseUrl;
    f.client.APIKey = key;
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));

    f.client.SendChatCompletionRequest();
    // Even a refusal made before sending is reported later, not inside the send.
    QCOMPARE(f.eventCount(), 0);
    QVERIFY(f.settle());
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.responses.size(), 0);

    const Fixture::Error error = f.error(0);
    QCOMPARE(error.status, qint64(0));
    QCOMPARE(error.url, f.client.BaseURL + QStringLiteral("/openai/v1/chat/completions"));
    QVERIFY(!error.body.isEmpty());
    // The error text must not repeat the key.
    QVERIFY(!error.body.contains(QStringLiteral("gsk_a")));
    // The fake server never sees a connection.
    QCOMPARE(f.server.connectionCount(), 0);
    QVERIFY(f.log.lines().isEmpty());
}

// A self-signed server certificate is not trusted by the client, so the TLS handshake fails and no
// request is sent.
void tst_GroqAPI::untrustedCertificateFails()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QString whyNot;
    const QSslConfiguration configuration = MakeSelfSignedServerConfiguration(directory.path(), &whyNot);
    // The test is skipped when the certificate cannot be made here, and the reason is reported.
    if (configuration.isNull())
        QSKIP(qPrintable(whyNot));

    Fixture f;
    QVERIFY(f.server.listenTls(configuration));
    f.server.setFallbackReply(FakeHttpReply::Json(200, chatBody(R"({"role":"assistant","content":"x"})")));
    f.client.BaseURL = f.server.baseUrl();
    QVERIFY(f.client.BaseURL.startsWith(QStringLiteral("https://127.0.0.1:")));
    f.client.APIKey = QStringLiteral("gsk_secret");
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));

    QCOMPARE(f.sendExpectingOneError(), QString());
    QCOMPARE(f.error(0).status, qint64(0));
    QVERIFY(!f.error(0).body.isEmpty());
    // A handshake was started, but no HTTP request was ever read, so the key never left the
    // client.
    QVERIFY(f.server.tlsHandshakesStarted() >= 1);
    QCOMPARE(f.server.requestCount(), 0);
}

// A ResponseReceived handler that adds a message and sends again must work, and settle must follow
// the second request to its end.
void tst_GroqAPI::secondRequestFromHandler()
{
    Fixture f;
    QVERIFY(f.isReady());
    f.server.enqueue(FakeHttpReply::Json(
        200, chatBody(R"({"role":"assistant","content":"Part one"})", R"(,"usage":{"total_tokens":2048})")));
    f.server.enqueue(FakeHttpReply::Json(
        200, chatBody(R"({"role":"assistant","content":"Part two"})", R"(,"usage":{"total_tokens":4096})")));
    QList<QByteArray> histories;
    connect(&f.client, &GroqAPI::ResponseReceived, this,
            [&](GroqAPI *sender, const QString &, const QJsonValue &data) {
                histories.append(compact(data));
                // Only the first reply triggers another request, so exactly two are made.
                if (histories.size() == 1) {
                    sender->Memory = true;
                    sender->AddMessage(QStringLiteral("user"), QStringLiteral("Continue"));
                    sender->SendChatCompletionRequest();
                    DebugLog(QStringLiteral("handler sent the next request"));
                }
            });

    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Start"));
    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle()); // follows the request sent from the handler to its end
    QCOMPARE(histories.size(), 2);
    QCOMPARE(f.errors.size(), 0);
    QCOMPARE(f.server.requestCount(), 2);
    QVERIFY(f.server.request(1).body.startsWith(
        R"({"messages":[{"content":"Start","role":"user"},{"content":"Part one","role":"assistant"},)"
        R"({"content":"Continue","role":"user"}],)"));
    QCOMPARE(
        histories.at(1),
        QByteArray(R"([{"content":"Start","role":"user"},{"content":"Part one","role":"assistant"},)"
                   R"({"content":"Continue","role":"user"},{"content":"Part two","role":"assistant"}])"));
    // The handler's line comes first because each usage line is logged after the handler returns.
    // 2048 of 8192 gives 25% and then 4096 gives 50%.
    QCOMPARE(f.log.lines(),
             (QStringList{QStringLiteral("handler sent the next request"),
                          QStringLiteral("GroqAPI.CheckContextWindowUsage: Percentage Used: 25%"),
                          QStringLiteral("GroqAPI.CheckContextWindowUsage: Percentage Used: 50%")}));
}

// The same outcomes are scripted for both protocols.
void tst_GroqAPI::outcomesOverBothProtocols_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<ScriptedReply>("reply");
    // A status of -1 marks a successful chat completion, and 0 marks a reply that never completed.
    QTest::addColumn<int>("status"); // -1: a chat completion; 0: no reply

    const QByteArray chat = chatBody(R"({"role":"assistant","content":"Hello"})");
    const QByteArray error = R"({"error":{"message":"no"}})";
    for (const QString &protocol : {QStringLiteral("HTTP/1.1"), QStringLiteral("HTTP/2")}) {
        // Names each row "<protocol> <name>" and fills the protocol column, leaving the reply and
        // status columns to the caller.
        const auto row = [&protocol](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(protocol), name) << protocol;
        };
        row("200") << ScriptedReply::Json(200, chat) << -1;
        row("429") << ScriptedReply::Json(429, error).withHeader("retry-after", "7") << 429;
        row("401") << ScriptedReply::Json(401, error) << 401;
        row("500") << ScriptedReply::Json(500, error) << 500;
        // An empty body labelled gzip, ended by the stream (HTTP/2) or its last chunk (HTTP/1.1).
        row("429, empty gzip") << ScriptedReply::Json(429, "")
                                      .withHeader("content-encoding", "gzip")
                                      .withHeader("retry-after", "7")
                                      .withoutContentLength()
                               << 429;
        row("500, empty gzip")
            << ScriptedReply::Json(500, "").withHeader("content-encoding", "gzip").withoutContentLength()
            << 500;
        // The reply announces the full body length, sends only its first 30 bytes, then resets the
        // stream.
        row("cut off") << ScriptedReply::Json(200, chat.left(30))
                              .announcing(chat.size())
                              .endingWith(ScriptedReply::Ending::Reset)
                       << 0;
    }
}

void tst_GroqAPI::outcomesOverBothProtocols()
{
    QFETCH(QString, protocol);
    QFETCH(ScriptedReply, reply);
    QFETCH(int, status);
    // Rows are skipped with the reason when scripted TLS servers cannot run here.
    if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));

    ScriptedHttpsServer *server = mScripted.forProtocol(protocol);
    QVERIFY(server);
    Fixture f;
    f.client.BaseURL = server->baseUrl();
    f.watchedHeaders = QStringList{QStringLiteral("Retry-After")};
    // The server is shared across rows, so this row's request is found at the count taken before
    // sending.
    const int index = server->requestCount();
    server->enqueue(reply);
    f.client.AddMessage(QStringLiteral("user"), QStringLiteral("Hi"));
    f.client.SendChatCompletionRequest();
    QVERIFY(f.settle());
    // On failure the server's own error text is shown.
    QVERIFY2(server->requestCount() == index + 1, qPrintable(server->errorText()));
    QCOMPARE(server->request(index).protocol, protocol);
    QCOMPARE(server->request(index).path, QByteArray("/openai/v1/chat/completions"));
    // No key is set in this test, so this bearer value comes from the client the fixture sets up.
    QCOMPARE(server->request(index).header("authorization"), QByteArray("Bearer test-key"));

    if (status == -1) {
        QCOMPARE(f.errors.size(), 0);
        QCOMPARE(f.responses.size(), 1);
        QCOMPARE(compact(f.response(0).data),
                 QByteArray(R"([{"content":"Hi","role":"user"},{"content":"Hello","role":"assistant"}])"));
        return;
    }
    QCOMPARE(f.responses.size(), 0);
    QCOMPARE(f.errors.size(), 1);
    const Fixture::Error error = f.error(0);
    QCOMPARE(error.status, qint64(status));
    QCOMPARE(error.url, server->baseUrl() + QStringLiteral("/openai/v1/chat/completions"));
    if (status == 0) {
        // What arrived of the body is never shown as the server's reply.
        QVERIFY2(!error.body.contains(QStringLiteral("chatcmpl")) &&
                     !error.body.contains(QStringLiteral("\"id\"")),
                 qPrintable(error.body));
        // Some description of the failure must still be present.
        QVERIFY(!error.body.trimmed().isEmpty());
        QVERIFY(f.raised.first().headers.value(QStringLiteral("Retry-After")).isEmpty());
    } else {
        // The body must match exactly as sent, which is empty for the two empty gzip rows.
        QCOMPARE(error.body.toUtf8(), reply.body);
        QCOMPARE(f.raised.first().headers.value(QStringLiteral("Retry-After")),
                 status == 429 ? QStringLiteral("7") : QString());
    }
    // No error outcome adds an assistant entry to the history.
    QCOMPARE(compact(f.client.Messages()), QByteArray(R"([{"content":"Hi","role":"user"}])"));
}

// A GUI-less main is enough for these network tests.
QTEST_GUILESS_MAIN(tst_GroqAPI)
#include "tst_groq_api.moc"
