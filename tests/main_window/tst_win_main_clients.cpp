// The main window's two chat clients: their design-time settings, where the Groq key and
// address come from, and Groq's two events reaching the window's handlers directly.
#include "main_window/win_main.h"
#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "support/app_test_main.h"

#include <QJsonArray>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

// Checks the main window's two chat clients once the window is built. It covers every design-time
// setting of each client, and where the Groq key and address come from: environment variables win
// over the user settings. It also checks how the status line reacts to Groq's error and response
// signals. Each data row sets the environment and settings before it first asks for the window.
// Cleanup destroys the window and removes all of that configuration, so each row checks a newly
// built window against its own configuration only.
class tst_WinMainClients : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Settings go to the test's own folder even when the test is run by hand.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup();
    void clientsCarryTheirSettings_data();
    void clientsCarryTheirSettings();
    void groqEventsReachTheWindow();
};

void tst_WinMainClients::cleanup()
{
    // The QPointer turns null once the window is deleted, and QTRY_VERIFY keeps the event loop
    // running until then, so no later test starts while this window still exists.
    QPointer<class winMain> window = winMain();
    window->close();
    QTRY_VERIFY(window.isNull());
    // Both variables and the Groq settings group are removed, so a key or address set by one row
    // never reaches the next.
    qunsetenv("GROQ_API_KEY");
    qunsetenv("GROQ_BASE_URL");
    QSettings(QStringLiteral("Zerore Software"), QStringLiteral("Zerore Zozado"))
        .remove(QStringLiteral("Groq"));
}

void tst_WinMainClients::clientsCarryTheirSettings_data()
{
    QTest::addColumn<QByteArray>("environmentKey");
    QTest::addColumn<QString>("settingsKey");
    QTest::addColumn<QByteArray>("environmentAddress");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");

    // With nothing set anywhere the key stays empty and the address is the public default.
    QTest::newRow("nothing configured: no built-in key") << QByteArray() << "" << QByteArray() << ""
                                                         << "https://api.groq.com";
    // With no environment variable, the key stored in the user settings is used.
    QTest::newRow("user settings") << QByteArray() << "gsk_from_settings" << QByteArray()
                                   << "gsk_from_settings"
                                   << "https://api.groq.com";
    // The environment key beats the settings key that is also stored, and the environment address
    // is expected back without its trailing slash.
    QTest::newRow("environment") << QByteArray("gsk_from_environment") << "gsk_from_settings"
                                 << QByteArray("http://127.0.0.1:8080/") << "gsk_from_environment"
                                 << "http://127.0.0.1:8080";
}

void tst_WinMainClients::clientsCarryTheirSettings()
{
    QFETCH(QByteArray, environmentKey);
    QFETCH(QString, settingsKey);
    QFETCH(QByteArray, environmentAddress);
    QFETCH(QString, key);
    QFETCH(QString, address);

    // Only a non-null byte array sets the variable; a null one leaves it unset.
    if (!environmentKey.isNull())
        qputenv("GROQ_API_KEY", environmentKey);
    if (!environmentAddress.isNull())
        qputenv("GROQ_BASE_URL", environmentAddress);
    // An empty settings key means nothing is written to the settings.
    if (!settingsKey.isEmpty())
        QSettings(QStringLiteral("Zerore Software"), QStringLiteral("Zerore Zozado"))
            .setValue(QStringLiteral("Groq/APIKey"), settingsKey);

    // The window is first asked for only after the environment and settings are prepared, so its
    // client can read them.
    const GroqAPI *groq = winMain()->Groq();
    QCOMPARE(groq->APIKey, key);
    QCOMPARE(groq->BaseURL, address);
    QCOMPARE(groq->Model, QStringLiteral("openai/gpt-oss-120b"));
    QCOMPARE(groq->SystemMessage, QString());
    QCOMPARE(groq->Memory, false);
    QCOMPARE(groq->MaxTokens, qint64(1536));
    QCOMPARE(groq->Temperature, 1.0);
    QCOMPARE(groq->TopP, 1.0);
    QCOMPARE(groq->max_context_tokens, qint64(8192));
    QCOMPARE(groq->ReasoningEffort, QStringLiteral("low"));
    // Stop must be an undefined JSON value, which is distinct from null or an empty array.
    QVERIFY(groq->Stop.isUndefined());
    QVERIFY(groq->Messages().isEmpty());

    const GeminiAPI *gemini = winMain()->Gemini();
    QCOMPARE(gemini->APIKey, QString());
    QCOMPARE(gemini->AuthHeaderName, QStringLiteral("X-goog-api-key"));
    QVERIFY(gemini->BaseURL.startsWith(QLatin1String("https://")));
    QVERIFY(gemini->BaseURL.endsWith(QLatin1String("/v1beta")));
    QCOMPARE(gemini->LastFinishReason, QString());
    QCOMPARE(gemini->MaxTokens, qint64(8192));
    QCOMPARE(gemini->max_context_tokens, qint64(8192));
    QCOMPARE(gemini->Memory, false);
    QCOMPARE(gemini->Model, QStringLiteral("gemini-flash-latest"));
    QCOMPARE(gemini->SystemMessage, QString());
    QCOMPARE(gemini->Temperature, 1.0);
    QCOMPARE(gemini->TopP, 1.0);
}

void tst_WinMainClients::groqEventsReachTheWindow()
{
    class winMain *w = winMain();
    GroqAPI *groq = w->Groq();
    // Direct connections: the handler has run when the event returns.
    Q_EMIT groq->ErrorReceived(groq, QStringLiteral("http://127.0.0.1/x"), 503, QString());
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Groq request failed (503)"));
    // A response on the models route shows the array's size: three elements give "loaded: 3".
    Q_EMIT groq->ResponseReceived(groq, QStringLiteral("available.models"), QJsonArray{1, 2, 3});
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Groq models loaded: 3"));
    // Any other route, here with an undefined value, falls back to the generic text.
    Q_EMIT groq->ResponseReceived(groq, QStringLiteral("something.else"), QJsonValue());
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Groq response received."));
}

ZOZADO_APP_TEST_MAIN(tst_WinMainClients)
#include "tst_win_main_clients.moc"
