// The first text of a script in a process: what the window costs when it first shows a word of
// a script that no text before it used, for every script that the installed fonts cover. Qt
// looks for a font for a script only when the script first appears, so each measure runs in a
// fresh process: this program starts itself again for each one.
//
//   ./build/bench/bench_first_script_text
//   ./build/bench/bench_first_script_text --benchmark_filter=Thaana
//   xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/bench_first_script_text
//
// Rows:
// - BM_FirstText/<script>/field: a preset whose Genre is one word of the script, loaded through
//   the File menu, through the paint of the Genre field;
// - BM_FirstText/<script>/area: a generation run whose answer is that word, through the paint of
//   the results area;
// - BM_StartUp/bare_window and BM_StartUp/program: a process that shows a plain QWidget, or the
//   program's main window, and ends after the first paint ("median_ms" and the time column are
//   the whole process, from start to exit; noisy on a busy machine, so compare runs taken together).
// A first-text row starts three processes: "longest_stall_ms" is the largest of their longest
// stalls, "median_stall_ms" their median, "missing_opentype" the warnings "OpenType support
// missing" Qt printed in the last one (one per font it opened and refused for the script),
// "painted_chars" how much of the word was painted, in UTF-16 units (0: refused or not shown); the
// label is the word. Offscreen unless QT_QPA_PLATFORM says otherwise.
//
// A word is the first letters of the script that an installed font has, with a combining mark of
// the script after the first and third letter when a font has one; the emoji row shows two emoji.
#include "app/app.h"
#include "bench_main.h"
#include "main_window/win_main.h"
#include "stall_measure.h"
#include "support/fake_chooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using namespace stall;

const int kProcessesPerRow = 3;
const int kStartUpProcesses = 9;

// ---- The child processes ----

int gMissingOpenType = 0;

// Counts Qt's refusals of a font for a script and drops every other message, the debug log too.
void CountRefusals(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("OpenType support missing")))
        ++gMissingOpenType;
}

// Shows the main window, lets the start-up settle, then shows `word` the way `path` says and prints
// the longest stall.
int MeasureFirstText(int argc, char **argv, const QString &path, const QString &word)
{
    qInstallMessageHandler(CountRefusals);
    class App app(argc, argv);
    FakeChooser chooser;
    ShowTheWindow();
    RunEventsFor(500);
    gMissingOpenType = 0;
    Stall stall;
    if (path == QLatin1String("field")) {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("first.preset"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(QByteArray(R"({"genre":")") + word.toUtf8() + QByteArray(R"("})"));
        out.close();
        stall = MeasurePresetLoad(chooser, file, Painted::Field(Window()->txtGenre()));
    } else {
        ResetArea(Window()->txtZozadoResults());
        stall = stall::MeasureRun({Chat(word)});
    }
    std::printf("first_text stall_ms=%.2f painted=%lld missing_opentype=%d\n", stall.longestMs,
                static_cast<long long>(stall.paintedChars), gMissingOpenType);
    return 0;
}

// Ends the process once `window` has been painted.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

int StartUntilFirstPaint(int argc, char **argv, const QString &what)
{
    qInstallMessageHandler(CountRefusals);
    if (what == QLatin1String("bare")) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(800, 600);
        QuitAfterPaint quit(&window);
        window.show();
        return app.exec();
    }
    class App app(argc, argv);
    QuitAfterPaint quit(winMain());
    return app.exec();
}

// ---- The rows ----

struct Child
{
    bool ok = false;
    double stallMs = 0;
    double painted = 0;
    double missingOpenType = 0;
};

