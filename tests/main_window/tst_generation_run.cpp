// Whole generation runs through the real main window (offscreen) against the fake HTTP server:
// the buttons, the requests the server sees, the status texts in order, the results area, the
// inputs afterwards and the controls.
#include "core/song_inputs.h"
#include "core/text_layout_check.h"
#include "generation/prompt_builders.h"
#include "generation/response_checks.h"
#include "generation/response_normalizer.h"
#include "main_window/win_main.h"
#include "providers/groq_api.h"
#include "support/app_test_main.h"
#include "support/fake_http_server.h"
#include "support/log_capture.h"
#include "support/refused_port.h"
#include "support/scripted_https_server.h"
#include "support/win_main_test_access.h"
#include "ui/control_table.h"
#include "ui/desktop_custom_button.h"
#include "ui/plain_text.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// API key put into the environment before the window is built. The tests expect it in the
// Authorization header, never in the captured log, and replaced by "[hidden]" wherever a reply
// body echoes it.
const QByteArray kKey = "gsk_window_test_key";

// A complete Suno answer for the window's starting inputs (two verses, every section box ticked),
// cut in two at a paragraph: kFirstPart lacks the later sections, kSecondPart brings them.
const QString kMetadata = QStringLiteral(
    "[Title: Night Drive]\n[Author: Ada]\n[Genre: Synthwave]\n[Atmosphere: Neon rain]\n[Mood: Wistful]\n"
    "[Tempo: 96]\n[Time Signature: 4/4]\n[Key: A minor]\n[Style: Retro synths, gated drums]\n"
    "[Vocals: Female]\n[Vocal Textures: Breathy]\n[Verses: 2]\n[Min Lines Per Verse: 2]\n\n"
    "[Track Description: A late drive through the city.]\n\n"
    "[Album Art Prompt: A car under city lights at night]\n\n[Hook: Keep driving till the morning]");
// Chat text ahead of the metadata. The expected results cut it off with mid(kPreamble.size()), so
// the results area is expected to start at the metadata block.
const QString kPreamble = QStringLiteral("Here is your song:\n\n");
// Ends inside the second verse, after "Your hand upon the dial". That last lyric line is the
// resume point the continuation instruction must quote, and the five later sections it lacks make
// up kFirstReason.
const QString kFirstPart =
    kPreamble + kMetadata +
    QStringLiteral("\n\nZozado\n======\n\n[Natural Voices:True]\n[Key: A minor]\n[BPM: 96]\n"
                   "[Time Signature: 4/4]\n\n[Intro]\n(soft synth pad)\n\n[Verse 1]\n"
                   "Streetlights hum a quiet tune\nWipers keep the time\n\n[Pre-Chorus]\nTurn it up\n\n"
                   "[Chorus]\nKeep driving till the morning\n\n[Verse 2]\nExit signs like falling stars\n"
                   "Your hand upon the dial");
// Starts with the second [Pre-Chorus], so kFirstPart, a blank line and this part give every tag of
// kSunoSequence in order.
const QString kSecondPart =
    QStringLiteral("[Pre-Chorus]\nTurn it up\n\n[Chorus]\nKeep driving till the morning\n\n[Bridge]\nAll the "
                   "lights go green\n\n"
                   "[Final Chorus]\nKeep driving till the morning\n\n[Outro]\nAlmost home");
// Reason the window is expected to give for kFirstPart. It appears inside the first "Response
// incomplete" status and twice in the continuation instruction.
const QString kFirstReason =
    QStringLiteral("Missing sections: [Pre-Chorus], [Chorus], [Bridge], [Final Chorus], [Outro]");

// Exact user message expected as the third message of the second request: the reason, the same
// sections as still required, the quoted last lyric line and every metadata key of kMetadata. Any
// change to the window's instruction wording has to be copied here character for character.
const QString kFirstContinuation = QStringLiteral(
    "Continue only the Zozado section of the song response. Reason: Missing sections: [Pre-Chorus], "
    "[Chorus], "
    "[Bridge], [Final Chorus], [Outro]. Do not regenerate or revise the metadata block. Remaining required "
    "sections: [Pre-Chorus], [Chorus], [Bridge], [Final Chorus], [Outro]. Treat the metadata block as "
    "already "
    "completed and locked. Resume immediately after this exact last valid lyric line: \"Your hand upon the "
    "dial\". Return zozado content only from the resume point forward. Do not repeat any prior content. Do "
    "not "
    "include [Title:], [Author:], [Genre:], [Atmosphere:], [Mood:], [Tempo:], [Time Signature:], [Key:], "
    "[Style:], [Vocals:], [Vocal Textures:], [Verses:], [Min Lines Per Verse:], [Track Description:], "
    "[Album Art Prompt:], [Hook:], or the 'Zozado'/'======' header again. Keep all formatting rules and stop "
    "once every required section is delivered.");

// Joined with a blank line so the continuation starts a new paragraph, the same text a single
// uncut reply would have. The preamble is still in front.
QString CompleteSunoAnswer()
{
    return kFirstPart + QStringLiteral("\n\n") + kSecondPart;
}

// The same song in the other format: no preamble, unnumbered [Verse] and lowercase [Pre-chorus]
// tags, and the whole structure in one reply.
QString CompleteMiniMaxAnswer()
{
    QString metadata = kMetadata;
    // This format names the author tag differently, so only that metadata line is swapped.
    metadata.replace(QStringLiteral("[Author: Ada]"), QStringLiteral("[Name: Ada]"));
    return metadata +
           QStringLiteral("\n\nZozado\n======\n\n[Verse]\nStreetlights hum\n\n[Pre-chorus]\nTurn it up\n\n"
                          "[Chorus]\nKeep driving\n\n[Verse]\nExit signs\n\n[Pre-chorus]\nTurn it up\n\n"
                          "[Chorus]\nKeep driving\n\n[Bridge]\nAll green\n\n[Chorus]\nKeep driving\n\n"
                          "[Outro]\nAlmost home");
}

// Minimal chat-completion body with one choice. The content is a QJsonValue so tests can send null
// as well as text, as successOnTheLastAllowedContinuation does. The token usage is a fixed 100.
FakeHttpReply Chat(const QJsonValue &content)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), content}};
    const QJsonObject reply{
        {QStringLiteral("object"), QStringLiteral("chat.completion")},
        {QStringLiteral("choices"), QJsonArray{QJsonObject{{QStringLiteral("message"), message}}}},
        {QStringLiteral("usage"), QJsonObject{{QStringLiteral("total_tokens"), 100}}}};
    return FakeHttpReply::Json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// A 429 with a JSON error body. Each header is added only when its argument is non-null: the
// default QByteArray() leaves x-ratelimit-reset-tokens out, but a literal "" would still add an
// empty header.
FakeHttpReply RateLimited(const QByteArray &retryAfter, const QByteArray &resetTokens = QByteArray())
{
    FakeHttpReply reply = FakeHttpReply::Json(429, R"({"error":{"message":"Rate limit reached"}})");
    if (!retryAfter.isNull())
        reply.withHeader("Retry-After", retryAfter);
    if (!resetTokens.isNull())
        reply.withHeader("x-ratelimit-reset-tokens", resetTokens);
    return reply;
}

