// The longest time the event loop goes without turning when one action fills many fields at once,
// and afterwards, while a single-line field holding costly text has the focus: a preset file that
// fills every field as far as the layout bounds let in, and an answer whose metadata goes into the
// inputs. A single-line field lays its whole text out again at every paint, so its cursor's
// blinking, a keystroke and Select All are measured too.
//
//   ./build/bench/bench_field_stalls
//   xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/bench_field_stalls
//
// "longest_stall_ms" is the figure to read (the largest over the iterations); "emoji" is what the
// window draws of the fill in all the fields (CountEmoji), which shows how far the bounds let it in.
// Each fill goes into the fields in turn, each taking as much as the preset loader, or the answer
// check, still accepts with the fields before it filled: the fill depends only on what the program
// accepts, so that the same source measures other versions of the bounds.
#include "core/text_layout_check.h"
#include "generation/answer_layout_check.h"
#include "presets/preset_files.h"
#include "stall_measure.h"
#include "support/emoji_samples.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

namespace {

using namespace stall;

QString U(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// What fills the fields, unit after unit in turn.
struct Fill
{
    const char *name;
    QStringList (*units)();
};

const Fill kFills[] = {
    {"toned_families", [] { return QStringList{FamilyWithSkinTones() + u' '}; }},
    {"tagged_toned_families", [] { return QStringList{FamilyWithSkinTones(false, 5) + u' '}; }},
    {"kisses_with_skin_tones", [] { return QStringList{KissWithSkinTones() + u' '}; }},
    // The costliest kinds together: toned families, Grantha (slow to shape), code points that no
    // font holds, and Tibetan stacks (the costliest script to shape).
    {"costliest_mix",
     [] {
         return QStringList{FamilyWithSkinTones(), U(0x11315).repeated(8) + u' ',
                            U(0xE000).repeated(8) + u' ', QStringLiteral("བསྒྲུབས་ཀྱི་ ")};
     }},
};

QString Repeat(const QStringList &units, qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += units.at(i % units.size());
    return text;
}

// The most units, up to `most`, for which `accepts` holds (by bisection).
qsizetype MostAccepted(const std::function<bool(qsizetype)> &accepts, qsizetype most)
{
    qsizetype low = 0;
    qsizetype high = most;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (accepts(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// ---- A preset that fills every field ----

// The inputs with one text member changed.
PresetInputs With(const PresetInputs &inputs, PresetMember member, const QString &text)
{
    PresetStep step;
    step.member = member;
    step.text = text;
    return ApplyPresetSteps(inputs, {step});
}

bool Loads(const QString &file, const PresetInputs &inputs)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(PresetJsonText(inputs).toUtf8());
    out.close();
    return LoadPresetFile(file).outcome == PresetLoadResult::Outcome::Loaded;
}

// Fills the text members in turn, single-line fields first, each as far as the preset still loads.
PresetInputs FilledPreset(const QString &file, const QStringList &units)
{
    PresetInputs inputs = StartingPresetInputs();
    const PresetMember order[] = {
        PresetMember::Author,     PresetMember::Persona, PresetMember::Genre,
        PresetMember::Atmosphere, PresetMember::Mood,    PresetMember::Tempo,
        PresetMember::VerseCount, PresetMember::Style,   PresetMember::TrackDescription};
    for (const PresetMember member : order) {
        const qsizetype count = MostAccepted(
            [&](qsizetype tried) { return Loads(file, With(inputs, member, Repeat(units, tried))); }, 20000);
        inputs = With(inputs, member, Repeat(units, count));
    }
    Loads(file, inputs);
    return inputs;
}

qsizetype EmojiOf(const PresetInputs &inputs)
{
    qsizetype emoji = 0;
    for (const PresetMember member : kPresetMembers) {
        if (PresetKind(member) == PresetMemberKind::Text)
            emoji += CountEmoji(PresetMemberText(inputs, member));
    }
    return emoji;
}

// A line field's whole text is laid out at each of these.
enum class FieldAction { Blink, Keystroke, Home, SelectAll };

Stall MeasureField(QLineEdit *field, FieldAction action)
{
    field->setFocus();
    field->deselect();
    RunEventsFor(20);
    const Painted painted = Painted::Field(field);
    switch (action) {
    case FieldAction::Blink: {
        // Two blinks of the cursor, with nothing else going on.
        QElapsedTimer clock;
        return MeasureStall([&clock] { clock.start(); }, [&clock] { return clock.elapsed() > 1100; }, painted,
                            0);
    }
    case FieldAction::Keystroke:
        return MeasureStall(
            [field] {
                QTest::keyClick(field, Qt::Key_End);
                QTest::keyClick(field, Qt::Key_X);
            },
            [] { return true; }, painted);
    case FieldAction::Home:
        return MeasureStall([field] { QTest::keyClick(field, Qt::Key_Home); }, [] { return true; }, painted);
    case FieldAction::SelectAll:
        return MeasureStall([field] { field->selectAll(); }, [] { return true; }, painted);
    }
    return {};
}

void Report(benchmark::State &state, const Stall &worst, qsizetype emoji)
{
    state.counters["longest_stall_ms"] = worst.longestMs;
    state.counters["painted_chars"] = double(worst.paintedChars);
    state.counters["emoji"] = double(emoji);
}

void Keep(Stall &worst, const Stall &one)
{
    worst.longestMs = std::max(worst.longestMs, one.longestMs);
    worst.paintedChars = std::max(worst.paintedChars, one.paintedChars);
}

// The fields as the window opens with them, so that each load fills them anew (the tempo and the
// verses keep what a generation run needs).
void ResetFields()
{
    class winMain *w = Window();
    const PresetInputs start = StartingPresetInputs();
    w->txtAuthor()->setText(start.author);
    w->txtTempo()->setText(start.tempo);
    w->txtVerseCount()->setText(start.verseCount);
    for (QLineEdit *field :
         {w->txtPersona(), w->txtGenre(), w->txtAtmosphere(), w->txtMood(), w->txtSongName()})
        field->clear();
    ResetArea(w->txtStyle());
    ResetArea(w->txtTrackDescription());
}

// Loading the filled preset through the File menu, through the paint of the first field; with an
// action, the first field, the fullest, then takes the focus and acts, and that is what is measured.
void BM_FilledPreset(benchmark::State &state, const Fill &fill, std::optional<FieldAction> action)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("filled.preset"));
    const PresetInputs inputs = FilledPreset(file, fill.units());
    FakeChooser chooser;
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetFields();
        if (action)
            MeasurePresetLoad(chooser, file, Painted::Field(Window()->txtAuthor()));
        state.ResumeTiming();
        Keep(worst, action ? MeasureField(Window()->txtAuthor(), *action)
                           : MeasurePresetLoad(chooser, file, Painted::Field(Window()->txtAuthor())));
    }
    Report(state, worst, EmojiOf(inputs));
}

// ---- An answer whose metadata goes into the inputs ----

// A complete answer: the run ends on it and copies its metadata into the inputs.
QString AnswerWith(const QStringList &values)
{
    return QStringLiteral("[Title: ") + values.value(0) + QStringLiteral("]\n[Author: Ada]\n[Genre: ") +
           values.value(1) + QStringLiteral("]\n[Atmosphere: ") + values.value(2) +
           QStringLiteral("]\n[Mood: ") + values.value(3) +
           QStringLiteral(
               "]\n[Tempo: 96]\n[Time Signature: 4/4]\n[Key: A minor]\n[Style: Retro synths]\n"
               "[Vocals: Female]\n[Vocal Textures: Breathy]\n[Verses: 2]\n[Min Lines Per Verse: 2]\n\n"
               "[Track Description: A late drive.]\n\n[Album Art Prompt: A car at night]\n\n"
               "[Hook: Keep driving]\n\nZozado\n======\n\n[Natural Voices:True]\n[Key: A minor]\n"
               "[BPM: 96]\n[Time Signature: 4/4]\n\n[Intro]\n(soft synth pad)\n\n[Verse 1]\n"
               "Streetlights hum a quiet tune\nWipers keep the time\n\n[Pre-Chorus]\nTurn it up\n\n"
               "[Chorus]\nKeep driving till the morning\n\n[Verse 2]\nExit signs like falling stars\n"
               "Your hand upon the dial\n\n[Pre-Chorus]\nTurn it up\n\n[Chorus]\nKeep driving till the "
               "morning\n\n[Bridge]\nAll the lights go green\n\n[Final Chorus]\nKeep driving till the "
               "morning\n\n[Outro]\nAlmost home");
}

// The title, genre, atmosphere and mood filled in turn, each as far as the answer check accepts.
QString FilledAnswer(const QStringList &units)
{
    // Each value begins with a word, since an answer needs all four.
    QStringList values = {QStringLiteral("Night Drive "), QStringLiteral("Synthwave "),
                          QStringLiteral("Neon rain "), QStringLiteral("Wistful ")};
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString word = values.at(i);
        const qsizetype count = MostAccepted(
            [&](qsizetype count_) {
                QStringList trial = values;
                trial[i] = word + Repeat(units, count_);
                return CheckAnswerLayout(AnswerWith(trial)).fits();
            },
            20000);
        values[i] = word + Repeat(units, count);
    }
    return AnswerWith(values);
}

