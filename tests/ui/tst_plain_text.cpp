// The plain-text areas: the wrap mode fitted to a text's line-break opportunities, and each
// paragraph laid out once per change.
#include "core/line_breaks.h"
#include "support/app_test_main.h"
#include "ui/control_table.h"
#include "ui/plain_text.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMap>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtTest>

#include <dlfcn.h>
#include <memory>

using namespace ui;

namespace {

// The paragraphs of one document that Qt lays out, counted. Qt's plain-text layout (in the
// Widgets library) starts each layout of a paragraph with QTextLayout::beginLayout(); the
// definition below takes the place of Qt's own for calls from the other libraries, records the
// call and passes it on.
struct LayoutLog
{
    struct Layout
    {
        int paragraph = 0;
        QString text;
        QTextOption::WrapMode mode = QTextOption::WrapAtWordBoundaryOrAnywhere;
    };
    const QTextDocument *watched = nullptr;
    QMap<int, int> byParagraph; // paragraph number -> layouts, for paragraphs that hold text
    QList<Layout> layouts;      // each of those layouts, in order

    void Record(const QTextLayout *layout)
    {
        if (!watched)
            return;
        for (QTextBlock block = watched->firstBlock(); block.isValid(); block = block.next()) {
            if (block.layout() == layout && (block.length() > 1 || !layout->preeditAreaText().isEmpty())) {
                // What an input method is composing is laid out with the paragraph.
                QString text = block.text();
                text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
                ++byParagraph[block.blockNumber()];
                layouts.append({block.blockNumber(), text, layout->textOption().wrapMode()});
                return;
            }
        }
    }
};
LayoutLog layoutLog;

// Watches one document's layouts while it lives.
struct LayoutWatch
{
    explicit LayoutWatch(const QTextDocument *document)
    {
        layoutLog = LayoutLog();
        layoutLog.watched = document;
    }
    ~LayoutWatch() { layoutLog.watched = nullptr; }
    const QMap<int, int> &byParagraph() const { return layoutLog.byParagraph; }
    const QList<LayoutLog::Layout> &layouts() const { return layoutLog.layouts; }
    int MostLayoutsOfOneParagraph() const
    {
        int most = 0;
        for (const int count : layoutLog.byParagraph)
            most = std::max(most, count);
        return most;
    }
};

// The characters handed to QTextBoundaryFinder, counted: the definitions below take the place of
// Qt's constructors, record the text and pass it on.
struct FinderLog
{
    bool watching = false;
    qsizetype characters = 0; // in all
    qsizetype most = 0;       // at once

    void Record(qsizetype size)
    {
        if (!watching)
            return;
        characters += size;
        most = std::max(most, size);
    }
};
FinderLog finderLog;

struct FinderWatch
{
    FinderWatch() { finderLog = {true, 0, 0}; }
    ~FinderWatch() { finderLog.watching = false; }
};

// A sentence of Japanese without blanks, with a long-vowel mark and an iteration mark that no
// line may start with.
const QString kJapanese = QStringLiteral("星々の下で僕らはゆっくりとメロディーを歌った。");
// "This sentence is an example of Thai written without blanks between its words."
const QString kThai = QStringLiteral("ประโยคนี้เป็นตัวอย่างของภาษาไทยที่เขียนติดกันโดยไม่มีช่องว่างระหว่างคำ");

QString RepeatedTo(const QString &unit, qsizetype atLeast)
{
    return unit.repeated((atLeast + unit.size() - 1) / unit.size());
}

// Whether Qt finds the words of a Thai sentence (it does through libthai when installed).
bool QtBreaksThaiWords()
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, kThai);
    int found = 0;
    while (breaks.toNextBoundary() != -1)
        ++found;
    return found > 2;
}

struct AreaWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPlainTextEdit *area = nullptr;

    AreaWindow()
    {
        window->resize(320, 200);
        BuildControls(window.get(), {TextArea(QStringLiteral("txtArea"), QRect(0, 0, 300, 180))});
        area = FindControl<QPlainTextEdit>(window.get(), QStringLiteral("txtArea"));
        window->show();
    }
};

// Everything the area does after a change, a paint included.
void Settle(QPlainTextEdit *area)
{
    QCoreApplication::processEvents();
    area->viewport()->repaint();
    QCoreApplication::processEvents();
}

