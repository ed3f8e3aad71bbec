// The main window's small input handlers: the digit filters of the tempo and verse-count
// fields with their caret rule and the verse clamp, the example style text leaving at a
// click, COPY and Clear Zozado.
#include "main_window/win_main.h"
#include "support/app_test_main.h"
#include "support/win_main_test_access.h"
#include "ui/desktop_custom_button.h"
#include "ui/plain_text.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Drives the main window's tempo and verse-count fields, its style area and its Zozado results
// buttons through key presses, clipboard pastes, mouse clicks and writes from code, then checks
// the text, caret, colour and signal count that result. Field and Edit turn a data row's field
// name and edit kind into one edit on the live window that winMain() returns. Every row first sets
// its own start text, so what an earlier row left behind does not matter. digitFilter counts
// textChanged emissions with a spy, while verseClamp checks only the final text. The click and
// COPY tests preset the palette, status and accumulated response to show what each handler leaves
// alone.
const QColor kBlack(0, 0, 0);
// The area is painted with this colour before the click, so a row that keeps its text must still
// show it afterwards, while a row that loses the example must turn black.
const QColor kExampleGrey(0x55, 0x55, 0x55);

// Maps a data-row field name to its widget: only the exact name "txtTempo" picks the tempo field,
// and any other name picks the verse-count field.
QLineEdit *Field(const QString &name)
{
    return name == QLatin1String("txtTempo") ? winMain()->txtTempo() : winMain()->txtVerseCount();
}

// Reads the Active-group Text colour, the same group the tests write, so Inactive or Disabled
// colours play no part in the comparison.
QColor TextColor(const QWidget *control)
{
    return control->palette().color(QPalette::Active, QPalette::Text);
}

// Puts `start` in the field with the caret at `caret`, then makes one edit the way `how`
// names: "type" sends the characters as key presses ('\b' is Backspace), "paste" pastes
// them from the clipboard, "code" writes them as the field's whole text.
void Edit(QLineEdit *field, const QString &start, int caret, int selectionLength, const QString &how,
          const QString &input)
{
    // setText comes first because it leaves the caret at the end of the text, and the caret or
    // selection set next decides where the typed or pasted characters land.
    field->setText(start);
    // With a selection, caret is its anchor and the new text replaces selectionLength characters
    // from there: start "100", caret 1 and length 2 select the "00".
    if (selectionLength > 0)
        field->setSelection(caret, selectionLength);
    else
        field->setCursorPosition(caret);
    if (how == QLatin1String("type")) {
        // Each character is its own key click, and '\b' becomes a Backspace key, so a row such as
        // "\b" deletes the character left of the caret.
        for (QChar c : input) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, QString(c));
        }
    } else if (how == QLatin1String("paste")) {
        // The clipboard is global, so it is set right before paste(), which inserts the whole
        // string at the caret or over the selection as one edit.
        QGuiApplication::clipboard()->setText(input);
        field->paste();
    } else {
        // Any other `how` (the rows use "code") replaces the whole text and ignores the caret and
        // selection set above.
        field->setText(input);
    }
}

} // namespace

// Qt Test runs these slots in declaration order against one shared window, so initTestCase waits
// for the window first and each test then sets up the state it reads.
class tst_InputFilters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void digitFilter_data();
    void digitFilter();
    void verseClamp_data();
    void verseClamp();
    void exampleStyleLeavesAtClick_data();
    void exampleStyleLeavesAtClick();
    void copyAndClearZozado();
};

void tst_InputFilters::initTestCase()
{
    // Key and mouse clicks need a shown window, and if this check fails in initTestCase the
    // remaining tests are skipped.
    QVERIFY(QTest::qWaitForWindowExposed(winMain()));
}