// A body that is not JSON gives an empty object and so an empty array, not an error. Callers then
// see zero messages.
QJsonArray Messages(const FakeHttpRequest &request)
{
    return QJsonDocument::fromJson(request.body).object().value(QLatin1String("messages")).toArray();
}

// Takes the content of the last message whatever its role, and an empty string when there are no
// messages. The tests use it for the first prompt and for each continuation instruction.
QString LastUserMessage(const FakeHttpRequest &request)
{
    const QJsonArray messages = Messages(request);
    return messages.isEmpty() ? QString()
                              : messages.last().toObject().value(QLatin1String("content")).toString();
}

// Lets the event loop handle everything already queued: a zero timer queued now runs only
// after the events pending before it. The window sends a request only together with the status
// that announces it, so once a run has ended and the loop is drained, the statuses and the
// server's count are final: nothing queued is left to send another request.
bool DrainEventLoop()
{
    QObject guard; // drops the timer if the wait gives up
    // Set only by the zero timer, so it turns true once every event queued before the call has
    // been handled.
    bool ran = false;
    QTimer::singleShot(0, &guard, [&ran] { ran = true; });
    // qWaitFor gives up after its default of five seconds and returns false. Callers wrap the call
    // in QVERIFY.
    return QTest::qWaitFor([&ran] { return ran; });
}

// The inputs as the window holds them at the first press: the example style text gone.
SongInputs PressedInputs(const QString &format)
{
    // The expected prompts are built from these inputs with the same builders the window uses, so
    // a prompt comparison fails if the window sends anything else.
    SongInputs in = StartingSongInputs();
    in.style.clear();
    in.activeFormat = format;
    return in;
}

// The ten tags expected for two verses with every section ticked: [Pre-Chorus] and [Chorus] each
// appear twice. The list is both the expected mStructureSequence and the required order passed to
// DetectIncompleteResponse.
const QStringList kSunoSequence{"[Intro]",      "[Verse 1]", "[Pre-Chorus]", "[Chorus]",       "[Verse 2]",
                                "[Pre-Chorus]", "[Chorus]",  "[Bridge]",     "[Final Chorus]", "[Outro]"};

} // namespace

// Each slot gets a fresh server, window and log from init, and cleanup takes them down in reverse
// order. Queued replies, request counts and statuses therefore never carry from one test to the
// next.
class tst_GenerationRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void cutOffAnswerIsContinuedThenCopiedIntoInputs();
    void miniMaxRunSendsItsPrompt();
    void answerTextsReachTheInputsExactly();
    void rateLimitIsRetriedWithTheSameBody();
    void emptyRateLimitBodyIsRetried_data();
    void emptyRateLimitBodyIsRetried();
    void sevenRateLimitsGiveUp();
    void longRetryDelayIsCappedForTheTimer_data();
    void longRetryDelayIsCappedForTheTimer();
    void retryPeriodIsTheDelayInWholeMilliseconds_data();
    void retryPeriodIsTheDelayInWholeMilliseconds();
    void retryNeverGoesOutBeforeTheNamedPause();
    void badContinuationsGiveUp_data();
    void badContinuationsGiveUp();
    void successOnTheLastAllowedContinuation();
    void failedRequestsEndTheRun_data();
    void failedRequestsEndTheRun();
    void answersPastTheLimitEndTheRun_data();
    void answersPastTheLimitEndTheRun();
    void answersTheWindowCannotShowEndTheRun_data();
    void answersTheWindowCannotShowEndTheRun();
    void rateLimitOutsideARunIsAFailure();
    void missingKeyStartsNoRun();
    void tagsOnlyShowsTheTemplate();
    void unexpectedFailureUnlocksTheWindow();
    void generatedMetadataReachesTheInputs_data();
    void generatedMetadataReachesTheInputs();

private:
    // Null once the window has been deleted, because mWindow is a QPointer.
    class winMain *Window() const { return mWindow.data(); }
    // Checks the button is enabled before clicking, because Qt ignores clicks on a disabled widget
    // and the test would otherwise carry on as if a run had started.
    void Press(DesktopCustomButton *button);
    // The texts shown on the status line since the last clear, in order.
    QStringList Statuses() const;
    // True when every control of the window is on.
    bool AllControlsOn() const;

    // Answers requests from a queue in order, and records each request for the
    // request()/requestCount() checks.
    std::unique_ptr<FakeHttpServer> mServer;
    // Created last in init, so Statuses() sees only what happens after setup.
    std::unique_ptr<LogCapture> mLog;
    // A guarded pointer, so cleanup can wait for it to turn null when the window is deleted.
    QPointer<class winMain> mWindow;
};

void tst_GenerationRun::init()
{
    // Must listen before the environment is set, since the base URL carries the port it bound.
    mServer = std::make_unique<FakeHttpServer>();
    QVERIFY(mServer->listen());
    // The window's client takes its key and address from the environment when it is built.
    qputenv("GROQ_API_KEY", kKey);
    qputenv("GROQ_BASE_URL", mServer->baseUrl().toUtf8());
    // winMain() is called here as a function returning the window. Because that name hides the
    // class, this file writes the type as class winMain.
    mWindow = winMain();
    QVERIFY(mWindow);
    // Confirms the client read both variables while it was built; later tests only change them
    // through Groq() directly.
    QCOMPARE(Window()->Groq()->APIKey, QString::fromLatin1(kKey));
    QCOMPARE(Window()->Groq()->BaseURL, mServer->baseUrl());
    // Every test starts with a 10-second client time-out. The time-out row of
    // failedRequestsEndTheRun lowers it to 0.3.
    Window()->Groq()->TimeoutSeconds = 10;
    mLog = std::make_unique<LogCapture>();
}

void tst_GenerationRun::cleanup()
{
    // The log goes first, so lines written while the window closes don't count toward anything.
    mLog.reset();
    if (mWindow)
        mWindow->close();
    // Closing is expected to delete the window. QTRY_VERIFY polls, up to its default five seconds,
    // for the pointer to clear.
    QTRY_VERIFY(mWindow.isNull());
    // Dropped only after the window is gone, so no request still in flight reaches a deleted
    // server.
    mServer.reset();
    // Cleared so the next init sets them again from its own server.
    qunsetenv("GROQ_API_KEY");
    qunsetenv("GROQ_BASE_URL");
}

void tst_GenerationRun::Press(DesktopCustomButton *button)
{
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList tst_GenerationRun::Statuses() const
{
    // Captured lines beginning with "GroqAPI." are the client's own log lines. Every other line
    // counts as a status, in the order it was written.
    QStringList statuses;
    for (const QString &line : mLog->lines()) {
        if (!line.startsWith(QLatin1String("GroqAPI.")))
            statuses << line;
    }
    return statuses;
}

bool tst_GenerationRun::AllControlsOn() const
{
    // Only the central widget's direct children are checked; widgets nested inside them are not.
    const auto controls = Window()->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (!control->isEnabled())
            return false;
    }
    // An empty list counts as false, so a window with no controls can't pass.
    return !controls.isEmpty();
}