Child RunChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Child result;
    if (!child.waitForStarted() || !child.waitForFinished(120'000) || child.exitCode() != 0)
        return result;
    static const QRegularExpression line(
        QStringLiteral(R"(first_text stall_ms=([0-9.]+) painted=(\d+) missing_opentype=(\d+))"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(child.readAllStandardOutput()));
    result.ok = true;
    if (match.hasMatch()) {
        result.stallMs = match.captured(1).toDouble();
        result.painted = match.captured(2).toDouble();
        result.missingOpenType = match.captured(3).toDouble();
    }
    return result;
}

void BM_FirstText(benchmark::State &state, const QString &path, const QString &word)
{
    std::vector<double> stalls;
    Child last;
    for (auto _ : state) {
        last = RunChild({QStringLiteral("--first-text"), path, word});
        if (!last.ok) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        stalls.push_back(last.stallMs);
    }
    state.counters["longest_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["median_stall_ms"] = Median(stalls);
    state.counters["missing_opentype"] = last.missingOpenType;
    state.counters["painted_chars"] = last.painted;
    state.SetLabel(word.toStdString());
}

void BM_StartUp(benchmark::State &state, const QString &what)
{
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up"), what});
        if (!child.waitForStarted() || !child.waitForFinished(60'000) || child.exitCode() != 0) {
            state.SkipWithError("the start-up process failed");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
    }
    state.counters["median_ms"] = Median(times);
}

// ---- The words ----

bool IsBase(QChar::Category category)
{
    switch (category) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Other:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

bool IsMark(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
}

// The installed fonts, one for each family, to ask which characters they have.
std::vector<QRawFont> InstalledFonts()
{
    std::vector<QRawFont> fonts;
    for (const QString &family : QFontDatabase::families()) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0)
            fonts.push_back(raw);
    }
    return fonts;
}

// QChar's script names, in the order of its enum (which has no names to ask for at run time).
const char *const kScriptNames[] = {"Unknown",
                                    "Inherited",
                                    "Common",
                                    "Latin",
                                    "Greek",
                                    "Cyrillic",
                                    "Armenian",
                                    "Hebrew",
                                    "Arabic",
                                    "Syriac",
                                    "Thaana",
                                    "Devanagari",
                                    "Bengali",
                                    "Gurmukhi",
                                    "Gujarati",
                                    "Oriya",
                                    "Tamil",
                                    "Telugu",
                                    "Kannada",
                                    "Malayalam",
                                    "Sinhala",
                                    "Thai",
                                    "Lao",
                                    "Tibetan",
                                    "Myanmar",
                                    "Georgian",
                                    "Hangul",
                                    "Ethiopic",
                                    "Cherokee",
                                    "CanadianAboriginal",
                                    "Ogham",
                                    "Runic",
                                    "Khmer",
                                    "Mongolian",
                                    "Hiragana",
                                    "Katakana",
                                    "Bopomofo",
                                    "Han",
                                    "Yi",
                                    "OldItalic",
                                    "Gothic",
                                    "Deseret",
                                    "Tagalog",
                                    "Hanunoo",
                                    "Buhid",
                                    "Tagbanwa",
                                    "Coptic",
                                    "Limbu",
                                    "TaiLe",
                                    "LinearB",
                                    "Ugaritic",
                                    "Shavian",
                                    "Osmanya",
                                    "Cypriot",
                                    "Braille",
                                    "Buginese",
                                    "NewTaiLue",
                                    "Glagolitic",
                                    "Tifinagh",
                                    "SylotiNagri",
                                    "OldPersian",
                                    "Kharoshthi",
                                    "Balinese",
                                    "Cuneiform",
                                    "Phoenician",
                                    "PhagsPa",
                                    "Nko",
                                    "Sundanese",
                                    "Lepcha",
                                    "OlChiki",
                                    "Vai",
                                    "Saurashtra",
                                    "KayahLi",
                                    "Rejang",
                                    "Lycian",
                                    "Carian",
                                    "Lydian",
                                    "Cham",
                                    "TaiTham",
                                    "TaiViet",
                                    "Avestan",
                                    "EgyptianHieroglyphs",
                                    "Samaritan",
                                    "Lisu",
                                    "Bamum",
                                    "Javanese",
                                    "MeeteiMayek",
                                    "ImperialAramaic",
                                    "OldSouthArabian",
                                    "InscriptionalParthian",
                                    "InscriptionalPahlavi",
                                    "OldTurkic",
                                    "Kaithi",
                                    "Batak",
                                    "Brahmi",
                                    "Mandaic",
                                    "Chakma",
                                    "MeroiticCursive",
                                    "MeroiticHieroglyphs",
                                    "Miao",
                                    "Sharada",
                                    "SoraSompeng",
                                    "Takri",
                                    "CaucasianAlbanian",
                                    "BassaVah",
                                    "Duployan",
                                    "Elbasan",
                                    "Grantha",
                                    "PahawhHmong",
                                    "Khojki",
                                    "LinearA",
                                    "Mahajani",
                                    "Manichaean",
                                    "MendeKikakui",
                                    "Modi",
                                    "Mro",
                                    "OldNorthArabian",
                                    "Nabataean",
                                    "Palmyrene",
                                    "PauCinHau",
                                    "OldPermic",
                                    "PsalterPahlavi",
                                    "Siddham",
                                    "Khudawadi",
                                    "Tirhuta",
                                    "WarangCiti",
                                    "Ahom",
                                    "AnatolianHieroglyphs",
                                    "Hatran",
                                    "Multani",
                                    "OldHungarian",
                                    "SignWriting",
                                    "Adlam",
                                    "Bhaiksuki",
                                    "Marchen",
                                    "Newa",
                                    "Osage",
                                    "Tangut",
                                    "MasaramGondi",
                                    "Nushu",
                                    "Soyombo",
                                    "ZanabazarSquare",
                                    "Dogra",
                                    "GunjalaGondi",
                                    "HanifiRohingya",
                                    "Makasar",
                                    "Medefaidrin",
                                    "OldSogdian",
                                    "Sogdian",
                                    "Elymaic",
                                    "Nandinagari",
                                    "NyiakengPuachueHmong",
                                    "Wancho",
                                    "Chorasmian",
                                    "DivesAkuru",
                                    "KhitanSmallScript",
                                    "Yezidi",
                                    "CyproMinoan",
                                    "OldUyghur",
                                    "Tangsa",
                                    "Toto",
                                    "Vithkuqi"};
static_assert(std::size(kScriptNames) == QChar::ScriptCount);

struct ScriptWord
{
    QString name;
    QString word;
};

// A word for each script that an installed font has letters of (Latin, whose font the window
// has loaded already, among them, as the yardstick).
std::vector<ScriptWord> ScriptWords()
{
    const std::vector<QRawFont> fonts = InstalledFonts();
    auto covered = [&fonts](char32_t c) {
        return std::any_of(fonts.begin(), fonts.end(),
                           [c](const QRawFont &font) { return font.supportsCharacter(c); });
    };
    const int kLetters = 5;
    std::vector<QList<char32_t>> bases(QChar::ScriptCount);
    std::vector<char32_t> marks(QChar::ScriptCount, 0);
    for (char32_t c = 0x21; c <= 0x10FFFF; ++c) {
        const QChar::Script script = QChar::script(c);
        if (script <= QChar::Script_Common)
            continue;
        const QChar::Category category = QChar::category(c);
        const bool base = IsBase(category) && bases[script].size() < kLetters;
        const bool mark = IsMark(category) && marks[script] == 0;
        if ((base || mark) && covered(c)) {
            if (base)
                bases[script].append(c);
            else
                marks[script] = c;
        }
    }
    std::vector<ScriptWord> words;
    for (int script = QChar::Script_Latin; script < QChar::ScriptCount; ++script) {
        const QList<char32_t> &letters = bases[script];
        if (letters.isEmpty())
            continue;
        QString word;
        for (qsizetype i = 0; i < letters.size(); ++i) {
            word += QString::fromUcs4(&letters[i], 1);
            if (marks[script] != 0 && (i == 0 || i == 2))
                word += QString::fromUcs4(&marks[script], 1);
        }
        words.push_back({QString::fromLatin1(kScriptNames[script]), word});
    }
    words.push_back({QStringLiteral("emoji"), QStringLiteral("😀🎶")});
    return words;
}

void RegisterRows()
{
    benchmark::RegisterBenchmark("BM_StartUp/bare_window", BM_StartUp, QStringLiteral("bare"))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kStartUpProcesses);
    benchmark::RegisterBenchmark("BM_StartUp/program", BM_StartUp, QStringLiteral("program"))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kStartUpProcesses);
    for (const ScriptWord &script : ScriptWords()) {
        for (const char *path : {"field", "area"}) {
            const std::string name = "BM_FirstText/" + script.name.toStdString() + "/" + path;
            benchmark::RegisterBenchmark(name.c_str(), BM_FirstText, QString::fromLatin1(path), script.word)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kProcessesPerRow);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--first-text") == 0) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        const QString word = QString::fromUtf8(argv[3]);
        return MeasureFirstText(argc, argv, path, word);
    }
    if (argc == 3 && std::strcmp(argv[1], "--start-up") == 0)
        return StartUntilFirstPaint(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    RegisterRows();
    return RunRegisteredBenchmarks(argc, argv);
}
