// How long a large paste into the tempo and verse-count fields takes to settle: the paste,
// the digit filter, its write and the run that write starts again (the verse clamp too).
#include "bench_app_main.h"
#include "main_window/win_main.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

// Mostly letters, blanks and signs with digits among them: most of it must go.
QString PasteText(qsizetype length)
{
    const QString pattern = QStringLiteral("12 bpm, -3.5 x ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    return text;
}

void PasteInto(benchmark::State &state, QLineEdit *field)
{
    const QString paste = PasteText(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(QStringLiteral("100"));
        field->setCursorPosition(1);
        state.ResumeTiming();
        field->insert(paste); // what a paste does
        benchmark::DoNotOptimize(field->text().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PasteIntoTempo(benchmark::State &state)
{
    PasteInto(state, winMain()->txtTempo());
}
BENCHMARK(BM_PasteIntoTempo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PasteIntoVerseCount(benchmark::State &state)
{
    PasteInto(state, winMain()->txtVerseCount());
}
BENCHMARK(BM_PasteIntoVerseCount)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same paste into a field without a filter, for comparison: what the field itself costs.
void BM_PasteIntoSongName(benchmark::State &state)
{
    PasteInto(state, winMain()->txtSongName());
}
BENCHMARK(BM_PasteIntoSongName)->Arg(100000)->Unit(benchmark::kMillisecond);

// A digit typed into a field of digits: the filter reads and finds nothing to do.
void BM_TypeDigitIntoTempo(benchmark::State &state)
{
    QLineEdit *field = winMain()->txtTempo();
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(QStringLiteral("100"));
        state.ResumeTiming();
        field->insert(QStringLiteral("7"));
    }
}
BENCHMARK(BM_TypeDigitIntoTempo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv, [] {
        winMain();
        QCoreApplication::processEvents();
    });
}
