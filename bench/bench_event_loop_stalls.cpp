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
#include "core/text_layout_check.h"
#include "presets/preset_files.h"
#include "providers/http_channel.h"
#include "stall_measure.h"
#include "support/emoji_samples.h"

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

// The text a shape begins with, and the units repeated after it (all of one size).
struct ShapeParts
{
    QString prefix;
    QStringList units;
};

// A shape of text, each at the largest size the path accepts, in paragraphs as long as the
// window takes. A second variant differs in every unit, so that loading it over the first
// changes the text.
struct Shape
{
    const char *name;
    ShapeParts (*parts)(bool second);
};

QString U(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

const QStringList kWords = {QStringLiteral("many words of a song ")};

QStringList Flags(bool second)
{
    return {QStringLiteral("🇯🇵"),
            QStringLiteral("🇫🇷"),
            QStringLiteral("🇧🇷"),
            QStringLiteral("🇨🇦"),
            QStringLiteral("🇮🇳"),
            QStringLiteral("🇰🇪"),
            second ? QStringLiteral("🇳🇴") : QStringLiteral("🇩🇪")};
}

QStringList SkinTones(bool second)
{
    return {QStringLiteral("👍🏻"), QStringLiteral("👋🏽"), QStringLiteral("🙌🏿"),
            QStringLiteral("👏🏼"), second ? QStringLiteral("🤞🏾") : QStringLiteral("🤙🏾")};
}

QStringList Families(bool second)
{
    return {QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("👩‍👩‍👦‍👦"),
            second ? QStringLiteral("👨‍👩‍👦‍👦")
                   : QStringLiteral("👨‍👨‍👧‍👧")};
}

// The text of the most repetitions, up to `most`, that the check accepts (found by bisection: a
// text the check refuses is refused with more repetitions too).
QString MostAccepted(const std::function<QString(qsizetype)> &repeated, qsizetype most)
{
    qsizetype low = 0;
    qsizetype high = most;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (CheckTextLayout(repeated(middle)).fits())
            low = middle;
        else
            high = middle - 1;
    }
    return repeated(low);
}

// `prefix`, then as many of `units`, in turn, as the check accepts, ended by a line feed.
QString AcceptedPrefix(const QString &prefix, const QStringList &units, qsizetype most = 5000)
{
    return MostAccepted(
        [&](qsizetype count) {
            QString text = prefix;
            for (qsizetype i = 0; i < count; ++i)
                text += units.at(i % units.size());
            return text + u'\n';
        },
        most);
}

// The longest of `head` followed by `piece` repeated that the check accepts, as one unit.
QString LongestAcceptedRepeat(const QString &head, const QString &piece)
{
    return MostAccepted([&](qsizetype count) { return head + piece.repeated(count) + u' '; },
                        4096 / piece.size());
}

// A paragraph of `word` and blanks, as long as the check takes it.
QString SlowParagraph(const QString &word)
{
    return MostAccepted([&](qsizetype count) { return (word + u' ').repeated(count) + u'\n'; },
                        kMaxParagraphLength / (word.size() / 2 + 1));
}

QString Marks(bool second, qsizetype count)
{
    return U(second ? 0x0300 : 0x0301).repeated(count);
}

// Ideographs of CJK Extension B, which the fonts of most desktops lack.
QStringList ExtensionB(bool second)
{
    QStringList units;
    for (char32_t c = 0; c < 64; ++c)
        units.append(U((second ? 0x21000 : 0x20000) + c * 7));
    return units;
}

