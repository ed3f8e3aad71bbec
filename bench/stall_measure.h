#pragma once

// Measuring how long the main window's event loop stops turning: a precise 1 ms heartbeat timer
// runs from an action through the paint that follows it, and the longest gap between two beats
// is the longest stall. Shared by the stall benchmark and the layout-cost search, with the fake
// chat server that generation runs talk to and the preset loading through the File menu.

#include "bench_app_main.h"
#include "main_window/main_menu_bar.h"
#include "main_window/win_main.h"
#include "support/fake_chooser.h"
#include "support/fake_http_server.h"
#include "support/win_main_test_access.h"
#include "ui/desktop_custom_button.h"
#include "ui/plain_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace stall {

// The median of some measures (the upper one of an even count), 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Measures the longest gap between the beats of a precise 1 ms timer.
class StallMeter
{
public:
    StallMeter()
    {
        mBeat.setTimerType(Qt::PreciseTimer);
        mBeat.setInterval(1);
        QObject::connect(&mBeat, &QTimer::timeout, [this] { Beat(); });
    }

    void Start()
    {
        mClock.start();
        mLast = 0;
        mBeat.start();
    }

    // Stops and returns the longest gap in milliseconds.
    double Stop()
    {
        Beat();
        mBeat.stop();
        return mLongest / 1e6;
    }

private:
    void Beat()
    {
        const qint64 now = mClock.nsecsElapsed();
        mLongest = std::max(mLongest, now - mLast);
        mLast = now;
    }

    QTimer mBeat;
    QElapsedTimer mClock;
    qint64 mLast = 0;
    qint64 mLongest = 0;
};

// The widget whose paint ends a measure, and the length of the text it shows.
struct Painted
{
    QWidget *widget = nullptr;
    std::function<qsizetype()> shownLength;

    // A text area paints its viewport.
    static Painted Area(QPlainTextEdit *area)
    {
        return {area->viewport(), [area] { return area->document()->characterCount() - 1; }};
    }
    static Painted Field(QLineEdit *field)
    {
        return {field, [field] { return field->text().size(); }};
    }
};

// Counts the paints of a widget and keeps the longest text it was painted with.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(Painted painted) : mPainted(std::move(painted)), mWidget(mPainted.widget)
    {
        mWidget->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (mWidget)
            mWidget->removeEventFilter(this);
    }

    int paints = 0;
    qsizetype longestPainted = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            longestPainted = std::max(longestPainted, mPainted.shownLength());
        }
        return false;
    }

private:
    Painted mPainted;
    QPointer<QWidget> mWidget;
};

struct Stall
{
    double longestMs = 0;
    qsizetype paintedChars = 0;
};

