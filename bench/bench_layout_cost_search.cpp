// A search for the texts that cost the main window the most to lay out and paint among those
// that the layout check (CheckTextLayout) lets in. Each bound of the check came from a shape
// someone thought of; this program tries shapes nobody thought of.
//
// A candidate is a unit of 1 to 12 items, each drawn from a class of characters (letters of a
// script, marks of a combining class, default-ignorables, joiners, emoji sequences...; see
// layout_cost_alphabet.h), repeated as many times as the path takes: a preset file of at most
// 64 KB (its Track Description, or a single-line field), or an answer of at most 131072 UTF-16
// characters in the results area, cut off halfway and continued. Where the check refuses the
// full size, the text is the most repetitions it accepts; a paragraph break goes in only where
// the unit has one or where the check refuses a paragraph as too long. Costly shapes are
// repetitive, so the units are short; an item may be fixed, walk through its class, or be
// drawn anew at each repetition. The search starts with each class alone on each path, then
// mixes random units with mutations of the costliest finds so far (hill-climbing).
//
// Each text is screened by setting it the way the program sets it (SetAreaText, or setText for
// a field) into the real main window and measuring the longest event-loop stall through the
// paint that follows. A text over --full-above (150 ms) is measured again the full way, as the
// stall benchmark does, three times (the median): loaded through File > Load Presets (into an
// empty control, then again over itself), or received from the fake server as a generation
// run; then Edit > Select All. The full measure takes seconds, so it is skipped for a text that
// screens well under a costlier find of its class and path and under the costliest of all.
// Runs of "x" at the largest size are measured first and last, as a reference for how busy
// the machine is.
//
//   ./build/bench/bench_layout_cost_search --minutes 20 --seed 1 --out /tmp/finds
//   xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/bench_layout_cost_search --minutes 5
//   ./build/bench/bench_layout_cost_search --replay /tmp/finds/han_ext_b.answer.txt --cut 65534
//
// --path preset|line|answer|all (all), --no-sweep to go straight to random and mutated units.
// Offscreen unless QT_QPA_PLATFORM says otherwise. The costliest text of each class on each
// path is written to the output folder as <class>.<path>.txt (UTF-8) whenever it changes, and
// findings.tsv sums them up with their reproducers; --replay measures one saved text (an answer
// is cut at --cut, else halfway). The debug log goes to a sink that shows nothing, unless
// ZOZADO_BENCH_LOG is set.
#include "app/app.h"
#include "core/text_layout_check.h"
#include "layout_cost_alphabet.h"
#include "presets/file_type_group.h"
#include "presets/preset_files.h"
#include "stall_measure.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace search;
using namespace stall;

// ---- Paths ----

enum class Path {
    Preset, // the Track Description of a preset file loaded through the File menu
    Line,   // a single-line field (Author) of a preset file
    Answer, // the results area: an answer cut off halfway, then continued
};

const Path kAllPaths[] = {Path::Preset, Path::Line, Path::Answer};

const char *PathName(Path path)
{
    switch (path) {
    case Path::Preset:
        return "preset";
    case Path::Line:
        return "line";
    case Path::Answer:
        return "answer";
    }
    return "";
}

std::optional<Path> PathNamed(const QString &name)
{
    for (const Path path : kAllPaths) {
        if (name == QLatin1String(PathName(path)))
            return path;
    }
    return std::nullopt;
}

QString PresetKeyOf(Path path)
{
    return path == Path::Line ? QStringLiteral("author") : QStringLiteral("trackDescription");
}

QByteArray PresetFileBytes(Path path, const QString &text)
{
    return QJsonDocument(QJsonObject{{PresetKeyOf(path), text}}).toJson(QJsonDocument::Compact);
}

// What a code point costs of the path's size limit: UTF-16 code units of an answer, bytes of
// the preset file (UTF-8, escaped as Qt's JSON writer escapes it).
qsizetype CostOf(Path path, char32_t c)
{
    if (path == Path::Answer)
        return QChar::requiresSurrogates(c) ? 2 : 1;
    switch (c) {
    case u'"':
    case u'\\':
    case u'\b':
    case u'\f':
    case u'\n':
    case u'\r':
    case u'\t':
        return 2;
    default:
        break;
    }
    if (c < 0x20)
        return 6;
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    return c < 0x10000 ? 3 : 4;
}

qsizetype Budget(Path path)
{
    if (path == Path::Answer)
        return winMain::kMaxAnswerLength;
    return kMaxPresetFileBytes - PresetFileBytes(path, QString()).size();
}