void tst_GenerationRun::cutOffAnswerIsContinuedThenCopiedIntoInputs()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // Two replies, answered in this order: the cut-off answer first, then the rest for the
    // continuation request.
    mServer->enqueue(Chat(kFirstPart));
    mServer->enqueue(Chat(kSecondPart));

    // The checks just below run before the event loop delivers any reply, so they see the run
    // while it is still under way.
    Press(w->btnGenerate());
    // The run is under way: only the status line is on.
    QVERIFY(inside.GenerationInProgress());
    for (QWidget *control : w->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QCOMPARE(control->isEnabled(), control == w->lblStatus());
    // Waits until the run ends, after both requests have been answered.
    QTRY_VERIFY(!inside.GenerationInProgress());

    // Exactly three statuses: start, one continuation, success. An extra retry or status would
    // show here.
    QCOMPARE(Statuses(),
             (QStringList{"Generating zozado with Groq...",
                          "Response incomplete (" + kFirstReason + "). Requesting continuation...",
                          "Groq zozado generated."}));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Groq zozado generated."));

    // The first request carries the prompt alone; the second the whole conversation and the
    // continuation instruction.
    QCOMPARE(mServer->requestCount(), 2);
    // Both requests go to the chat-completions path with the key as a bearer token.
    const FakeHttpRequest first = mServer->request(0);
    QCOMPARE(first.target, QByteArray("/openai/v1/chat/completions"));
    QCOMPARE(first.header("Authorization"), "Bearer " + kKey);
    QStringList sequence;
    // The builder fills sequence as an out-parameter; only the prompt text is compared here.
    const QString prompt = BuildGroqPrompt(PressedInputs("Suno"), sequence);
    QCOMPARE(Messages(first).size(), 1);
    QCOMPARE(LastUserMessage(first), prompt);
    // The continuation carries the whole conversation: prompt, the assistant's first reply exactly
    // as received (preamble included), and the instruction.
    const QJsonArray second = Messages(mServer->request(1));
    QCOMPARE(second.size(), 3);
    QCOMPARE(second.at(0).toObject().value("content").toString(), prompt);
    QCOMPARE(second.at(1).toObject().value("role").toString(), QStringLiteral("assistant"));
    QCOMPARE(second.at(1).toObject().value("content").toString(), kFirstPart);
    QCOMPARE(second.at(2).toObject().value("role").toString(), QStringLiteral("user"));
    QCOMPARE(second.at(2).toObject().value("content").toString(), kFirstContinuation);

    // The results show the whole song in its canonical form, and it passes the check.
    const QString results = w->txtZozadoResults()->toPlainText();
    // The area holds the joined answer without its preamble, passed through
    // NormalizeFormattedResponse and trimmed.
    QCOMPARE(results,
             NormalizeFormattedResponse(CompleteSunoAnswer().mid(kPreamble.size()), u"Suno").trimmed());
    // An empty result from DetectIncompleteResponse means no required section is missing.
    QVERIFY(DetectIncompleteResponse(results, u"Suno", kSunoSequence).isEmpty());
    // The accumulated answer may differ from the results only by surrounding whitespace.
    QCOMPARE(inside.mAccumulatedResponse().trimmed(), results);
    QCOMPARE(inside.mStructureSequence(), kSunoSequence);

    // The metadata is copied into the inputs; the author is never touched. The tempo and verse
    // values are plain digits, so the fields' digit filters leave them as they are.
    QCOMPARE(w->txtSongName()->text(), QStringLiteral("Night Drive"));
    // The answer names another author, but the field keeps the window's starting value.
    QCOMPARE(w->txtAuthor()->text(), QStringLiteral("Pellinor"));
    QCOMPARE(w->txtGenre()->text(), QStringLiteral("Synthwave"));
    QCOMPARE(w->txtAtmosphere()->text(), QStringLiteral("Neon rain"));
    QCOMPARE(w->txtMood()->text(), QStringLiteral("Wistful"));
    QCOMPARE(w->txtTempo()->text(), QStringLiteral("96"));
    QCOMPARE(w->txtVerseCount()->text(), QStringLiteral("2"));
    QCOMPARE(w->txtStyle()->toPlainText(), QStringLiteral("Retro synths, gated drums"));
    // Writing a style also turns the style text black.
    QCOMPARE(w->txtStyle()->palette().color(QPalette::Text), QColor(0, 0, 0));
    QCOMPARE(w->txtTrackDescription()->toPlainText(), QStringLiteral("A late drive through the city."));

    // The run is over and leaves nothing behind for the next one.
    QVERIFY(AllControlsOn());
    // Both counters are back at zero and the client's Memory flag is off, so the next run starts
    // clean.
    QCOMPARE(inside.mContinuationAttempts(), qint64(0));
    QCOMPARE(inside.mRateLimitRetries(), qint64(0));
    QCOMPARE(w->Groq()->Memory, false);
    // Neither the statuses nor the client's log lines ever hold the key.
    QVERIFY(!mLog->contains(QString::fromLatin1(kKey)));
}

void tst_GenerationRun::miniMaxRunSendsItsPrompt()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    mServer->enqueue(Chat(CompleteMiniMaxAnswer()));
    // The second button runs its own format; one complete reply is enough, so one request and no
    // continuation.
    Press(w->btnGenerateMiniMax());
    QTRY_VERIFY(!inside.GenerationInProgress());

    QCOMPARE(Statuses(), (QStringList{"Generating MiniMax zozado with Groq...", "Groq zozado generated."}));
    QCOMPARE(inside.mActiveFormat(), QStringLiteral("MiniMax"));
    QStringList sequence;
    // The prompt comes from the MiniMax builder over the same pressed inputs, and the window keeps
    // the section sequence that builder returns.
    QCOMPARE(LastUserMessage(mServer->request(0)), BuildMiniMaxPrompt(PressedInputs("MiniMax"), sequence));
    QCOMPARE(inside.mStructureSequence(), sequence);
    // Compared untrimmed and without cutting anything, since this answer has no preamble.
    QCOMPARE(w->txtZozadoResults()->toPlainText(),
             NormalizeFormattedResponse(CompleteMiniMaxAnswer(), u"MiniMax"));
    QCOMPARE(w->txtSongName()->text(), QStringLiteral("Night Drive"));
}

void tst_GenerationRun::answerTextsReachTheInputsExactly()
{
    // A no-break space and a line separator in the answer reach the results and the inputs as
    // the service wrote them.
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    QString answer = CompleteMiniMaxAnswer();
    answer.replace(QStringLiteral("[Title: Night Drive]"), QStringLiteral("[Title: Night\u00A0Drive]"));
    answer.replace(QStringLiteral("A late drive"), QStringLiteral("A late\u2028drive"));
    mServer->enqueue(Chat(answer));
    Press(w->btnGenerateMiniMax());
    QTRY_VERIFY(!inside.GenerationInProgress());

    QCOMPARE(Statuses().last(), QStringLiteral("Groq zozado generated."));
    // toPlainText would turn the no-break space into a plain space, so the exact text is read
    // through ExactPlainText.
    QCOMPARE(ExactPlainText(w->txtZozadoResults()), NormalizeFormattedResponse(answer, u"MiniMax"));
    // A QLineEdit keeps the no-break space as it is.
    QCOMPARE(w->txtSongName()->text(), QStringLiteral("Night\u00A0Drive"));
    QCOMPARE(ExactPlainText(w->txtTrackDescription()), QStringLiteral("A late\u2028drive through the city."));
}