inline void RunEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Runs the event loop, heartbeat on, from `begin` until `done` holds, then until the widget has
// been painted again (an update is asked for, so that a paint surely follows the change, on the
// offscreen platform too), then `settleMs` more.
inline Stall MeasureStall(const std::function<void()> &begin, const std::function<bool()> &done,
                          const Painted &painted, int settleMs = 50)
{
    PaintWatch watch(painted);
    StallMeter meter;
    meter.Start();
    // done() is asked only once begin() has run inside the loop.
    bool begun = false;
    QTimer::singleShot(0, [&] {
        begin();
        begun = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!(begun && done()) && clock.elapsed() < 120'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const int paintsBefore = watch.paints;
    painted.widget->update();
    while (watch.paints == paintsBefore && clock.elapsed() < 120'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    RunEventsFor(settleMs);
    return {meter.Stop(), watch.longestPainted};
}

inline Stall MeasureStall(const std::function<void()> &begin, const std::function<bool()> &done,
                          QPlainTextEdit *area)
{
    return MeasureStall(begin, done, Painted::Area(area));
}

inline class winMain *Window()
{
    return ::winMain();
}

inline QString StatusShown()
{
    return Window()->lblStatus()->text();
}

// ---- Presets ----

inline void ResetArea(QPlainTextEdit *area)
{
    SetAreaText(area, QString());
    WinMainTestAccess(Window()).SetStatus(QStringLiteral("before"));
    RunEventsFor(20);
}

// Loads the file through the File menu; done when the status line has changed.
inline Stall MeasurePresetLoad(FakeChooser &chooser, const QString &file, const Painted &painted)
{
    WinMainTestAccess(Window()).SetStatus(QStringLiteral("before"));
    chooser.nextOpenFile(file);
    return MeasureStall([] { MainMenuBar()->Item(QStringLiteral("FileLoadPresets"))->trigger(); },
                        [] { return StatusShown() != QLatin1String("before"); }, painted);
}

inline Stall MeasurePresetLoad(FakeChooser &chooser, const QString &file)
{
    return MeasurePresetLoad(chooser, file, Painted::Area(Window()->txtTrackDescription()));
}

// ---- Replies of a generation run ----

// The fake chat server, listening once it is first asked for. The window's client takes its key
// and address from the environment when it is built, so that is set before the window is made.
inline FakeHttpServer *Server()
{
    static FakeHttpServer *server = [] {
        auto *created = new FakeHttpServer;
        created->listen();
        return created;
    }();
    return server;
}

// Builds the main window talking to the fake server, and shows it: measured as a user sees it,
// on a window that is shown, exposed and active (Edit > Select All acts on the focused control).
inline void ShowTheWindow()
{
    qputenv("GROQ_API_KEY", "gsk_bench_key");
    qputenv("GROQ_BASE_URL", Server()->baseUrl().toUtf8());
    // An answer that the window shows is incomplete, so the run asks to continue and ends at
    // this reply, which comes late enough for the answer to be painted first.
    Server()->setFallbackReply(FakeHttpReply::Text(500, "No Script").afterMs(200));
    Window()->Groq();
    if (!QTest::qWaitForWindowExposed(Window()))
        std::fputs("the window was not exposed\n", stdout);
    Window()->activateWindow();
    if (!QTest::qWaitForWindowActive(Window(), 2000))
        std::fputs("the window did not become active\n", stdout);
}

inline FakeHttpReply Chat(const QString &content)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), content}};
    const QJsonObject reply{
        {QStringLiteral("object"), QStringLiteral("chat.completion")},
        {QStringLiteral("choices"), QJsonArray{QJsonObject{{QStringLiteral("message"), message}}}}};
    return FakeHttpReply::Json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// A run that ends early (an answer refused before its continuation was asked for) leaves its
// later replies queued: they are asked for here, so that the next run gets its own.
inline void DrainReplies()
{
    static QNetworkAccessManager network;
    while (Server()->pendingReplies() > 0) {
        QNetworkRequest request(QUrl(Server()->baseUrl() + QStringLiteral("/drain")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = network.post(request, QByteArray("{}"));
        QElapsedTimer clock;
        clock.start();
        while (!reply->isFinished() && clock.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        reply->deleteLater();
    }
}

// One press of "Generate Suno", the server answering with `replies` in turn, until the run has
// ended. The caller empties the results area first and drains the replies the run left after.
inline Stall MeasureRun(const QList<FakeHttpReply> &replies)
{
    for (const FakeHttpReply &reply : replies)
        Server()->enqueue(reply);
    return MeasureStall([] { QTest::mouseClick(Window()->btnGenerate(), Qt::LeftButton); },
                        [] { return Window()->btnGenerate()->isEnabled(); }, Window()->txtZozadoResults());
}

// The main() of a benchmark of the window: the debug log goes, as the program writes it, to a
// sink that shows nothing (unless ZOZADO_BENCH_LOG is set), the window is shown, then the
// benchmarks are added and run.
inline int RunWindowBenchmarks(int argc, char **argv, void (*registerBenchmarks)())
{
    if (qEnvironmentVariableIsEmpty("ZOZADO_BENCH_LOG") && !std::freopen("/dev/null", "w", stderr))
        return 1;
    return RunAppBenchmarks(argc, argv, [registerBenchmarks] {
        ShowTheWindow();
        registerBenchmarks();
        QCoreApplication::processEvents();
    });
}

} // namespace stall
