// How long building and showing the main window takes (offscreen), and building alone.
#include "bench_app_main.h"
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
    return RunAppBenchmarks(argc, argv, [] {});
}