void tst_InputFilters::digitFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("finalCaret");
    QTest::addColumn<int>("changes"); // text changes the edit caused, the filter's write included

    const QString t = QStringLiteral("txtTempo");
    const QString v = QStringLiteral("txtVerseCount");
    // Traced: pasting "a2b" at caret 1 of "100" first makes "1a2b00" (one change), the filter
    // drops a and b to give "1200" (a second change), and the caret sits after the kept 2, at 2.
    QTest::newRow("paste a2b after the 1 of 100") << t << "100" << 1 << 0 << "paste"
                                                  << "a2b"
                                                  << "1200" << 2 << 2;
    // A rejected letter still costs two changes, its insertion and the filter's removal, and the
    // caret goes back to where it stood: 0 here, 3 in the next row.
    QTest::newRow("type a letter at the start") << t << "100" << 0 << 0 << "type"
                                                << "x"
                                                << "100" << 0 << 2;
    QTest::newRow("type a letter at the end") << t << "100" << 3 << 0 << "type"
                                              << "x"
                                              << "100" << 3 << 2;
    // A digit passes untouched, so only the key's own change is counted and the caret simply moves
    // from 1 to 2.
    QTest::newRow("type a digit: no write") << t << "100" << 1 << 0 << "type"
                                            << "7"
                                            << "1700" << 2 << 1;
    // Spaces and units are dropped with everything else that is not a digit: "120 bpm" keeps
    // "120", with the caret after its last digit.
    QTest::newRow("paste number and unit into empty") << t << "" << 0 << 0 << "paste"
                                                      << "120 bpm"
                                                      << "120" << 3 << 2;
    // The decimal point is dropped instead of ending the number, so "2.5" reads as 25, not 2.
    QTest::newRow("paste a decimal joins the digits") << t << "" << 0 << 0 << "paste"
                                                      << "2.5"
                                                      << "25" << 2 << 2;
    // The two selected characters "00" are replaced, and of "-9-" only the 9 survives, giving "19"
    // with the caret after the 9.
    QTest::newRow("paste over a selection") << t << "100" << 1 << 2 << "paste"
                                            << "-9-"
                                            << "19" << 2 << 2;
    // Of the four pasted characters only the ASCII 5 remains, so digits from other scripts are
    // filtered out just like letters.
    QTest::newRow("other scripts' digits go") << t << "" << 0 << 0 << "paste"
                                              << QString::fromUtf8("\u0663\uFF14"
                                                                   "5\u00B2")
                                              << "5" << 1 << 2;
    // A write from code goes through the same filter as typing: "128 BPM" becomes "128", and the
    // caret stays at the end where setText put it.
    QTest::newRow("code writes a tempo with unit") << t << "100" << 0 << 0 << "code"
                                                   << "128 BPM"
                                                   << "128" << 3 << 2;
    // The minus sign is dropped like any other non-digit, leaving "90".
    QTest::newRow("code writes a signed tempo") << t << "100" << 0 << 0 << "code"
                                                << "-90"
                                                << "90" << 2 << 2;
    // The start is empty, so writing "100" is a real change, but since it is all digits no filter
    // write follows: one change in total.
    QTest::newRow("code writes 100: untouched") << t << "" << 0 << 0 << "code"
                                                << "100"
                                                << "100" << 3 << 1;
    // The tempo field has no clamp, so an empty text and "0" stay as written, unlike the verse
    // count.
    QTest::newRow("tempo may be empty") << t << "100" << 0 << 0 << "code"
                                        << ""
                                        << "" << 0 << 1;
    QTest::newRow("tempo may be 0") << t << "100" << 0 << 0 << "code"
                                    << "0"
                                    << "0" << 1 << 1;
    // "x0y" at caret 0 of "3" keeps the 0 in front, giving "03". That value is 3, inside the
    // clamp's range, so the text stands, and the caret stops after the 0, at 1.
    QTest::newRow("verse: pasted letters go, caret moves") << v << "3" << 0 << 0 << "paste"
                                                           << "x0y"
                                                           << "03" << 1 << 2;
    // 2 is inside the verse range, so the code write is the only change.
    QTest::newRow("verse: code writes 2") << v << "3" << 0 << 0 << "code"
                                          << "2"
                                          << "2" << 1 << 1;
}

