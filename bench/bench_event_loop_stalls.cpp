// The longest time the event loop goes without turning while the window takes in the largest
// inputs it accepts, or refuses ones past its limits: a preset file loaded through the File
// menu, and replies of a generation run against the fake server. A precise 1 ms heartbeat
// timer runs throughout, through the paint that follows each action; the longest gap between
// two of its beats is the longest stall. The fake server runs in the same event loop, so its
// own work counts too: the figures are an upper bound.
//
//   ./build/bench/bench_event_loop_stalls
//   xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/bench_event_loop_stalls
//
// "longest_stall_ms" is the figure to read (the largest over the iterations); the time
// columns are whole scenarios, waits included. "painted_chars" is the longest text the area
// was painted with, which shows whether an input was shown or refused. The debug log goes to
// a sink that shows nothing, unless ZOZADO_BENCH_LOG is set.
//
// Texts of every script are measured, each at the largest size the path accepts: the preset
// file limit for a preset, the answer limit for an answer. The emoji rows need a colour emoji
// font (Debian's fonts-noto-color-emoji), as most desktops have.
#include "bench_app_main.h"
#include "core/text_layout_check.h"
#include "presets/preset_files.h"
#include "providers/http_channel.h"
#include "stall_measure.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace stall;

// ---- Texts of every script ----

enum class Shape {
    // Each at the largest size the path accepts, in paragraphs as long as the window takes.
    Ascii,          // runs of "x"
    CombiningMarks, // "a" followed by one long run of U+0301
    Flags,          // regional-indicator pairs
    SkinTones,      // emoji with a skin-tone modifier
    ZwjFamilies,    // four emoji joined by U+200D
    ThumbsAndBlanks,
    Japanese,       // sentences, no blanks
    Thai,           // sentences, words without blanks, broken by a dictionary
    Arabic,         // right to left, joined letters
    Devanagari,     // conjuncts and vowel signs
    LineSeparators, // words joined by U+2028
    FlagLines,      // lines of 40 flags, each its own paragraph
    // The costliest texts within the layout bounds: as many combining marks and emoji as they let
    // in, then words up to the size limit.
    MarksAtTheBound, // letters each followed by the most combining marks in a row
    JoinedMarks,     // one character cluster: runs of marks joined by U+200D
    HangulJamo,      // one character cluster of leading jamo
    FlagsAtTheBound, // the most emoji, as flags
    SkinTonesAtTheBound,
    FamiliesAtTheBound,
    ThumbsAtTheBound,
    StackedModifiers, // skin-tone modifiers piled on one emoji, the costliest to draw
};

constexpr Shape kShapes[] = {
    Shape::Ascii,
    Shape::CombiningMarks,
    Shape::Flags,
    Shape::SkinTones,
    Shape::ZwjFamilies,
    Shape::ThumbsAndBlanks,
    Shape::Japanese,
    Shape::Thai,
    Shape::Arabic,
    Shape::Devanagari,
    Shape::LineSeparators,
    Shape::FlagLines,
    Shape::MarksAtTheBound,
    Shape::JoinedMarks,
    Shape::HangulJamo,
    Shape::FlagsAtTheBound,
    Shape::SkinTonesAtTheBound,
    Shape::FamiliesAtTheBound,
    Shape::ThumbsAtTheBound,
    Shape::StackedModifiers,
};