// The ways text comes into an area or comes back, each as a user makes it.
enum class Change { Typing, Paste, InputMethodCommit, InputMethodComposing, Undo, Redo };

void Paste(QPlainTextEdit *area, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    area->paste();
}

// What comes before the change: for Undo, a paste of the text that Select All and Delete take out
// again; for Redo, a paste of the text that Undo takes out again.
void PrepareChange(QPlainTextEdit *area, Change change, const QString &text)
{
    area->moveCursor(QTextCursor::End);
    if (change == Change::Undo) {
        Paste(area, text);
        Settle(area);
        area->selectAll();
        QTest::keyClick(area, Qt::Key_Delete);
    } else if (change == Change::Redo) {
        Paste(area, text);
        Settle(area);
        area->undo();
    }
    Settle(area);
    area->moveCursor(QTextCursor::End);
}

// Makes the change that brings `text` into the area, after what it holds.
void MakeChange(QPlainTextEdit *area, Change change, const QString &text)
{
    switch (change) {
    case Change::Typing:
        QTest::keyClicks(area, text);
        break;
    case Change::Paste:
        Paste(area, text);
        break;
    case Change::InputMethodCommit: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(area, &event);
        break;
    }
    case Change::InputMethodComposing: {
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(area, &event);
        break;
    }
    case Change::Undo:
        area->undo();
        break;
    case Change::Redo:
        area->redo();
        break;
    }
}

} // namespace

void QTextLayout::beginLayout()
{
    using BeginLayout = void (*)(QTextLayout *);
    static const auto qtBeginLayout =
        reinterpret_cast<BeginLayout>(dlsym(RTLD_NEXT, "_ZN11QTextLayout11beginLayoutEv"));
    layoutLog.Record(this);
    qtBeginLayout(this);
}

// Qt's constructor runs on the object that this one has begun (whose members need no clean-up
// before it: an empty string, no buffer).
QTextBoundaryFinder::QTextBoundaryFinder(BoundaryType type, const QString &string)
{
    using Construct = void (*)(QTextBoundaryFinder *, BoundaryType, const QString &);
    static const auto qtConstruct = reinterpret_cast<Construct>(
        dlsym(RTLD_NEXT, "_ZN19QTextBoundaryFinderC1ENS_12BoundaryTypeERK7QString"));
    finderLog.Record(string.size());
    qtConstruct(this, type, string);
}

QTextBoundaryFinder::QTextBoundaryFinder(BoundaryType type, QStringView string, unsigned char *buffer,
                                         qsizetype bufferSize)
{
    using Construct = void (*)(QTextBoundaryFinder *, BoundaryType, QStringView, unsigned char *, qsizetype);
    static const auto qtConstruct = reinterpret_cast<Construct>(
        dlsym(RTLD_NEXT, "_ZN19QTextBoundaryFinderC1ENS_12BoundaryTypeE11QStringViewPhx"));
    finderLog.Record(string.size());
    qtConstruct(this, type, string, buffer, bufferSize);
}

class tst_PlainText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wrapModeFollowsLineBreakOpportunities_data();
    void wrapModeFollowsLineBreakOpportunities();
    void linesStartAtLineBreakOpportunities_data();
    void linesStartAtLineBreakOpportunities();
    void eachParagraphLaidOutOncePerChange_data();
    void eachParagraphLaidOutOncePerChange();
    void areaLooksAsBefore_data();
    void areaLooksAsBefore();
    void keptGlyphsFollowTheFontAndTheText_data();
    void keptGlyphsFollowTheFontAndTheText();
    void pasteIsLaidOutInTheModeFittedToIt_data();
    void pasteIsLaidOutInTheModeFittedToIt();
    void qtReportsAChangeBeforeItsLayout_data();
    void qtReportsAChangeBeforeItsLayout();
    void everyChangeIsLaidOutInTheModeFittedToIt_data();
    void everyChangeIsLaidOutInTheModeFittedToIt();
    void aChangeReadsOnlyTheParagraphsItTouched_data();
    void aChangeReadsOnlyTheParagraphsItTouched();
    void theFitReadsTheParagraphsOfTheArea_data();
    void theFitReadsTheParagraphsOfTheArea();
    void theFinderIsHandedAParagraphAtMost_data();
    void theFinderIsHandedAParagraphAtMost();
};

