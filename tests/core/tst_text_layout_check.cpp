// The check of what text the window can lay out in time: runs of combining marks, long
// character clusters, emoji, long paragraphs, and the character classes behind them.
#include "core/text_layout_check.h"

#include <QtTest>

namespace {

QString U(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

QString Marks(qsizetype count, char32_t mark = 0x0301)
{
    return U(mark).repeated(count);
}

const qsizetype kMarks = kMaxCombiningMarksInARow;
const qsizetype kCluster = kMaxCodePointsInACluster;
const qsizetype kEmoji = kMaxEmoji;
const qsizetype kParagraph = kMaxParagraphLength;

// Copies of `text`, each its own paragraph.
QString Paragraphs(const QString &text, qsizetype count)
{
    return (text + u'\n').repeated(count);
}

} // namespace

class tst_TextLayoutCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checksTheWholeText_data();
    void checksTheWholeText();
    void combiningMarks_data();
    void combiningMarks();
    void extendedPictographic_data();
    void extendedPictographic();
    void emojiCharacters_data();
    void emojiCharacters();
    void problemTexts();
};

void tst_TextLayoutCheck::checksTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextLayoutProblem>("problem");
    QTest::addColumn<qsizetype>("position");

    const auto none = TextLayoutProblem::None;
    const auto marks = TextLayoutProblem::CombiningMarks;
    const auto cluster = TextLayoutProblem::Cluster;
    const auto emoji = TextLayoutProblem::Emoji;
    const auto paragraph = TextLayoutProblem::Paragraph;
    const QString thumb = QStringLiteral("👍");
    const QString flag = QStringLiteral("🇯🇵");

    QTest::newRow("empty") << QString() << none << qsizetype(-1);
    QTest::newRow("long ASCII lines") << Paragraphs(QString(kParagraph, u'x'), 4) << none << qsizetype(-1);
    QTest::newRow("Japanese") << Paragraphs(
                                     QStringLiteral("星々の下で僕らはメロディーを歌った。").repeated(1000), 4)
                              << none << qsizetype(-1);
    QTest::newRow("Vietnamese and Devanagari")
        << Paragraphs(QStringLiteral("Tiếng Việt có dấu. हिन्दी में लिखा गया पाठ। ").repeated(500), 4) << none
        << qsizetype(-1);

    // Paragraphs: as an area splits them, counted in code points.
    QTest::newRow("the longest paragraph") << QString(kParagraph, u'x') << none << qsizetype(-1);
    QTest::newRow("one character more") << QString(kParagraph + 1, u'x') << paragraph << kParagraph;
    QTest::newRow("Japanese in one paragraph")
        << QStringLiteral("星々の下で僕らはメロディーを歌った。").repeated(4000) << paragraph << kParagraph;
    QTest::newRow("a carriage return and U+2029 end a paragraph too")
        << QString(kParagraph, u'x') + u'\r' + QString(kParagraph, u'x') + QChar::ParagraphSeparator +
               QString(kParagraph, u'x')
        << none << qsizetype(-1);
    QTest::newRow("a line separator does not")
        << QString(kParagraph / 2, u'x') + QChar::LineSeparator + QString(kParagraph / 2, u'x') << paragraph
        << kParagraph;
    QTest::newRow("characters outside the first plane count once")
        << U(0x1D11E).repeated(kParagraph) + u'\n' + U(0x1D11E).repeated(kParagraph + 1) << paragraph
        << 2 * kParagraph + 1 + 2 * kParagraph;

    // Combining marks: 30 in a row are the most any real text needs.
    QTest::newRow("30 marks after a letter") << u'a' + Marks(kMarks) << none << qsizetype(-1);
    QTest::newRow("31 marks after a letter") << u'a' + Marks(kMarks + 1) << marks << 1 + kMarks;
    QTest::newRow("32,000 marks") << u'a' + Marks(32000) << marks << 1 + kMarks;
    QTest::newRow("a run at the start of a text") << Marks(kMarks + 1) << marks << kMarks;
    QTest::newRow("runs of 30 between letters")
        << Paragraphs((u'a' + Marks(kMarks)).repeated(1000), 3) << none << qsizetype(-1);
    // Nonspacing, spacing and enclosing marks, with a combining class or not, make one run.
    QTest::newRow("mixed kinds of marks")
        << QStringLiteral("क") + (U(0x0301) + U(0x0903) + U(0x20DD) + U(0x0E31)).repeated(8) << marks
        << qsizetype(1 + kMarks);
    // Marks outside the first plane take two code units each.
    QTest::newRow("musical marks outside the first plane")
        << U(0x1D158) + Marks(kMarks + 1, 0x1D167) << marks << qsizetype(2 + 2 * kMarks);
    // A joiner between marks ends the run, not the character: the character is too long. A
    // grapheme joiner is a mark itself and does not end the run.
    QTest::newRow("marks between joiners")
        << u'a' + (Marks(kMarks) + U(0x200D)).repeated(1000) << cluster << kCluster;
    QTest::newRow("marks between grapheme joiners")
        << u'a' + (Marks(kMarks) + U(0x034F)).repeated(1000) << marks << 1 + kMarks;
    QTest::newRow("short runs of marks between joiners")
        << u'a' + (Marks(3) + U(0x200D)).repeated(7) << none << qsizetype(-1);

    // Character clusters: a letter with the most marks and real emoji sequences are shorter.
    QTest::newRow("the longest cluster: 32 jamo") << U(0x1100).repeated(kCluster) << none << qsizetype(-1);
    QTest::newRow("33 jamo") << U(0x1100).repeated(kCluster + 1) << cluster << kCluster;
    QTest::newRow("Hangul syllables are short clusters")
        << Paragraphs(QStringLiteral("한국어 노래 가사").repeated(2500), 2) << none << qsizetype(-1);
    QTest::newRow("the longest emoji sequences")
        << QStringLiteral("👩🏻‍❤️‍💋‍👨🏼🏴󠁧󠁢󠁳󠁣󠁴󠁿").repeated(20)
        << none << qsizetype(-1);
    // 👨 then 16 times a joiner and 👩: the 33rd code point is the 16th 👩.
    QTest::newRow("a chain of emoji joined into one")
        << U(0x1F468) + (U(0x200D) + U(0x1F469)).repeated(20) << cluster << qsizetype(3 + 3 * 15);
    QTest::newRow("31 skin-tone modifiers piled on one emoji")
        << U(0x1F44D) + U(0x1F3FB).repeated(kCluster - 1) << none << qsizetype(-1);
    QTest::newRow("32 skin-tone modifiers piled on one emoji")
        << U(0x1F44D) + U(0x1F3FB).repeated(kCluster) << cluster << 2 * kCluster;
    QTest::newRow("a paragraph break does not end a run of marks either way")
        << u'a' + Marks(20) + u'\n' + Marks(20) << none << qsizetype(-1);

    // Emoji: counted over the whole text, whatever the blanks and paragraphs between them.
    QTest::newRow("the most emoji") << (thumb + u' ').repeated(kEmoji) << none << qsizetype(-1);
    QTest::newRow("one emoji more") << (thumb + u' ').repeated(kEmoji + 1) << emoji << 3 * kEmoji;
    QTest::newRow("one emoji a paragraph") << (thumb + u'\n').repeated(kEmoji + 1) << emoji << 3 * kEmoji;
    QTest::newRow("a flag is two regional indicators") << flag.repeated(kEmoji / 2) << none << qsizetype(-1);
    QTest::newRow("one flag more") << flag.repeated(kEmoji / 2 + 1) << emoji << 2 * kEmoji;
    QTest::newRow("skin tones count as emoji")
        << QStringLiteral("👍🏽").repeated(kEmoji / 2 + 1) << emoji << 2 * kEmoji;
    QTest::newRow("keycaps") << QStringLiteral("1️⃣").repeated(kEmoji + 1) << emoji << 3 * kEmoji + 2;
    QTest::newRow("emoji among many words")
        << Paragraphs(QStringLiteral("words ").repeated(100) + thumb, kEmoji) << none << qsizetype(-1);

    // Broken text is checked as it is.
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)).repeated(100) + QChar(0xDC00) << none
                                     << qsizetype(-1);
}

