// The main window's preset and lyric-file commands, driven through the dialog seam against
// temporary folders: what is written, what is applied, what the dialogs are asked, what the
// status line shows, and that failures and "no" answers keep what was there.
#include "core/text_layout_check.h"
#include "main_window/win_main.h"
#include "presets/preset_files.h"
#include "presets/preset_format.h"
#include "support/app_test_main.h"
#include "support/fake_chooser.h"
#include "support/file_helpers.h"
#include "support/win_main_test_access.h"
#include "ui/desktop_custom_button.h"
#include "ui/plain_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the main window's preset and lyric-file commands end to end through a FakeChooser. The
// chooser answers the file dialogs and replace questions from answers queued by nextSaveFile,
// nextOpenFile and nextConfirm, and it records every request and question it sees; with nothing
// queued, a dialog comes back cancelled. HOME points at one temporary home for the whole run, so
// the fallback settings file lands in that home's Documents folder. Each test gets a fresh folder,
// an emptied Documents folder, a new window and a sentinel status that shows whether a command
// touched the status line. Shown and Show read and write the sixteen preset inputs through the
// window's controls, and the metatype declaration lets those inputs serve as a data column.
Q_DECLARE_METATYPE(PresetInputs)

// Shown by QCOMPARE when two input sets differ.
char *toString(const PresetInputs &inputs)
{
    // QTest calls this overload when a QCOMPARE of two input sets fails; the JSON text is cut at
    // 600 characters so the 4000-character hard texts do not flood the log.
    QString text = PresetJsonText(inputs);
    if (text.size() > 600)
        text = text.left(600) + QStringLiteral("...");
    // QTest frees the returned string with delete[], so the text must be copied with qstrdup
    // rather than pointing into the temporary QByteArray.
    return qstrdup(text.toUtf8().constData());
}

namespace {

// Set as the status in init; a status still equal to it proves that the command left the status
// line alone.
const QString kSentinel = QStringLiteral("(status before)");
// The style box shows its example text in grey at start-up; once that example is cleared, the text
// colour is black.
const QColor kGrey(0x55, 0x55, 0x55);
const QColor kBlack(0x00, 0x00, 0x00);

// These are the exact bytes a save of the start-up inputs must write: members in this order, every
// value a string, indexes as decimal text, check boxes as "True" or "False", no whitespace outside
// the values and nothing after the closing brace.
const QByteArray kStartingText =
    R"({"author":"Pellinor","persona":"","genre":"","atmosphere":"","mood":"","tempo":"100",)"
    R"("style":"Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic","trackDescription":"",)"
    R"("verseCount":"2","minLineCount":"6","vocals":"0","Intro":"True","Chorus":"True","PreChorus":"True",)"
    R"("Bridge":"True","Outro":"True"})";

// The lyric save dialog must be given this filter, and it is compared as one whole string.
const QString kTextFilter = QStringLiteral("text/plain (*.txt *.asc *.ascii *.bas *.c *.class *.cp *.cpp *.h "
                                           "*.hp *.hpp *.i3 *.java *.m2 *.m3 *.mak *.text)");

// The sixteen preset inputs as the window's controls show them.
PresetInputs Shown()
{
    // Combo boxes report their row index, so -1 means nothing is selected.
    auto *w = winMain();
    PresetInputs in;
    in.author = w->txtAuthor()->text();
    in.persona = w->txtPersona()->text();
    in.genre = w->txtGenre()->text();
    in.atmosphere = w->txtAtmosphere()->text();
    in.mood = w->txtMood()->text();
    in.tempo = w->txtTempo()->text();
    in.style = ExactPlainText(w->txtStyle());
    in.trackDescription = ExactPlainText(w->txtTrackDescription());
    in.verseCount = w->txtVerseCount()->text();
    in.minLineCount = w->popMinimumLines()->currentIndex();
    in.vocals = w->popVocal()->currentIndex();
    in.intro = w->ckbIntro()->isChecked();
    in.chorus = w->ckbChorus()->isChecked();
    in.preChorus = w->ckbPreChorus()->isChecked();
    in.bridge = w->ckbBridge()->isChecked();
    in.outro = w->ckbOutro()->isChecked();
    return in;
}

// Sets the inputs in the same order that Shown reads them; roundTripOfHardTexts checks that Shown
// gives back exactly what Show set.
void Show(const PresetInputs &in)
{
    auto *w = winMain();
    w->txtAuthor()->setText(in.author);
    w->txtPersona()->setText(in.persona);
    w->txtGenre()->setText(in.genre);
    w->txtAtmosphere()->setText(in.atmosphere);
    w->txtMood()->setText(in.mood);
    w->txtTempo()->setText(in.tempo);
    w->txtStyle()->setPlainText(in.style);
    w->txtTrackDescription()->setPlainText(in.trackDescription);
    w->txtVerseCount()->setText(in.verseCount);
    w->popMinimumLines()->setCurrentIndex(in.minLineCount);
    w->popVocal()->setCurrentIndex(in.vocals);
    w->ckbIntro()->setChecked(in.intro);
    w->ckbChorus()->setChecked(in.chorus);
    w->ckbPreChorus()->setChecked(in.preChorus);
    w->ckbBridge()->setChecked(in.bridge);
    w->ckbOutro()->setChecked(in.outro);
}

QString Status()
{
    return winMain()->lblStatus()->text();
}

// Reads the palette's Text role, which turns from grey to black when the example style is cleared.
QColor StyleColor()
{
    return winMain()->txtStyle()->palette().color(QPalette::Text);
}

// Lets a window's optional file be compared with a plain path: no file gives nullopt, and a file
// gives its absolute path.
std::optional<QString> PathOf(const std::optional<QFileInfo> &file)
{
    if (!file)
        return std::nullopt;
    return file->absoluteFilePath();
}

// Hidden entries are listed and the names sorted, so a stray temporary file or a second name left
// by a save fails an exact comparison.
QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Control characters, quotes, backslashes and non-ASCII, repeated to `length` characters.
QString HardText(qsizetype length)
{
    // One unit mixes quotes, backslashes, a tab, two control characters and non-ASCII letters. It
    // repeats until the text reaches length and is then cut, so HardText(4000) is exactly 4000
    // UTF-16 units.
    const QString unit =
        QStringLiteral("\"q\" \\b\\ \t\x01\x1f é ✓ ") + QString::fromUtf8("\xF0\x9D\x84\x9E") + u'|';
    QString text;
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

} // namespace

class tst_WinMainPresets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startingPresetText_data();
    void startingPresetText();
    void roundTripOfHardTexts();
    void loadTable_data();
    void loadTable();
    void routineMessagesFollowTheFlag();
    void suggestedNames_data();
    void suggestedNames();
    void namingRule_data();
    void namingRule();
    void replaceOnlyOnYes_data();
    void replaceOnlyOnYes();
    void failedSavesKeepTheEarlierFile_data();
    void failedSavesKeepTheEarlierFile();
    void savingATextTheWindowCannotShowIsRefused();
    void lyricFileBytesAndStatus_data();
    void lyricFileBytesAndStatus();
    void lyricReplaceOnlyOnYes();
    void dialogsOpenInTheLastFolder();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void fallbackSettingsFile();

private:
    // Created once and used as HOME for the whole run; its Documents folder is where the fallback
    // settings file is expected.
    QTemporaryDir m_home;
    // Held by pointer so that init can drop the previous test's folder and make a new empty one;
    // QTemporaryDir removes the dropped folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    // The window must fall back to this file when a preset save has no usable folder or a load
    // names no file.
    QString fallbackFile() const { return documents() + QStringLiteral("/Zerore Zozado Settings.json"); }
};

