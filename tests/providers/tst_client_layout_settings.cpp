/*
 * Checks the helpers that put a Groq or Gemini client into a fixed starting state.
 * ApplyGroqLayoutSettings and ApplyGeminiLayoutSettings must overwrite leftover fields and fill
 * fixed defaults. ReadGroqAPIKey and ReadGroqBaseURL must take the key and address from the
 * environment first and from the user settings store second. init and cleanup both wipe the two
 * environment variables and the settings store, so each test starts and ends with neither source
 * set. One test sends a real request to the fake HTTP server to show that the chosen address and
 * key reach the request line and the Authorization header.
 */
#include "providers/client_layout_settings.h"
#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "providers/groq_settings.h"
#include "support/fake_http_server.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Opens the same organisation and application scope that clearAll wipes. Values written through it
// are therefore the ones the readers see and the cleanup removes.
QSettings userSettings()
{
    return QSettings(QStringLiteral("Zerore Software"), QStringLiteral("Zerore Zozado"));
}

void clearAll()
{
    qunsetenv("GROQ_API_KEY");
    qunsetenv("GROQ_BASE_URL");
    // sync pushes the cleared store out before the next test reads it, so a value written by one
    // data row cannot leak into the next.
    QSettings settings(QStringLiteral("Zerore Software"), QStringLiteral("Zerore Zozado"));
    settings.clear();
    settings.sync();
}
} // namespace

class tst_ClientLayoutSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clearing both before and after each test keeps this test's environment variables and
    // settings from reaching other tests in the same process.
    void init() { clearAll(); }
    void cleanup() { clearAll(); }
    void groqSettings();
    void keyAndAddressSources_data();
    void keyAndAddressSources();
    void settingsReachTheWire();
    void geminiSettings();
};

void tst_ClientLayoutSettings::groqSettings()
{
    GroqAPI client;
    // Non-default values are set first, so the checks below prove that the apply call overwrites
    // them rather than merely leaving defaults in place.
    client.Memory = true;
    client.SystemMessage = QStringLiteral("left over");
    ApplyGroqLayoutSettings(client);
    // With neither source set, the key must be a null string, not just an empty one.
    QCOMPARE(client.APIKey, QString());
    QCOMPARE(client.BaseURL, QStringLiteral("https://api.groq.com"));
    // The chat URL is BaseURL with "/openai/v1/chat/completions" appended.
    QCOMPARE(client.ChatCompletionsURL(), QStringLiteral("https://api.groq.com/openai/v1/chat/completions"));
    QCOMPARE(client.max_context_tokens, qint64(8192));
    QCOMPARE(client.Memory, false);
    QCOMPARE(client.TimeoutSeconds, 60.0);
    // An undefined Stop is still written as "stop":null in the request body checked below.
    QVERIFY(client.Stop.isUndefined());
    client.AddMessage(QStringLiteral("user"), QStringLiteral("x"));
    // max_tokens 1536 and this model come from the layout call. The plain client defaults seen in
    // the Groq tests (4096 tokens, another model) are replaced.
    QCOMPARE(client.ConstructRequestBody(),
             QByteArray(
                 R"({"messages":[{"content":"x","role":"user"}],"model":"openai/gpt-oss-120b",)"
                 R"("temperature":1.0,"max_tokens":1536,"top_p":1.0,"reasoning_effort":"low","stop":null})"));
}

// Each row gives what is put in the environment and in the settings store, then the key and
// address both readers must return. An empty cell means that source is left unset.
void tst_ClientLayoutSettings::keyAndAddressSources_data()
{
    QTest::addColumn<QString>("environmentKey");
    QTest::addColumn<QString>("settingsKey");
    QTest::addColumn<QString>("environmentAddress");
    QTest::addColumn<QString>("settingsAddress");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");

    // With nothing set, the key is empty and the address falls back to the public Groq endpoint.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "https://api.groq.com";
    // The key is returned untrimmed, spaces and all, while the trailing slash is stripped from the
    // address.
    QTest::newRow("settings file, untrimmed") << ""
                                              << " gsk_file "
                                              << ""
                                              << "https://proxy.example/groq/"
                                              << " gsk_file "
                                              << "https://proxy.example/groq";
    // The environment wins for both values, and the address loses every trailing slash: "//" at
    // the end is cut down to none.
    QTest::newRow("environment first") << "gsk_env"
                                       << "gsk_file"
                                       << "http://127.0.0.1:8080//"
                                       << "https://x.example"
                                       << "gsk_env"
                                       << "http://127.0.0.1:8080";
}

