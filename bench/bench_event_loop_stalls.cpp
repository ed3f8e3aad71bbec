// The longest time the event loop goes without turning while the window takes in the largest
// inputs it accepts, or refuses ones past its limits: a preset file loaded through the File
// menu, and replies of a generation run against the fake server. A precise 1 ms heartbeat
// timer runs throughout; the longest gap between two of its beats is the longest stall. The
// fake server runs in the same event loop, so its own work counts too: the figures are an
// upper bound.
//
//   ./build/bench/bench_event_loop_stalls
//
// "longest_stall_ms" is the figure to read (the largest over the iterations); the time
// columns are whole scenarios, waits included. The debug log goes to a sink that shows nothing,
// unless ZOZADO_BENCH_LOG is set.
#include "bench_app_main.h"
#include "main_window/main_menu_bar.h"
#include "main_window/win_main.h"
#include "presets/preset_files.h"
#include "providers/http_channel.h"
#include "support/fake_chooser.h"
#include "support/fake_http_server.h"
#include "support/win_main_test_access.h"
#include "ui/desktop_custom_button.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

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

    double Longest() const { return mLongest / 1e6; }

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

// Runs the event loop, heartbeat on, from `begin` until `done` holds and then 50 ms more so
// that the window paints what it took in. Returns the longest stall in milliseconds.
double MeasureStall(const std::function<void()> &begin, const std::function<bool()> &done)
{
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
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return meter.Stop();
}

class winMain *Window()
{
    return ::winMain();
}

QString StatusShown()
{
    return Window()->lblStatus()->text();
}

// ---- Presets ----

void BM_LoadLargestPresetAsOneLine(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Largest.preset"));
    const QByteArray head = R"({"trackDescription":")";
    const QByteArray tail = R"("})";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the preset file");
        return;
    }
    out.write(head + QByteArray(kMaxPresetFileBytes - head.size() - tail.size(), 'x') + tail);
    out.close();

    FakeChooser chooser;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Window()->txtTrackDescription()->clear();
        WinMainTestAccess(Window()).SetStatus(QStringLiteral("before"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        chooser.nextOpenFile(file);
        longest = std::max(
            longest, MeasureStall([] { MainMenuBar()->Item(QStringLiteral("FileLoadPresets"))->trigger(); },
                                  [] { return StatusShown() == QLatin1String("Presets loaded."); }));
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["bytes"] = double(kMaxPresetFileBytes);
}
BENCHMARK(BM_LoadLargestPresetAsOneLine)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Replies of a generation run ----

FakeHttpServer *Server()
{
    static FakeHttpServer *server = [] {
        auto *created = new FakeHttpServer;
        created->listen();
        return created;
    }();
    return server;
}

FakeHttpReply Chat(const QString &content)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), content}};
    const QJsonObject reply{
        {QStringLiteral("object"), QStringLiteral("chat.completion")},
        {QStringLiteral("choices"), QJsonArray{QJsonObject{{QStringLiteral("message"), message}}}}};
    return FakeHttpReply::Json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// One press of "Generate Suno" until the run has ended.
void MeasureRun(benchmark::State &state, const FakeHttpReply &reply)
{
    // A continuation request, if any, ends the run at the fake server's fallback 500.
    double longest = 0;
    for (auto _ : state) {
        Server()->enqueue(reply);
        longest =
            std::max(longest, MeasureStall([] { QTest::mouseClick(Window()->btnGenerate(), Qt::LeftButton); },
                                           [] { return Window()->btnGenerate()->isEnabled(); }));
    }
    state.counters["longest_stall_ms"] = longest;
}

const qsizetype kFiveMegabytes = 5 * 1024 * 1024;

void BM_ErrorBody5MB(benchmark::State &state)
{
    MeasureRun(state, FakeHttpReply::Text(500, QByteArray(kFiveMegabytes, 'x')));
}
BENCHMARK(BM_ErrorBody5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest error body the client reads: all of it reaches the debug log.
void BM_ErrorBodyAtTheLimit(benchmark::State &state)
{
    MeasureRun(state, FakeHttpReply::Text(500, QByteArray(kMaxReplyBodyBytes, 'x')));
}
BENCHMARK(BM_ErrorBodyAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Garbage200Body5MB(benchmark::State &state)
{
    MeasureRun(state, FakeHttpReply::Text(200, QByteArray(kFiveMegabytes, '#')));
}
BENCHMARK(BM_Garbage200Body5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneLineAnswer5MB(benchmark::State &state)
{
    MeasureRun(state, Chat(QString(kFiveMegabytes, u'x')));
}
BENCHMARK(BM_OneLineAnswer5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest answer a run accepts, as one line: it is shown in the results area.
void BM_OneLineAnswerAtTheLimit(benchmark::State &state)
{
    MeasureRun(state, Chat(QString(winMain::kMaxAnswerLength, u'x')));
}
BENCHMARK(BM_OneLineAnswerAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The debug log is written as the program writes it, to a sink that shows nothing.
    if (qEnvironmentVariableIsEmpty("ZOZADO_BENCH_LOG") && !std::freopen("/dev/null", "w", stderr))
        return 1;
    return RunAppBenchmarks(argc, argv, [] {
        // The window's client takes its key and address from the environment when it is built.
        qputenv("GROQ_API_KEY", "gsk_bench_key");
        qputenv("GROQ_BASE_URL", Server()->baseUrl().toUtf8());
        Window()->Groq();
        QCoreApplication::processEvents();
    });
}
