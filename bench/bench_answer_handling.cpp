// Time of handling one answer the way a reply is handled: clean, join, normalise, check.
// Sizes are in characters; "pathological" inputs are the shapes that make naive scans quadratic.
#include "generation/chunk_sanitizer.h"
#include "generation/continuation_chunks.h"
#include "generation/response_checks.h"
#include "generation/response_layout.h"
#include "generation/response_normalizer.h"

#include <QString>
#include <QStringList>

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The format name given to every sanitise, normalise and check call below, so all of them work on
// the same format.
const QString kFormat = u"Suno"_s;

// The expected section order given to DetectIncompleteResponse and DetermineMissingSections; of
// its ten tags, "[Pre-Chorus]" and "[Chorus]" each appear twice.
QStringList Sequence()
{
    return {u"[Intro]"_s,      u"[Verse 1]"_s, u"[Pre-Chorus]"_s, u"[Chorus]"_s,       u"[Verse 2]"_s,
            u"[Pre-Chorus]"_s, u"[Chorus]"_s,  u"[Bridge]"_s,     u"[Final Chorus]"_s, u"[Outro]"_s};
}

QString Metadata()
{
    return u"[Title: Night Drive]\n[Author: Ada]\n[Genre: Synthwave]\n[Atmosphere: Neon rain]\n"
           "[Mood: Wistful]\n[Tempo: 96 bpm]\n[Time Signature: 4/4]\n[Key: A minor]\n"
           "[Style: Retro synths, gated drums]\n[Vocals: Female]\n[Vocal Textures: Breathy]\n[Verses: 2]\n"
           "[Min Lines Per Verse: 4]\n\n[Track Description: A late drive through the city.]\n\n"
           "[Album Art Prompt: A car under city lights at night]\n\n[Hook: Keep driving till the morning]"_s;
}

QString Divider()
{
    return u"\n\nZozado\n======\n\n"_s;
}

// A complete answer whose middle verses are repeated until it reaches size characters.
QString Realistic(qsizetype size)
{
    // Only the head is fixed. The loop checks the length before it appends, so the result can pass
    // `size` by up to one verse block. If the head plus the tail already reaches `size`, no verse
    // is added at all.
    QString text = Metadata() + Divider() +
                   u"[Natural Voices:True]\n[Key: A minor]\n[BPM: 96]\n[Time Signature: 4/4]\n\n"
                   "[Intro]\n(soft synth pad)\n\n"_s;
    const QString tail =
        u"[Bridge]\nAll the lights go green\n\n[Final Chorus]\nKeep driving till the morning\n"
        "We are almost home\n\n[Outro]\n**Engine Fade**"_s;
    for (int verse = 1; text.size() + tail.size() < size; ++verse) {
        text += u"[Verse %1]\nStreetlights hum a quiet tune number %1\nWipers keep the time, (Spoken) slow\n"
                "Exit signs like falling stars\nYour hand upon the dial\n\n[Pre-Chorus]\nTurn it up\n\n"
                "[Chorus]\nKeep driving till the morning\nKeep the radio on\n\n"_s.arg(verse);
    }
    return text + tail;
}

QString Repeated(const QString &unit, qsizetype size)
{
    QString text;
    // The last append can overshoot `size` by less than one unit, so reserving that much more
    // avoids a reallocation. A `size` of zero or less returns an empty string.
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    return text;
}

QString ZozadoWords(qsizetype size)
{
    return Repeated(u"Zozado "_s, size);
}

QString IntroRepeats(qsizetype size)
{
    const QString head = Metadata() + Divider() + u"[Verse 1]\nla"_s;
    // The head ends inside an open verse, and then "[Intro]" tags are repeated until the total
    // reaches `size`.
    return head + Repeated(u"\n\n[Intro]"_s, size - head.size());
}

QString OpenBrackets(qsizetype size)
{
    return QString(size, u'[');
}

QString BracketLinesInMetadata(qsizetype size)
{
    // Realistic() starts with Metadata(), so mid() leaves the rest of a half-size answer. The
    // "[\n" lines fill what remains of `size` in front of the metadata. For a 4096 size that gives
    // about 2048 characters of bracket lines.
    const QString body = Realistic(size / 2).mid(Metadata().size());
    return Repeated(u"[\n"_s, size - body.size() - Metadata().size()) + Metadata() + body;
}

// A complete block followed by nothing but "]": every position is where a section tag could end.
QString CloseBrackets(qsizetype size)
{
    const QString head = Metadata() + Divider();
    return head + QString(size - head.size(), u']');
}

QString StarRun(qsizetype size)
{
    const QString answer = Realistic(size / 2);
    // The -1 makes room for the "\n", so the total is exactly `size` whenever the half-size answer
    // stays below `size`.
    return answer + u"\n"_s + QString(size - answer.size() - 1, u'*');
}

