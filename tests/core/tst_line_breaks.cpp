// The search for runs that no line may break, against one QTextBoundaryFinder over each paragraph.
#include "core/line_breaks.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {

// The longest run between two line-break opportunities, white space that ends it left out, as
// one finder over the paragraph finds it.
qsizetype LongestRunOfTheParagraph(QStringView paragraph)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
    qsizetype start = 0;
    qsizetype longest = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        qsizetype end = next;
        while (end > start && paragraph.at(end - 1).isSpace())
            --end;
        longest = std::max(longest, end - start);
        start = next;
    }
    return longest;
}

// The same over each paragraph of a text, as an area splits it into blocks (QTextCursor's
// insertText, which the GUI tests watch): at line feeds, carriage returns, U+2029, U+FDD0 and
// U+FDD1.
qsizetype LongestRunOfEachParagraph(QStringView text)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || QStringView(u"\n\r\u2029\uFDD0\uFDD1").contains(text.at(i))) {
            longest = std::max(longest, LongestRunOfTheParagraph(text.sliced(start, i - start)));
            start = i + 1;
        }
    }
    return longest;
}

QString Char(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// "This sentence is an example of Thai written without blanks between its words."
const QString kThai = QStringLiteral("ประโยคนี้เป็นตัวอย่างของภาษาไทยที่เขียนติดกันโดยไม่มีช่องว่างระหว่างคำ");
const QString kJapanese = QStringLiteral("星々の下で僕らはゆっくりとメロディーを歌った。");

// A text of random pieces, some repeated thousands of times, of at most `size` characters: runs,
// blanks, marks, flags, digits and line ends of every kind, in several scripts.
QString GeneratedText(QRandomGenerator &random, qsizetype size)
{
    static const QStringList pieces = {QStringLiteral("x"),
                                       QStringLiteral("word"),
                                       QStringLiteral(" "),
                                       QStringLiteral("("),
                                       QStringLiteral(")"),
                                       QStringLiteral("\""),
                                       QStringLiteral("1"),
                                       QStringLiteral("."),
                                       QStringLiteral(","),
                                       QStringLiteral("-"),
                                       QStringLiteral("!"),
                                       QStringLiteral("\n"),
                                       QStringLiteral("\r\n"),
                                       Char(0x2028),
                                       Char(0x2029),
                                       Char(0xE51),
                                       Char(0x5D0),
                                       Char(0x301),
                                       Char(0xE48),
                                       Char(0x200D),
                                       Char(0x200B),
                                       Char(0xA0),
                                       Char(0x1F1EF),
                                       Char(0x1F1F5),
                                       Char(0x1F44D),
                                       Char(0x1F3FB),
                                       QStringLiteral("星"),
                                       QStringLiteral("ー"),
                                       QStringLiteral("「"),
                                       QStringLiteral("。"),
                                       Char(0xAC00),
                                       QStringLiteral("\t"),
                                       Char(0x200E),
                                       Char(0x2060),
                                       Char(0x3000),
                                       Char(0x627),
                                       Char(0x915),
                                       Char(0x94D),
                                       QStringLiteral("ประโยค"),
                                       QStringLiteral("ภาษา"),
                                       QStringLiteral("ไทย"),
                                       QStringLiteral("ก"),
                                       QStringLiteral("ๆ")};
    QString text;
    while (text.size() < size) {
        QString piece;
        for (int i = 1 + random.bounded(3); i > 0; --i)
            piece += pieces.at(random.bounded(pieces.size()));
        const int kind = random.bounded(10);
        const int times = kind < 6   ? 1 + random.bounded(5)
                          : kind < 9 ? 1 + random.bounded(200)
                                     : 1 + random.bounded(5000);
        text += piece.repeated(times);
    }
    text.truncate(size);
    return text;
}

} // namespace

class tst_LineBreaks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheLongestRunOfEachParagraph_data();
    void findsTheLongestRunOfEachParagraph();
    void agreesWithOneFinderOverEachParagraph_data();
    void agreesWithOneFinderOverEachParagraph();
    void aParagraphTooLongToReadHoldsALongRun_data();
    void aParagraphTooLongToReadHoldsALongRun();
};