// What ends a paragraph in a text area (and for the check).
bool EndsParagraph(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// ---- Units ----

enum class SlotKind {
    Fixed, // the same item at each repetition
    Walk,  // the class's code points in order, one further at each repetition
    Draw,  // an item of the class drawn anew at each repetition
};

struct Slot
{
    SlotKind kind = SlotKind::Fixed;
    int cls = 0;
    std::u32string fixed;
    size_t start = 0; // a walk's first code point (its index in the class)
};

using Unit = std::vector<Slot>;

constexpr size_t kMaxSlots = 12;

const CharClass &ClassOf(const Slot &slot)
{
    return Alphabet()[size_t(slot.cls)];
}

QString Hex(const std::u32string &points)
{
    QStringList parts;
    for (const char32_t c : points)
        parts.append(QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    return parts.join(u' ');
}

QString Describe(const Unit &unit)
{
    QStringList parts;
    for (const Slot &slot : unit) {
        const CharClass &cls = ClassOf(slot);
        switch (slot.kind) {
        case SlotKind::Fixed:
            parts.append(Hex(slot.fixed));
            break;
        case SlotKind::Walk:
            parts.append(
                QStringLiteral("[%1 from %2]").arg(cls.name, Hex(std::u32string(1, cls.points[slot.start]))));
            break;
        case SlotKind::Draw:
            parts.append(QStringLiteral("[any %1]").arg(cls.name));
            break;
        }
    }
    return parts.join(u' ');
}

bool HasDraws(const Unit &unit)
{
    return std::any_of(unit.begin(), unit.end(), [](const Slot &s) { return s.kind == SlotKind::Draw; });
}

// The class most of the unit's items come from (the first of those on a tie).
int PrimaryClass(const Unit &unit)
{
    std::map<int, int> counts;
    for (const Slot &slot : unit)
        ++counts[slot.cls];
    int best = unit.front().cls;
    for (const Slot &slot : unit) {
        if (counts[slot.cls] > counts[best])
            best = slot.cls;
    }
    return best;
}

Slot FixedSlot(int cls, Rng &rng)
{
    Slot slot;
    slot.kind = SlotKind::Fixed;
    slot.cls = cls;
    slot.fixed = Alphabet()[size_t(cls)].Draw(rng);
    return slot;
}

Slot WalkSlot(int cls, Rng &rng)
{
    const CharClass &c = Alphabet()[size_t(cls)];
    if (c.IsSequence()) {
        Slot slot;
        slot.kind = SlotKind::Draw;
        slot.cls = cls;
        return slot;
    }
    Slot slot;
    slot.kind = SlotKind::Walk;
    slot.cls = cls;
    // From the start of the class half of the time: the characters everybody has first.
    slot.start = Below(rng, 2) == 0 ? 0 : Below(rng, c.points.size());
    return slot;
}

Slot DrawSlot(int cls)
{
    Slot slot;
    slot.kind = SlotKind::Draw;
    slot.cls = cls;
    return slot;
}

Slot AnySlot(int cls, Rng &rng)
{
    switch (Below(rng, 6)) {
    case 0:
        return WalkSlot(cls, rng);
    case 1:
        return DrawSlot(cls);
    default:
        return FixedSlot(cls, rng);
    }
}

// ---- Texts of the largest accepted size ----

// The repetitions of a unit, one after another, with where each ends and what it costs.
struct Stream
{
    QString text;
    std::vector<qsizetype> ends;       // ends[i]: where repetition i ends in `text`
    std::vector<qsizetype> cost;       // cost[i]: the cost of repetitions 0..i-1 (cost[0] = 0)
    std::vector<qsizetype> leadLength; // code points before the first paragraph end, or all
    std::vector<bool> breaks;          // whether the repetition ends a paragraph
    std::vector<qsizetype> tailLength; // code points after its last paragraph end

    qsizetype Begin(size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
    size_t Size() const { return ends.size(); }
};

Stream MakeStream(const Unit &unit, quint64 seed, Path path, qsizetype budget)
{
    Rng rng(seed);
    Stream stream;
    stream.cost.push_back(0);
    for (size_t rep = 0;; ++rep) {
        std::u32string points;
        for (const Slot &slot : unit) {
            switch (slot.kind) {
            case SlotKind::Fixed:
                points += slot.fixed;
                break;
            case SlotKind::Walk: {
                const std::vector<char32_t> &all = ClassOf(slot).points;
                points += all[(slot.start + rep) % all.size()];
                break;
            }
            case SlotKind::Draw:
                points += ClassOf(slot).Draw(rng);
                break;
            }
        }
        qsizetype cost = 0;
        qsizetype lead = 0;
        qsizetype tail = 0;
        bool broken = false;
        for (const char32_t c : points) {
            cost += CostOf(path, c);
            if (EndsParagraph(c)) {
                broken = true;
                tail = 0;
            } else {
                ++(broken ? tail : lead);
            }
        }
        if (stream.cost.back() + cost > budget)
            return stream;
        for (const char32_t c : points)
            AppendCodePoint(stream.text, c);
        stream.ends.push_back(stream.text.size());
        stream.cost.push_back(stream.cost.back() + cost);
        stream.leadLength.push_back(lead);
        stream.breaks.push_back(broken);
        stream.tailLength.push_back(tail);
    }
}

struct Grown
{
    QString text;
    qsizetype repetitions = 0;
    qsizetype breaks = 0;         // paragraph breaks put in where a paragraph grew past the bound
    qsizetype size = 0;           // in the unit of the path's limit
    QString limitedBy;            // "the size limit" or what the check refused
    std::vector<qsizetype> seams; // where a repetition or a break ends, for cutting an answer
};

// The check as the path applies it: a single-line field lays its whole text out as one line.
TextLayoutCheck Check(Path path, QStringView text)
{
    return CheckTextLayout(text, path == Path::Line ? TextLayoutLines::OneLine : TextLayoutLines::Paragraphs);
}

bool Fits(Path path, QStringView text)
{
    return Check(path, text).fits();
}

// The longest run of "x" that the check takes as one paragraph (no bound: the answer limit).
qsizetype ParagraphBoundGuess()
{
    static const qsizetype bound = [] {
        qsizetype low = 0;
        qsizetype high = winMain::kMaxAnswerLength + 1;
        while (high - low > 1) {
            const qsizetype mid = (low + high) / 2;
            (Fits(Path::Answer, QString(mid, u'x')) ? low : high) = mid;
        }
        return low;
    }();
    return bound;
}

// The text as the stream's first repetitions, with a break wherever the paragraph would pass the
// guessed bound: what the careful search below finds when the check bounds paragraphs by code
// points, in two checks. None when the check refuses it, or takes the first paragraph whole.
std::optional<Grown> GrowAtTheGuessedBound(Path path, const Stream &stream, qsizetype budget,
                                           qsizetype breakCost)
{
    Grown grown;
    qsizetype cost = 0;
    qsizetype paragraph = 0;
    qsizetype firstBreak = -1;
    const qsizetype bound = ParagraphBoundGuess();
    for (size_t i = 0; i < stream.Size(); ++i) {
        const qsizetype unitCost = stream.cost[i + 1] - stream.cost[i];
        const bool breakFirst = paragraph > 0 && paragraph + stream.leadLength[i] > bound;
        if (cost + unitCost + (breakFirst ? breakCost : 0) > budget)
            break;
        if (breakFirst) {
            if (grown.breaks == 0)
                firstBreak = grown.text.size();
            grown.text.append(u'\n');
            grown.seams.push_back(grown.text.size());
            cost += breakCost;
            ++grown.breaks;
            paragraph = 0;
        }
        grown.text.append(QStringView(stream.text).mid(stream.Begin(i), stream.ends[i] - stream.Begin(i)));
        grown.seams.push_back(grown.text.size());
        cost += unitCost;
        ++grown.repetitions;
        paragraph = stream.breaks[i] ? stream.tailLength[i] : paragraph + stream.leadLength[i];
    }
    if (!Fits(path, grown.text))
        return std::nullopt;
    // A break belongs only where the check refuses the paragraph as too long.
    if (firstBreak >= 0) {
        const TextLayoutCheck joined = Check(path, QString(grown.text).remove(firstBreak, 1));
        if (joined.problem != TextLayoutProblem::Paragraph)
            return std::nullopt;
    }
    grown.size = cost;
    grown.limitedBy = QStringLiteral("the size limit");
    return grown;
}

// The most repetitions the check accepts, a break put in only where the check refuses the
// paragraph as too long: a binary search on the repetitions of each paragraph.
Grown GrowCarefully(Path path, const Stream &stream, qsizetype budget, qsizetype breakCost)
{
    Grown grown;
    qsizetype cost = 0;
    size_t next = 0;
    const auto withUnits = [&](const QString &before, size_t count) {
        QString text = before;
        text.append(QStringView(stream.text)
                        .mid(stream.Begin(next), stream.Begin(next + count) - stream.Begin(next)));
        return text;
    };
    const auto commit = [&](size_t count) {
        for (size_t i = next; i < next + count; ++i) {
            grown.text.append(
                QStringView(stream.text).mid(stream.Begin(i), stream.ends[i] - stream.Begin(i)));
            grown.seams.push_back(grown.text.size());
        }
        cost += stream.cost[next + count] - stream.cost[next];
        grown.repetitions += qsizetype(count);
        next += count;
    };
    for (;;) {
        // The most repetitions the budget leaves room for.
        size_t most = 0;
        while (next + most < stream.Size() &&
               cost + stream.cost[next + most + 1] - stream.cost[next] <= budget)
            ++most;
        if (most == 0) {
            grown.limitedBy = QStringLiteral("the size limit");
            break;
        }
        if (Fits(path, withUnits(grown.text, most))) {
            commit(most);
            grown.limitedBy = QStringLiteral("the size limit");
            break;
        }
        size_t low = 0;
        size_t high = most;
        while (high - low > 1) {
            const size_t mid = (low + high) / 2;
            (Fits(path, withUnits(grown.text, mid)) ? low : high) = mid;
        }
        commit(low);
        const TextLayoutCheck refused = Check(path, withUnits(grown.text, 1));
        const bool afterBreak = grown.text.isEmpty() || EndsParagraph(grown.text.back().unicode());
        if (refused.problem == TextLayoutProblem::Paragraph && !afterBreak &&
            cost + breakCost + stream.cost[next + 1] - stream.cost[next] <= budget &&
            Fits(path, withUnits(grown.text + u'\n', 1))) {
            grown.text.append(u'\n');
            grown.seams.push_back(grown.text.size());
            cost += breakCost;
            ++grown.breaks;
            continue;
        }
        grown.limitedBy = TextLayoutProblemText(refused.problem);
        break;
    }
    grown.size = cost;
    return grown;
}

Grown Grow(const Unit &unit, quint64 seed, Path path)
{
    const qsizetype budget = Budget(path);
    const qsizetype breakCost = CostOf(path, u'\n');
    const Stream stream = MakeStream(unit, seed, path, budget);
    if (std::optional<Grown> guessed = GrowAtTheGuessedBound(path, stream, budget, breakCost))
        return *guessed;
    return GrowCarefully(path, stream, budget, breakCost);
}

// ---- Answers cut off and continued ----

struct AnswerParts
{
    QString first;
    QString second;
    QString shown; // the whole answer as the results area shows it
};

// The window trims each reply and joins a continuation with an empty line.
AnswerParts CutAnswer(const QString &text, qsizetype cut)
{
    AnswerParts parts;
    parts.first = text.left(cut);
    parts.second = text.mid(cut);
    const QString first = parts.first.trimmed();
    const QString second = parts.second.trimmed();
    parts.shown =
        first.isEmpty() || second.isEmpty() ? first + second : first + QStringLiteral("\n\n") + second;
    return parts;
}

// The seam nearest the middle.
qsizetype HalfwaySeam(const Grown &grown)
{
    qsizetype best = grown.text.size() / 2;
    qsizetype distance = -1;
    for (const qsizetype seam : grown.seams) {
        const qsizetype d = std::abs(seam - grown.text.size() / 2);
        if (distance < 0 || d < distance) {
            distance = d;
            best = seam;
        }
    }
    return best;
}

// Halfway through a saved text, at a paragraph break near the middle if there is one, never
// between the two halves of a surrogate pair.
qsizetype HalfwayCut(const QString &text)
{
    const qsizetype middle = text.size() / 2;
    for (qsizetype d = 0; d < text.size() / 8; ++d) {
        for (const qsizetype at : {middle - d, middle + d}) {
            if (at > 0 && at < text.size() && text.at(at - 1) == u'\n')
                return at;
        }
    }
    return middle > 0 && text.at(middle).isLowSurrogate() ? middle + 1 : middle;
}

// ---- Measures ----

struct Measure
{
    double screenMs = -1;    // the quick measure: the text set directly, through the paint
    double stallMs = -1;     // the full measure (median of three), or -1
    double selectAllMs = -1; // Select All on the shown text (median of three), or -1
    bool shown = false;      // whether the window showed the whole text

    double Cost() const { return stallMs >= 0 ? std::max(stallMs, selectAllMs) : screenMs; }
    bool Full() const { return stallMs >= 0; }
};

QPlainTextEdit *AreaOf(Path path)
{
    return path == Path::Answer ? Window()->txtZozadoResults() : Window()->txtTrackDescription();
}

Painted PaintedOf(Path path)
{
    if (path == Path::Line)
        return Painted::Field(Window()->txtAuthor());
    return Painted::Area(AreaOf(path));
}

void Empty(Path path)
{
    if (path == Path::Line)
        Window()->txtAuthor()->setText(QString());
    else
        SetAreaText(AreaOf(path), QString());
    RunEventsFor(5);
}

// The text set as the program sets it, straight into the control: an answer over its first half.
double Screen(Path path, const QString &text, const AnswerParts &answer)
{
    Empty(path);
    Stall stall;
    if (path == Path::Line) {
        QLineEdit *field = Window()->txtAuthor();
        stall = MeasureStall([&] { field->setText(text); }, [] { return true; }, PaintedOf(path), 20);
    } else {
        QPlainTextEdit *area = AreaOf(path);
        if (path == Path::Answer) {
            SetAreaText(area, answer.first.trimmed());
            RunEventsFor(10);
        }
        const QString &shown = path == Path::Answer ? answer.shown : text;
        stall = MeasureStall([&] { SetAreaText(area, shown); }, [] { return true; }, PaintedOf(path), 20);
    }
    Empty(path);
    return stall.longestMs;
}

double MeasureSelectAll(Path path)
{
    QWidget *control = path == Path::Line ? static_cast<QWidget *>(Window()->txtAuthor()) : AreaOf(path);
    control->setFocus();
    RunEventsFor(20);
    const bool focused = QApplication::focusWidget() == control;
    return MeasureStall(
               [&] {
                   // The menu acts on the focused control; without window focus, on the control.
                   if (focused)
                       MainMenuBar()->Item(QStringLiteral("EditSelectAll"))->trigger();
                   else if (path == Path::Line)
                       Window()->txtAuthor()->selectAll();
                   else
                       AreaOf(path)->selectAll();
               },
               [] { return true; }, PaintedOf(path))
        .longestMs;
}

// Three times the way a user gets there: a preset file through File > Load Presets, into an
// empty control and again over itself, or a generation run whose answer comes in two replies;
// then Select All on the shown text.
void MeasureFully(Path path, const QString &text, const AnswerParts &answer, Measure &measure)
{
    std::vector<double> stalls;
    std::vector<double> selections;
    bool shown = true;
    QTemporaryDir folder;
    FakeChooser chooser;
    const QString file = folder.filePath(QStringLiteral("search.preset"));
    if (path != Path::Answer) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(PresetFileBytes(path, text)) < 0)
            return;
    }
    for (int round = 0; round < 3; ++round) {
        if (path == Path::Answer) {
            ResetArea(AreaOf(path));
            const Stall stall = MeasureRun({Chat(answer.first), Chat(answer.second)});
            DrainReplies();
            stalls.push_back(stall.longestMs);
            shown = shown && stall.paintedChars >= answer.shown.size();
            // Select All on the answer as the window showed it (a refused one it never shows).
            if (shown) {
                SetAreaText(AreaOf(path), answer.shown);
                RunEventsFor(20);
            }
        } else {
            Empty(path);
            WinMainTestAccess(Window()).SetStatus(QStringLiteral("before"));
            RunEventsFor(20);
            const Stall first = MeasurePresetLoad(chooser, file, PaintedOf(path));
            // Loaded again over itself: the old text goes before the new one comes.
            const Stall again = MeasurePresetLoad(chooser, file, PaintedOf(path));
            stalls.push_back(std::max(first.longestMs, again.longestMs));
            const QString got =
                path == Path::Line ? Window()->txtAuthor()->text() : ExactPlainText(AreaOf(path));
            shown = shown && got == text;
        }
        if (shown)
            selections.push_back(MeasureSelectAll(path));
        Empty(path);
    }
    measure.stallMs = Median(stalls);
    measure.selectAllMs = selections.empty() ? -1 : Median(selections);
    measure.shown = shown;
}

// ---- Finds ----

struct Find
{
    Unit unit;
    Path path = Path::Answer;
    quint64 seed = 0;
    qsizetype repetitions = 0;
    qsizetype breaks = 0;
    qsizetype size = 0;
    qsizetype cut = -1;
    QString limitedBy;
    Measure measure;
    QString file;

    QString Label() const { return Describe(unit); }
};

QString SizeText(const Find &find)
{
    return find.path == Path::Answer ? QStringLiteral("%1 chars").arg(find.size)
                                     : QStringLiteral("%1 B").arg(find.size);
}

QString CostText(const Measure &m)
{
    if (!m.Full())
        return QStringLiteral("%1 (screen)").arg(m.screenMs, 0, 'f', 1);
    return QStringLiteral("%1").arg(m.Cost(), 0, 'f', 1);
}

struct Options
{
    double minutes = 20;
    quint64 seed = 1;
    QString out;
    std::vector<Path> paths{kAllPaths, kAllPaths + 3};
    double fullAbove = 150;
    QString replay;
    qsizetype cut = -1;
    bool sweep = true;
};

constexpr size_t kTopFinds = 24;
constexpr size_t kTopFindsOfAClass = 3;

class Search
{
public:
    explicit Search(const Options &options) : mOptions(options), mRng(options.seed) {}

    int Run();

private:
    void TryOne(const Unit &unit, Path path, const QString &origin);
    bool WorthMeasuringFully(const Find &find) const;
    Unit RandomUnit();
    Unit Mutate(const Unit &parent);
    const Find *PickParent();
    void Keep(const Find &find, const QString &text);
    void PrintProgress(bool force);
    void PrintTable();
    void WriteSummary();
    std::vector<std::vector<const Find *>> ByClass() const;
    double Minutes() const { return mClock.elapsed() / 60000.0; }

    Options mOptions;
    Rng mRng;
    QElapsedTimer mClock;
    qint64 mLastProgress = 0;
    qint64 mTried = 0;
    qint64 mScreened = 0;
    qint64 mMeasuredFully = 0;
    qint64 mOverBudget = 0;
    qint64 mScreenedOverBudget = 0;
    qint64 mNotShown = 0;
    QSet<QString> mSeen;
    // The costliest find of each class on each path.
    std::map<std::pair<int, Path>, Find> mBest;
    std::vector<Find> mTop; // the costliest finds, costliest first
};

void Search::Keep(const Find &found, const QString &text)
{
    Find find = found;
    const int cls = PrimaryClass(find.unit);
    const auto best = mBest.find({cls, find.path});
    if (best == mBest.end() || best->second.measure.Cost() < find.measure.Cost()) {
        if (!mOptions.out.isEmpty()) {
            find.file =
                QDir(mOptions.out)
                    .filePath(QStringLiteral("%1.%2.txt")
                                  .arg(Alphabet()[size_t(cls)].name, QLatin1String(PathName(find.path))));
            QFile out(find.file);
            if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
                std::printf("cannot write %s\n", qPrintable(find.file));
        }
        mBest[{cls, find.path}] = find;
    }
    const auto sameUnit = [&](const Find &f) { return f.path == find.path && f.Label() == find.Label(); };
    const auto existing = std::find_if(mTop.begin(), mTop.end(), sameUnit);
    if (existing != mTop.end()) {
        if (existing->measure.Cost() >= find.measure.Cost())
            return;
        mTop.erase(existing);
    }
    mTop.push_back(find);
    std::stable_sort(mTop.begin(), mTop.end(),
                     [](const Find &a, const Find &b) { return a.measure.Cost() > b.measure.Cost(); });
    // A few of each class, so that the mutations do not all climb the same hill.
    std::map<int, size_t> ofClass;
    std::erase_if(mTop, [&](const Find &f) { return ++ofClass[PrimaryClass(f.unit)] > kTopFindsOfAClass; });
    if (mTop.size() > kTopFinds)
        mTop.resize(kTopFinds);
}

// The full measure takes seconds: a text is measured fully when it may become the costliest of
// its class or enter the costliest of all, not when a much costlier one is known already.
bool Search::WorthMeasuringFully(const Find &find) const
{
    const double likely = 1.25 * find.measure.screenMs;
    const auto best = mBest.find({PrimaryClass(find.unit), find.path});
    if (best == mBest.end() || !best->second.measure.Full() || likely > best->second.measure.Cost())
        return true;
    return mTop.size() < kTopFinds || likely > mTop.back().measure.Cost();
}

void Search::TryOne(const Unit &unit, Path path, const QString &origin)
{
    if (unit.empty())
        return;
    const quint64 seed = mRng();
    // A unit without random draws is the same text whatever the seed.
    const QString key = QLatin1String(PathName(path)) + u'|' + Describe(unit);
    if (!HasDraws(unit)) {
        if (mSeen.contains(key))
            return;
        mSeen.insert(key);
    }
    ++mTried;
    const Grown grown = Grow(unit, seed, path);
    if (grown.repetitions == 0)
        return;
    Find find;
    find.unit = unit;
    find.path = path;
    find.seed = seed;
    find.repetitions = grown.repetitions;
    find.breaks = grown.breaks;
    find.size = grown.size;
    find.limitedBy = grown.limitedBy;
    AnswerParts answer;
    if (path == Path::Answer) {
        find.cut = HalfwaySeam(grown);
        answer = CutAnswer(grown.text, find.cut);
        // The join may leave what the window would refuse under another check: not a find.
        if (answer.shown.isEmpty() || !Fits(path, answer.shown))
            return;
    }
    ++mScreened;
    find.measure.screenMs = Screen(path, grown.text, answer);
    find.measure.shown = true;
    if (find.measure.screenMs > 250)
        ++mScreenedOverBudget;
    if (find.measure.screenMs > mOptions.fullAbove && WorthMeasuringFully(find)) {
        ++mMeasuredFully;
        MeasureFully(path, grown.text, answer, find.measure);
        if (!find.measure.shown) {
            ++mNotShown;
            std::printf("  not shown by the window (%s): %s\n", PathName(path), qPrintable(find.Label()));
        }
        if (find.measure.shown && find.measure.Cost() > 250) {
            ++mOverBudget;
            std::printf(
                "  OVER BUDGET %.1f ms (run %.1f, select all %.1f, screen %.1f) %s %s x%lld, %s, seed %llu "
                "(%s)\n",
                find.measure.Cost(), find.measure.stallMs, find.measure.selectAllMs, find.measure.screenMs,
                PathName(path), qPrintable(find.Label()), static_cast<long long>(find.repetitions),
                qPrintable(SizeText(find)), static_cast<unsigned long long>(seed), qPrintable(origin));
        }
    }
    if (find.measure.shown)
        Keep(find, grown.text);
    std::fflush(stdout);
}

Unit Search::RandomUnit()
{
    const std::vector<CharClass> &classes = Alphabet();
    const auto anyClass = [&] { return int(Below(mRng, classes.size())); };
    const auto named = [&](const char *name) { return ClassIndex(QLatin1String(name)); };
    const auto markClass = [&] {
        std::vector<int> marks;
        for (size_t i = 0; i < classes.size(); ++i) {
            if (classes[i].name.startsWith(QLatin1String("mark_")) ||
                classes[i].name.startsWith(QLatin1String("virama")))
                marks.push_back(int(i));
        }
        return marks[Below(mRng, marks.size())];
    };
    const auto invisibleClass = [&] {
        const char *names[] = {"zwj",
                               "zwnj",
                               "default_ignorables",
                               "bidi_controls",
                               "variation_selectors",
                               "variation_selectors_supplement",
                               "tag_characters",
                               "line_separator",
                               "format_controls_other"};
        return named(names[Below(mRng, std::size(names))]);
    };
    Unit unit;
    const size_t length = 1 + Below(mRng, Below(mRng, 2) == 0 ? 4 : kMaxSlots);
    switch (Below(mRng, 6)) {
    case 0: { // a base and its marks, with something invisible between some of them
        unit.push_back(AnySlot(anyClass(), mRng));
        const int mark = markClass();
        const int between = invisibleClass();
        for (size_t i = 1; i < std::max<size_t>(length, 2); ++i)
            unit.push_back(Below(mRng, 4) == 0 ? FixedSlot(between, mRng) : AnySlot(mark, mRng));
        break;
    }
    case 1: { // marks and invisibles only, without a base
        const int mark = markClass();
        const int between = invisibleClass();
        for (size_t i = 0; i < length; ++i)
            unit.push_back(i % 2 == 1 ? FixedSlot(between, mRng) : AnySlot(mark, mRng));
        break;
    }
    case 2: { // a few classes mixed
        const int themes[] = {anyClass(), anyClass(), anyClass()};
        const size_t count = 1 + Below(mRng, 3);
        for (size_t i = 0; i < length; ++i)
            unit.push_back(AnySlot(themes[Below(mRng, count)], mRng));
        break;
    }
    case 3: { // one class, a word of it, sometimes ending in a blank or a break
        const int cls = anyClass();
        for (size_t i = 0; i < length; ++i)
            unit.push_back(AnySlot(cls, mRng));
        if (Below(mRng, 3) == 0)
            unit.push_back(FixedSlot(named(Below(mRng, 2) == 0 ? "spaces" : "paragraph_breaks"), mRng));
        break;
    }
    default: // anything
        for (size_t i = 0; i < length; ++i)
            unit.push_back(AnySlot(anyClass(), mRng));
        break;
    }
    if (unit.size() > kMaxSlots)
        unit.resize(kMaxSlots);
    return unit;
}

Unit Search::Mutate(const Unit &parent)
{
    Unit unit = parent;
    const size_t edits = 1 + Below(mRng, 3);
    for (size_t e = 0; e < edits; ++e) {
        const size_t at = Below(mRng, unit.size());
        switch (Below(mRng, 9)) {
        case 0: // another item of the same class
            unit[at] = AnySlot(unit[at].cls, mRng);
            break;
        case 1: // an item of another class
            unit[at] = AnySlot(int(Below(mRng, Alphabet().size())), mRng);
            break;
        case 2: // one more item
            if (unit.size() < kMaxSlots)
                unit.insert(unit.begin() + qsizetype(Below(mRng, unit.size() + 1)),
                            AnySlot(int(Below(mRng, Alphabet().size())), mRng));
            break;
        case 3: // one item less
            if (unit.size() > 1)
                unit.erase(unit.begin() + qsizetype(at));
            break;
        case 4: { // an item repeated
            const Slot item = unit[at];
            for (size_t n = Below(mRng, 4); n > 0 && unit.size() < kMaxSlots; --n)
                unit.insert(unit.begin() + qsizetype(at), item);
            break;
        }
        case 5: // two items swapped
            std::swap(unit[at], unit[Below(mRng, unit.size())]);
            break;
        case 6: // fixed, walking or drawn anew
            unit[at] = AnySlot(unit[at].cls, mRng);
            break;
        case 7: { // spliced with another find
            const Find *other = PickParent();
            if (other) {
                const size_t from = Below(mRng, other->unit.size());
                unit.resize(at + 1);
                unit.insert(unit.end(), other->unit.begin() + qsizetype(from), other->unit.end());
                if (unit.size() > kMaxSlots)
                    unit.resize(kMaxSlots);
            }
            break;
        }
        default: { // the same item again, at the end
            const Slot item = unit[at];
            if (unit.size() < kMaxSlots)
                unit.push_back(item);
            break;
        }
        }
    }
    return unit;
}

// A costly find: the costliest ones most often, the costliest of each class now and then.
const Find *Search::PickParent()
{
    if (mTop.empty())
        return nullptr;
    if (Below(mRng, 3) > 0) {
        const double u = std::uniform_real_distribution<double>(0, 1)(mRng);
        return &mTop[std::min(mTop.size() - 1, size_t(u * u * double(mTop.size())))];
    }
    auto it = mBest.begin();
    std::advance(it, qsizetype(Below(mRng, mBest.size())));
    return &it->second;
}

void Search::PrintProgress(bool force)
{
    if (!force && mClock.elapsed() - mLastProgress < 30'000)
        return;
    mLastProgress = mClock.elapsed();
    std::printf(
        "[%5.1f min] tried %lld, screened %lld (over 250 ms: %lld), measured fully %lld (over 250 ms: "
        "%lld), not shown %lld\n",
        Minutes(), static_cast<long long>(mTried), static_cast<long long>(mScreened),
        static_cast<long long>(mScreenedOverBudget), static_cast<long long>(mMeasuredFully),
        static_cast<long long>(mOverBudget), static_cast<long long>(mNotShown));
    const std::vector<std::vector<const Find *>> rows = ByClass();
    QStringList line;
    for (size_t i = 0; i < std::min<size_t>(rows.size(), 8); ++i) {
        const Find *f = rows[i].front();
        line.append(QStringLiteral("%1 %2 ms (%3)")
                        .arg(Alphabet()[size_t(PrimaryClass(f->unit))].name, CostText(f->measure),
                             QLatin1String(PathName(f->path))));
    }
    std::printf("  costliest per class: %s\n", qPrintable(line.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

// The finds of each class, costliest first, the classes in the order of their costliest finds.
std::vector<std::vector<const Find *>> Search::ByClass() const
{
    std::map<int, std::vector<const Find *>> classes;
    for (const auto &[key, find] : mBest)
        classes[key.first].push_back(&find);
    const auto costlier = [](const Find *a, const Find *b) { return a->measure.Cost() > b->measure.Cost(); };
    std::vector<std::vector<const Find *>> rows;
    for (auto &[cls, finds] : classes) {
        std::sort(finds.begin(), finds.end(), costlier);
        rows.push_back(finds);
    }
    std::sort(rows.begin(), rows.end(),
              [&](const auto &a, const auto &b) { return costlier(a.front(), b.front()); });
    return rows;
}

// One line of a table: the find, and what its class costs on each path it was tried on.
QString RowOf(const Find &f, const std::vector<const Find *> &ofItsClass)
{
    QStringList paths;
    for (const Find *other : ofItsClass)
        paths.append(QLatin1String(PathName(other->path)) + u' ' + CostText(other->measure));
    const QString size = QStringLiteral("x%1%2, %3, %4")
                             .arg(f.repetitions)
                             .arg(f.breaks > 0 ? QStringLiteral(" +%1 breaks").arg(f.breaks) : QString())
                             .arg(SizeText(f), f.limitedBy);
    const QString reproducer = QStringLiteral("%1 seed %2%3")
                                   .arg(f.file.isEmpty() ? QStringLiteral("-") : QFileInfo(f.file).fileName())
                                   .arg(f.seed)
                                   .arg(f.cut >= 0 ? QStringLiteral(" --cut %1").arg(f.cut) : QString());
    const auto number = [&](double ms) { return f.measure.Full() ? QString::number(ms, 'f', 1) : QString(); };
    return QStringList{Alphabet()[size_t(PrimaryClass(f.unit))].name,
                       CostText(f.measure),
                       number(f.measure.stallMs),
                       number(f.measure.selectAllMs),
                       QString::number(f.measure.screenMs, 'f', 1),
                       QLatin1String(PathName(f.path)),
                       paths.join(QStringLiteral(", ")),
                       f.Label(),
                       size,
                       reproducer}
        .join(u'\t');
}

const char *kColumns = "class\tcostliest ms\trun ms\tselect all ms\tscreen ms\tpath\tits class per "
                       "path\tunit\tsize\treproducer\n";

void Search::WriteSummary()
{
    if (mOptions.out.isEmpty())
        return;
    QFile out(QDir(mOptions.out).filePath(QStringLiteral("findings.tsv")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    out.write(kColumns);
    // Every class on every path: each of them has its text in the folder.
    for (const std::vector<const Find *> &finds : ByClass()) {
        for (const Find *find : finds)
            out.write((RowOf(*find, finds) + u'\n').toUtf8());
    }
}

void Search::PrintTable()
{
    const std::vector<std::vector<const Find *>> rows = ByClass();
    std::printf(
        "\nThe costliest find of each class. ms: the full measure, median of 3, the run or Select All "
        "whichever is longer; \"(screen)\": the quick measure only (under %.0f ms, or well under a "
        "costlier find of its class)\n%s",
        mOptions.fullAbove, kColumns);
    for (const std::vector<const Find *> &finds : rows)
        std::printf("%s\n", qPrintable(RowOf(*finds.front(), finds)));
    std::printf("\nThe costliest finds of all\n%s", kColumns);
    for (const Find &find : mTop) {
        const auto ofItsClass = std::find_if(rows.begin(), rows.end(), [&](const auto &finds) {
            return PrimaryClass(finds.front()->unit) == PrimaryClass(find.unit);
        });
        std::printf("%s\n", qPrintable(RowOf(find, ofItsClass == rows.end() ? std::vector<const Find *>{}
                                                                            : *ofItsClass)));
    }
    std::fflush(stdout);
}

// Plain Latin letters at the largest size, fully measured: what the machine takes now for a text
// that costs little, to read the finds against (a busy machine makes every figure larger).
void PrintReference(const std::vector<Path> &paths)
{
    Slot x;
    x.cls = ClassIndex(QStringLiteral("latin"));
    x.fixed.push_back(U'x');
    const Unit unit{x};
    QStringList line;
    for (const Path path : paths) {
        const Grown grown = Grow(unit, 0, path);
        AnswerParts answer;
        if (path == Path::Answer)
            answer = CutAnswer(grown.text, HalfwaySeam(grown));
        Measure measure;
        MeasureFully(path, grown.text, answer, measure);
        line.append(
            QStringLiteral("%1 %2 ms").arg(QLatin1String(PathName(path))).arg(measure.stallMs, 0, 'f', 1));
    }
    std::printf("reference, runs of \"x\" at the largest size: %s\n",
                qPrintable(line.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

int Search::Run()
{
    mClock.start();
    const std::vector<CharClass> &classes = Alphabet();
    std::printf("%zu classes; paragraph bound as the check applies it to Latin letters: %lld; seed %llu\n",
                classes.size(), static_cast<long long>(ParagraphBoundGuess()),
                static_cast<unsigned long long>(mOptions.seed));
    PrintReference(mOptions.paths);
    const auto timeLeft = [&] { return Minutes() < mOptions.minutes; };
    // Each class alone on each path: a walk through it, one item repeated, a word of its items.
    for (int round = 0; round < (mOptions.sweep ? 3 : 0) && timeLeft(); ++round) {
        for (size_t cls = 0; cls < classes.size() && timeLeft(); ++cls) {
            for (size_t p = 0; p < mOptions.paths.size(); ++p) {
                // Every path walks each class; a single item or a word goes to one path in turn.
                const Path path =
                    mOptions.paths[round == 0 ? p : (cls + size_t(round)) % mOptions.paths.size()];
                if (round > 0 && p > 0)
                    break;
                Unit unit;
                if (round == 0)
                    unit.push_back(WalkSlot(int(cls), mRng));
                else if (round == 1)
                    unit.push_back(FixedSlot(int(cls), mRng));
                else
                    for (size_t i = 0, n = 2 + Below(mRng, 5); i < n; ++i)
                        unit.push_back(FixedSlot(int(cls), mRng));
                if (round == 0)
                    unit.front().start = 0;
                TryOne(unit, path, QStringLiteral("class %1 alone").arg(classes[cls].name));
                PrintProgress(false);
            }
        }
        if (timeLeft())
            std::printf("-- each class alone, round %d of 3, done\n", round + 1);
        PrintProgress(true);
        WriteSummary();
    }
    while (timeLeft()) {
        const Path path = mOptions.paths[Below(mRng, mOptions.paths.size())];
        const Find *parent = Below(mRng, 2) == 0 ? PickParent() : nullptr;
        if (parent)
            TryOne(Mutate(parent->unit), Below(mRng, 5) == 0 ? path : parent->path,
                   QStringLiteral("mutation"));
        else
            TryOne(RandomUnit(), path, QStringLiteral("random"));
        if (mClock.elapsed() - mLastProgress >= 30'000)
            WriteSummary();
        PrintProgress(false);
    }
    PrintProgress(true);
    WriteSummary();
    PrintReference(mOptions.paths);
    std::printf("\nRan %.1f minutes, tried %lld texts (seed %llu).\n", Minutes(),
                static_cast<long long>(mTried), static_cast<unsigned long long>(mOptions.seed));
    PrintTable();
    return 0;
}

// ---- Replay ----

int Replay(const Options &options)
{
    QFile in(options.replay);
    if (!in.open(QIODevice::ReadOnly)) {
        std::printf("cannot read %s\n", qPrintable(options.replay));
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());
    std::vector<Path> paths = options.paths;
    // <class>.<path>.txt says its path, unless one was asked for.
    if (paths.size() > 1) {
        const QStringList parts = QFileInfo(options.replay).fileName().split(u'.');
        if (parts.size() >= 3) {
            if (const std::optional<Path> named = PathNamed(parts.at(parts.size() - 2)))
                paths = {*named};
        }
    }
    std::printf("%s: %lld UTF-16 characters, %lld bytes of UTF-8\n", qPrintable(options.replay),
                static_cast<long long>(text.size()), static_cast<long long>(text.toUtf8().size()));
    for (const Path path : paths) {
        const TextLayoutCheck check = Check(path, text);
        const QString verdict = check.fits()
                                    ? QStringLiteral("accepts it")
                                    : QStringLiteral("refuses it: ") + TextLayoutProblemText(check.problem);
        std::printf("%s: the check %s\n", PathName(path), qPrintable(verdict));
        AnswerParts answer;
        if (path == Path::Answer) {
            const qsizetype cut = options.cut >= 0 ? std::min(options.cut, text.size()) : HalfwayCut(text);
            answer = CutAnswer(text, cut);
            std::printf("answer cut at %lld\n", static_cast<long long>(cut));
        }
        Measure measure;
        std::vector<double> screens;
        for (int i = 0; i < 3; ++i)
            screens.push_back(Screen(path, text, answer));
        measure.screenMs = Median(screens);
        const bool tooLarge = path == Path::Answer ? text.size() > winMain::kMaxAnswerLength
                                                   : PresetFileBytes(path, text).size() > kMaxPresetFileBytes;
        if (tooLarge) {
            std::printf("%s: larger than the path takes; screen %.1f ms (median of 3)\n", PathName(path),
                        measure.screenMs);
            continue;
        }
        MeasureFully(path, text, answer, measure);
        std::printf("%s: run %.1f ms, select all %.1f ms, screen %.1f ms (medians of 3); %s\n",
                    PathName(path), measure.stallMs, measure.selectAllMs, measure.screenMs,
                    measure.shown ? "shown whole" : "NOT shown whole (refused or changed)");
    }
    return 0;
}

std::optional<Options> ParseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Searches for texts that the layout check accepts but "
                                                    "that stall the main window the longest."));
    parser.addHelpOption();
    const QCommandLineOption minutes(QStringLiteral("minutes"), QStringLiteral("How long to search."),
                                     QStringLiteral("N"), QStringLiteral("20"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("The random seed."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Where the costliest texts go."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption path(QStringLiteral("path"), QStringLiteral("preset, line, answer or all."),
                                  QStringLiteral("PATH"), QStringLiteral("all"));
    const QCommandLineOption fullAbove(
        QStringLiteral("full-above"), QStringLiteral("Measure fully the texts whose screening takes longer."),
        QStringLiteral("MS"), QStringLiteral("150"));
    const QCommandLineOption replay(QStringLiteral("replay"), QStringLiteral("Measure one saved text."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption cut(QStringLiteral("cut"), QStringLiteral("Where a replayed answer is cut off."),
                                 QStringLiteral("N"));
    const QCommandLineOption noSweep(
        QStringLiteral("no-sweep"),
        QStringLiteral("Go straight to random and mutated units, without trying each "
                       "class alone first."));
    parser.addOptions({minutes, seed, out, path, fullAbove, replay, cut, noSweep});
    if (!parser.parse(arguments)) {
        std::printf("%s\n", qPrintable(parser.errorText()));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }
    Options options;
    bool ok = true;
    const auto number = [&](const QCommandLineOption &option) {
        bool good = false;
        const double value = parser.value(option).toDouble(&good);
        ok = ok && good;
        return value;
    };
    options.minutes = number(minutes);
    options.fullAbove = number(fullAbove);
    bool goodSeed = false;
    options.seed = parser.value(seed).toULongLong(&goodSeed);
    ok = ok && goodSeed;
    options.out = parser.value(out);
    options.replay = parser.value(replay);
    options.sweep = !parser.isSet(noSweep);
    if (parser.isSet(cut))
        options.cut = qsizetype(number(cut));
    if (parser.value(path) != QLatin1String("all")) {
        const std::optional<Path> one = PathNamed(parser.value(path));
        if (!one) {
            std::printf("unknown path %s\n", qPrintable(parser.value(path)));
            return std::nullopt;
        }
        options.paths = {*one};
    }
    if (!ok) {
        std::printf("a number was expected\n");
        return std::nullopt;
    }
    if (!options.out.isEmpty() && !QDir().mkpath(options.out)) {
        std::printf("cannot make %s\n", qPrintable(options.out));
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    // The debug log is written as the program writes it, to a sink that shows nothing.
    if (qEnvironmentVariableIsEmpty("ZOZADO_BENCH_LOG") && !std::freopen("/dev/null", "w", stderr))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FileTypeGroup1::_Initialize();
    class App app(argc, argv);
    const std::optional<Options> options = ParseOptions(QCoreApplication::arguments());
    if (!options)
        return 2;
    ShowTheWindow();
    if (!options->replay.isEmpty())
        return Replay(*options);
    return Search(*options).Run();
}
