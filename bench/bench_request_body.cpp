// Cost of building a chat request body from a long conversation, which happens on the
// GUI thread before every send of a generation run.
#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "providers/json_text.h"

#include <benchmark/benchmark.h>

namespace {
template <typename Client> void fill(Client &client, int turns)
{
    client.Memory = true;
    const QString verse =
        QString(QStringLiteral("[Verse 1]\nA line of the song \"with quotes\"\n")).repeated(40);
    for (int i = 0; i < turns; ++i)
        client.AddMessage(i % 2 ? QStringLiteral("assistant") : QStringLiteral("user"), verse);
}

void GroqRequestBody(benchmark::State &state)
{
    GroqAPI client;
    fill(client, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(client.ConstructRequestBody());
}
BENCHMARK(GroqRequestBody)->Arg(2)->Arg(18);

void GeminiRequestBody(benchmark::State &state)
{
    GeminiAPI client;
    fill(client, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(client.ConstructRequestBody());
}
BENCHMARK(GeminiRequestBody)->Arg(2)->Arg(18);

void DoubleText(benchmark::State &state)
{
    double value = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonDoubleText(value));
        value += 0.1;
    }
}
BENCHMARK(DoubleText);
} // namespace

BENCHMARK_MAIN();
