// The wrap-mode fit alone (WrapModeFor), for texts of every script without a run long enough to
// wrap anywhere: in paragraphs that the program lets an area hold, each of which is read whole
// (the time per character should stay flat from 32K to 1 MiB), and in one pasted paragraph, which
// is too long to be read. Unbroken Thai is the costliest: its word breaks come from a dictionary.
// BM_FinderOverOneParagraph gives the cost of Qt's finder over one paragraph of it, by length,
// on which the longest paragraph read (kLongestParagraphRead) rests.
//
//   ./build/bench/bench_wrap_mode_fit
#include "core/line_breaks.h"
#include "core/text_layout_check.h"
#include "ui/plain_text.h"

#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

// The first `codePoints` code points of the unit repeated.
QString Filled(const QString &unit, qsizetype codePoints)
{
    QString text = unit.repeated(codePoints / unit.size() + 1);
    qsizetype units = 0;
    for (qsizetype counted = 0; counted < codePoints && units < text.size(); ++counted)
        units += text.at(units).isHighSurrogate() ? 2 : 1;
    text.truncate(units);
    return text;
}

// `length` characters in paragraphs of the longest length the program lets an area hold.
QString InParagraphs(const QString &unit, qsizetype length)
{
    const QString paragraph = Filled(unit, kMaxParagraphLength) + u'\n';
    QString text = paragraph.repeated(length / paragraph.size() + 1);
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

void BM_WrapModeFit(benchmark::State &state, int unit, bool paragraphs)
{
    const qsizetype length = state.range(0);
    const QString text =
        paragraphs ? InParagraphs(kUnits.at(unit), length) : Filled(kUnits.at(unit), length).left(length);
    for (auto _ : state)
        benchmark::DoNotOptimize(WrapModeFor(text));
    // Characters per second: flat across the sizes when the fit is linear.
    state.SetItemsProcessed(state.iterations() * length);
}

// One finder over one paragraph of unbroken Thai, every opportunity found.
void BM_FinderOverOneParagraph(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    const QString text = Filled(kUnits.at(0), length);
    for (auto _ : state) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype found = 0;
        while (breaks.toNextBoundary() != -1)
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * length);
}

void Register()
{
    benchmark::RegisterBenchmark("BM_FinderOverOneParagraph/unbroken_thai", BM_FinderOverOneParagraph)
        ->Arg(1024)
        ->Arg(4096)
        ->Arg(kLongestParagraphRead)
        ->Arg(16 * 1024)
        ->Arg(64 * 1024)
        ->Arg(256 * 1024)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    const char *names[] = {"unbroken_thai", "thai_phrases", "japanese", "latin_words",
                           "arabic_words",  "devanagari",   "flags",    "brackets_and_blanks"};
    for (const bool paragraphs : {true, false}) {
        for (int unit = 0; unit < kUnits.size(); ++unit) {
            const std::string name = std::string("BM_WrapModeFit/") + names[unit] +
                                     (paragraphs ? "/paragraphs" : "/one_paragraph");
            benchmark::RegisterBenchmark(name.c_str(), BM_WrapModeFit, unit, paragraphs)
                ->Arg(32 * 1024)
                ->Arg(256 * 1024)
                ->Arg(1024 * 1024)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Register();
    return RunRegisteredBenchmarks(argc, argv);
}