void tst_GenerationRun::rateLimitIsRetriedWithTheSameBody()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // A 0.05-second pause, which is 50 ms for the timer.
    mServer->enqueue(RateLimited("0.05"));
    mServer->enqueue(Chat(CompleteSunoAnswer()));
    Press(w->btnGenerate());
    QTRY_VERIFY(!inside.GenerationInProgress());

    // The status repeats the pause as the header gave it, then announces the retry before the
    // second request.
    QCOMPARE(
        Statuses(),
        (QStringList{"Generating zozado with Groq...", "Groq rate limit reached. Retrying in 0.05 seconds...",
                     "Retrying Groq request after rate limit pause...", "Groq zozado generated."}));
    QCOMPARE(mServer->requestCount(), 2);
    // The retry sends exactly the same body as the first request.
    QCOMPARE(mServer->request(1).body, mServer->request(0).body);
    // The timer stays after the run with its last interval, inactive. The retry count is back to
    // zero after the success.
    QVERIFY(inside.mRateLimitTimer());
    QCOMPARE(inside.mRateLimitTimer()->interval(), 50);
    QVERIFY(!inside.mRateLimitTimer()->isActive());
    QCOMPARE(inside.mRateLimitRetries(), qint64(0));
    QCOMPARE(w->txtSongName()->text(), QStringLiteral("Night Drive"));
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::emptyRateLimitBodyIsRetried_data()
{
    QTest::addColumn<QString>("framing");
    // Three ways to end an empty body: a zero-length last chunk, closing the connection, and an
    // HTTP/2 stream end.
    QTest::newRow("HTTP/1.1 chunked") << QStringLiteral("chunked");
    QTest::newRow("HTTP/1.1 until closed") << QStringLiteral("closed");
    QTest::newRow("HTTP/2 END_STREAM") << QStringLiteral("HTTP/2");
}

// A 429 whose body is empty but labelled gzip is a 429 like any other, and the run retries.
void tst_GenerationRun::emptyRateLimitBodyIsRetried()
{
    QFETCH(QString, framing);
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    const QByteArray answer = Chat(CompleteSunoAnswer()).body;
    std::unique_ptr<ScriptedHttpsServer> h2;
    if (framing == QLatin1String("HTTP/2")) {
        // Skips the HTTP/2 row, with the server's own reason, where the HTTPS server cannot run.
        if (const QString why = ScriptedHttpsServer::whyUnavailable(); !why.isEmpty())
            QSKIP(qPrintable(why));
        h2 = std::make_unique<ScriptedHttpsServer>(ScriptedHttpsServer::Protocol::Http2);
        QVERIFY2(h2->start(), qPrintable(h2->errorText()));
        // No Content-Length, so the empty body ends only when the stream ends, as in the HTTP/1.1
        // rows.
        h2->enqueue(ScriptedReply::Json(429, "")
                        .withHeader("content-encoding", "gzip")
                        .withHeader("retry-after", "0.05")
                        .withoutContentLength());
        h2->enqueue(ScriptedReply::Json(200, answer));
        // The client talks only to the HTTPS server in this row; mServer gets no request.
        w->Groq()->BaseURL = h2->baseUrl();
    } else {
        // The head stops before the blank line; each branch adds its own framing.
        const QByteArray head = "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\n"
                                "Content-Encoding: gzip\r\nRetry-After: 0.05\r\n";
        if (framing == QLatin1String("chunked"))
            mServer->enqueue(FakeHttpReply::Raw(head + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n"));
        else
            mServer->enqueue(FakeHttpReply::Raw(head + "Connection: close\r\n\r\n").closingConnection());
        mServer->enqueue(FakeHttpReply::Json(200, answer));
    }
    Press(w->btnGenerate());
    QTRY_VERIFY(!inside.GenerationInProgress());

    QCOMPARE(
        Statuses(),
        (QStringList{"Generating zozado with Groq...", "Groq rate limit reached. Retrying in 0.05 seconds...",
                     "Retrying Groq request after rate limit pause...", "Groq zozado generated."}));
    if (h2) {
        QCOMPARE(h2->requestCount(), 2);
        QCOMPARE(h2->request(0).protocol, QStringLiteral("HTTP/2"));
        QCOMPARE(h2->request(1).body, h2->request(0).body);
    } else {
        QCOMPARE(mServer->requestCount(), 2);
        QCOMPARE(mServer->request(1).body, mServer->request(0).body);
    }
    QCOMPARE(w->txtSongName()->text(), QStringLiteral("Night Drive"));
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::sevenRateLimitsGiveUp()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // A zero "retry-after" is passed over for the reset duration.
    for (int i = 0; i < 7; ++i)
        mServer->enqueue(RateLimited("0", "3ms"));
    Press(w->btnGenerate());
    // Six 3 ms pauses plus seven round trips; the longer wait allows for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(!inside.GenerationInProgress(), 10000);
    // Drains the loop so an eighth request, if one were queued, would show in the count below.
    QVERIFY(DrainEventLoop());

    QStringList expected{"Generating zozado with Groq..."};
    // Six pauses and retries. The seventh 429 gets no retry and ends the run.
    for (int i = 0; i < 6; ++i)
        expected << "Groq rate limit reached. Retrying in 0.003 seconds..."
                 << "Retrying Groq request after rate limit pause...";
    expected << "Groq request failed after repeated rate limits.";
    QCOMPARE(Statuses(), expected);
    // Seven requests, all with the first request's body.
    QCOMPARE(mServer->requestCount(), 7);
    for (int i = 1; i < 7; ++i)
        QCOMPARE(mServer->request(i).body, mServer->request(0).body);
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QString());
    // After giving up, the retry count, the timer and the Memory flag are all reset and the
    // controls are on again.
    QCOMPARE(inside.mRateLimitRetries(), qint64(0));
    QVERIFY(!inside.mRateLimitTimer()->isActive());
    QCOMPARE(w->Groq()->Memory, false);
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::longRetryDelayIsCappedForTheTimer_data()
{
    QTest::addColumn<QByteArray>("retryAfter");
    // 86400 seconds is a day. 99999999999 seconds, in milliseconds, is far past what an int timer
    // interval can hold.
    QTest::newRow("a day") << QByteArray("86400");
    QTest::newRow("past any timer") << QByteArray("99999999999");
}

void tst_GenerationRun::longRetryDelayIsCappedForTheTimer()
{
    QFETCH(QByteArray, retryAfter);
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    mServer->enqueue(RateLimited(retryAfter));
    Press(w->btnGenerate());
    // Waits only until the timer is armed. The test ends with the pause still running, and cleanup
    // closes the window mid-run.
    QTRY_VERIFY(inside.mRateLimitTimer() && inside.mRateLimitTimer()->isActive());
    // The timer waits at most an hour, and the status names the pause it really waits.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Groq rate limit reached. Retrying in 3600 seconds..."));
    // One hour is 3600 × 1000 = 3,600,000 ms, whichever header value was sent.
    QCOMPARE(inside.mRateLimitTimer()->interval(), 3600 * 1000);
    QVERIFY(inside.GenerationInProgress());
    // The first 429 has been counted as one retry while the run waits.
    QCOMPARE(inside.mRateLimitRetries(), qint64(1));
}

void tst_GenerationRun::retryPeriodIsTheDelayInWholeMilliseconds_data()
{
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("periodMs");
    // 1.005 s times 1000 is 1004.999... in doubles: the timer and the status say 1004 ms.
    QTest::newRow("1.005") << QByteArray("1.005") << "1.004" << 1004;
    // 7.66 s is 7660 ms; the status drops the trailing zero and shows 7.66.
    QTest::newRow("7.66") << QByteArray("7.66") << "7.66" << 7660;
    // 7.6666 s is 7666.6 ms, cut to the whole 7666, and shown as 7.666.
    QTest::newRow("7.6666") << QByteArray("7.6666") << "7.666" << 7666;
}

void tst_GenerationRun::retryPeriodIsTheDelayInWholeMilliseconds()
{
    QFETCH(QByteArray, retryAfter);
    QFETCH(QString, shown);
    QFETCH(int, periodMs);
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    mServer->enqueue(RateLimited(retryAfter));
    Press(w->btnGenerate());
    QTRY_VERIFY(inside.mRateLimitTimer() && inside.mRateLimitTimer()->isActive());
    QCOMPARE(w->lblStatus()->text(),
             QStringLiteral("Groq rate limit reached. Retrying in ") + shown + QStringLiteral(" seconds..."));
    QCOMPARE(inside.mRateLimitTimer()->interval(), periodMs);
    // Only the first request has gone out; the retry waits for the timer.
    QCOMPARE(mServer->requestCount(), 1);
}

// A coarse timer fires up to 5% early, often enough that five retries in a row show it.
void tst_GenerationRun::retryNeverGoesOutBeforeTheNamedPause()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // Five 0.3-second pauses, then the full answer ends the run.
    for (int i = 0; i < 5; ++i)
        mServer->enqueue(RateLimited("0.3"));
    mServer->enqueue(Chat(CompleteSunoAnswer()));
    Press(w->btnGenerate());
    QTRY_VERIFY_WITH_TIMEOUT(!inside.GenerationInProgress(), 10000);

    // From each announcement to the retry that follows it, as the window logged them.
    const QStringList lines = mLog->lines();
    // Each captured line's timestamp. The 300,000,000 bound below is 0.3 s, so the times are in
    // nanoseconds.
    const QList<qint64> times = mLog->times();
    int retries = 0;
    // Each announcement must be followed directly by the retry status; the gap between their
    // timestamps is the real pause.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != QLatin1String("Groq rate limit reached. Retrying in 0.3 seconds..."))
            continue;
        QCOMPARE(lines[i + 1], QStringLiteral("Retrying Groq request after rate limit pause..."));
        const qint64 waited = times[i + 1] - times[i];
        // The failure message turns nanoseconds into milliseconds by dividing by 1e6.
        QVERIFY2(waited >= 300'000'000, qPrintable(QStringLiteral("retried after %1 ms").arg(waited / 1e6)));
        ++retries;
    }
    // Every one of the five pauses has to be checked, or a missing retry would pass unseen.
    QCOMPARE(retries, 5);
}