const Shape kShapes[] = {
    {"ascii",
     [](bool second) {
         return ShapeParts{{}, {second ? QStringLiteral("y") : QStringLiteral("x")}};
     }},
    // "a" followed by one long run of U+0301
    {"combining_marks",
     [](bool second) {
         return ShapeParts{second ? QStringLiteral("e") : QStringLiteral("a"), {Marks(second, 1)}};
     }},
    {"flags",
     [](bool second) {
         return ShapeParts{{}, Flags(second)};
     }},
    {"skin_tones",
     [](bool second) {
         return ShapeParts{{}, SkinTones(second)};
     }},
    {"zwj_families",
     [](bool second) {
         return ShapeParts{{}, Families(second)};
     }},
    {"thumbs_and_blanks",
     [](bool second) {
         return ShapeParts{{}, {second ? QStringLiteral("👎 ") : QStringLiteral("👍 ")}};
     }},
    // Sentences, no blanks.
    {"japanese",
     [](bool second) {
         return ShapeParts{{},
                           {second ? QStringLiteral("遠いメロディーが聞こえる夜、人々は窓を開けた。")
                                   : QStringLiteral("星々の下で僕らはゆっくりとメロディーを歌った。")}};
     }},
    // Sentences, words without blanks, broken by a dictionary.
    {"thai",
     [](bool second) {
         return ShapeParts{{},
                           {second ? QStringLiteral("เพลงนี้ร้องในคืนที่ฝนตกหนักมาก ")
                                   : QStringLiteral("ในประโยคนี้มีคำหลายคำที่ไม่มีช่องว่าง ")}};
     }},
    // Right to left, joined letters.
    {"arabic",
     [](bool second) {
         return ShapeParts{{},
                           {second ? QStringLiteral("نغني معا تحت ضوء القمر ")
                                   : QStringLiteral("مرحبا بكم في أغنية الليل الطويل ")}};
     }},
    // Conjuncts and vowel signs.
    {"devanagari",
     [](bool second) {
         return ShapeParts{{},
                           {second ? QStringLiteral("रात की बारिश में हम गाते हैं ")
                                   : QStringLiteral("नमस्ते दुनिया यह एक गीत है ")}};
     }},
    // Words joined by U+2028.
    {"line_separators",
     [](bool second) {
         return ShapeParts{{},
                           {(second ? QStringLiteral("light") : QStringLiteral("words")) + QChar(0x2028)}};
     }},
    // Lines of 40 flags, each its own paragraph.
    {"flag_lines",
     [](bool second) {
         QString line;
         for (int i = 0; i < 40; ++i)
             line += Flags(second).at(i % 7);
         return ShapeParts{{}, {line + u'\n'}};
     }},
    // One Thai letter repeated: no word breaks for the dictionary to find.
    {"thai_letter",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0x0E02 : 0x0E01)}};
     }},
    // Ideographs that no installed font holds, each looked for in every fallback font.
    {"cjk_extension_b",
     [](bool second) {
         return ShapeParts{{}, ExtensionB(second)};
     }},
    // Letters that only fonts far down the fallback list hold, or none.
    {"tibetan",
     [](bool second) {
         return ShapeParts{{},
                           {second ? QStringLiteral("ང་ནི་ཁྱེད་ཀྱི་ཆེད་དུ་གླུ་ལེན་གྱི་ཡོད། ")
                                   : QStringLiteral("ཁྱེད་རང་ག་པར་ཕེབས་ཀྱི་ཡོད། ")}};
     }},
    {"lao_pali_letters",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0x0E89 : 0x0E86)}};
     }},
    {"vai",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0xA501 : 0xA500) + U(0xA510)}};
     }},
    {"private_use",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0xF0001 : 0xE000)}};
     }},
    {"unassigned",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0x0379 : 0x0378)}};
     }},
    {"variation_selectors_after_letters",
     [](bool second) {
         return ShapeParts{{}, {(second ? QStringLiteral("b") : QStringLiteral("a")) + U(0xE0100)}};
     }},
    {"musical_symbols",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0x1D11F : 0x1D11E)}};
     }},
    {"mathematical_letters",
     [](bool second) {
         return ShapeParts{{}, {U(second ? 0x1D401 : 0x1D400)}};
     }},
    // Lyrics with music notes, text symbols that ordinary fonts draw.
    {"music_notes",
     [](bool second) {
         return ShapeParts{{}, {second ? QStringLiteral("♫ na na ♪\n") : QStringLiteral("♪ la la ♫\n")}};
     }},
    // Runs of marks kept apart by an invisible character, which the shaper looks through.
    {"marks_and_word_joiners",
     [](bool second) {
         return ShapeParts{QStringLiteral("a"), {Marks(second, kMaxCombiningMarksInARow) + U(0x2060)}};
     }},
    {"marks_and_soft_hyphens",
     [](bool second) {
         return ShapeParts{QStringLiteral("a"), {Marks(second, kMaxCombiningMarksInARow) + U(0x00AD)}};
     }},
    // Khmer KA, then COENG + KA repeated: one syllable to the shaper.
    {"khmer_chain",
     [](bool second) {
         return ShapeParts{U(0x1780), {U(0x17D2) + U(second ? 0x1781 : 0x1780)}};
     }},
    // Letters each followed by 31 tag characters, which only the colour emoji font holds.
    {"tags_after_letters",
     [](bool second) {
         return ShapeParts{{}, {(second ? QStringLiteral("b") : QStringLiteral("a")) + TagLetters(31)}};
     }},
    // The flags of the United Nations, then words.
    {"member_state_flags",
     [](bool second) {
         QStringList flags = MemberStateFlags();
         if (second)
             std::reverse(flags.begin(), flags.end());
         return ShapeParts{flags.join(u' ') + u'\n', kWords};
     }},
    // 200 lines, each ending in a kiss or a family, then words.
    {"kiss_lines",
     [](bool second) {
         return ShapeParts{
             (QStringLiteral("we kiss tonight ") + KissWithSkinTones(second) + u'\n').repeated(200), kWords};
     }},
    {"family_lines",
     [](bool second) {
         return ShapeParts{(QStringLiteral("home again ") + Families(second).at(0) + u'\n').repeated(200),
                           kWords};
     }},
    // The costliest texts within the layout bounds: as much of each costly kind as they let in,
    // then words up to the size limit.
    {"marks_at_the_bound",
     [](bool second) {
         return ShapeParts{
             {},
             {LongestAcceptedRepeat(second ? QStringLiteral("e") : QStringLiteral("a"), Marks(second, 1))}};
     }},
    {"marks_and_joiners_at_the_bound",
     [](bool second) {
         return ShapeParts{{}, {LongestAcceptedRepeat(QStringLiteral("a"), Marks(second, 1) + U(0x2060))}};
     }},
    {"khmer_chains_at_the_bound",
     [](bool second) {
         return ShapeParts{{}, {LongestAcceptedRepeat(U(0x1780), U(0x17D2) + U(second ? 0x1781 : 0x1780))}};
     }},
    {"tags_at_the_bound",
     [](bool second) {
         return ShapeParts{
             AcceptedPrefix({}, {(second ? QStringLiteral("b") : QStringLiteral("a")) + TagLetters(31)}),
             kWords};
     }},
    // One character cluster: runs of marks joined by U+200D.
    {"joined_marks",
     [](bool second) {
         return ShapeParts{{}, {LongestAcceptedRepeat(QStringLiteral("a"), Marks(second, 3) + U(0x200D))}};
     }},
    // One character cluster of leading jamo.
    {"hangul_jamo",
     [](bool second) {
         return ShapeParts{{}, {LongestAcceptedRepeat({}, U(second ? 0x1101 : 0x1100))}};
     }},
    {"flags_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, Flags(second)), kWords};
     }},
    {"skin_tones_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, SkinTones(second)), kWords};
     }},
    {"families_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, Families(second)), kWords};
     }},
    {"kisses_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, {KissWithSkinTones(second) + u'\n'}), kWords};
     }},
    {"thumbs_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, {second ? QStringLiteral("👎 ") : QStringLiteral("👍 ")}),
                           kWords};
     }},
    // Skin-tone modifiers piled on one emoji, the costliest to draw.
    {"stacked_modifiers",
     [](bool second) {
         return ShapeParts{
             AcceptedPrefix(
                 {}, {LongestAcceptedRepeat(QStringLiteral("👍"), U(second ? 0x1F3FF : 0x1F3FB)) + u'\n'}),
             kWords};
     }},
    {"extension_b_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, ExtensionB(second)), kWords};
     }},
    // Emoji joined by ZWJ that no font draws as one picture: each of the four is drawn.
    {"unjoined_emoji_at_the_bound",
     [](bool second) {
         const QString joiner(QChar(0x200D));
         const QString unit = U(0x1F355) + joiner + U(second ? 0x1F680 : 0x1F681) + joiner + U(0x1F335) +
                              joiner + U(0x1F3B8) + u' ';
         return ShapeParts{AcceptedPrefix({}, {unit}), kWords};
     }},
    // Families with a different skin tone on each member, which no font draws as one picture, in
    // one paragraph; and the same with five tag characters after each member.
    {"toned_families_in_one_paragraph",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, {FamilyWithSkinTones(second) + u' '}), kWords};
     }},
    {"tagged_toned_families_in_one_paragraph",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, {FamilyWithSkinTones(second, 5) + u' '}), kWords};
     }},
    // The most emoji with a skin tone in one paragraph: each is shaped from two glyphs of the
    // colour font whenever its paragraph is laid out.
    {"skin_tones_in_one_paragraph",
     [](bool second) {
         return ShapeParts{
             AcceptedPrefix({}, {(second ? QStringLiteral("👇🏽") : QStringLiteral("👆🏼")) + u' '}),
             kWords};
     }},
    // Code points that no font holds, searched for in every fallback font.
    {"unassigned_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, {U(second ? 0x0379 : 0x0378)}), kWords};
     }},
    {"private_use_at_the_bound",
     [](bool second) {
         return ShapeParts{AcceptedPrefix({}, {U(second ? 0xF0001 : 0xF0000)}), kWords};
     }},
    // Nearly the most paragraphs, short or empty, then words: Qt builds a block for each.
    {"lines_at_the_bound",
     [](bool second) {
         return ShapeParts{
             (second ? QStringLiteral("\n") : QStringLiteral("a\n")).repeated(kMaxParagraphs - 64), kWords};
     }},
    // Paragraphs of the most characters slow to shape that one may hold: Grantha and Javanese
    // words, and vowel signs of Thaana on blanks (a mark on another script's base).
    {"grantha_paragraphs_at_the_bound",
     [](bool second) {
         return ShapeParts{
             {}, {SlowParagraph(U(second ? 0x11316 : 0x11315) + U(0x11325) + U(0x1134D) + U(0x11330))}};
     }},
    {"javanese_paragraphs_at_the_bound",
     [](bool second) {
         return ShapeParts{{},
                           {SlowParagraph(U(second ? 0xA990 : 0xA98F) + U(0xA9B2) + U(0xA9C0) + U(0xA9A4))}};
     }},
    {"thaana_signs_on_blanks_at_the_bound",
     [](bool second) {
         const QString sign = U(second ? 0x07AB : 0x07AA);
         return ShapeParts{{}, {SlowParagraph(u' ' + sign + QChar(0x00A0) + sign + QChar(0x3000) + sign)}};
     }},
    // Hums written with a virama: the longest syllables the check takes.
    {"tamil_hums_at_the_bound",
     [](bool second) {
         return ShapeParts{{}, {LongestAcceptedRepeat({}, U(second ? 0x0BA9 : 0x0BAE) + U(0x0BCD))}};
     }},
};