void tst_TextLayoutCheck::checksTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(TextLayoutProblem, problem);
    QFETCH(qsizetype, position);

    const TextLayoutCheck check = CheckTextLayout(text);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.position, position);
    QCOMPARE(check.fits(), problem == TextLayoutProblem::None);
}

void tst_TextLayoutCheck::combiningMarks_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("mark");
    QTest::newRow("acute accent, class 230") << 0x0301u << true;
    QTest::newRow("Thai vowel sign, class 0") << 0x0E31u << true;
    QTest::newRow("Devanagari visarga, spacing") << 0x0903u << true;
    QTest::newRow("enclosing circle") << 0x20DDu << true;
    QTest::newRow("variation selector 16") << 0xFE0Fu << true;
    QTest::newRow("grapheme joiner") << 0x034Fu << true;
    QTest::newRow("musical mark outside the first plane") << 0x1D167u << true;
    QTest::newRow("letter") << 0x0061u << false;
    QTest::newRow("zero-width joiner") << 0x200Du << false;
    QTest::newRow("Hangul jamo") << 0x1100u << false;
    QTest::newRow("skin-tone modifier") << 0x1F3FBu << false;
}

void tst_TextLayoutCheck::combiningMarks()
{
    QFETCH(uint, c);
    QFETCH(bool, mark);
    QCOMPARE(IsCombiningMark(c), mark);
}