void tst_WinMainPresets::initTestCase()
{
    // A fresh home each run: the Documents folder and its fallback file start out absent.
    QVERIFY(m_home.isValid());
    // Set before any window exists, so the settings and Documents paths point inside the temporary
    // home.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

void tst_WinMainPresets::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // removeRecursively also succeeds when Documents is absent; recreating it empty lets a test
    // assert that nothing was written there.
    QVERIFY(QDir(documents()).removeRecursively());
    QVERIFY(QDir().mkpath(documents()));
    WinMainTestAccess(winMain()).SetStatus(kSentinel);
}

void tst_WinMainPresets::cleanup()
{
    // Every test starts from a newly built window.
    winMain()->close();
    // Deferred deletions are delivered at once, so a window deleted later by its close is gone
    // before the next request for a window; roundTripOfHardTexts calls this mid-test to get a new
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_WinMainPresets::startingPresetText_data()
{
    QTest::addColumn<bool>("throughButton");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("styleAfter");
    QTest::addColumn<QColor>("styleColorAfter");

    const QString example =
        QStringLiteral("Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic");
    // Through the File menu the example style stays in the box, is saved in the file, and stays
    // grey.
    QTest::newRow("File menu") << false << kStartingText << example << kGrey;
    // The button clears the example style before saving, so only the style member differs: it is
    // written as an empty string, and the box turns black.
    QByteArray emptied = kStartingText;
    emptied.replace(R"("style":"Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic")",
                    R"("style":"")");
    QTest::newRow("SAVE PRESETS") << true << emptied << QString() << kBlack;
}

void tst_WinMainPresets::startingPresetText()
{
    QFETCH(bool, throughButton);
    QFETCH(QByteArray, expected);
    QFETCH(QString, styleAfter);
    QFETCH(QColor, styleColorAfter);

    // Each row starts on a new window that shows the grey example.
    QCOMPARE(StyleColor(), kGrey);
    FakeChooser chooser;
    const QString target = path(QStringLiteral("Start.preset"));
    chooser.nextSaveFile(target);
    if (throughButton)
        QTest::mouseClick(winMain()->btnSavePresets(), Qt::LeftButton);
    else
        winMain()->FileSavePresets()->trigger();

    QCOMPARE(Contents(target), expected);
    QCOMPARE(Status(), QStringLiteral("Presets saved."));
    QCOMPARE(PathOf(winMain()->mPresetFile), target);
    QCOMPARE(winMain()->txtStyle()->toPlainText(), styleAfter);
    QCOMPARE(StyleColor(), styleColorAfter);
    // No file existed at the target, so no replace question is asked.
    QVERIFY(chooser.questions.isEmpty());

    QCOMPARE(chooser.saveRequests.size(), 1);
    const FileDialogRequest &request = chooser.saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("Save Presets"));
    QCOMPARE(request.filter, QStringLiteral("application/preset (*.preset)"));
    QCOMPARE(request.suggestedName, QStringLiteral("Zozado - Preset.preset"));
    QCOMPARE(request.folder, QString()); // the platform's choice before any preset file
}

void tst_WinMainPresets::roundTripOfHardTexts()
{
    PresetInputs hard;
    hard.author = QStringLiteral("  He said \"hi\" \\ C:\\path\\  ");
    // Control characters up to DEL plus a character beyond ASCII; all of them must come back out
    // of the JSON unchanged.
    hard.persona = QStringLiteral("ctl\x01\x02\x1f\x7f|") + QChar(0x2028) + u'|';
    hard.genre = QStringLiteral("Ünïcödé ✓ 日本語 ") + QString::fromUtf8("\xF0\x9D\x84\x9E");
    // An empty atmosphere checks that an empty value round-trips as well.
    hard.atmosphere = QString();
    hard.mood = HardText(4000);
    hard.tempo = QStringLiteral("87");
    hard.style = QStringLiteral("line one\nline \"two\"\n\n\\ tab\there") + QChar(QChar::Nbsp) + u'|' +
                 QChar(QChar::LineSeparator);
    hard.trackDescription = HardText(4000) + QStringLiteral("\nlast line");
    hard.verseCount = QStringLiteral("3");
    // Uses indexes other than the start-up ones, so a load that ignored them would be caught.
    hard.minLineCount = 8;
    hard.vocals = 5;
    hard.intro = false;
    hard.chorus = true;
    hard.preChorus = false;
    hard.bridge = false;
    hard.outro = true;
    Show(hard);
    const PresetInputs saved = Shown();
    QCOMPARE(saved, hard); // the controls hold the hard texts as given

    FakeChooser chooser;
    const QString target = path(QStringLiteral("Hard.preset"));
    chooser.nextSaveFile(target);
    WinMainTestAccess(winMain()).PromptSavePresets();
    QCOMPARE(Status(), QStringLiteral("Presets saved."));

    // Valid JSON holding every text unchanged, no raw control character in the file.
    const QByteArray bytes = Contents(target);
    // A parse error or a top-level non-object would leave the object empty; the error check and
    // the count of 16 members tell these cases apart.
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.size(), 16);
    QCOMPARE(object.value(QStringLiteral("author")).toString(), hard.author);
    QCOMPARE(object.value(QStringLiteral("persona")).toString(), hard.persona);
    QCOMPARE(object.value(QStringLiteral("mood")).toString(), hard.mood);
    QCOMPARE(object.value(QStringLiteral("style")).toString(), hard.style);
    QCOMPARE(object.value(QStringLiteral("trackDescription")).toString(), hard.trackDescription);
    // Combo indexes are stored as decimal strings: row 8 becomes "8".
    QCOMPARE(object.value(QStringLiteral("minLineCount")).toString(), QStringLiteral("8"));
    QCOMPARE(object.value(QStringLiteral("vocals")).toString(), QStringLiteral("5"));
    QCOMPARE(object.value(QStringLiteral("Intro")).toString(), QStringLiteral("False"));
    // The cast keeps UTF-8 bytes at 0x80 and above from turning negative, so only raw bytes below
    // 0x20, such as a tab or a line end, fail.
    for (const char c : bytes)
        QVERIFY2(static_cast<unsigned char>(c) >= 0x20, "a raw control character in the preset file");
    QVERIFY(bytes.endsWith('}'));

    // Into a new window whose inputs are as at start-up.
    cleanup();
    QCOMPARE(Shown(), StartingPresetInputs());
    // Only the file to open is queued, since a load asks no replace question.
    chooser.nextOpenFile(target);
    winMain()->FileLoadPresets()->trigger();
    QCOMPARE(Status(), QStringLiteral("Presets loaded."));
    QCOMPARE(Shown(), saved);
    QCOMPARE(PathOf(winMain()->mPresetFile), target);
    QCOMPARE(StyleColor(), kGrey); // loading sets the style's text, not its colour
}