const char *ShapeName(Shape shape)
{
    switch (shape) {
    case Shape::Ascii:
        return "ascii";
    case Shape::CombiningMarks:
        return "combining_marks";
    case Shape::Flags:
        return "flags";
    case Shape::SkinTones:
        return "skin_tones";
    case Shape::ZwjFamilies:
        return "zwj_families";
    case Shape::ThumbsAndBlanks:
        return "thumbs_and_blanks";
    case Shape::Japanese:
        return "japanese";
    case Shape::Thai:
        return "thai";
    case Shape::Arabic:
        return "arabic";
    case Shape::Devanagari:
        return "devanagari";
    case Shape::LineSeparators:
        return "line_separators";
    case Shape::FlagLines:
        return "flag_lines";
    case Shape::MarksAtTheBound:
        return "marks_at_the_bound";
    case Shape::JoinedMarks:
        return "joined_marks";
    case Shape::HangulJamo:
        return "hangul_jamo";
    case Shape::FlagsAtTheBound:
        return "flags_at_the_bound";
    case Shape::SkinTonesAtTheBound:
        return "skin_tones_at_the_bound";
    case Shape::FamiliesAtTheBound:
        return "families_at_the_bound";
    case Shape::ThumbsAtTheBound:
        return "thumbs_at_the_bound";
    case Shape::StackedModifiers:
        return "stacked_modifiers";
    }
    return "";
}

// The text a shape begins with, and the units repeated after it (all of one size).
struct ShapeParts
{
    QString prefix;
    QStringList units;
};

qsizetype EmojiIn(const QString &text)
{
    qsizetype count = 0;
    for (const char32_t c : text.toUcs4())
        count += IsEmojiCharacter(c) ? 1 : 0;
    return count;
}

// As many of the units, in turn, as the emoji bound lets in, as one paragraph.
QString EmojiUpToTheBound(const QStringList &units)
{
    QString text;
    qsizetype emoji = 0;
    for (qsizetype i = 0; emoji + EmojiIn(units.at(i % units.size())) <= kMaxEmoji; ++i) {
        text += units.at(i % units.size());
        emoji += EmojiIn(units.at(i % units.size()));
    }
    return text + u'\n';
}

const QStringList kWords = {QStringLiteral("many words of a song ")};

ShapeParts PartsOf(Shape shape, int variant)
{
    // A second variant differs in every unit, so that loading it over the first changes the text.
    const bool second = variant != 0;
    const QString mark = second ? QString(QChar(0x0300)) : QString(QChar(0x0301));
    const QString marks = mark.repeated(kMaxCombiningMarksInARow);
    const QStringList flags = {QStringLiteral("🇯🇵"),
                               QStringLiteral("🇫🇷"),
                               QStringLiteral("🇧🇷"),
                               QStringLiteral("🇨🇦"),
                               QStringLiteral("🇮🇳"),
                               QStringLiteral("🇰🇪"),
                               second ? QStringLiteral("🇳🇴") : QStringLiteral("🇩🇪")};
    const QStringList skinTones = {QStringLiteral("👍🏻"), QStringLiteral("👋🏽"),
                                   QStringLiteral("🙌🏿"), QStringLiteral("👏🏼"),
                                   second ? QStringLiteral("🤞🏾") : QStringLiteral("🤙🏾")};
    const QStringList families = {
        QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("👩‍👩‍👦‍👦"),
        second ? QStringLiteral("👨‍👩‍👦‍👦") : QStringLiteral("👨‍👨‍👧‍👧")};
    const QString thumb = second ? QStringLiteral("👎 ") : QStringLiteral("👍 ");
    switch (shape) {
    case Shape::Ascii:
        return {{}, {second ? QStringLiteral("y") : QStringLiteral("x")}};
    case Shape::CombiningMarks:
        return {second ? QStringLiteral("e") : QStringLiteral("a"), {mark}};
    case Shape::Flags:
        return {{}, flags};
    case Shape::SkinTones:
        return {{}, skinTones};
    case Shape::ZwjFamilies:
        return {{}, families};
    case Shape::ThumbsAndBlanks:
        return {{}, {thumb}};
    case Shape::Japanese:
        return {{},
                {second ? QStringLiteral("遠いメロディーが聞こえる夜、人々は窓を開けた。")
                        : QStringLiteral("星々の下で僕らはゆっくりとメロディーを歌った。")}};
    case Shape::Thai:
        return {{},
                {second ? QStringLiteral("เพลงนี้ร้องในคืนที่ฝนตกหนักมาก ")
                        : QStringLiteral("ในประโยคนี้มีคำหลายคำที่ไม่มีช่องว่าง ")}};
    case Shape::Arabic:
        return {{},
                {second ? QStringLiteral("نغني معا تحت ضوء القمر ")
                        : QStringLiteral("مرحبا بكم في أغنية الليل الطويل ")}};
    case Shape::Devanagari:
        return {{},
                {second ? QStringLiteral("रात की बारिश में हम गाते हैं ")
                        : QStringLiteral("नमस्ते दुनिया यह एक गीत है ")}};
    case Shape::LineSeparators:
        return {{}, {(second ? QStringLiteral("light") : QStringLiteral("words")) + QChar(0x2028)}};
    case Shape::FlagLines: {
        QString line;
        for (int i = 0; i < 40; ++i)
            line += flags.at(i % flags.size());
        return {{}, {line + u'\n'}};
    }
    case Shape::MarksAtTheBound:
        return {{}, {(second ? QStringLiteral("e") : QStringLiteral("a")) + marks}};
    case Shape::JoinedMarks:
        return {QStringLiteral("a"), {marks + QChar(0x200D)}};
    case Shape::HangulJamo:
        return {{}, {second ? QString(QChar(0x1101)) : QString(QChar(0x1100))}};
    case Shape::FlagsAtTheBound:
        return {EmojiUpToTheBound(flags), kWords};
    case Shape::SkinTonesAtTheBound:
        return {EmojiUpToTheBound(skinTones), kWords};
    case Shape::FamiliesAtTheBound:
        return {EmojiUpToTheBound(families), kWords};
    case Shape::ThumbsAtTheBound:
        return {EmojiUpToTheBound({thumb}), kWords};
    case Shape::StackedModifiers: {
        const QString modifier = second ? QStringLiteral("🏿") : QStringLiteral("🏻");
        return {EmojiUpToTheBound({QStringLiteral("👍") + modifier.repeated(kMaxCombiningMarksInARow)}),
                kWords};
    }
    }
    return {};
}