void tst_TextLayoutCheck::extendedPictographic_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("pictographic");
    // The ends of ranges of the table, and the code points just outside them.
    QTest::newRow("before the copyright sign") << 0x00A8u << false;
    QTest::newRow("copyright sign") << 0x00A9u << true;
    QTest::newRow("registered sign") << 0x00AEu << true;
    QTest::newRow("left right arrow") << 0x2194u << true;
    QTest::newRow("south west arrow") << 0x2199u << true;
    QTest::newRow("after the arrows") << 0x219Au << false;
    QTest::newRow("black star") << 0x2605u << true;
    QTest::newRow("white star, a gap") << 0x2606u << false;
    QTest::newRow("heavy black heart") << 0x2764u << true;
    QTest::newRow("circled ideograph secret, the last below the astral planes") << 0x3299u << true;
    QTest::newRow("mahjong tile, the first astral") << 0x1F000u << true;
    QTest::newRow("before the regional indicators") << 0x1F1E5u << true;
    QTest::newRow("regional indicator A is not pictographic") << 0x1F1E6u << false;
    QTest::newRow("thumbs up") << 0x1F44Du << true;
    QTest::newRow("the last before the skin tones") << 0x1F3FAu << true;
    QTest::newRow("skin-tone modifier is not pictographic") << 0x1F3FBu << false;
    QTest::newRow("rat, after the skin tones") << 0x1F400u << true;
    QTest::newRow("after the alchemical gap") << 0x1F773u << false;
    QTest::newRow("rocket") << 0x1F680u << true;
    QTest::newRow("the gap after the arrows block") << 0x1F946u << false;
    QTest::newRow("the last of the table") << 0x1FFFDu << true;
    QTest::newRow("past the table") << 0x1FFFEu << false;
    QTest::newRow("letter") << 0x0041u << false;
    QTest::newRow("CJK ideograph") << 0x6B4Cu << false;
    QTest::newRow("digit one") << 0x0031u << false;
}

void tst_TextLayoutCheck::extendedPictographic()
{
    QFETCH(uint, c);
    QFETCH(bool, pictographic);
    QCOMPARE(IsExtendedPictographic(c), pictographic);
}

void tst_TextLayoutCheck::emojiCharacters_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("emoji");
    QTest::newRow("thumbs up") << 0x1F44Du << true;
    QTest::newRow("first regional indicator") << 0x1F1E6u << true;
    QTest::newRow("last regional indicator") << 0x1F1FFu << true;
    QTest::newRow("first skin tone") << 0x1F3FBu << true;
    QTest::newRow("last skin tone") << 0x1F3FFu << true;
    QTest::newRow("keycap") << 0x20E3u << true;
    QTest::newRow("zero-width joiner") << 0x200Du << false;
    QTest::newRow("variation selector 16") << 0xFE0Fu << false;
    QTest::newRow("digit one") << 0x0031u << false;
    QTest::newRow("Japanese long-vowel mark") << 0x30FCu << false;
}

void tst_TextLayoutCheck::emojiCharacters()
{
    QFETCH(uint, c);
    QFETCH(bool, emoji);
    QCOMPARE(IsEmojiCharacter(c), emoji);
}

void tst_TextLayoutCheck::problemTexts()
{
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::None), QString());
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::CombiningMarks),
             QStringLiteral("more than 30 combining marks in a row"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Cluster),
             QStringLiteral("a character of more than 32 joined code points"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Emoji),
             QStringLiteral("more than %1 emoji").arg(kEmoji));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Paragraph),
             QStringLiteral("a paragraph of more than 32768 characters"));
}

QTEST_APPLESS_MAIN(tst_TextLayoutCheck)
#include "tst_text_layout_check.moc"