void tst_PlainText::wrapModeFollowsLineBreakOpportunities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("anywhere");
    QTest::addColumn<bool>("needsThaiWords");

    const qsizetype longest = kLongestWordWrappedAtBoundaries;
    // Japanese breaks between most characters, Thai between words: neither has a long run.
    QTest::newRow("Japanese, 1,100 characters") << RepeatedTo(kJapanese, 1100) << false << false;
    QTest::newRow("Thai without blanks") << RepeatedTo(kThai, 3000) << false << true;
    QTest::newRow("emoji without blanks") << RepeatedTo(QStringLiteral("👍"), 3000) << false << false;
    // A long ASCII run has no opportunity at all, in any script around it.
    QTest::newRow("ASCII run, the longest at boundaries") << QString(longest, u'x') << false << false;
    QTest::newRow("ASCII run, one longer") << QString(longest + 1, u'x') << true << false;
    QTest::newRow("ASCII run inside Japanese")
        << kJapanese + QString(longest + 1, u'x') + kJapanese << true << false;
    QTest::newRow("blanks end runs") << (QString(longest, u'x') + u' ').repeated(6) << false << false;
    QTest::newRow("blanks end runs, in many paragraphs")
        << (QString(longest, u'x') + u' ' + QString(longest, u'x') + u'\n').repeated(50) << false << false;
    // Blanks are no opportunity after an opening bracket: "( ( ( ..." cannot break at all.
    QTest::newRow("blanks after opening brackets") << QStringLiteral("( ").repeated(600) << true << false;
    QTest::newRow("no-break spaces") << (QString(600, u'x') + QChar(0xA0) + QString(600, u'x')) << true
                                     << false;
    // Qt's finder over several paragraphs joins "a1" to the line feeds after it; the area lays
    // each line out apart.
    QTest::newRow("a1, line feeds, words")
        << QStringLiteral("a1") + QString(5200, u'\n') + QStringLiteral("many words ").repeated(100) << false
        << false;
    // Only typing or a paste makes a paragraph longer than any the program puts in an area: it
    // wraps anywhere unread, whatever its words.
    const QString words = QStringLiteral("many words ").repeated(kLongestParagraphRead);
    QTest::newRow("words, the longest paragraph read") << words.left(kLongestParagraphRead) << false << false;
    QTest::newRow("words, a paragraph one longer") << words.left(kLongestParagraphRead + 1) << true << false;
    QTest::newRow("Thai, a paragraph one longer")
        << RepeatedTo(kThai, kLongestParagraphRead + 1).left(kLongestParagraphRead + 1) << true << false;
}

// The runs that Qt would lay out at word boundaries with the square of their length are the
// runs between line-break opportunities, not the runs between blanks.
void tst_PlainText::wrapModeFollowsLineBreakOpportunities()
{
    QFETCH(QString, text);
    QFETCH(bool, anywhere);
    QFETCH(bool, needsThaiWords);
    if (needsThaiWords && !QtBreaksThaiWords())
        QSKIP("This Qt finds no Thai word boundaries (libthai is missing)");

    QCOMPARE(WrapModeFor(text),
             anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void tst_PlainText::linesStartAtLineBreakOpportunities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("needsThaiWords");
    QTest::newRow("Japanese") << RepeatedTo(kJapanese, 1100) << false;
    QTest::newRow("Thai") << RepeatedTo(kThai, 1100) << true;
}

// Shown in an area, a Japanese or Thai paragraph wraps where its rules allow: never before "ー"
// or "々", never in the middle of a Thai word.
void tst_PlainText::linesStartAtLineBreakOpportunities()
{
    QFETCH(QString, text);
    QFETCH(bool, needsThaiWords);
    if (needsThaiWords && !QtBreaksThaiWords())
        QSKIP("This Qt finds no Thai word boundaries (libthai is missing)");

    AreaWindow shown;
    SetAreaText(shown.area, text);
    QCOMPARE(ExactPlainText(shown.area), text);
    const QTextBlock block = shown.area->document()->firstBlock();
    shown.area->document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    QVERIFY2(layout->lineCount() > 10, "the paragraph wraps over many lines");

    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        breaks.setPosition(start);
        QVERIFY2(breaks.isAtBoundary(), qPrintable(QStringLiteral("line %1 starts mid-word: ...%2|%3...")
                                                       .arg(i)
                                                       .arg(text.mid(start - 4, 4), text.mid(start, 4))));
        QVERIFY(text.at(start) != QChar(0x30FC) && text.at(start) != QChar(0x3005));
    }
}