qsizetype CodePoints(const QString &text)
{
    return text.size() -
           std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

// The longest text of the shape whose cost stays within `budget`, a line break put in wherever
// a paragraph would grow past the longest the window takes; without its prefix, the rest of a
// text whose beginning came before.
QString FillShape(Shape shape, int variant, qsizetype budget,
                  const std::function<qsizetype(const QString &)> &cost, bool withPrefix = true)
{
    const ShapeParts parts = PartsOf(shape, variant);
    QString text = withPrefix ? parts.prefix : QString();
    qsizetype used = cost(text);
    qsizetype inParagraph = CodePoints(text);
    for (qsizetype i = 0;; ++i) {
        const QString &unit = parts.units.at(i % parts.units.size());
        const bool breakFirst = inParagraph + CodePoints(unit) > kMaxParagraphLength;
        const QString piece = breakFirst ? u'\n' + unit : unit;
        const qsizetype pieceCost = cost(piece);
        if (used + pieceCost > budget)
            return text;
        text += piece;
        used += pieceCost;
        inParagraph = unit.endsWith(u'\n') ? 0 : (breakFirst ? 0 : inParagraph) + CodePoints(unit);
    }
}

qsizetype Utf8Size(const QString &text)
{
    return text.toUtf8().size();
}

qsizetype Utf16Size(const QString &text)
{
    return text.size();
}

// ---- Presets ----

const QByteArray kPresetHead = R"({"trackDescription":")";
const QByteArray kPresetTail = R"("})";

// A preset whose track description is the longest text of the shape that the file limit lets in.
QString WritePreset(const QTemporaryDir &folder, Shape shape, int variant)
{
    const QString file =
        folder.filePath(QStringLiteral("%1-%2.preset").arg(QLatin1String(ShapeName(shape))).arg(variant));
    const QString text =
        FillShape(shape, variant, kMaxPresetFileBytes - kPresetHead.size() - kPresetTail.size(), Utf8Size);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(kPresetHead + text.toUtf8() + kPresetTail);
    return file;
}