void tst_WinMainPresets::loadTable_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "<missing>": no file; "<folder>": a folder
    QTest::addColumn<PresetInputs>("expected");
    QTest::addColumn<QString>("status");

    const PresetInputs start = StartingPresetInputs();
    const QString loaded = QStringLiteral("Presets loaded.");
    const QString failed = QStringLiteral("Unable to load settings.");

    PresetInputs every;
    every.author = QStringLiteral(" Ann ");
    every.persona = QStringLiteral("p");
    every.genre = QStringLiteral("g");
    every.atmosphere = QStringLiteral("a");
    every.mood = QStringLiteral("m");
    every.tempo = QStringLiteral("90");
    every.style = QStringLiteral("s");
    every.trackDescription = QStringLiteral("t1\nt2");
    every.verseCount = QStringLiteral("4");
    every.minLineCount = 0;
    every.vocals = 2;
    every.intro = every.preChorus = every.outro = false;
    every.chorus = every.bridge = true;
    // Members may come in any order, and blanks around a value are kept: " Ann " loads with its
    // spaces.
    QTest::newRow("every member, in another order")
        << QByteArray(R"({"Outro":"False","vocals":"2","author":" Ann ","persona":"p","genre":"g",)"
                      R"("atmosphere":"a","mood":"m","tempo":"90","style":"s","trackDescription":"t1\nt2",)"
                      R"("verseCount":"4","minLineCount":"0","Intro":"False","Chorus":"True",)"
                      R"("PreChorus":"False","Bridge":"True"})")
        << every << loaded;
    // An empty object changes nothing, yet it still counts as a full load and records the file.
    QTest::newRow("empty object") << QByteArray("{}") << start << loaded;

    PresetInputs some = start;
    some.genre = QStringLiteral("Rock");
    some.bridge = false;
    // Only the members present change; all others keep their start-up values.
    QTest::newRow("missing members stay")
        << QByteArray(R"({"genre":"Rock","Bridge":"False"})") << some << loaded;

    PresetInputs mood = start;
    mood.mood = QStringLiteral("calm");
    // Member names match case-sensitively, so "Author" and "AUTHOR" are ignored just like an
    // unknown member.
    QTest::newRow("unknown and wrongly cased members")
        << QByteArray(R"({"Author":"X","AUTHOR":"Y","colour":"red","mood":"calm"})") << mood << loaded;
    // A UTF-8 byte-order mark before the object is accepted.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"mood\":\"calm\"}") << mood << loaded;

    PresetInputs five = start;
    five.minLineCount = 5;
    // The key minLinesCount is read only when minLineCount is missing, whichever of the two comes
    // first in the file.
    QTest::newRow("fallback key alone") << QByteArray(R"({"minLinesCount":"5"})") << five << loaded;
    PresetInputs three = start;
    three.minLineCount = 3;
    QTest::newRow("key wins over fallback key")
        << QByteArray(R"({"minLinesCount":"5","minLineCount":"3"})") << three << loaded;

    PresetInputs checks = start;
    checks.chorus = checks.preChorus = checks.bridge = checks.outro = false;
    // Only "True", in any case and with blanks around it, checks a box: " tRuE " keeps Intro
    // checked, while "1", "", "False" and "yes" clear the other four.
    QTest::newRow("check-box texts")
        << QByteArray(R"({"Intro":" tRuE ","Chorus":"1","PreChorus":"","Bridge":"False","Outro":"yes"})")
        << checks << loaded;

    PresetInputs none = start;
    none.vocals = -1;
    none.minLineCount = 8;
    // "-1" clears the vocal selection, and " 8 " is trimmed to row 8, the last one; "9" in a later
    // row fails.
    QTest::newRow("no selection, last row")
        << QByteArray(R"({"vocals":"-1","minLineCount":" 8 "})") << none << loaded;

    PresetInputs numbers = start;
    numbers.tempo = QStringLiteral("120");
    numbers.vocals = 2;
    numbers.intro = false;
    // JSON numbers and booleans are taken as their text: 120 gives "120", 2 gives row 2, and false
    // clears Intro.
    QTest::newRow("numbers and booleans as text")
        << QByteArray(R"({"tempo":120,"vocals":2,"Intro":false})") << numbers << loaded;

    // The fields' own filters run on what a load sets.
    PresetInputs filtered = start;
    filtered.tempo = QStringLiteral("120");
    filtered.verseCount = QStringLiteral("4");
    // The tempo field keeps only "120" of "120 bpm", and the verse count field turns "9" into "4".
    QTest::newRow("tempo and verse count filtered")
        << QByteArray(R"({"tempo":"120 bpm","verseCount":"9"})") << filtered << loaded;
    PresetInputs lowest = start;
    lowest.verseCount = QStringLiteral("1");
    // An empty verse count is shown as "1".
    QTest::newRow("empty verse count") << QByteArray(R"({"verseCount":""})") << lowest << loaded;

    PresetInputs author = start;
    author.author = QStringLiteral("A");
    // Each bad vocals value fails the load after author was applied but before Intro, which stays
    // checked, and the preset file is not recorded.
    for (const char *bad : {"6", "-2", "1.5", "99999999999999999999", "Male", "", "0x1"}) {
        QTest::addRow("vocals \"%s\"", bad)
            << (QByteArray(R"({"author":"A","vocals":")") + bad + QByteArray(R"(","Intro":"False"})"))
            << author << failed;
    }
    // Row 9 does not exist, so that index is refused like a bad vocals value.
    QTest::newRow("minimum lines past the last row")
        << QByteArray(R"({"author":"A","minLineCount":"9"})") << author << failed;

    PresetInputs partial = start;
    partial.author = QStringLiteral("A");
    partial.genre = QStringLiteral("G");
    partial.minLineCount = 2;
    // Members are applied in the window's input order, not in the file's order, up to the first
    // bad one: author, genre and minimum lines change, vocals fails, and Intro stays checked.
    QTest::newRow("partial failure keeps the earlier members")
        << QByteArray(R"({"author":"A","genre":"G","minLineCount":"2","vocals":"Male","Intro":"False"})")
        << partial << failed;

    // A null value fails before any member is applied, unlike a bad index.
    QTest::newRow("null member") << QByteArray(R"({"author":null})") << start << failed;
    // Broken JSON, a top-level array and a top-level string all give the generic failure and
    // change nothing.
    QTest::newRow("invalid JSON") << QByteArray(R"({"author":"A",)") << start << failed;
    QTest::newRow("an array") << QByteArray(R"(["author","A"])") << start << failed;
    QTest::newRow("a string") << QByteArray(R"("author")") << start << failed;
    // A folder where the file should be counts as a failed load, not as a missing file.
    QTest::newRow("a folder") << QByteArray("<folder>") << start << failed;
    // A file that is empty or holds only blanks and line ends gets its own message instead of a
    // parse failure.
    QTest::newRow("empty file") << QByteArray() << start << QStringLiteral("Preset file is empty.");
    QTest::newRow("blanks and line ends")
        << QByteArray(" \n\t\r\n ") << start << QStringLiteral("Preset file is empty.");
    QTest::newRow("missing file") << QByteArray("<missing>") << start
                                  << QStringLiteral("No presets file found.");

    // The largest file accepted, its track description paragraphs of the longest length the window
    // takes, loads exactly; one byte more is refused unread, with a status that says why.
    const QByteArray head = R"({"trackDescription":")";
    const QByteArray tail = R"("})";
    const QByteArray longest(kMaxParagraphLength, 'x');
    PresetInputs largest = start;
    // The file comes to exactly kMaxPresetFileBytes: head and tail plus the description, with each
    // line end written as the two-byte JSON escape.
    largest.trackDescription =
        LongestParagraphsFilling(kMaxPresetFileBytes - head.size() - tail.size(), kMaxParagraphLength);
    const QByteArray largestBytes = head + largest.trackDescription.toLatin1().replace("\n", "\\n") + tail;
    QTest::newRow("largest accepted, long lines") << largestBytes << largest << loaded;
    // Inserting one 'x' after the head makes the file one byte too large. The status names the
    // size, not the first paragraph that is now too long, so the size is checked before the
    // content is read.
    QTest::newRow("one byte too large")
        << QByteArray(largestBytes).insert(head.size(), 'x') << start
        << QStringLiteral("Unable to load settings: the file is larger than 64 KB.");
    // A single paragraph one character past kMaxParagraphLength is refused, while the file stays
    // far below the size limit.
    QTest::newRow("a paragraph too long")
        << head + longest + "x" + tail << start
        << QStringLiteral(
               "Unable to load settings: the Track Description holds a paragraph of more than 6144 "
               "characters.");

    // A value the window could not lay out in time refuses the whole preset: no control changes,
    // not those before it either.
    const QString marks = QStringLiteral("a") + QString(QChar(0x0301)).repeated(32000);
    // One letter carries 32,000 combining marks, far past the limit of 30 in a row.
    QTest::newRow("32,000 combining marks in the track description")
        << (R"({"author":"A","genre":"G","trackDescription":")" + marks.toUtf8() + R"(","Outro":"False"})")
        << start
        << QStringLiteral("Unable to load settings: the Track Description holds more than 30 combining marks "
                          "in a row.");
    // 8,000 flags in the genre line go past the limit of 100 emoji for single-line fields.
    QTest::newRow("emoji flags in a line field")
        << (R"({"author":"A","genre":")" + QStringLiteral("🇯🇵").repeated(8000).toUtf8() + R"("})") << start
        << QStringLiteral(
               "Unable to load settings: the presets hold more than 100 emoji in single-line fields.");
    // 201 emoji, one per style paragraph, pass the total of 200 even though no paragraph holds
    // more than one.
    QTest::newRow("emoji over many paragraphs of the style")
        << (R"({"style":")" + QStringLiteral("👍\\n").repeated(201).toUtf8() + R"(","mood":"m"})") << start
        << QStringLiteral("Unable to load settings: the presets hold more than 200 emoji.");
}