void tst_PlainText::eachParagraphLaidOutOncePerChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("paragraphs"); // how many of the text's paragraphs are laid out at least

    // As long as a paragraph the program puts in an area may be, at word boundaries.
    const QString words = QStringLiteral("many words ").repeated(550);
    const QString run(50'000, u'x');
    const QString lines = (QStringLiteral("a line of words ").repeated(20) + u'\n').repeated(40);
    QTest::newRow("a long paragraph into an empty area") << QString() << words << 1;
    QTest::newRow("a long run into an empty area") << QString() << run << 1;
    QTest::newRow("a long paragraph over another") << run << words << 1;
    QTest::newRow("a long run over a long paragraph") << words << run << 1;
    QTest::newRow("two long paragraphs") << QString() << words + u'\n' + words << 2;
    QTest::newRow("two long paragraphs over two others") << words + u'\n' + words << run + u'\n' + run << 2;
    QTest::newRow("many paragraphs") << words << lines << 3;
    QTest::newRow("a short text over a long one") << words << QStringLiteral("Folk, Whimsical") << 1;
    QTest::newRow("words joined by line separators")
        << QString() << (QStringLiteral("words") + QChar::LineSeparator).repeated(5000) << 1;
    QTest::newRow("flags") << QString() << QStringLiteral("🇯🇵 ").repeated(200) << 1;
    // Emoji and ideographs are wider than letters, emoji taller too: the scroll bar they need is
    // there before they go in. (A text that nearly fits may still be laid out twice.)
    for (int n : {100, 150, 200})
        QTest::addRow("%d emoji with skin tones", n)
            << QString() << QStringLiteral("👆🏼 ").repeated(n) << 1;
    for (int n : {300, 500})
        QTest::addRow("%d ideographs", n) << QString() << QStringLiteral("歌").repeated(n) << 1;
}

// Setting an area's text lays out each paragraph it shows (and the last ones, which the scroll
// bar measures) once: not again when the scroll bar appears, nor for selecting the new text.
void tst_PlainText::eachParagraphLaidOutOncePerChange()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(int, paragraphs);

    AreaWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    SetAreaText(shown.area, before);
    Settle(shown.area);

    LayoutWatch watch(shown.area->document());
    SetAreaText(shown.area, text);
    Settle(shown.area);
    QCOMPARE(ExactPlainText(shown.area), text);
    QVERIFY2(watch.byParagraph().size() >= paragraphs, "the shown paragraphs are laid out");
    QCOMPARE(watch.MostLayoutsOfOneParagraph(), 1);
}

void tst_PlainText::areaLooksAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("short") << QStringLiteral("Folk, Whimsical, Flute, Guitar");
    QTest::newRow("fits with a few lines") << QStringLiteral("one\ntwo\nthree");
    QTest::newRow("long words") << QStringLiteral("many words ").repeated(550);
    QTest::newRow("words in a paragraph too long to read") << QStringLiteral("many words ").repeated(2000);
    QTest::newRow("long run") << QString(50'000, u'x');
    QTest::newRow("many lines") << QStringLiteral("a line\n").repeated(100);
    // Long, but it fits: the guess that the scroll bar is needed is wrong.
    QTest::newRow("marks that take no room") << u'a' + QString(3000, QChar(0x200B));
}

