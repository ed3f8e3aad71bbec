#include "generation/master_guide.h"
#include "generation/prompt_builders.h"

#include <benchmark/benchmark.h>

// One prompt is built per button press; these show that building is far below anything a person
// would notice, and that the cached master guide costs next to nothing after its first build.

static void BM_BuildGroqPrompt(benchmark::State &state)
{
    const SongInputs in = StartingSongInputs();
    QStringList sequence;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildGroqPrompt(in, sequence));
    }
}
BENCHMARK(BM_BuildGroqPrompt);

static void BM_BuildMiniMaxPrompt(benchmark::State &state)
{
    SongInputs in = StartingSongInputs();
    in.activeFormat = QStringLiteral("MiniMax");
    QStringList sequence;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildMiniMaxPrompt(in, sequence));
    }
}
BENCHMARK(BM_BuildMiniMaxPrompt);

static void BM_BuildTagsOnlyTemplate(benchmark::State &state)
{
    const SongInputs in = StartingSongInputs();
    QStringList sequence;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildTagsOnlyTemplate(in, sequence));
    }
}
BENCHMARK(BM_BuildTagsOnlyTemplate);

static void BM_LoadSunoGuideTextCached(benchmark::State &state)
{
    LoadSunoGuideText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadSunoGuideText());
    }
}
BENCHMARK(BM_LoadSunoGuideTextCached);

BENCHMARK_MAIN();