void tst_GenerationRun::badContinuationsGiveUp_data()
{
    // Per row: the rejected chunk, the reason the instruction gives, the status after each
    // rejection that leads to another try, and the last status.
    QTest::addColumn<QJsonValue>("chunk");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("goOnStatus");
    QTest::addColumn<QString>("giveUpStatus");

    // Whitespace only counts as an empty chunk.
    QTest::newRow("empty") << QJsonValue(QStringLiteral("  \n ")) << "Empty continuation chunk returned."
                           << "Received an empty continuation chunk. Requesting continuation again..."
                           << "Possible incomplete response: Empty continuation chunk.";
    QTest::newRow("metadata re-entered")
        << QJsonValue(QStringLiteral("[Title: Night Drive]\n[Genre: Synthwave]"))
        << "Continuation re-entered metadata instead of continuing zozado."
        << "Continuation re-entered metadata. Requesting another continuation..."
        << "Possible incomplete response: Continuation re-entered metadata.";
    // Unlike the other two rows, giving up here is not reported as a possible incomplete response.
    QTest::newRow("zozado restarted")
        << QJsonValue(QStringLiteral("[Natural Voices:True]\n[BPM: 96]\n\n[Intro]\n(soft synth pad)"))
        << "Continuation restarted the zozado block from the top."
        << "Continuation restarted the zozado block. Requesting continuation again..."
        << "Groq returned a restarted zozado block after retries.";
}