void tst_InputFilters::digitFilter()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(int, finalCaret);
    QFETCH(int, changes);

    QLineEdit *f = Field(field);
    f->setText(start); // so that the edit's own write of it below changes nothing
    QCOMPARE(f->text(), start);
    // The spy is connected after the preset, so it counts only Edit's work: the typed, pasted or
    // coded write and any filter rewrite.
    QSignalSpy spy(f, &QLineEdit::textChanged);
    Edit(f, start, caret, selection, how, input);
    QCOMPARE(f->text(), text);
    QCOMPARE(f->cursorPosition(), finalCaret);
    QCOMPARE(spy.size(), changes);
}

void tst_InputFilters::verseClamp_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");

    // Empty, "0" and "00" all read as zero and are raised to "1".
    QTest::newRow("empty") << "3" << 0 << 0 << "code"
                           << ""
                           << "1";
    QTest::newRow("0") << "3" << 0 << 0 << "code"
                       << "0"
                       << "1";
    QTest::newRow("00") << "3" << 0 << 0 << "code"
                        << "00"
                        << "1";
    // Values above 4 are lowered to "4", whether 5 or 12.
    QTest::newRow("5") << "3" << 0 << 0 << "code"
                       << "5"
                       << "4";
    QTest::newRow("12") << "3" << 0 << 0 << "code"
                        << "12"
                        << "4";
    QTest::newRow("3 stays") << "2" << 0 << 0 << "code"
                             << "3"
                             << "3";
    // A value already in range keeps its text as written, so "0004" is not rewritten to "4", and a
    // long run of leading zeros does not push the value out of range.
    QTest::newRow("0004 stays") << "3" << 0 << 0 << "code"
                                << "0004"
                                << "0004";
    QTest::newRow("long leading zeros stay") << "3" << 0 << 0 << "code"
                                             << "000000000000000000000000000002"
                                             << "000000000000000000000000000002";
    // The digit filter runs first: "2.5" becomes 25, which the clamp then lowers to 4.
    QTest::newRow("2.5 becomes 25, then 4") << "3" << 0 << 0 << "paste"
                                            << "2.5"
                                            << "4";
    // Starting from "" with "-3", the minus goes and 3 is in range.
    QTest::newRow("-3 becomes 3") << "" << 0 << 0 << "code"
                                  << "-3"
                                  << "3";
    // "-0" leaves 0, which is raised to 1.
    QTest::newRow("-0 becomes 1") << "3" << 0 << 0 << "code"
                                  << "-0"
                                  << "1";
    // An overlong digit string must still count as too big. One past the signed maximum, and
    // 2^64+2, which a 64-bit wrap would turn into 2, both have to give 4.
    QTest::newRow("largest 64-bit value") << "3" << 0 << 0 << "code"
                                          << "9223372036854775807"
                                          << "4";
    QTest::newRow("one above 64 bits") << "3" << 0 << 0 << "code"
                                       << "9223372036854775808"
                                       << "4";
    QTest::newRow("far beyond 64 bits") << "3" << 0 << 0 << "paste"
                                        << "123456789012345678901234567890"
                                        << "4";
    QTest::newRow("64-bit wrap to a small value") << "3" << 0 << 0 << "code"
                                                  << "18446744073709551618"
                                                  << "4";
    // Backspace at caret 1 empties the field, which reads as zero and comes back as "1".
    QTest::newRow("delete the only digit") << "3" << 1 << 0 << "type"
                                           << "\b"
                                           << "1";
    // Typing 2 after 1 makes 12, which is lowered to 4.
    QTest::newRow("digit typed after 1") << "1" << 1 << 0 << "type"
                                         << "2"
                                         << "4";
    // "01" reads as 1, inside the range, so it keeps its leading zero.
    QTest::newRow("0 typed before 1") << "1" << 0 << 0 << "type"
                                      << "0"
                                      << "01";
    // With the only digit selected, the typed 3 replaces it in one key press.
    QTest::newRow("digit typed over the selected digit") << "1" << 0 << 1 << "type"
                                                         << "3"
                                                         << "3";
}