void Report(benchmark::State &state, const Stall &worst)
{
    state.counters["longest_stall_ms"] = worst.longestMs;
    state.counters["painted_chars"] = double(worst.paintedChars);
}

void Keep(Stall &worst, const Stall &one)
{
    worst.longestMs = std::max(worst.longestMs, one.longestMs);
    worst.paintedChars = std::max(worst.paintedChars, one.paintedChars);
}

// The largest preset file, its track description one line: refused, since the line is longer than
// a paragraph the window takes (the "ascii" preset below is the largest one that loads).
void BM_LoadLargestPresetAsOneLine(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Largest.preset"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the preset file");
        return;
    }
    out.write(kPresetHead + QByteArray(kMaxPresetFileBytes - kPresetHead.size() - kPresetTail.size(), 'x') +
              kPresetTail);
    out.close();

    FakeChooser chooser;
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetArea(Window()->txtTrackDescription());
        state.ResumeTiming();
        Keep(worst, MeasurePresetLoad(chooser, file));
    }
    Report(state, worst);
    state.counters["bytes"] = double(kMaxPresetFileBytes);
}
BENCHMARK(BM_LoadLargestPresetAsOneLine)->Unit(benchmark::kMillisecond)->Iterations(3);

// A preset of the shape into the track description.
void BM_PresetOfScript(benchmark::State &state, Shape shape)
{
    QTemporaryDir folder;
    const QString file = WritePreset(folder, shape, 0);
    FakeChooser chooser;
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetArea(Window()->txtTrackDescription());
        state.ResumeTiming();
        Keep(worst, MeasurePresetLoad(chooser, file));
    }
    Report(state, worst);
}

// A second preset of the shape loaded over the first.
void BM_SecondPresetOfScript(benchmark::State &state, Shape shape)
{
    QTemporaryDir folder;
    const QString first = WritePreset(folder, shape, 0);
    const QString second = WritePreset(folder, shape, 1);
    FakeChooser chooser;
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetArea(Window()->txtTrackDescription());
        MeasurePresetLoad(chooser, first);
        state.ResumeTiming();
        Keep(worst, MeasurePresetLoad(chooser, second));
    }
    Report(state, worst);
}

// Edit > Select All in the track description holding a preset of the shape.
void BM_SelectAllInPresetOfScript(benchmark::State &state, Shape shape)
{
    QTemporaryDir folder;
    const QString file = WritePreset(folder, shape, 0);
    FakeChooser chooser;
    QPlainTextEdit *area = Window()->txtTrackDescription();
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetArea(area);
        MeasurePresetLoad(chooser, file);
        area->setFocus();
        RunEventsFor(20);
        state.ResumeTiming();
        const bool focused = QApplication::focusWidget() == area;
        Keep(worst, MeasureStall(
                        [area, focused] {
                            // The menu acts on the focused control; without window focus, on the area.
                            if (focused)
                                MainMenuBar()->Item(QStringLiteral("EditSelectAll"))->trigger();
                            else
                                area->selectAll();
                        },
                        [] { return true; }, area));
        state.counters["through_menu"] = focused ? 1 : 0;
    }
    Report(state, worst);
}

// ---- Replies of a generation run ----

// One press of "Generate Suno" until the run has ended.
void MeasureRun(benchmark::State &state, const QList<FakeHttpReply> &replies)
{
    QPlainTextEdit *area = Window()->txtZozadoResults();
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetArea(area);
        state.ResumeTiming();
        Keep(worst, stall::MeasureRun(replies));
        state.PauseTiming();
        DrainReplies();
        state.ResumeTiming();
    }
    Report(state, worst);
}

const qsizetype kFiveMegabytes = 5 * 1024 * 1024;