// The area shows the text as Qt's own setPlainText() shows it in the fitted mode: the same
// pixels, the scroll bar there only when the text needs it, the cursor at the start.
void tst_PlainText::areaLooksAsBefore()
{
    QFETCH(QString, text);
    AreaWindow set;
    AreaWindow plain;
    QVERIFY(QTest::qWaitForWindowExposed(set.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
    SetAreaText(set.area, QStringLiteral("an earlier text ").repeated(500));
    Settle(set.area);

    SetAreaText(set.area, text);
    plain.area->setWordWrapMode(WrapModeFor(text));
    plain.area->setPlainText(text);
    Settle(set.area);
    Settle(plain.area);

    QCOMPARE(set.area->verticalScrollBar()->isVisible(), plain.area->verticalScrollBar()->isVisible());
    QCOMPARE(set.area->verticalScrollBar()->maximum(), plain.area->verticalScrollBar()->maximum());
    QCOMPARE(set.area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(set.area->textCursor().position(), 0);
    QVERIFY(!set.area->document()->isUndoAvailable());
    QCOMPARE(set.area->grab().toImage(), plain.area->grab().toImage());
}

void tst_PlainText::keptGlyphsFollowTheFontAndTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("changed"); // put in at the start of the text once shown, or nothing
    QTest::newRow("words, then a larger font")
        << QStringLiteral("many words of a song\n").repeated(12) << QString();
    QTest::newRow("emoji with skin tones, then a larger font")
        << QStringLiteral("👆🏼 la 🇯🇵 la 👨‍👩‍👧‍👦\n").repeated(12) << QString();
    QTest::newRow("Thai, then a word typed before it") << RepeatedTo(kThai, 600) << QStringLiteral("ทดสอบ ");
    QTest::newRow("Arabic, then a word typed before it")
        << QStringLiteral("أغنية عن الليل والنجوم\n").repeated(12) << QStringLiteral("كلمة ");
}

// Each paragraph shown keeps the glyphs it was shaped into, for the cursor and the paint: after a
// change of font or of text, and with a selection drawn over it, the area shows what an area given
// that font and text from the start shows.
void tst_PlainText::keptGlyphsFollowTheFontAndTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, changed);
    AreaWindow kept;
    AreaWindow fresh;
    QVERIFY(QTest::qWaitForWindowExposed(kept.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(fresh.window.get()));
    SetAreaText(kept.area, text);
    Settle(kept.area);

    QFont larger = kept.area->font();
    if (changed.isEmpty()) {
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        kept.area->setFont(larger);
        fresh.area->setFont(larger);
        SetAreaText(fresh.area, text);
    } else {
        kept.area->insertPlainText(changed);
        SetAreaText(fresh.area, changed + text);
        QTextCursor cursor = fresh.area->textCursor();
        cursor.setPosition(changed.size());
        fresh.area->setTextCursor(cursor);
    }
    Settle(kept.area);
    Settle(fresh.area);
    QCOMPARE(ExactPlainText(kept.area), ExactPlainText(fresh.area));
    QCOMPARE(kept.area->grab().toImage(), fresh.area->grab().toImage());

    kept.area->selectAll();
    fresh.area->selectAll();
    Settle(kept.area);
    Settle(fresh.area);
    QCOMPARE(kept.area->grab().toImage(), fresh.area->grab().toImage());
}

void tst_PlainText::pasteIsLaidOutInTheModeFittedToIt_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("anywhere"); // the mode once the paste is in

    const QString words = QStringLiteral("many words ").repeated(200);
    const qsizetype longest = kLongestWordWrappedAtBoundaries;
    QTest::newRow("a 160,000-character run after words") << words << false << QString(160'000, u'x') << true;
    QTest::newRow("a run that makes one too long")
        << QString(longest / 2, u'x') << false << QString(longest / 2 + 1, u'x') << true;
    QTest::newRow("words over a long run") << QString(50'000, u'x') << true << words << false;
    QTest::newRow("Japanese after words") << words << false << RepeatedTo(kJapanese, 3000) << false;
    QTest::newRow("words that make a paragraph too long to read")
        << words << false << QStringLiteral("more words ").repeated(400) << true;
    QTest::newRow("words in paragraphs that the program may hold")
        << words << false << (u'\n' + QStringLiteral("more words ").repeated(550)).repeated(3) << false;
}

// A paste (Edit > Paste, Ctrl+V, a drop) is laid out in the mode fitted to the text it makes:
// Qt lays the changed paragraph out before textChanged, so the mode changes as the document
// reports the change, before the layout (everyChangeIsLaidOutInTheModeFittedToIt covers the other
// ways text comes in).
void tst_PlainText::pasteIsLaidOutInTheModeFittedToIt()
{
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(bool, anywhere);

    AreaWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    SetAreaText(shown.area, before);
    Settle(shown.area);
    if (selectAll)
        shown.area->selectAll();
    else
        shown.area->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(pasted);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);

    LayoutWatch watch(shown.area->document());
    shown.area->paste();
    Settle(shown.area);
    QCOMPARE(ExactPlainText(shown.area), selectAll ? pasted : before + pasted);
    QCOMPARE(shown.area->wordWrapMode(),
             anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    QVERIFY(!watch.layouts().isEmpty());
    for (const LayoutLog::Layout &layout : watch.layouts()) {
        if (WrapModeFor(layout.text) == QTextOption::WrapAnywhere)
            QCOMPARE(layout.mode, QTextOption::WrapAnywhere);
    }
}

void tst_PlainText::qtReportsAChangeBeforeItsLayout_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("typing") << Change::Typing;
    QTest::newRow("paste") << Change::Paste;
    QTest::newRow("input method") << Change::InputMethodCommit;
    QTest::newRow("input method composing") << Change::InputMethodComposing;
    QTest::newRow("undo") << Change::Undo;
    QTest::newRow("redo") << Change::Redo;
}

// The fit relies on this order of Qt's: a document reports a change (contentsChange) before its
// layout lays out a paragraph that the change touched, for every way text comes in.
void tst_PlainText::qtReportsAChangeBeforeItsLayout()
{
    QFETCH(Change, change);
    QWidget window;
    window.resize(320, 200);
    auto *area = new QPlainTextEdit(&window); // Qt's own area, nothing of ours connected
    area->resize(300, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    area->setPlainText(QStringLiteral("words before "));
    Settle(area);

    const QString text = QStringLiteral("the new words");
    PrepareChange(area, change, text);
    LayoutWatch watch(area->document());
    QList<bool> laidOutBefore; // at each report, whether a paragraph with the new text was laid out
    connect(area->document(), &QTextDocument::contentsChange, area, [&] {
        laidOutBefore.append(
            std::any_of(watch.layouts().cbegin(), watch.layouts().cend(),
                        [&](const LayoutLog::Layout &layout) { return layout.text.contains(text); }));
    });
    MakeChange(area, change, text);
    Settle(area);
    QVERIFY(!laidOutBefore.isEmpty());
    QVERIFY(!laidOutBefore.contains(true));
    QVERIFY(std::any_of(watch.layouts().cbegin(), watch.layouts().cend(),
                        [&](const LayoutLog::Layout &layout) { return layout.text.contains(text); }));
}

void tst_PlainText::everyChangeIsLaidOutInTheModeFittedToIt_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");

    const QString run(20'000, u'x');
    const QString words = QStringLiteral("many words ").repeated(20);
    QTest::newRow("paste") << Change::Paste << words << run;
    QTest::newRow("input method") << Change::InputMethodCommit << words << run;
    QTest::newRow("input method composing") << Change::InputMethodComposing << words << run;
    QTest::newRow("undo of a delete") << Change::Undo << QString() << run;
    QTest::newRow("undo of a delete, a word before")
        << Change::Undo << QString() << QStringLiteral("word ") + run;
    QTest::newRow("undo in a later paragraph") << Change::Undo << words + u'\n' << run;
    QTest::newRow("redo of a paste") << Change::Redo << QString() << run;
    QTest::newRow("redo of a paste, a word before") << Change::Redo << words << QStringLiteral("word ") + run;
}

// However a long run comes in, its paragraph is laid out wrapping anywhere, never at word
// boundaries; once it has gone, the area wraps at word boundaries again.
void tst_PlainText::everyChangeIsLaidOutInTheModeFittedToIt()
{
    QFETCH(Change, change);
    QFETCH(QString, before);
    QFETCH(QString, text);

    AreaWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    SetAreaText(shown.area, before);
    Settle(shown.area);
    PrepareChange(shown.area, change, text);

    {
        LayoutWatch watch(shown.area->document());
        MakeChange(shown.area, change, text);
        Settle(shown.area);
        QVERIFY(!watch.layouts().isEmpty());
        for (const LayoutLog::Layout &layout : watch.layouts()) {
            if (WrapModeFor(layout.text) == QTextOption::WrapAnywhere)
                QCOMPARE(layout.mode, QTextOption::WrapAnywhere);
        }
    }
    QCOMPARE(shown.area->wordWrapMode(), QTextOption::WrapAnywhere);

    // Undo takes the run out again (what an input method composes goes when it ends).
    if (change == Change::InputMethodComposing) {
        QInputMethodEvent end;
        QCoreApplication::sendEvent(shown.area, &end);
    } else {
        shown.area->undo();
    }
    Settle(shown.area);
    QVERIFY(!ExactPlainText(shown.area).contains(text));
    QCOMPARE(shown.area->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void tst_PlainText::aChangeReadsOnlyTheParagraphsItTouched_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("paragraph"); // where a character is typed
    // Longer than the wrap mode's limit, so that the finder has to read it.
    const QString line = QStringLiteral("a line of words ").repeated(70);
    QTest::newRow("Latin lines") << (line + u'\n').repeated(40) << 20;
    QTest::newRow("Thai lines") << (RepeatedTo(kThai, 1000) + u'\n').repeated(40) << 20;
    QTest::newRow("a long run among the lines")
        << (line + u'\n').repeated(20) + QString(5000, u'x') + u'\n' + line << 3;
}

// A keystroke reads the paragraph it changes, not the whole text again.
void tst_PlainText::aChangeReadsOnlyTheParagraphsItTouched()
{
    QFETCH(QString, text);
    QFETCH(int, paragraph);

    AreaWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    SetAreaText(shown.area, text);
    Settle(shown.area);
    const QTextBlock block = shown.area->document()->findBlockByNumber(paragraph);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    shown.area->setTextCursor(cursor);

    FinderWatch watch;
    QTest::keyClick(shown.area, Qt::Key_A);
    Settle(shown.area);
    QVERIFY(finderLog.characters > 0);
    QVERIFY2(finderLog.characters <= 2 * block.length(),
             qPrintable(QStringLiteral("%1 characters read for a paragraph of %2")
                            .arg(finderLog.characters)
                            .arg(block.length())));
}

void tst_PlainText::theFitReadsTheParagraphsOfTheArea_data()
{
    QTest::addColumn<QString>("text");
    const QString half(kLongestWordWrappedAtBoundaries / 2 + 1, u'x');
    for (const QChar end : {QChar(u'\n'), QChar(u'\r'), QChar(0x2029), QChar(0xFDD0), QChar(0xFDD1)})
        QTest::addRow("a run cut at U+%04X", end.unicode()) << half + end + half + end + half;
    QTest::newRow("a run cut at CR LF") << half + QStringLiteral("\r\n") + half;
    QTest::newRow("a run joined by a format character") << half + QChar(0x2060) + half;
    QTest::newRow("a1, line feeds, letters")
        << QStringLiteral("a1") + QString(3000, u'\n') + QStringLiteral("abcdefghij").repeated(10);
}

// The fit reads a whole text in the paragraphs that the area lays out: its mode is the one that
// the area's paragraphs, each read apart, need.
void tst_PlainText::theFitReadsTheParagraphsOfTheArea()
{
    QFETCH(QString, text);
    AreaWindow shown;
    SetAreaText(shown.area, text);
    bool anyHolds = false;
    for (QTextBlock block = shown.area->document()->firstBlock(); block.isValid(); block = block.next())
        anyHolds = anyHolds || WrapModeFor(block.text()) == QTextOption::WrapAnywhere;
    QCOMPARE(WrapModeFor(text),
             anyHolds ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(shown.area->wordWrapMode(), WrapModeFor(text));
}

void tst_PlainText::theFinderIsHandedAParagraphAtMost_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inParagraphs"); // else one paragraph, too long to read

    const auto inParagraphs = [](const QString &unit) {
        return (RepeatedTo(unit, kLongestParagraphRead).left(kLongestParagraphRead) + u'\n').repeated(50);
    };
    QTest::newRow("unbroken Thai in paragraphs") << inParagraphs(kThai) << true;
    QTest::newRow("Japanese in paragraphs") << inParagraphs(kJapanese) << true;
    QTest::newRow("words in paragraphs") << inParagraphs(QStringLiteral("many words ")) << true;
    QTest::newRow("unbroken Thai in one paragraph") << RepeatedTo(kThai, 300'000) << false;
    QTest::newRow("words in one paragraph") << QStringLiteral("many words ").repeated(30'000) << false;
}

// Qt's finder breaks Thai in a time that grows with the square of what it is given: the fit hands
// it one paragraph at a time, of the longest length read at most, and never a paragraph longer.
void tst_PlainText::theFinderIsHandedAParagraphAtMost()
{
    QFETCH(QString, text);
    QFETCH(bool, inParagraphs);
    FinderWatch watch;
    if (inParagraphs) {
        QCOMPARE(WrapModeFor(text), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(finderLog.characters, text.size() - text.count(u'\n'));
        QCOMPARE(finderLog.most, kLongestParagraphRead);
    } else {
        QCOMPARE(WrapModeFor(text), QTextOption::WrapAnywhere);
        QCOMPARE(finderLog.characters, 0);
    }
}

ZOZADO_APP_TEST_MAIN(tst_PlainText)
#include "tst_plain_text.moc"