qsizetype CodePoints(const QString &text)
{
    return text.size() -
           std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

// The longest text of the shape whose cost stays within `budget`, a line break put in wherever
// a paragraph would grow past the longest the window takes; without its prefix, the rest of a
// text whose beginning came before.
QString FillShape(const Shape &shape, int variant, qsizetype budget,
                  const std::function<qsizetype(const QString &)> &cost, bool withPrefix = true)
{
    const ShapeParts parts = shape.parts(variant != 0);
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
QString WritePreset(const QTemporaryDir &folder, const Shape &shape, int variant)
{
    const QString file =
        folder.filePath(QStringLiteral("%1-%2.preset").arg(QLatin1String(shape.name)).arg(variant));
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
void BM_PresetOfScript(benchmark::State &state, const Shape &shape)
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
void BM_SecondPresetOfScript(benchmark::State &state, const Shape &shape)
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
void BM_SelectAllInPresetOfScript(benchmark::State &state, const Shape &shape)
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
void BM_AnswerOfScript(benchmark::State &state, const Shape &shape)
{
    MeasureRun(state, {Chat(FillShape(shape, 0, winMain::kMaxAnswerLength, Utf16Size))});
}

// The same, cut off halfway: the continuation brings the second half, and the window shows both.
void BM_ContinuedAnswerOfScript(benchmark::State &state, const Shape &shape)
{
    const qsizetype half = winMain::kMaxAnswerLength / 2;
    MeasureRun(state, {Chat(FillShape(shape, 0, half, Utf16Size)),
                       Chat(FillShape(shape, 1, half, Utf16Size, false))});
}

void RegisterScriptBenchmarks()
{
    using Shaped = void (*)(benchmark::State &, const Shape &);
    const std::pair<const char *, Shaped> kinds[] = {
        {"BM_PresetOfScript", BM_PresetOfScript},
        {"BM_AnswerOfScript", BM_AnswerOfScript},
        {"BM_ContinuedAnswerOfScript", BM_ContinuedAnswerOfScript},
        {"BM_SelectAllInPresetOfScript", BM_SelectAllInPresetOfScript},
        {"BM_SecondPresetOfScript", BM_SecondPresetOfScript},
    };
    for (const auto &[name, run] : kinds) {
        for (const Shape &shape : kShapes) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + shape.name).c_str(), run, shape)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
}

// ---- Undo and redo of a long paste in the track description ----

const qsizetype kPastedRunLength = 160'000;

// Pastes the text into the emptied track description, as Edit > Paste does, and lets it settle.
// The text reaches the clipboard as a copy from another area would put it there (unwrapped,
// that area lays the run out in a time that grows only with its length).
void PasteIntoTrackDescription(QPlainTextEdit *area, const QString &text)
{
    ResetArea(area);
    QPlainTextEdit source;
    source.setLineWrapMode(QPlainTextEdit::NoWrap);
    source.setPlainText(text);
    source.selectAll();
    source.copy();
    area->setFocus();
    area->paste();
    RunEventsFor(20);
}

// Select All and Delete take the pasted text out again; measured: Undo, which brings it back.
void BM_UndoDeleteOfLongPaste(benchmark::State &state, const QString &pasted)
{
    QPlainTextEdit *area = Window()->txtTrackDescription();
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        PasteIntoTrackDescription(area, pasted);
        area->selectAll();
        QTest::keyClick(area, Qt::Key_Delete);
        RunEventsFor(20);
        state.ResumeTiming();
        Keep(worst, MeasureStall([area] { area->undo(); }, [] { return true; }, area));
    }
    Report(state, worst);
}
BENCHMARK_CAPTURE(BM_UndoDeleteOfLongPaste, run, QString(kPastedRunLength, u'x'))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_UndoDeleteOfLongPaste, word_then_run,
                  QStringLiteral("word ") + QString(kPastedRunLength, u'x'))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Undo takes the paste out again; measured: Redo, which puts it back.
void BM_RedoOfLongPaste(benchmark::State &state, const QString &pasted)
{
    QPlainTextEdit *area = Window()->txtTrackDescription();
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        PasteIntoTrackDescription(area, pasted);
        area->undo();
        RunEventsFor(20);
        state.ResumeTiming();
        Keep(worst, MeasureStall([area] { area->redo(); }, [] { return true; }, area));
    }
    Report(state, worst);
}
BENCHMARK_CAPTURE(BM_RedoOfLongPaste, run, QString(kPastedRunLength, u'x'))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_RedoOfLongPaste, word_then_run,
                  QStringLiteral("word ") + QString(kPastedRunLength, u'x'))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, RegisterScriptBenchmarks);
}