void tst_LineBreaks::findsTheLongestRunOfEachParagraph_data()
{
    QTest::addColumn<QString>("text");

    // Qt 6.4's finder drops the opportunities after line feeds that follow a letter and a digit
    // ("a1"): a search that read these line feeds without the line end before the "1" found a
    // run of thousands of characters.
    const QString words = QStringLiteral("many words ").repeated(100);
    const QString letters = QStringLiteral("abcdefghij").repeated(10);
    for (const QString &end : {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n")}) {
        const QString name = end == u"\n"   ? QStringLiteral("LF")
                             : end == u"\r" ? QStringLiteral("CR")
                                            : QStringLiteral("CR LF");
        const QString before = u'a' + end + u'1' + end.repeated(5200);
        QTest::addRow("a, %s, 1, %s, words", qPrintable(name), qPrintable(name)) << before + words;
        QTest::addRow("a, %s, 1, %s, letters", qPrintable(name), qPrintable(name)) << before + letters;
        QTest::addRow("a, %s, 1, %s, Thai", qPrintable(name), qPrintable(name))
            << before + kThai.repeated(10);
    }
    // Over the whole text, Qt's finder joins "a1" to the line feeds and the words after them; an
    // area lays each line out apart.
    QTest::newRow("a1, line feeds, words") << QStringLiteral("a1") + QString(5200, u'\n') + words;
    QTest::newRow("a, line separators, 1, words")
        << u'a' + QString(4000, QChar::LineSeparator) + u'1' + QString(100, QChar::LineSeparator) + words;
    QTest::newRow("a Thai digit, line separators, Thai")
        << Char(0xE51) + QString(3000, QChar::LineSeparator) + kThai.repeated(20);
    QTest::newRow("unbroken Thai") << kThai.repeated(80);
    QTest::newRow("Japanese") << kJapanese.repeated(250);
    QTest::newRow("Japanese inside a run") << QString(2500, u'y') + kJapanese + QString(2500, u'y');
    QTest::newRow("no-break spaces") << (QString(600, u'x') + QChar(0xA0)).repeated(10);
    QTest::newRow("blanks after an opening bracket") << u'(' + QString(6000, u' ') + u'x';
    QTest::newRow("blanks after a closing bracket") << u'x' + QString(6000, u' ') + u'y';
    QTest::newRow("blanks after opening brackets") << QStringLiteral("( ").repeated(3000);
    QTest::newRow("a letter with many marks") << u'a' + QString(6000, QChar(0x301)) + u'b';
    QTest::newRow("flags") << QStringLiteral("🇯🇵🇫🇷").repeated(1001) + QString(997, QChar(0x301));
    QTest::newRow("flags, one more") << Char(0x1F1EF) + QStringLiteral("🇯🇵🇫🇷").repeated(1001) +
                                            QString(997, QChar(0x301));
    QTest::newRow("a run in each of several paragraphs")
        << QString(1200, u'x') + u'\n' + QString(1500, u'y') + QChar::ParagraphSeparator +
               QString(1300, u'z');
    QTest::newRow("a long run after a long paragraph")
        << QStringLiteral("many words ").repeated(558) + u'\n' + QString(1400, u'x');
}

// The search finds a run of the longest length and none longer, as one finder over each
// paragraph finds it.
void tst_LineBreaks::findsTheLongestRunOfEachParagraph()
{
    QFETCH(QString, text);
    const qsizetype longest = LongestRunOfEachParagraph(text);
    QVERIFY(longest > 0);
    QVERIFY(HoldsRunLongerThan(text, longest - 1));
    QVERIFY2(!HoldsRunLongerThan(text, longest), qPrintable(QString::number(longest)));
}

void tst_LineBreaks::agreesWithOneFinderOverEachParagraph_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 500; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Random texts of every length the search reads, one finder's answer over each paragraph,
// against the search's, at the longest run and at the wrap mode's limit: no difference.
void tst_LineBreaks::agreesWithOneFinderOverEachParagraph()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    for (int i = 0; i < 8; ++i) {
        const QString text = GeneratedText(random, 1 + random.bounded(int(kLongestParagraphRead)));
        const qsizetype longest = LongestRunOfEachParagraph(text);
        const QString where =
            QStringLiteral("text %1 of %2 characters, longest run %3").arg(i).arg(text.size()).arg(longest);
        for (const qsizetype limit : {std::max<qsizetype>(0, longest - 1), longest, qsizetype(1000)})
            QVERIFY2(HoldsRunLongerThan(text, limit) == (longest > limit),
                     qPrintable(where + QStringLiteral(", limit %1").arg(limit)));
    }
}

void tst_LineBreaks::aParagraphTooLongToReadHoldsALongRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("holds");

    const qsizetype most = kLongestParagraphRead;
    const QString words = QStringLiteral("many words ").repeated(most);
    QTest::newRow("words, the longest read") << words.left(most) << false;
    QTest::newRow("words, one longer") << words.left(most + 1) << true;
    QTest::newRow("unbroken Thai, one longer") << kThai.repeated(most).left(most + 1) << true;
    QTest::newRow("words, one longer, in two paragraphs")
        << words.left(most / 2) + u'\n' + words.left(most / 2 + 1) << false;
    QTest::newRow("a short paragraph, then one too long")
        << QStringLiteral("la la\n") + words.left(most + 1) << true;
    // The bound counts code points, as the check of an area's text does.
    QTest::newRow("emoji, the longest read") << QStringLiteral("👍").repeated(most) << false;
    QTest::newRow("emoji, one longer") << QStringLiteral("👍").repeated(most + 1) << true;
    // Line separators keep a paragraph whole.
    QTest::newRow("lines joined by line separators, one longer")
        << (QStringLiteral("a line") + QChar::LineSeparator).repeated(most).left(most + 1) << true;
}

// A paragraph longer than any the program puts in an area (only typing or a paste makes one)
// counts as holding a long run, whatever its words: its area wraps anywhere.
void tst_LineBreaks::aParagraphTooLongToReadHoldsALongRun()
{
    QFETCH(QString, text);
    QFETCH(bool, holds);
    QCOMPARE(HoldsRunLongerThan(text, 1000), holds);
    QVERIFY(LongestRunOfEachParagraph(text) <= 1000);
}

QTEST_GUILESS_MAIN(tst_LineBreaks)
#include "tst_line_breaks.moc"