void tst_InputFilters::verseClamp()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, text);

    // Only the final text is compared here, because caret and change counts are covered by
    // digitFilter.
    QLineEdit *field = winMain()->txtVerseCount();
    Edit(field, start, caret, selection, how, input);
    QCOMPARE(field->text(), text);
}

void tst_InputFilters::exampleStyleLeavesAtClick_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("emptied");
    // The rows are built from winMain::ExampleStyleText, and they show that the match ignores case
    // but is otherwise exact.
    const QString example = winMain::ExampleStyleText();
    QTest::newRow("the example") << example << true;
    QTest::newRow("the example upper-cased") << example.toUpper() << true;
    QTest::newRow("the example lower-cased") << example.toLower() << true;
    // One trailing blank is enough to make the text the user's, so the example must match as a
    // whole, not as a prefix.
    QTest::newRow("one blank more") << example + QLatin1Char(' ') << false;
    // Read as typed: a no-break space or a line separator is not the example's blank.
    QTest::newRow("no-break spaces for the blanks")
        << QString(example).replace(QLatin1Char(' '), QChar::Nbsp) << false;
    QTest::newRow("line separators for the blanks")
        << QString(example).replace(QLatin1Char(' '), QChar::LineSeparator) << false;
    QTest::newRow("a style of the user's") << QStringLiteral("Sea shanty, Accordion") << false;
    // An empty area is not the example either, so clicking it leaves the grey in place.
    QTest::newRow("empty") << QString() << false;
}

void tst_InputFilters::exampleStyleLeavesAtClick()
{
    QFETCH(QString, style);
    QFETCH(bool, emptied);
    QPlainTextEdit *area = winMain()->txtStyle();
    area->setPlainText(style);
    // The grey is set by hand after setPlainText, so every row starts grey, including rows whose
    // text is the user's own.
    QPalette palette = area->palette();
    palette.setColor(QPalette::Active, QPalette::Text, kExampleGrey);
    area->setPalette(palette);

    // (10, 10) lies inside the viewport, the widget that receives the area's mouse presses.
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(ExactPlainText(area), emptied ? QString() : style);
    // Black goes with the removal only, so a kept text must still show the grey set above.
    QCOMPARE(TextColor(area), emptied ? kBlack : kExampleGrey);
    QVERIFY(area->hasFocus()); // the press is not consumed: the area takes it as usual
}

void tst_InputFilters::copyAndClearZozado()
{
    // The class keyword is needed because the function winMain() hides the class of the same name
    // in this scope.
    class winMain *w = winMain();
    // WinMainTestAccess reaches the accumulated response and status setter, and both are seeded so
    // the Clear step can show they survive.
    const WinMainTestAccess inside(w);
    // A no-break space and a line separator reach the clipboard as they are.
    const QString results = QStringLiteral("[Title: Paper\u00A0Lanterns]\nZozado\n======\nLine\u2028one");
    SetAreaText(w->txtZozadoResults(), results);
    w->txtZozadoResults()->selectAll(); // the selection plays no part
    inside.mAccumulatedResponse() = QStringLiteral("kept");
    inside.SetStatus(QStringLiteral("earlier status"));
    // Other text is put on the clipboard first, so a COPY that did nothing would fail the
    // comparison below.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));

    QTest::mouseClick(w->btnCopy(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), results);

    // Clear Zozado empties only the results area: the accumulated response and the status label
    // keep what was set above.
    QTest::mouseClick(w->btnClearZozado(), Qt::LeftButton);
    QVERIFY(w->txtZozadoResults()->toPlainText().isEmpty());
    QCOMPARE(inside.mAccumulatedResponse(), QStringLiteral("kept"));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("earlier status"));

    // After clearing, COPY puts an empty text on the clipboard instead of leaving the earlier
    // results there.
    QTest::mouseClick(w->btnCopy(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

ZOZADO_APP_TEST_MAIN(tst_InputFilters)
#include "tst_input_filters.moc"
