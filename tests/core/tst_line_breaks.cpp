// The search for runs that no line may break, read a window at a time, against one
// QTextBoundaryFinder over the whole text.
#include "core/line_breaks.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {

// The longest run between two line-break opportunities, white space that ends it left out, as
// one finder over the whole text finds it.
qsizetype LongestRunOfTheWholeText(QStringView text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    qsizetype longest = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        qsizetype end = next;
        while (end > start && text.at(end - 1).isSpace())
            --end;
        longest = std::max(longest, end - start);
        start = next;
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

// Texts of random pieces, some repeated thousands of times, so that runs, blanks, marks and flags
// fall across the windows' edges in every way.
QString GeneratedText(QRandomGenerator &random)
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
                                       QStringLiteral("ประโยค"),
                                       QStringLiteral("ภาษา"),
                                       QStringLiteral("ไทย"),
                                       QStringLiteral("ก"),
                                       QStringLiteral("ๆ")};
    const qsizetype size = 2000 + random.bounded(14000);
    QString text;
    while (text.size() < size) {
        QString piece;
        for (int i = 1 + random.bounded(3); i > 0; --i)
            piece += pieces.at(random.bounded(pieces.size()));
        const int kind = random.bounded(10);
        const int times = kind < 6   ? 1 + random.bounded(5)
                          : kind < 9 ? 1 + random.bounded(200)
                                     : 1 + random.bounded(5000);
        text += piece.repeated(std::min<qsizetype>(times, 1 + (size - text.size()) / piece.size()));
    }
    return text;
}

} // namespace

class tst_LineBreaks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheLongestRunOfTheWholeText_data();
    void findsTheLongestRunOfTheWholeText();
};

void tst_LineBreaks::findsTheLongestRunOfTheWholeText_data()
{
    QTest::addColumn<QString>("text");

    const QString words = QStringLiteral("many words ").repeated(500);
    // Runs that end on each side of a window's edge, by a few characters.
    for (const qsizetype at : {4000, 4030, 4032, 4033, 4040, 4090, 4096, 4100, 8000, 8100}) {
        QTest::addRow("a run of 1,001 ending at %lld", qlonglong(at))
            << words.left(at - 1001) + QString(1001, u'x') + u' ' + words;
        QTest::addRow("a run of 1,000 ending at %lld", qlonglong(at))
            << words.left(at - 1000) + QString(1000, u'x') + u' ' + words;
        QTest::addRow("blanks across %lld", qlonglong(at))
            << QString(at - 500, u'x') + QString(3000, u' ') + u'y';
    }
    QTest::newRow("unbroken Thai") << kThai.repeated(500);
    QTest::newRow("Thai after a long run") << QString(9000, u'x') + kThai.repeated(300);
    QTest::newRow("Japanese") << kJapanese.repeated(700);
    QTest::newRow("Japanese inside a run") << QString(5000, u'y') + kJapanese + QString(5000, u'y');
    QTest::newRow("no-break spaces") << (QString(600, u'x') + QChar(0xA0)).repeated(20);
    QTest::newRow("blanks after an opening bracket") << u'(' + QString(9000, u' ') + u'x';
    QTest::newRow("blanks after a closing bracket") << u'x' + QString(9000, u' ') + u'y';
    QTest::newRow("blanks after opening brackets") << QStringLiteral("( ").repeated(5000);
    QTest::newRow("a letter with many marks") << u'a' + QString(9000, QChar(0x301)) + u'b';
    QTest::newRow("an ideograph with many marks")
        << QStringLiteral("星") + QString(9000, QChar(0x301)) + u'b';
    QTest::newRow("flags") << QStringLiteral("🇯🇵🇫🇷").repeated(3001) + QString(997, QChar(0x301));
    QTest::newRow("flags, one more") << Char(0x1F1EF) + QStringLiteral("🇯🇵🇫🇷").repeated(3001) +
                                            QString(997, QChar(0x301));
    QTest::newRow("Thai between blanks and marks") << kThai + QString(5000, u' ') + QStringLiteral("「") +
                                                          Char(0xE48) + QStringLiteral(" 「").repeated(3000);
    QRandomGenerator random(20240607);
    for (int i = 0; i < 150; ++i)
        QTest::addRow("generated %d", i) << GeneratedText(random);
}

// The search finds a run of the longest length and none longer, as the finder finds over the
// whole text, whatever the windows cut.
void tst_LineBreaks::findsTheLongestRunOfTheWholeText()
{
    QFETCH(QString, text);
    const qsizetype longest = LongestRunOfTheWholeText(text);
    QVERIFY(HoldsRunLongerThan(text, longest - 1));
    QVERIFY(!HoldsRunLongerThan(text, longest));
}

QTEST_GUILESS_MAIN(tst_LineBreaks)
#include "tst_line_breaks.moc"