// The first reply of a run: cleaned, joined to an empty answer, normalised, shown trimmed and checked.
void HandleFirstReply(benchmark::State &state, const QString &reply)
{
    // Built outside the timed loop, so only the handling of the reply is measured.
    const QStringList sequence = Sequence();
    for (auto _ : state) {
        // The flag is false here and true in HandleContinuation; nothing else differs in the call.
        const QString chunk = SanitizeIncomingChunk(reply, false, kFormat);
        const QString accumulated = NormalizeFormattedResponse(chunk, kFormat);
        const QString shown = accumulated.trimmed();
        QString reason = DetectIncompleteResponse(shown, kFormat, sequence);
        benchmark::DoNotOptimize(reason);
    }
    // reply.size() counts UTF-16 characters, so the reported rate is characters per second.
    state.SetBytesProcessed(state.iterations() * reply.size());
}

// A continuation chunk against an answer whose zozado have begun: cleaned, tested, joined,
// normalised and checked, and the missing sections listed as the next request would.
void HandleContinuation(benchmark::State &state, const QString &reply)
{
    const QStringList sequence = Sequence();
    // A fixed earlier answer whose section after the divider has begun, stopping in the middle of
    // Verse 1.
    const QString earlier =
        Metadata() + Divider() + u"[Intro]\n(soft synth pad)\n\n[Verse 1]\nStreetlights hum"_s;
    for (auto _ : state) {
        QString chunk = SanitizeIncomingChunk(reply, true, kFormat);
        // An empty chunk is rejected first. A chunk that re-enters metadata is rejected only when
        // `earlier` has already started its section.
        bool rejected = chunk.trimmed().isEmpty() ||
                        (HasZozadoSectionStarted(earlier) && ContinuationChunkReentersMetadata(chunk));
        // The restart test runs only if the chunk has not been rejected yet, the same order of
        // tests the reply handling uses.
        if (!rejected && ContinuationChunkRestartsZozado(chunk))
            rejected = HasMeaningfulZozadoContent(earlier) || ExtractZozadoSection(chunk).trimmed().isEmpty();
        // A rejected chunk is never joined; join it anyway so every input pays the whole handling.
        benchmark::DoNotOptimize(rejected);
        QString accumulated = earlier;
        // Trailing whitespace is chopped so that the join leaves exactly one blank line, for
        // example "...hum" + "\n\n" + chunk.
        while (!accumulated.isEmpty() && accumulated.back().isSpace())
            accumulated.chop(1);
        accumulated += u"\n\n"_s + chunk;
        accumulated = NormalizeFormattedResponse(accumulated, kFormat);
        QString reason = DetectIncompleteResponse(accumulated.trimmed(), kFormat, sequence);
        // The missing sections are taken from the untrimmed text, unlike the check just above.
        QStringList missing = DetermineMissingSections(accumulated, sequence);
        benchmark::DoNotOptimize(reason);
        benchmark::DoNotOptimize(missing);
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}

void RegisterAll()
{
    // Wrapping each generator in std::function lets plain functions share one table type.
    const std::pair<const char *, std::function<QString(qsizetype)>> kinds[] = {
        {"realistic", Realistic},
        {"zozado_words", ZozadoWords},
        {"intro_repeats", IntroRepeats},
        {"open_brackets", OpenBrackets},
        {"bracket_lines_in_metadata", BracketLinesInMetadata},
        {"star_run", StarRun},
        {"close_brackets", CloseBrackets},
    };
    const std::pair<const char *, qsizetype> sizes[] = {
        {"4KB", 4 * 1024}, {"100KB", 100 * 1024}, {"1MB", 1024 * 1024}};
    for (const auto &[kind, make] : kinds) {
        for (const auto &[sizeName, size] : sizes) {
            // Each input is built once at registration, so generating it is never timed.
            const QString input = make(size);
            const std::string name = std::string(kind) + "/" + sizeName;
            // Every kind and size is registered for both handlers: 7 kinds by 3 sizes by 2
            // handlers, 42 benchmarks.
            benchmark::RegisterBenchmark(("FirstReply/" + name).c_str(), HandleFirstReply, input)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Continuation/" + name).c_str(), HandleContinuation, input)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // A size outside the table, giving 44 registrations in all.
    const QString halfMillion(500000, u'[');
    benchmark::RegisterBenchmark("FirstReply/500000_open_brackets", HandleFirstReply, halfMillion)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Continuation/500000_open_brackets", HandleContinuation, halfMillion)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    RegisterAll();
    // Registration has to come first, because the runner only sees benchmarks that were registered
    // before it starts.
    return RunRegisteredBenchmarks(argc, argv);
}
