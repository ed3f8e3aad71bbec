// The pickers' text rules: how a "Use" press joins a term to the gathered text, and what the
// style picker starts from.
#include "core/picker_terms.h"
#include "core/song_inputs.h"

#include <QtTest>

class tst_PickerTerms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appendTerm_data();
    void appendTerm();
    void styleOpeningText_data();
    void styleOpeningText();
};

void tst_PickerTerms::appendTerm_data()
{
    QTest::addColumn<QString>("gathered");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("expected");
    // A null gathered text takes the term alone. Any other text, even a blank or a line break,
    // gets ", " and the term added, with nothing trimmed.
    QTest::newRow("empty: no separator") << QString() << "Rock"
                                         << "Rock";
    QTest::newRow("one term") << "Rock"
                              << "Electronic"
                              << "Rock, Electronic";
    // Terms already gathered are not searched, so a repeated term is appended again.
    QTest::newRow("duplicate kept") << "Rock"
                                    << "Rock"
                                    << "Rock, Rock";
    QTest::newRow("blank is not empty") << " "
                                        << "Pop"
                                        << " , Pop";
    QTest::newRow("line break is not empty") << "\n"
                                             << "Pop"
                                             << "\n, Pop";
    // A separator left at the end of the text is not noticed, which gives two commas in a row.
    QTest::newRow("trailing separator doubled") << "Rock, "
                                                << "Pop"
                                                << "Rock, , Pop";
    QTest::newRow("ends in a line break") << "Rock\n"
                                          << "Pop"
                                          << "Rock\n, Pop";
    // Spaces the user typed at either end stay where they are, with the separator added after
    // them.
    QTest::newRow("typed text untouched") << "  my own words  "
                                          << "Jazz"
                                          << "  my own words  , Jazz";
    QTest::newRow("no-break space kept")
        << QString::fromUtf8("Lo\u00A0Fi") << "R&B" << QString::fromUtf8("Lo\u00A0Fi, R&B");
    // Characters such as the ampersand and brackets in a term are copied as they are.
    QTest::newRow("term with symbols") << QString() << "Drum & Bass (DnB)"
                                       << "Drum & Bass (DnB)";
}

void tst_PickerTerms::appendTerm()
{
    QFETCH(QString, gathered);
    QFETCH(QString, term);
    QFETCH(QString, expected);
    // The whole joined text is compared, so any change to the separator or to trimming shows up
    // here.
    QCOMPARE(AppendPickerTerm(gathered, term), expected);
}

void tst_PickerTerms::styleOpeningText_data()
{
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("expected");
    // The rows take the example text from song_inputs, so they follow whatever it holds.
    const QString example = ExampleStyleText();
    // A main text equal to the example, ignoring letter case, opens the style picker with nothing
    // in it.
    QTest::newRow("example") << example << QString();
    QTest::newRow("example in capitals") << example.toUpper() << QString();
    QTest::newRow("example in small letters") << example.toLower() << QString();
    QTest::newRow("empty") << QString() << QString();
    // Only the exact example is dropped. Blanks, added terms and a trailing blank keep the text as
    // it is, so the match is neither trimmed nor by prefix.
    QTest::newRow("blanks are copied") << "   "
                                       << "   ";
    QTest::newRow("example with more") << example + ", Banjo" << example + ", Banjo";
    QTest::newRow("example with a trailing blank") << example + " " << example + " ";
    QTest::newRow("own text") << "Bardic, Tribal"
                              << "Bardic, Tribal";
}

void tst_PickerTerms::styleOpeningText()
{
    QFETCH(QString, mainText);
    QFETCH(QString, expected);
    // Each row compares the picker's starting text with the expected text in full.
    QCOMPARE(StylePickerOpeningText(mainText), expected);
}

QTEST_APPLESS_MAIN(tst_PickerTerms)
#include "tst_picker_terms.moc"