void tst_WinMainPresets::loadTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PresetInputs, expected);
    QFETCH(QString, status);

    const QString file = path(QStringLiteral("Load.preset"));
    // The two placeholders in the bytes column become a folder or no file at all; any other bytes
    // are written as given.
    if (bytes == "<folder>")
        QVERIFY(QDir().mkdir(file));
    else if (bytes != "<missing>")
        WriteDirect(file, bytes);

    FakeChooser chooser;
    chooser.nextOpenFile(file);
    // The load goes through the button, which must open exactly one dialog.
    QTest::mouseClick(winMain()->btnLoadPresets(), Qt::LeftButton);

    QCOMPARE(chooser.openRequests.size(), 1);
    QCOMPARE(Shown(), expected);
    QCOMPARE(Status(), status);
    const bool complete = status == QStringLiteral("Presets loaded.");
    // Only a complete load records the file; every failure and every other message leaves it
    // unset.
    QCOMPARE(PathOf(winMain()->mPresetFile), complete ? std::optional<QString>(file) : std::nullopt);
}

void tst_WinMainPresets::routineMessagesFollowTheFlag()
{
    const QString good = path(QStringLiteral("Good.preset"));
    WriteDirect(good, R"({"genre":"Jazz"})");
    const QString bad = path(QStringLiteral("Bad.preset"));
    WriteDirect(bad, "not json");

    auto *w = winMain();
    const WinMainTestAccess inside(w);
    // With the flag false, a successful load shows nothing, but it still applies the values and
    // records the file.
    w->LoadUserSettings(false, good);
    QCOMPARE(Status(), kSentinel);
    QCOMPARE(w->txtGenre()->text(), QStringLiteral("Jazz"));
    QCOMPARE(PathOf(w->mPresetFile), good);

    // A missing file gives no message either.
    w->LoadUserSettings(false, path(QStringLiteral("Missing.preset")));
    QCOMPARE(Status(), kSentinel);
    w->LoadUserSettings(false, bad); // a failure shows whatever the flag
    QCOMPARE(Status(), QStringLiteral("Unable to load settings."));
    // A failed load keeps the file recorded earlier.
    QCOMPARE(PathOf(w->mPresetFile), good);

    inside.SetStatus(kSentinel);
    const QString saved = path(QStringLiteral("Saved.preset"));
    // A save with the flag false writes the current inputs, including the genre just loaded, and
    // records the new file.
    w->SaveUserSettings(false, saved);
    QCOMPARE(Status(), kSentinel);
    QVERIFY(Contents(saved).contains(R"("genre":"Jazz")"));
    QCOMPARE(PathOf(w->mPresetFile), saved);

    // A save into a missing folder reports its failure despite the flag and keeps the recorded
    // file.
    w->SaveUserSettings(false, path(QStringLiteral("missing/Saved.preset")));
    QVERIFY2(Status().startsWith(QStringLiteral("Unable to save settings: ")), qPrintable(Status()));
    QCOMPARE(PathOf(w->mPresetFile), saved);
}

