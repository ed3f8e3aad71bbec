// How long building and showing the main window takes (offscreen), and building alone.
#include "app/app.h"
#include "main_window/win_main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_BuildAndShowMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto *window = new class winMain();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window);
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndShowMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    class App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
