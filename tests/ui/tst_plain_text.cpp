// The plain-text areas: the wrap mode fitted to a text's line-break opportunities.
#include "support/app_test_main.h"
#include "ui/control_table.h"
#include "ui/plain_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtTest>

#include <memory>

using namespace ui;

namespace {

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

} // namespace

class tst_PlainText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wrapModeFollowsLineBreakOpportunities_data();
    void wrapModeFollowsLineBreakOpportunities();
    void linesStartAtLineBreakOpportunities_data();
    void linesStartAtLineBreakOpportunities();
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
    QTest::newRow("blanks end runs") << (QString(longest, u'x') + u' ').repeated(50) << false << false;
    // Blanks are no opportunity after an opening bracket: "( ( ( ..." cannot break at all.
    QTest::newRow("blanks after opening brackets") << QStringLiteral("( ").repeated(600) << true << false;
    QTest::newRow("no-break spaces") << (QString(600, u'x') + QChar(0xA0) + QString(600, u'x')) << true
                                     << false;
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

ZOZADO_APP_TEST_MAIN(tst_PlainText)
#include "tst_plain_text.moc"