void tst_WinMainPresets::suggestedNames_data()
{
    QTest::addColumn<QString>("songName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("presetName");
    QTest::addColumn<QString>("lyricName");

    // For the preset name, an empty or blank song name gives the default name, a trimmed name gets
    // " - Preset.preset", and a name holding a dot is suggested unchanged. The lyric name is the
    // untrimmed song name, then " - ", the active format and a fixed ending, so an empty name
    // starts with " - ".
    QTest::newRow("empty") << ""
                           << "Suno"
                           << "Zozado - Preset.preset"
                           << " - Suno - Zozado.txt";
    QTest::newRow("blanks only") << "   "
                                 << "Suno"
                                 << "Zozado - Preset.preset"
                                 << "    - Suno - Zozado.txt";
    QTest::newRow("blanks around") << "  Night Drive  "
                                   << "MiniMax"
                                   << "Night Drive - Preset.preset"
                                   << "  Night Drive   - MiniMax - Zozado.txt";
    QTest::newRow("holds a dot") << "Vol. 2"
                                 << "Suno"
                                 << "Vol. 2"
                                 << "Vol. 2 - Suno - Zozado.txt";
    QTest::newRow("preset ending") << "Night Drive.preset"
                                   << "Suno"
                                   << "Night Drive.preset"
                                   << "Night Drive.preset - Suno - Zozado.txt";
    // Slashes, backslashes, a leading tilde and control characters each become '_': a\b/c gives
    // a_b_c.
    QTest::newRow("path separators") << "a\\b/c"
                                     << "Suno"
                                     << "a_b_c - Preset.preset"
                                     << "a_b_c - Suno - Zozado.txt";
    // After the slashes are replaced the name still holds dots, so no ending is added to the
    // preset name.
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << "Suno"
                                  << ".._.._etc_passwd"
                                  << ".._.._etc_passwd - Suno - Zozado.txt";
    QTest::newRow("absolute") << "/tmp/x"
                              << "MiniMax"
                              << "_tmp_x - Preset.preset"
                              << "_tmp_x - MiniMax - Zozado.txt";
    QTest::newRow("home shorthand") << "~root"
                                    << "Suno"
                                    << "_root - Preset.preset"
                                    << "_root - Suno - Zozado.txt";
    // ".." becomes "__" in the preset name, but it stays ".." in the lyric name, which carries the
    // format and the ending after it.
    QTest::newRow("dots only") << ".."
                               << "Suno"
                               << "__"
                               << ".. - Suno - Zozado.txt";
    QTest::newRow("control characters") << "a\tb\x01"
                                        << "Suno"
                                        << "a_b_ - Preset.preset"
                                        << "a_b_ - Suno - Zozado.txt";
}

void tst_WinMainPresets::suggestedNames()
{
    QFETCH(QString, songName);
    QFETCH(QString, format);
    QFETCH(QString, presetName);
    QFETCH(QString, lyricName);

    auto *w = winMain();
    const WinMainTestAccess inside(w);
    w->txtSongName()->setText(songName);
    // Checks that the line edit took the text unchanged, so the test measures the naming and not
    // the field.
    QCOMPARE(w->txtSongName()->text(), songName);
    inside.mActiveFormat() = format;
    FakeChooser chooser; // both dialogs cancelled
    inside.PromptSavePresets();
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    // The preset dialog is asked first and the lyric dialog second, each with its own suggestion.
    QCOMPARE(chooser.saveRequests.size(), 2);
    QCOMPARE(chooser.saveRequests.at(0).suggestedName, presetName);
    QCOMPARE(chooser.saveRequests.at(1).suggestedName, lyricName);
}

void tst_WinMainPresets::namingRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    // The endings .preset and .json are kept in any case; anything else gets ".json" added:
    // "Demo.txt" becomes "Demo.txt.json", and "Vol. 2" becomes "Vol. 2.json".
    QTest::newRow("preset ending") << "Demo.preset"
                                   << "Demo.preset";
    QTest::newRow("preset ending, other case") << "Demo.Preset"
                                               << "Demo.Preset";
    QTest::newRow("json ending, other case") << "Demo.JSON"
                                             << "Demo.JSON";
    QTest::newRow("no ending") << "Demo"
                               << "Demo.json";
    QTest::newRow("other ending") << "Demo.txt"
                                  << "Demo.txt.json";
    QTest::newRow("preset inside the name") << "Demo.preset.bak"
                                            << "Demo.preset.bak.json";
    QTest::newRow("dot in a song name") << "Vol. 2"
                                        << "Vol. 2.json";
}

