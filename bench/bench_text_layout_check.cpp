// The check of what the window can lay out in time, alone, on the longest answer a run accepts:
// 131,072 characters of each script's letters without blanks, as one paragraph (refused for its
// length) and in paragraphs of the longest length the window takes (checked to the end).
// The check must take a time that grows only with the length, whatever the script.
//
//   ./build/bench/bench_text_layout_check
#include "core/text_layout_check.h"

#include <QString>

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

constexpr qsizetype kAnswerLength = 131072;

// Letters of the script, cycled through until the text holds `length` code units.
QString Letters(char32_t first, int count, qsizetype length, qsizetype paragraph)
{
    QString text;
    text.reserve(length);
    qsizetype inParagraph = 0;
    for (int i = 0; text.size() < length; i = (i + 1) % count) {
        const char32_t c = first + char32_t(i);
        const QString letter = QString::fromUcs4(&c, 1);
        inParagraph += 1;
        if (paragraph > 0 && inParagraph > paragraph) {
            text += u'\n';
            inParagraph = 1;
        }
        text += letter;
    }
    text.truncate(length);
    return text;
}

void BM_Check(benchmark::State &state, char32_t first, int count, bool paragraphs)
{
    const QString text = Letters(first, count, kAnswerLength, paragraphs ? kMaxParagraphLength : 0);
    bool fits = false;
    for (auto _ : state) {
        const TextLayoutCheck check = CheckTextLayout(text);
        fits = check.fits();
        benchmark::DoNotOptimize(check);
    }
    state.counters["fits"] = fits ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * text.size());
}

void RegisterChecks()
{
    // The first letter and how many follow it, without marks between.
    const std::pair<const char *, std::pair<char32_t, int>> scripts[] = {
        {"latin", {U'a', 26}},        {"thai_one_letter", {0x0E01, 1}}, {"thai", {0x0E01, 46}},
        {"lao", {0x0E81, 2}},         {"khmer", {0x1780, 33}},          {"myanmar", {0x1000, 33}},
        {"devanagari", {0x0915, 37}}, {"arabic", {0x0628, 20}},         {"hebrew", {0x05D0, 27}},
        {"han", {0x4E00, 2000}},      {"extension_b", {0x20000, 2000}}, {"hangul", {0xAC00, 2000}},
        {"hiragana", {0x3041, 80}},   {"cyrillic", {0x0430, 32}},
    };
    for (const auto &[name, letters] : scripts) {
        for (const bool paragraphs : {false, true}) {
            const std::string label =
                std::string("BM_Check/") + name + (paragraphs ? "/paragraphs" : "/one_paragraph");
            benchmark::RegisterBenchmark(label.c_str(), BM_Check, letters.first, letters.second, paragraphs)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    RegisterChecks();
    return RunRegisteredBenchmarks(argc, argv);
}