void tst_GenerationRun::badContinuationsGiveUp()
{
    QFETCH(QJsonValue, chunk);
    QFETCH(QString, reason);
    QFETCH(QString, goOnStatus);
    QFETCH(QString, giveUpStatus);

    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    mServer->enqueue(Chat(kFirstPart));
    // The cut-off answer, then eight copies of the same bad chunk, one for each continuation the
    // window is expected to make.
    for (int i = 0; i < 8; ++i)
        mServer->enqueue(Chat(chunk));
    Press(w->btnGenerate());
    QTRY_VERIFY_WITH_TIMEOUT(!inside.GenerationInProgress(), 10000);
    QVERIFY(DrainEventLoop());

    QStringList expected{"Generating zozado with Groq...",
                         "Response incomplete (" + kFirstReason + "). Requesting continuation..."};
    // The first seven rejections each ask again; the eighth ends the run with the give-up status.
    for (int i = 0; i < 7; ++i)
        expected << goOnStatus;
    expected << giveUpStatus;
    QCOMPARE(Statuses(), expected);

    // Eight continuation requests, no ninth; each rejected chunk leaves the answer as it was, so
    // every later instruction names the same resume point.
    QCOMPARE(mServer->requestCount(), 9);
    // The ninth request holds the prompt, the first answer and the instruction (three), plus an
    // assistant reply and a new instruction for each of the seven rejected chunks (14): 17 in all.
    // Rejected chunks stay in the conversation.
    QCOMPARE(Messages(mServer->request(8)).size(), 17);
    // Requests 2 to 8 name this row's reason. Request 1 still carries kFirstReason.
    for (int i = 2; i < 9; ++i) {
        const QString instruction = LastUserMessage(mServer->request(i));
        QVERIFY2(instruction.startsWith("Continue only the Zozado section of the song response. Reason: " +
                                        reason + ". Do not regenerate"),
                 qPrintable(instruction));
        QVERIFY(instruction.contains(QStringLiteral("line: \"Your hand upon the dial\".")));
    }

    // Giving up clears the results and the accumulated answer, and copies nothing into the inputs.
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QString());
    QCOMPARE(inside.mAccumulatedResponse(), QString());
    // The attempt count stays at eight after giving up, while a success resets it to zero.
    QCOMPARE(inside.mContinuationAttempts(), qint64(8));
    QCOMPARE(w->Groq()->Memory, false);
    QCOMPARE(w->txtSongName()->text(), QString());
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::successOnTheLastAllowedContinuation()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    mServer->enqueue(Chat(kFirstPart));
    // Seven replies with null content, then the second part on the eighth continuation, the last
    // one allowed.
    for (int i = 0; i < 7; ++i)
        mServer->enqueue(Chat(QJsonValue(QJsonValue::Null)));
    mServer->enqueue(Chat(kSecondPart));
    Press(w->btnGenerate());
    QTRY_VERIFY_WITH_TIMEOUT(!inside.GenerationInProgress(), 10000);

    // Nine requests: the first, plus eight continuations.
    QCOMPARE(mServer->requestCount(), 9);
    QCOMPARE(Statuses().last(), QStringLiteral("Groq zozado generated."));
    // Ten statuses: start, the first continuation, seven retries after the null chunks, success.
    QCOMPARE(Statuses().size(), 10);
    // The success resets the attempt count, unlike giving up.
    QCOMPARE(inside.mContinuationAttempts(), qint64(0));
    QVERIFY(DetectIncompleteResponse(w->txtZozadoResults()->toPlainText(), u"Suno", kSunoSequence).isEmpty());
    QCOMPARE(w->txtGenre()->text(), QStringLiteral("Synthwave"));
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::failedRequestsEndTheRun_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("status"); // exact, or the start of it when it ends with "*"

    // A 500 after a cut-off answer. The status keeps the body's markup, CR LF and trailing spaces
    // exactly.
    QTest::newRow("500 after a partial answer") << "500"
                                                << "Groq request failed (500): <b>Server</b>\r\nexploded\n  ";
    QTest::newRow("200 that is not JSON") << "not json"
                                          << "Groq request failed (200): <html>oops</html>";
    // No HTTP code reaches the status here, so only the prefix is fixed.
    QTest::newRow("connection refused") << "refused"
                                        << "Groq request failed: *";
    QTest::newRow("time-out") << "timeout"
                              << "Groq request failed: Request timed out after 0.3 seconds.";
    // Both copies of the key in the body show as [hidden].
    QTest::newRow("body echoing the key")
        << "echo"
        << "Groq request failed (401): Invalid key [hidden] for Authorization: Bearer [hidden]";
}

void tst_GenerationRun::failedRequestsEndTheRun()
{
    QFETCH(QString, mode);
    QFETCH(QString, status);

    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    GroqAPI *client = w->Groq();
    // Held only in the refused row, and kept until the test ends so the port refuses every try.
    std::optional<RefusedPort> refused; // refuses for the whole run
    if (mode == "500") {
        mServer->enqueue(Chat(kFirstPart));
        mServer->enqueue(FakeHttpReply::Text(500, "<b>Server</b>\r\nexploded\n  "));
    } else if (mode == "not json") {
        mServer->enqueue(FakeHttpReply::Text(200, "<html>oops</html>"));
    } else if (mode == "echo") {
        const QByteArray key(kKey);
        mServer->enqueue(
            FakeHttpReply::Text(401, "Invalid key " + key + " for Authorization: Bearer " + key));
    } else if (mode == "refused") {
        refused.emplace();
        QVERIFY(refused->isValid());
        client->BaseURL = refused->baseUrl();
    } else {
        // No reply to any request, so the 0.3-second client time-out ends it.
        mServer->setFallbackReply(FakeHttpReply::NoAnswer());
        client->TimeoutSeconds = 0.3;
    }
    Press(w->btnGenerate());
    QTRY_VERIFY(!inside.GenerationInProgress());

    const QString shown = w->lblStatus()->text();
    if (status.endsWith(u'*')) {
        // status.size() counts the star, so the label must have at least two characters after the
        // prefix.
        QVERIFY2(shown.startsWith(status.chopped(1)) && shown.size() > status.size(), qPrintable(shown));
        // No parenthesis means no HTTP code was shown.
        QVERIFY(!shown.contains(u'('));
    } else {
        // The log keeps the text as it came; the one-line label shows each line break as a blank.
        QCOMPARE(Statuses().last(), status);
        // Example: "<b>Server</b>\r\nexploded\n  " shows as "<b>Server</b> exploded   ", since CR
        // LF and LF each become one blank.
        QCOMPARE(shown,
                 QString(status).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' '));
    }
    // Outside text is shown as it came, never as markup.
    QCOMPARE(w->lblStatus()->textFormat(), Qt::PlainText);
    // The log line and the label agree on their first 20 characters.
    QVERIFY(Statuses().last().startsWith(shown.left(20)));
    if (mode == "500")
        QVERIFY(Statuses().at(1).startsWith(QLatin1String("Response incomplete (")));
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QString());
    QCOMPARE(inside.mAccumulatedResponse(), QString());
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::answersPastTheLimitEndTheRun_data()
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QString>("status");
    // The status text below names this limit as 131072 characters.
    const qsizetype limit = winMain::kMaxAnswerLength;
    const QString tooLong =
        QStringLiteral("Groq answer too long: over 131072 characters. Generation stopped.");
    // A single line one character past the limit.
    QTest::newRow("one line past the limit") << QStringList{QString(limit + 1, u'x')} << tooLong;
    // A reply at the limit is taken; the answer may grow no further.
    QTest::newRow("continued past the limit")
        << QStringList{(QString(1023, u'x') + u'\n').repeated(limit / 1024), QStringLiteral("[Outro]\nend")}
        << tooLong;
    // Megabytes never reach the window: the client drops the reply unread.
    QTest::newRow("five megabytes")
        << QStringList{QString(5'000'000, u'x')}
        << QStringLiteral("Groq request failed: The reply was larger than 1 MiB and was not read.");
}

void tst_GenerationRun::answersPastTheLimitEndTheRun()
{
    QFETCH(QStringList, replies);
    QFETCH(QString, status);
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    for (const QString &reply : replies)
        mServer->enqueue(Chat(reply));
    Press(w->btnGenerate());
    QTRY_VERIFY(!inside.GenerationInProgress());

    // No request follows the one that ended the run.
    QCOMPARE(mServer->requestCount(), replies.size());
    QCOMPARE(Statuses().last(), status);
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QString());
    // Neither the results nor the accumulated answer keep any of the text, and nothing is copied
    // into the inputs.
    QVERIFY(inside.mAccumulatedResponse().isEmpty());
    QCOMPARE(w->txtSongName()->text(), QString()); // nothing copied into the inputs
    QVERIFY(AllControlsOn());
}

// The answer with more on one of its lyric lines: the first verse's, or the bridge's when the
// answer is the second part of a cut-off one.
QString WithMore(const QString &answer, const QString &more)
{
    // Complete answers and kFirstPart contain the first verse's line. kSecondPart does not, so the
    // bridge line is used instead.
    const QString line = answer.contains(QStringLiteral("Wipers"))
                             ? QStringLiteral("Wipers keep the time")
                             : QStringLiteral("All the lights go green");
    QString changed = answer;
    // Each chosen line occurs once in these answers, so only that line grows.
    changed.replace(line, line + u' ' + more);
    return changed;
}