void tst_WinMainPresets::namingRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);

    FakeChooser chooser;
    chooser.nextSaveFile(path(chosen));
    WinMainTestAccess(winMain()).PromptSavePresets();

    // There is exactly one entry, the formed name, with no temporary or unsuffixed file left
    // beside it.
    QCOMPARE(EntriesOf(m_dir->path()), QStringList{written});
    QCOMPARE(Contents(path(written)), kStartingText);
    QCOMPARE(PathOf(winMain()->mPresetFile), path(written));
    QCOMPARE(Status(), QStringLiteral("Presets saved."));
    QVERIFY(chooser.questions.isEmpty()); // nothing was there to replace
}

void tst_WinMainPresets::replaceOnlyOnYes_data()
{
    QTest::addColumn<QString>("chosen"); // in the test's folder
    QTest::addColumn<QString>("target"); // in the test's folder; empty: the fallback settings file
    QTest::addColumn<QString>("question");

    QTest::newRow("the formed .json name exists")
        << "Demo"
        << "Demo.json"
        << R"("Demo.json" already exists. Do you want to replace it?)";
    QTest::newRow("the chosen name exists") << "Demo.preset"
                                            << "Demo.preset"
                                            << R"("Demo.preset" already exists. Do you want to replace it?)";
    // The chosen folder does not exist, so the save goes to the fallback settings file, and the
    // question names that file.
    QTest::newRow("no folder, the fallback file exists")
        << "missing/Demo"
        << ""
        << R"("Zerore Zozado Settings.json" already exists. Do you want to replace it?)";
}

void tst_WinMainPresets::replaceOnlyOnYes()
{
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QFETCH(QString, question);

    // An empty target means the fallback file.
    target = target.isEmpty() ? fallbackFile() : path(target);
    WriteDirect(target, "earlier");
    // Taken after the earlier file is written, so the "no" branch must leave the folder exactly as
    // it was.
    const QStringList entriesBefore = EntriesOf(m_dir->path());

    FakeChooser chooser;
    chooser.nextSaveFile(path(chosen));
    // Answering no gives one question with a Replace button, keeps the earlier bytes, adds no
    // files, leaves the status untouched and records no preset file.
    chooser.nextConfirm(false);
    WinMainTestAccess(winMain()).PromptSavePresets();
    QCOMPARE(chooser.questions.size(), 1);
    QCOMPARE(chooser.questions.first().message, question);
    QCOMPARE(chooser.questions.first().actionCaption, QStringLiteral("Replace"));
    QCOMPARE(Contents(target), QByteArray("earlier"));
    QCOMPARE(EntriesOf(m_dir->path()), entriesBefore);
    QCOMPARE(Status(), kSentinel);
    QVERIFY(!winMain()->mPresetFile);

    chooser.nextSaveFile(path(chosen));
    // The same save, answered yes, overwrites the earlier bytes and records the target.
    chooser.nextConfirm(true);
    WinMainTestAccess(winMain()).PromptSavePresets();
    QCOMPARE(chooser.questions.size(), 2);
    QCOMPARE(Contents(target), kStartingText);
    QCOMPARE(Status(), QStringLiteral("Presets saved."));
    QCOMPARE(PathOf(winMain()->mPresetFile), target);
}

void tst_WinMainPresets::failedSavesKeepTheEarlierFile_data()
{
    QTest::addColumn<bool>("lyric");
    QTest::addColumn<QString>("badTarget"); // in the test's folder, which also holds the file "plain.txt"
    QTest::addColumn<QString>("reason");    // expected after the prefix; empty: any platform message

    // Three bad targets for each kind of save: a missing folder, a path through a regular file,
    // and a folder with the save's own ending.
    for (const bool lyric : {false, true}) {
        const char *kind = lyric ? "lyric" : "preset";
        const QString ending = lyric ? QStringLiteral(".txt") : QStringLiteral(".preset");
        QTest::addRow("%s, missing folder", kind)
            << lyric << (QStringLiteral("missing/Song") + ending) << QString();
        QTest::addRow("%s, through a regular file", kind)
            << lyric << (QStringLiteral("plain.txt/Song") + ending) << QString();
        // Only the folder case has a fixed reason; the other two depend on the platform's error
        // text.
        QTest::addRow("%s, a folder", kind)
            << lyric << (QStringLiteral("folder") + ending) << QStringLiteral("Not a regular file");
    }
}

void tst_WinMainPresets::failedSavesKeepTheEarlierFile()
{
    QFETCH(bool, lyric);
    QFETCH(QString, badTarget);
    QFETCH(QString, reason);

    // Sets up the bad targets, plus a regular file that must survive the failed saves.
    WriteDirect(path(QStringLiteral("plain.txt")), "plain");
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder.txt"))));
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder.preset"))));
    auto *w = winMain();
    const WinMainTestAccess inside(w);
    // Lyric saves go through the SAVE button and preset saves through the prompt; the lambda keeps
    // both kinds of row on the same steps.
    const auto save = [w, inside, lyric] {
        if (lyric)
            QTest::mouseClick(w->btnSave(), Qt::LeftButton);
        else
            inside.PromptSavePresets();
    };
    const auto last = [w, lyric] { return PathOf(lyric ? w->mLyricFile : w->mPresetFile); };

    FakeChooser chooser;
    const QString good = path(lyric ? QStringLiteral("Good.txt") : QStringLiteral("Good.preset"));
    // Gives the lyric rows text to save; the preset rows save the inputs instead.
    w->txtZozadoResults()->setPlainText(QStringLiteral("first lyric"));
    chooser.nextSaveFile(good);
    save();
    const QByteArray earlier = Contents(good);
    QCOMPARE(last(), good);

    // Both the inputs and the lyric change before the failing save, so a partial write to the good
    // file would show.
    w->txtAuthor()->setText(QStringLiteral("Someone Else"));
    w->txtZozadoResults()->setPlainText(QStringLiteral("second lyric"));
    chooser.nextSaveFile(path(badTarget));
    save();

    const QString prefix =
        lyric ? QStringLiteral("Failed to save zozado: ") : QStringLiteral("Unable to save settings: ");
    QVERIFY2(Status().startsWith(prefix), qPrintable(Status()));
    if (!reason.isEmpty())
        QCOMPARE(Status(), prefix + reason);
    // A folder at the target is not treated as an existing file to replace, so no question is
    // asked.
    QVERIFY(chooser.questions.isEmpty());
    QCOMPARE(Contents(good), earlier);
    QCOMPARE(last(), good);
    // No file appears at the bad target, and no missing folder is created on the way.
    QVERIFY(!QFileInfo(path(badTarget)).isFile());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing"))));
    QCOMPARE(Contents(path(QStringLiteral("plain.txt"))), QByteArray("plain"));

    save(); // cancelled: opens where the last good save went
    QCOMPARE(chooser.saveRequests.last().folder, m_dir->path());
}