// The run that shows the answer, through the paint of the results area; with an action, the
// song-name field, which took the first of the metadata, then acts, and that is what is measured.
void BM_FilledAnswer(benchmark::State &state, const Fill &fill, std::optional<FieldAction> action)
{
    const QString answer = FilledAnswer(fill.units());
    Stall worst;
    for (auto _ : state) {
        state.PauseTiming();
        ResetFields();
        ResetArea(Window()->txtZozadoResults());
        if (action) {
            MeasureRun({Chat(answer)});
            DrainReplies();
        }
        state.ResumeTiming();
        Keep(worst, action ? MeasureField(Window()->txtSongName(), *action) : MeasureRun({Chat(answer)}));
        state.PauseTiming();
        DrainReplies();
        state.ResumeTiming();
    }
    Report(state, worst, CountEmoji(answer));
    state.counters["copied"] = Window()->txtSongName()->text().isEmpty() ? 0 : 1;
}

void RegisterFieldBenchmarks()
{
    const std::pair<const char *, FieldAction> actions[] = {{"blink", FieldAction::Blink},
                                                            {"keystroke", FieldAction::Keystroke},
                                                            {"home", FieldAction::Home},
                                                            {"select_all", FieldAction::SelectAll}};
    const auto add = [](const std::string &name, auto run, const Fill &fill,
                        std::optional<FieldAction> action) {
        benchmark::RegisterBenchmark(name.c_str(), run, fill, action)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    };
    for (const Fill &fill : kFills) {
        const std::string name = fill.name;
        add("BM_LoadFilledPreset/" + name, BM_FilledPreset, fill, std::nullopt);
        add("BM_AnswerWithFilledMetadata/" + name, BM_FilledAnswer, fill, std::nullopt);
        for (const auto &[action, which] : actions) {
            add("BM_FieldOfFilledPreset/" + name + "/" + action, BM_FilledPreset, fill, which);
            add("BM_FieldOfFilledAnswer/" + name + "/" + action, BM_FilledAnswer, fill, which);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, RegisterFieldBenchmarks);
}