void tst_ClientLayoutSettings::keyAndAddressSources()
{
    QFETCH(QString, environmentKey);
    QFETCH(QString, settingsKey);
    QFETCH(QString, environmentAddress);
    QFETCH(QString, settingsAddress);
    QFETCH(QString, key);
    QFETCH(QString, address);

    // A variable is set only for a non-empty cell, so an empty cell leaves it unset rather than
    // set to an empty value.
    if (!environmentKey.isEmpty())
        qputenv("GROQ_API_KEY", environmentKey.toUtf8());
    if (!environmentAddress.isEmpty())
        qputenv("GROQ_BASE_URL", environmentAddress.toUtf8());
    {
        // The inner block ends this QSettings object before the readers open their own; its
        // destructor writes out the pending values.
        QSettings settings = userSettings();
        if (!settingsKey.isEmpty())
            settings.setValue(QStringLiteral("Groq/APIKey"), settingsKey);
        if (!settingsAddress.isEmpty())
            settings.setValue(QStringLiteral("Groq/BaseURL"), settingsAddress);
    }
    // The direct readers and the apply call must agree on both values.
    QCOMPARE(ReadGroqAPIKey(), key);
    QCOMPARE(ReadGroqBaseURL(), address);
    GroqAPI client;
    ApplyGroqLayoutSettings(client);
    QCOMPARE(client.APIKey, key);
    QCOMPARE(client.BaseURL, address);
}

void tst_ClientLayoutSettings::settingsReachTheWire()
{
    FakeHttpServer server;
    QVERIFY(server.listen());
    server.enqueue(FakeHttpReply::Json(200, R"({"object":"list","data":[]})"));
    // A trailing slash is added on purpose. The request target below must still be
    // "/openai/v1/models" with no doubled slash.
    qputenv("GROQ_BASE_URL", (server.baseUrl() + QStringLiteral("/")).toUtf8());
    // The temporary QSettings is destroyed at the end of this statement, which writes the key out
    // before the client reads it.
    userSettings().setValue(QStringLiteral("Groq/APIKey"), QStringLiteral("gsk_from_settings"));

    GroqAPI client;
    ApplyGroqLayoutSettings(client);
    // The spy is attached before the request is sent. QTRY_COMPARE then spins the event loop until
    // the reply has been handled.
    QSignalSpy responses(&client, &GroqAPI::ResponseReceived);
    client.GetAvailableModels();
    QTRY_COMPARE(responses.size(), 1);
    QCOMPARE(server.request(0).target, QByteArray("/openai/v1/models"));
    QCOMPARE(server.request(0).header("Authorization"), QByteArray("Bearer gsk_from_settings"));
}

void tst_ClientLayoutSettings::geminiSettings()
{
    GeminiAPI client;
    // Leftover values that the layout call must clear.
    client.APIKey = QStringLiteral("x");
    client.LastFinishReason = QStringLiteral("STOP");
    client.Memory = true;
    ApplyGeminiLayoutSettings(client);
    // The Gemini layout clears the key to a null string and resets the finish reason and memory.
    QCOMPARE(client.APIKey, QString());
    // The default header name for the key, checked again on the wire in the Gemini tests.
    QCOMPARE(client.AuthHeaderName, QStringLiteral("X-goog-api-key"));
    QCOMPARE(client.LastFinishReason, QString());
    QCOMPARE(client.max_context_tokens, qint64(8192));
    QCOMPARE(client.Memory, false);
    // The URL is built from the base, "/models/", the model and ":generateContent".
    QCOMPARE(
        client.GenerateContentURL(),
        QStringLiteral(
            "https://generativelanguage.googleapis.com/v1beta/models/gemini-flash-latest:generateContent"));
    QCOMPARE(client.ModelsURL(), QStringLiteral("https://generativelanguage.googleapis.com/v1beta/models"));
    client.AddMessage(QStringLiteral("user"), QStringLiteral("x"));
    // maxOutputTokens comes out at 8192 here, not the 1536 the Groq layout sets.
    QCOMPARE(client.ConstructRequestBody(),
             QByteArray(R"({"contents":[{"role":"user","parts":[{"text":"x"}]}],)"
                        R"("generationConfig":{"temperature":1.0,"topP":1.0,"maxOutputTokens":8192}})"));
}

// A GUI-less main is enough, because the tests only need a core event loop for networking and
// timers.
QTEST_GUILESS_MAIN(tst_ClientLayoutSettings)
#include "tst_client_layout_settings.moc"