// Typing stays unlimited, but a preset that could not be loaded back is not written.
void tst_WinMainPresets::savingATextTheWindowCannotShowIsRefused()
{
    auto *w = winMain();
    FakeChooser chooser;
    const QString target = path(QStringLiteral("Song.preset"));
    chooser.nextSaveFile(target);
    WinMainTestAccess(w).PromptSavePresets();
    const QByteArray earlier = Contents(target);
    QCOMPARE(Status(), QStringLiteral("Presets saved."));

    // 201 emoji in one paragraph is one more than a preset may hold, yet typing them is allowed.
    const QString typed = QStringLiteral("👍 ").repeated(201);
    w->txtTrackDescription()->setFocus();
    w->txtTrackDescription()->insertPlainText(typed);
    QCOMPARE(ExactPlainText(w->txtTrackDescription()), typed);
    chooser.nextSaveFile(target);
    // The file now exists, so a yes is queued for a replace question; the refusal still leaves the
    // file as it was.
    chooser.nextConfirm(true);
    WinMainTestAccess(w).PromptSavePresets();
    QCOMPARE(Status(), QStringLiteral("Unable to save settings: the presets hold more than 200 emoji."));
    // The refused save keeps both the earlier file and the typed text.
    QCOMPARE(Contents(target), earlier);
    QCOMPARE(ExactPlainText(w->txtTrackDescription()), typed);
}

void tst_WinMainPresets::lyricFileBytesAndStatus_data()
{
    QTest::addColumn<QString>("results");
    // The texts have or lack a final line end, or are empty, long, or hold special spaces; each
    // must be written byte for byte.
    QTest::newRow("several lines, no end")
        << QStringLiteral("[Verse 1]\nfirst \"line\" é ✓\n\n[Chorus]\tlast");
    QTest::newRow("ends with a line end") << QStringLiteral("a\nb\n");
    QTest::newRow("empty") << QString();
    QTest::newRow("long") << HardText(40000);
    QTest::newRow("no-break space and line separator")
        << QStringLiteral("a") + QChar(QChar::Nbsp) + u'b' + QChar(QChar::LineSeparator) + u'c';
}

void tst_WinMainPresets::lyricFileBytesAndStatus()
{
    QFETCH(QString, results);

    auto *w = winMain();
    const WinMainTestAccess inside(w);
    w->txtZozadoResults()->setPlainText(results);
    QCOMPARE(ExactPlainText(w->txtZozadoResults()), results);
    w->txtSongName()->setText(QStringLiteral("Song"));
    inside.mActiveFormat() = QStringLiteral("MiniMax");
    const QString target = path(QStringLiteral("Song - MiniMax - Zozado.txt"));
    WriteDirect(target, QByteArray(50000, 'x')); // a longer earlier file is replaced whole

    FakeChooser chooser;
    chooser.nextSaveFile(target);
    // Answers yes to replacing, since the earlier file exists.
    chooser.nextConfirm(true);
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);

    // The file holds exactly the UTF-8 of the results: no line end is added, and nothing of the
    // longer earlier file is left.
    QCOMPARE(Contents(target), results.toUtf8());
    // The status shows the path with the platform's native separators.
    QCOMPARE(Status(), QStringLiteral("Zozado saved to: ") + QDir::toNativeSeparators(target));
    QCOMPARE(PathOf(w->mLyricFile), target);
    QCOMPARE(w->txtStyle()->toPlainText(), QString()); // the example style text went
    QCOMPARE(StyleColor(), kBlack);
    // A lyric save leaves the preset file unrecorded.
    QVERIFY(!w->mPresetFile);

    const FileDialogRequest &request = chooser.saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("Save Zozado"));
    QCOMPARE(request.filter, kTextFilter);
    QCOMPARE(request.suggestedName, QStringLiteral("Song - MiniMax - Zozado.txt"));
    // No folder is suggested before any lyric file has been saved.
    QCOMPARE(request.folder, QString());
}

void tst_WinMainPresets::lyricReplaceOnlyOnYes()
{
    auto *w = winMain();
    w->txtZozadoResults()->setPlainText(QStringLiteral("new lyric"));
    const QString target = path(QStringLiteral("Old.txt"));
    WriteDirect(target, "old lyric");

    FakeChooser chooser;
    chooser.nextSaveFile(target);
    // Answered no, so the old lyric stays, the status stays, and no lyric file is recorded.
    chooser.nextConfirm(false);
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    QCOMPARE(chooser.questions.size(), 1);
    QCOMPARE(chooser.questions.first().message,
             QStringLiteral(R"("Old.txt" already exists. Do you want to replace it?)"));
    QCOMPARE(Contents(target), QByteArray("old lyric"));
    QCOMPARE(Status(), kSentinel);
    QVERIFY(!w->mLyricFile);
    QCOMPARE(w->txtStyle()->toPlainText(), QString()); // cleared whatever the answer

    chooser.nextSaveFile(target);
    chooser.nextConfirm(true);
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    QCOMPARE(Contents(target), QByteArray("new lyric"));
    QCOMPARE(PathOf(w->mLyricFile), target);
}

