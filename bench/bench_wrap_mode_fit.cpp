// The wrap-mode fit alone (WrapModeFor), for texts of every script without a run long enough to
// wrap anywhere, so that the whole text is read: the time per character should stay flat from
// 32K to 1 MiB. Unbroken Thai is the costliest: its word breaks come from a dictionary.
//
//   ./build/bench/bench_wrap_mode_fit
#include "ui/plain_text.h"

#include <QString>
#include <QStringList>

#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

QString Filled(const QString &unit, qsizetype length)
{
    QString text = unit.repeated(length / unit.size() + 1);
    text.truncate(length);
    return text;
}

const QStringList kUnits = {
    // Thai written without blanks, as it is: one unbroken run for the line breaker.
    QStringLiteral("ประโยคนี้เป็นตัวอย่างของภาษาไทยที่เขียนติดกันโดยไม่มีช่องว่างระหว่างคำ"),
    // Thai with a blank between phrases.
    QStringLiteral("ในประโยคนี้มีคำหลายคำที่ไม่มีช่องว่าง "),
    QStringLiteral("星々の下で僕らはゆっくりとメロディーを歌った。"),
    QStringLiteral("many words of a song "),
    QStringLiteral("مرحبا بكم في أغنية الليل الطويل "),
    QStringLiteral("नमस्ते दुनिया यह एक गीत है "),
    QStringLiteral("🇯🇵🇫🇷🇧🇷"),
    // Blanks after opening brackets are no opportunity: runs of 990 characters.
    QStringLiteral("( ").repeated(495) + QStringLiteral("x "),
};

void BM_WrapModeFit(benchmark::State &state, int unit)
{
    const qsizetype length = state.range(0);
    const QString text = Filled(kUnits.at(unit), length);
    for (auto _ : state)
        benchmark::DoNotOptimize(WrapModeFor(text));
    // Characters per second: flat across the sizes when the fit is linear.
    state.SetItemsProcessed(state.iterations() * length);
}

void Register()
{
    const char *names[] = {"unbroken_thai", "thai_phrases", "japanese", "latin_words",
                           "arabic_words",  "devanagari",   "flags",    "brackets_and_blanks"};
    for (int unit = 0; unit < kUnits.size(); ++unit) {
        benchmark::RegisterBenchmark((std::string("BM_WrapModeFit/") + names[unit]).c_str(), BM_WrapModeFit,
                                     unit)
            ->Arg(32 * 1024)
            ->Arg(256 * 1024)
            ->Arg(1024 * 1024)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
}

} // namespace

int main(int argc, char **argv)
{
    Register();
    return RunRegisteredBenchmarks(argc, argv);
}