void tst_GenerationRun::answersTheWindowCannotShowEndTheRun_data()
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QString>("reason"); // empty: the answer is shown and the run ends well

    // A combining mark (U+0301), repeated after a base letter to build runs of marks.
    const QString mark(QChar(0x0301));
    const QString marks = QStringLiteral("more than 30 combining marks in a row");
    const QString emoji = QStringLiteral("more than 200 emoji");
    const QString thumbs = QStringLiteral("👍").repeated(100);
    // "e" followed by 30 marks is the longest run still shown; 31 marks are refused.
    QTest::newRow("30 marks in a row are shown")
        << QStringList{WithMore(CompleteSunoAnswer(), u'e' + mark.repeated(30))} << QString();
    QTest::newRow("31 marks in a row")
        << QStringList{WithMore(CompleteSunoAnswer(), u'e' + mark.repeated(31))} << marks;
    // A whole answer that is one base letter with 32,000 marks.
    QTest::newRow("an answer of 32,000 marks") << QStringList{u'a' + mark.repeated(32000)} << marks;
    // Two lines of 100 emoji make 200, which is still shown. 201, each on its own line, is
    // refused, so the count spans lines.
    QTest::newRow("200 emoji are shown")
        << QStringList{WithMore(CompleteSunoAnswer(), thumbs + u'\n' + thumbs)} << QString();
    QTest::newRow("201 emoji on many lines")
        << QStringList{WithMore(CompleteSunoAnswer(), (QStringLiteral("👍\n")).repeated(201))} << emoji;
    // Each flag is a pair of code points; 32,000 pairs make the whole answer.
    QTest::newRow("emoji flags as the whole answer")
        << QStringList{QStringLiteral("🇯🇵").repeated(32000)} << emoji;
    // The first part is shown; the whole, once continued, would be too costly.
    QTest::newRow("emoji over a cut-off answer and its continuation")
        << QStringList{WithMore(kFirstPart, thumbs), WithMore(kSecondPart, thumbs + QStringLiteral("👍"))}
        << emoji;
    // Thirty-three conjoining jamo join into one character, one more than the 32 named in the
    // status.
    QTest::newRow("one character of 33 jamo")
        << QStringList{WithMore(CompleteSunoAnswer(), QString(QChar(0x1100)).repeated(33))}
        << QStringLiteral("a character of more than 32 joined code points");
    // The first verse's line grows to the longest paragraph the area takes, then one past it.
    const qsizetype room = kMaxParagraphLength - QStringLiteral("Wipers keep the time ").size();
    QTest::newRow("the longest line is shown")
        << QStringList{WithMore(CompleteSunoAnswer(), QString(room, u'x'))} << QString();
    QTest::newRow("a line too long") << QStringList{WithMore(CompleteSunoAnswer(), QString(room + 1, u'x'))}
                                     << QStringLiteral("a paragraph of more than 6144 characters");
    // The metadata goes into the inputs with the answer: laid out twice, and in single-line fields,
    // which lay their whole text out at every paint.
    const auto withMetadata = [](const QString &title, const QString &genre) {
        return WithMore(CompleteSunoAnswer(), QStringLiteral("again"))
            .replace(QStringLiteral("[Title: Night Drive]"), QStringLiteral("[Title: ") + title + u']')
            .replace(QStringLiteral("[Genre: Synthwave]"), QStringLiteral("[Genre: ") + genre + u']');
    };
    // Fifty toned emoji each in the title and the genre, shown with their copies in the inputs:
    // still accepted.
    const QString toned = QStringLiteral("👍🏽").repeated(50);
    QTest::newRow("emoji in the title and genre, at the bound with their copies")
        << QStringList{withMetadata(toned, toned)} << QString();
    QTest::newRow("toned families in the title")
        << QStringList{withMetadata(QStringLiteral("👨🏻‍👩🏼‍👧🏽‍👦🏾").repeated(26),
                                    QStringLiteral("Pop"))}
        << emoji;
    // A Grantha letter repeated 256 times in both the title and the genre gives the 512 named
    // below. One more letter in the genre makes 513 and is refused.
    const QString grantha = QString::fromUcs4(U"\U00011325").repeated(256);
    QTest::newRow("Grantha in the title and genre")
        << QStringList{withMetadata(grantha, grantha)} << QString();
    QTest::newRow("more Grantha than the fields take together")
        << QStringList{withMetadata(grantha, grantha + QString::fromUcs4(U"\U00011325"))}
        << QStringLiteral("more than 512 characters slow to shape in single-line fields");
}

// An answer the results area could not lay out in time ends the run like an answer past the
// length limit: it never reaches the area (nor the inputs), and the status line says why.
void tst_GenerationRun::answersTheWindowCannotShowEndTheRun()
{
    QFETCH(QStringList, replies);
    QFETCH(QString, reason);
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    QPlainTextEdit *results = w->txtZozadoResults();
    bool heldCostlyText = false;
    // Records whether the results area ever held text that doesn't fit, even for a moment, not
    // just at the end.
    const QMetaObject::Connection watch = connect(results, &QPlainTextEdit::textChanged, this, [&] {
        heldCostlyText = heldCostlyText || !CheckTextLayout(ExactPlainText(results)).fits();
    });
    for (const QString &reply : replies)
        mServer->enqueue(Chat(reply));
    Press(w->btnGenerate());
    QTRY_VERIFY(!inside.GenerationInProgress());
    // Disconnected before the checks, since the lambda captures locals of this test.
    disconnect(watch);

    QCOMPARE(mServer->requestCount(), replies.size());
    QVERIFY(!heldCostlyText);
    QVERIFY(AllControlsOn());
    // An empty reason: the run succeeds, the grown line is shown, and the title reaches the
    // inputs.
    if (reason.isEmpty()) {
        QCOMPARE(Statuses().last(), QStringLiteral("Groq zozado generated."));
        QVERIFY(ExactPlainText(results).contains(QStringLiteral("Wipers keep the time ")));
        QVERIFY(!w->txtSongName()->text().isEmpty());
        return;
    }
    // The status quotes the row's reason between a fixed opening and closing.
    QCOMPARE(Statuses().last(), QStringLiteral("Groq answer cannot be shown: it holds ") + reason +
                                    QStringLiteral(". Generation stopped."));
    QCOMPARE(ExactPlainText(results), QString());
    QVERIFY(inside.mAccumulatedResponse().isEmpty());
    QCOMPARE(w->txtSongName()->text(), QString()); // nothing copied into the inputs
}