void BM_ErrorBody5MB(benchmark::State &state)
{
    MeasureRun(state, {FakeHttpReply::Text(500, QByteArray(kFiveMegabytes, 'x'))});
}
BENCHMARK(BM_ErrorBody5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest error body the client reads: all of it reaches the debug log.
void BM_ErrorBodyAtTheLimit(benchmark::State &state)
{
    MeasureRun(state, {FakeHttpReply::Text(500, QByteArray(kMaxReplyBodyBytes, 'x'))});
}
BENCHMARK(BM_ErrorBodyAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Error bodies reach the status label, which shows their first 300 characters: as costly ones
// as those can be.
void BM_ErrorBodyOfEmoji(benchmark::State &state)
{
    MeasureRun(state,
               {FakeHttpReply::Text(500, QStringLiteral("⭐").repeated(kMaxReplyBodyBytes / 3).toUtf8())});
}
BENCHMARK(BM_ErrorBodyOfEmoji)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ErrorBodyOfStackedModifiers(benchmark::State &state)
{
    MeasureRun(state,
               {FakeHttpReply::Text(500, QStringLiteral("🏻").repeated(kMaxReplyBodyBytes / 4).toUtf8())});
}
BENCHMARK(BM_ErrorBodyOfStackedModifiers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ErrorBodyOfMarks(benchmark::State &state)
{
    MeasureRun(state,
               {FakeHttpReply::Text(
                   500, (u'a' + QString(QChar(0x0301)).repeated(kMaxReplyBodyBytes / 2 - 1)).toUtf8())});
}
BENCHMARK(BM_ErrorBodyOfMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Garbage200Body5MB(benchmark::State &state)
{
    MeasureRun(state, {FakeHttpReply::Text(200, QByteArray(kFiveMegabytes, '#'))});
}
BENCHMARK(BM_Garbage200Body5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneLineAnswer5MB(benchmark::State &state)
{
    MeasureRun(state, {Chat(QString(kFiveMegabytes, u'x'))});
}
BENCHMARK(BM_OneLineAnswer5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest answer a run accepts, as one line: the run ends, since the line is longer than a
// paragraph the window takes (the "ascii" answer below is the longest one shown).
void BM_OneLineAnswerAtTheLimit(benchmark::State &state)
{
    MeasureRun(state, {Chat(QString(winMain::kMaxAnswerLength, u'x'))});
}
BENCHMARK(BM_OneLineAnswerAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest answer of the shape, in one reply.
void BM_AnswerOfScript(benchmark::State &state, Shape shape)
{
    MeasureRun(state, {Chat(FillShape(shape, 0, winMain::kMaxAnswerLength, Utf16Size))});
}

// The same, cut off halfway: the continuation brings the second half, and the window shows both.
void BM_ContinuedAnswerOfScript(benchmark::State &state, Shape shape)
{
    const qsizetype half = winMain::kMaxAnswerLength / 2;
    MeasureRun(state, {Chat(FillShape(shape, 0, half, Utf16Size)),
                       Chat(FillShape(shape, 1, half, Utf16Size, false))});
}

void RegisterScriptBenchmarks()
{
    using Shaped = void (*)(benchmark::State &, Shape);
    const std::pair<const char *, Shaped> kinds[] = {
        {"BM_PresetOfScript", BM_PresetOfScript},
        {"BM_AnswerOfScript", BM_AnswerOfScript},
        {"BM_ContinuedAnswerOfScript", BM_ContinuedAnswerOfScript},
        {"BM_SelectAllInPresetOfScript", BM_SelectAllInPresetOfScript},
        {"BM_SecondPresetOfScript", BM_SecondPresetOfScript},
    };
    for (const auto &[name, run] : kinds) {
        for (const Shape shape : kShapes) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + ShapeName(shape)).c_str(), run, shape)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The debug log is written as the program writes it, to a sink that shows nothing.
    if (qEnvironmentVariableIsEmpty("ZOZADO_BENCH_LOG") && !std::freopen("/dev/null", "w", stderr))
        return 1;
    return RunAppBenchmarks(argc, argv, [] {
        ShowTheWindow();
        RegisterScriptBenchmarks();
        QCoreApplication::processEvents();
    });
}