void tst_WinMainPresets::dialogsOpenInTheLastFolder()
{
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const QString good = QDir(other.path()).filePath(QStringLiteral("A.preset"));
    WriteDirect(good, R"({"mood":"m"})");
    const QString bad = path(QStringLiteral("Bad.preset"));
    WriteDirect(bad, "[]");

    auto *w = winMain();
    const WinMainTestAccess inside(w);
    FakeChooser chooser;
    chooser.nextOpenFile(good);
    inside.PromptLoadPresets();
    // The first open dialog gets no folder; loading A.preset then sets the folder to that file's
    // directory.
    QCOMPARE(chooser.openRequests.last().folder, QString());

    chooser.nextOpenFile(bad); // a failed load leaves the folder where it was
    QTest::mouseClick(w->btnLoadPresets(), Qt::LeftButton);
    // The failed load of Bad.preset from the test's folder leaves the open folder at the other
    // directory.
    QCOMPARE(chooser.openRequests.last().folder, other.path());
    QCOMPARE(Status(), QStringLiteral("Unable to load settings."));

    // Nothing is queued, so these two dialogs and the lyric one below are cancelled; only the
    // folders they request matter.
    inside.PromptLoadPresets();
    inside.PromptSavePresets();
    QTest::mouseClick(w->btnSave(), Qt::LeftButton); // lyric files keep their own folder
    QCOMPARE(chooser.openRequests.last().folder, other.path());
    // The preset save dialog uses the folder of the last good preset load, while the lyric save
    // dialog still gets none.
    QCOMPARE(chooser.saveRequests.at(0).folder, other.path());
    QCOMPARE(chooser.saveRequests.at(1).folder, QString());
}

void tst_WinMainPresets::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<QString>("wayIn");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suggestedName");
    QTest::addColumn<bool>("clearsStyle");

    // Loading also accepts .json, matching the names that the naming rule writes.
    const QString presetFilter = QStringLiteral("application/preset (*.preset)");
    const QString loadFilter = QStringLiteral("application/preset (*.preset *.json)");
    QTest::newRow("File menu, Save Presets")
        << "menu save"
        << "Save Presets" << presetFilter << "Zozado - Preset.preset" << false;
    // Only the SAVE PRESETS button and the lyric SAVE button clear the example style, even when
    // their dialog is cancelled; the File menu save leaves it.
    QTest::newRow("SAVE PRESETS") << "button save"
                                  << "Save Presets" << presetFilter << "Zozado - Preset.preset" << true;
    // The load dialogs suggest the pattern "*.preset" instead of a name.
    QTest::newRow("File menu, Load Presets") << "menu load"
                                             << "Load Presets" << loadFilter << "*.preset" << false;
    QTest::newRow("LOAD PRESETS") << "button load"
                                  << "Load Presets" << loadFilter << "*.preset" << false;
    QTest::newRow("SAVE") << "lyric save"
                          << "Save Zozado" << kTextFilter << " - Suno - Zozado.txt" << true;
}

void tst_WinMainPresets::cancelledDialogsChangeNothing()
{
    QFETCH(QString, wayIn);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suggestedName);
    QFETCH(bool, clearsStyle);

    auto *w = winMain();
    // Lyric results are set so the test can check that a cancelled command leaves them alone.
    w->txtZozadoResults()->setPlainText(QStringLiteral("results"));
    PresetInputs expected = Shown();
    // Rows that clear the style expect it empty, and everything else as before.
    if (clearsStyle)
        expected.style.clear();

    FakeChooser chooser; // every dialog cancelled
    if (wayIn == QLatin1String("menu save"))
        w->FileSavePresets()->trigger();
    else if (wayIn == QLatin1String("button save"))
        QTest::mouseClick(w->btnSavePresets(), Qt::LeftButton);
    else if (wayIn == QLatin1String("menu load"))
        w->FileLoadPresets()->trigger();
    else if (wayIn == QLatin1String("button load"))
        QTest::mouseClick(w->btnLoadPresets(), Qt::LeftButton);
    else
        QTest::mouseClick(w->btnSave(), Qt::LeftButton);

    // Open and save requests are pooled, so each way in must open exactly one dialog of either
    // kind.
    const QList<FileDialogRequest> requests = chooser.openRequests + chooser.saveRequests;
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().title, title);
    QCOMPARE(requests.first().filter, filter);
    QCOMPARE(requests.first().suggestedName, suggestedName);
    QCOMPARE(requests.first().folder, QString());
    QVERIFY(chooser.questions.isEmpty());

    QCOMPARE(Shown(), expected);
    QCOMPARE(StyleColor(), clearsStyle ? kBlack : kGrey);
    QCOMPARE(w->txtZozadoResults()->toPlainText(), QStringLiteral("results"));
    QCOMPARE(Status(), kSentinel);
    QVERIFY(!w->mPresetFile);
    QVERIFY(!w->mLyricFile);
    // A cancelled command writes nothing to the test's folder or to Documents.
    QVERIFY(EntriesOf(m_dir->path()).isEmpty());
    QVERIFY(EntriesOf(documents()).isEmpty());
}

void tst_WinMainPresets::fallbackSettingsFile()
{
    auto *w = winMain();
    // Asked twice, the settings file path is the same both times.
    QCOMPARE(WinMainTestAccess::GetSettingsFile(), fallbackFile());
    QCOMPARE(WinMainTestAccess::GetSettingsFile(), fallbackFile());
    QVERIFY(!QFileInfo::exists(fallbackFile())); // naming it creates nothing

    // With the flag true and no file given, the load looks for the fallback file and reports it
    // missing.
    w->LoadUserSettings(true, std::nullopt);
    QCOMPARE(Status(), QStringLiteral("No presets file found."));
    QVERIFY(!w->mPresetFile);

    w->txtMood()->setText(QStringLiteral("kept"));
    // A save with no file given writes to the fallback file and records it.
    w->SaveUserSettings(true, std::nullopt);
    QCOMPARE(Status(), QStringLiteral("Presets saved."));
    QCOMPARE(PathOf(w->mPresetFile), fallbackFile());
    QVERIFY(Contents(fallbackFile()).contains(R"("mood":"kept")"));

    w->txtMood()->clear();
    // Loading the fallback file back restores the mood cleared just before.
    w->LoadUserSettings(true, std::nullopt);
    QCOMPARE(Status(), QStringLiteral("Presets loaded."));
    QCOMPARE(w->txtMood()->text(), QStringLiteral("kept"));
}

ZOZADO_APP_TEST_MAIN(tst_WinMainPresets)
#include "tst_win_main_presets.moc"