void tst_GenerationRun::rateLimitOutsideARunIsAFailure()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // The area holds text from before, to show that a failure empties it.
    w->txtZozadoResults()->setPlainText(QStringLiteral("kept until now"));
    // A 429 delivered with no run in progress: it is reported as a plain failure with its message
    // exactly, leading and trailing spaces kept.
    inside.HandleProviderError(QStringLiteral("Groq"), 429, QStringLiteral(" slow down "));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Groq request failed (429):  slow down "));
    QCOMPARE(inside.mRateLimitRetries(), qint64(0));
    // No retry is scheduled, and no timer is even created.
    QVERIFY(!inside.mRateLimitTimer());
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QString());
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::missingKeyStartsNoRun()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // A key of only blanks and a tab counts as missing.
    w->Groq()->APIKey = QStringLiteral(" \t ");
    // Set beforehand to show that a press that starts no run leaves the active format as it was.
    inside.mActiveFormat() = QStringLiteral("MiniMax");
    w->txtZozadoResults()->setPlainText(QStringLiteral("earlier song"));
    Press(w->btnGenerate());
    QVERIFY(DrainEventLoop());

    QCOMPARE(Statuses(), QStringList{"Missing Groq API key."});
    QCOMPARE(mServer->requestCount(), 0);
    QVERIFY(AllControlsOn());
    QCOMPARE(inside.mActiveFormat(), QStringLiteral("MiniMax"));
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QStringLiteral("earlier song"));
    // The example style text is still there: the press cleared nothing.
    QCOMPARE(w->txtStyle()->toPlainText(), ExampleStyleText());
}

void tst_GenerationRun::tagsOnlyShowsTheTemplate()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // The tags template switches the active format back to the default and builds from the
    // default-format inputs.
    inside.mActiveFormat() = QStringLiteral("MiniMax");
    Press(w->btnTagsOnly());
    QVERIFY(DrainEventLoop());

    QStringList sequence;
    // The template is built locally from the pressed inputs and shown with no request to the
    // server.
    QCOMPARE(w->txtZozadoResults()->toPlainText(), BuildTagsOnlyTemplate(PressedInputs("Suno"), sequence));
    QCOMPARE(Statuses(), QStringList{"Tags template generated."});
    QCOMPARE(mServer->requestCount(), 0);
    QCOMPARE(inside.mActiveFormat(), QStringLiteral("Suno"));
    QCOMPARE(inside.mStructureSequence(), kSunoSequence);
    // The example style text is cleared and the style colour set to black, as at the start of a
    // run.
    QCOMPARE(w->txtStyle()->toPlainText(), QString());
    QCOMPARE(w->txtStyle()->palette().color(QPalette::Text), QColor(0, 0, 0));
    QVERIFY(!inside.GenerationInProgress());
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::unexpectedFailureUnlocksTheWindow()
{
    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    // Puts the window into a mid-run state by hand: buttons off, a 60-second retry pending, Memory
    // on, a partial answer shown.
    inside.SetGenerationButtonsEnabled(false);
    inside.ScheduleRateLimitRetry(60, QStringLiteral("Groq"));
    w->Groq()->Memory = true;
    inside.mAccumulatedResponse() = QStringLiteral("partial");
    w->txtZozadoResults()->setPlainText(QStringLiteral("partial"));

    // The step throws; RunGenerationStep is expected to catch it, log the message, show a fixed
    // status and undo all of that state.
    inside.RunGenerationStep("test", [] { throw std::runtime_error("disk on fire"); });

    QCOMPARE(w->lblStatus()->text(), WinMainTestAccess::UnexpectedFailureStatus());
    QVERIFY(mLog->contains(QStringLiteral("disk on fire")));
    QVERIFY(AllControlsOn());
    QVERIFY(!inside.mRateLimitTimer()->isActive());
    QCOMPARE(w->Groq()->Memory, false);
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QString());
    QCOMPARE(inside.mAccumulatedResponse(), QString());

    // Anything thrown, not only standard exceptions.
    inside.SetGenerationButtonsEnabled(false);
    // An int, not a std::exception, must be caught as well.
    inside.RunGenerationStep("test", [] { throw 42; });
    QVERIFY(AllControlsOn());
}

void tst_GenerationRun::generatedMetadataReachesTheInputs_data()
{
    QTest::addColumn<QString>("response");
    // Song name, tempo, verse count, style, track description afterwards; "=" marks an input left as it was.
    QTest::addColumn<QStringList>("expected");

    const QString tail = QStringLiteral("\n\nZozado\n======\n\n[Verse 1]\nA line");
    // No divider line after the metadata, so no input is touched.
    QTest::newRow("no divider") << QStringLiteral("[Title: T]\n[Tempo: 90]")
                                << QStringList{"=", "=", "=", "=", "="};
    // A blank metadata block changes nothing either.
    QTest::newRow("blank metadata block")
        << QStringLiteral("  \n") + tail << QStringList{"=", "=", "=", "=", "="};
    // Unclosed [Title: and [Style: lines are skipped. "96 bpm" keeps its digits; 7 verses becomes
    // 4; an empty track description clears the old one.
    QTest::newRow("unclosed title and style")
        << QStringLiteral("[Title: T\n[Tempo: 96 bpm]\n[Verses: 7]\n[Style: Lo-fi\n[Track Description: ]") +
               tail
        << QStringList{"=", "96", "4", "=", ""};
    // Only digits survive in the tempo, so "90-100" becomes "90100". Zero verses becomes 1. With
    // no track line the old description is cleared.
    QTest::newRow("range tempo, zero verses, no track line")
        << QStringLiteral("[Title: T]\n[Tempo: 90-100 bpm]\n[Verses: 0]\n[Style: Lo-fi]") + tail
        << QStringList{"T", "90100", "1", "Lo-fi", ""};
    // A lowercase key is still read. A tempo with no digits leaves the field empty, and the
    // missing style line clears the style.
    QTest::newRow("tempo without digits") << QStringLiteral("[title: t]\n[Tempo: fast]\n[Verses: 3]") + tail
                                          << QStringList{"t", "", "3", "", ""};
}

void tst_GenerationRun::generatedMetadataReachesTheInputs()
{
    QFETCH(QString, response);
    QFETCH(QStringList, expected);

    class winMain *w = Window();
    const WinMainTestAccess inside(w);
    w->txtSongName()->setText(QStringLiteral("Old name"));
    w->txtTrackDescription()->setPlainText(QStringLiteral("Old description"));
    const QStringList before{w->txtSongName()->text(), w->txtTempo()->text(), w->txtVerseCount()->text(),
                             w->txtStyle()->toPlainText(), w->txtTrackDescription()->toPlainText()};
    // Taken before, to check the colour changes only when the style is written.
    const QColor styleColour = w->txtStyle()->palette().color(QPalette::Text);

    // Called directly with the text, without any run or request.
    inside.ApplyGeneratedMetadataToInputs(response);

    const QStringList after{w->txtSongName()->text(), w->txtTempo()->text(), w->txtVerseCount()->text(),
                            w->txtStyle()->toPlainText(), w->txtTrackDescription()->toPlainText()};
    // A "=" in the row means the field must still hold its value from before.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(after.at(i), expected.at(i) == QLatin1String("=") ? before.at(i) : expected.at(i));
    // The style area turns black only when a style is written.
    QCOMPARE(w->txtStyle()->palette().color(QPalette::Text),
             expected.at(3) == QLatin1String("=") ? styleColour : QColor(0, 0, 0));
    // In every row the author keeps the window's starting value.
    QCOMPARE(w->txtAuthor()->text(), QStringLiteral("Pellinor"));
}

// Builds the test's main function around this class.
ZOZADO_APP_TEST_MAIN(tst_GenerationRun)
#include "tst_generation_run.moc"
