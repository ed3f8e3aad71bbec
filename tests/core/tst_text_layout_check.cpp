// The check of what text the window can lay out in time: runs of combining marks, long
// character clusters, emoji, long paragraphs, the characters slow to shape, and what one action
// lays out together.
#include "core/text_layout_check.h"
#include "support/emoji_samples.h"

#include <QFile>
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
    void marksAcrossInvisibleCharacters_data();
    void marksAcrossInvisibleCharacters();
    void syllables_data();
    void syllables();
    void singleLineFields_data();
    void singleLineFields();
    void actionsLayTextsOutTogether_data();
    void actionsLayTextsOutTogether();
    void emojiAsTheWindowDrawsThem_data();
    void emojiAsTheWindowDrawsThem();
    void everyEmojiSequenceFitsTheBound();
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
                                     QStringLiteral("星々の下で僕らはメロディーを歌った。").repeated(300), 4)
                              << none << qsizetype(-1);
    QTest::newRow("Vietnamese and Devanagari")
        << Paragraphs(QStringLiteral("Tiếng Việt có dấu. हिन्दी में लिखा गया पाठ। ").repeated(120), 4) << none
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
    // Paragraphs: each break adds one, a carriage return and line feed together only one.
    const auto paragraphs = TextLayoutProblem::Paragraphs;
    const qsizetype kBreaks = kMaxParagraphs - 1;
    QTest::newRow("the most lines") << QStringLiteral("a\n").repeated(kBreaks) << none << qsizetype(-1);
    QTest::newRow("one line more") << QStringLiteral("a\n").repeated(kBreaks + 1) << paragraphs
                                   << 2 * kBreaks + 1;
    QTest::newRow("the most lines ended by CR LF")
        << QStringLiteral("a\r\n").repeated(kBreaks) + u'a' << none << qsizetype(-1);
    QTest::newRow("empty paragraphs of each kind")
        << (QStringLiteral("\r\r\n") + QChar::ParagraphSeparator).repeated(kBreaks / 3 + 1) << paragraphs
        << qsizetype(kBreaks / 3 * 4);
    QTest::newRow("a line feed then a carriage return are two")
        << QStringLiteral("\n\ra").repeated(kBreaks / 2 + 1) << paragraphs << qsizetype(kBreaks / 2 * 3 + 1);
    QTest::newRow("line separators are no paragraphs")
        << (QString(QChar::LineSeparator).repeated(3) + u'\n').repeated(kBreaks) << none << qsizetype(-1);
    QTest::newRow("Chinese lyrics of the longest answer, in stanzas of four lines")
        << (QStringLiteral("我在夜空下唱着你的名字\n").repeated(4) + u'\n').repeated(2600) << none
        << qsizetype(-1);

    // Characters outside the first plane count once, emoji or not.
    const QString astral = QString(kParagraph - kEmoji - 1000, u'x') + QStringLiteral("👍").repeated(kEmoji) +
                           U(0x1D11E).repeated(1000);
    QTest::newRow("characters outside the first plane count once") << astral << none << qsizetype(-1);
    QTest::newRow("one of them more") << astral + U(0x1D11E) << paragraph << astral.size();

    // Combining marks: 30 in a row are the most any real text needs.
    QTest::newRow("30 marks after a letter") << u'a' + Marks(kMarks) << none << qsizetype(-1);
    QTest::newRow("31 marks after a letter") << u'a' + Marks(kMarks + 1) << marks << 1 + kMarks;
    QTest::newRow("32,000 marks") << u'a' + Marks(32000) << marks << 1 + kMarks;
    QTest::newRow("a run at the start of a text") << Marks(kMarks + 1) << marks << kMarks;
    QTest::newRow("runs of 30 between letters")
        << Paragraphs((u'a' + Marks(kMarks)).repeated(190), 3) << none << qsizetype(-1);
    // Nonspacing, spacing and enclosing marks, with a combining class or not, make one run.
    QTest::newRow("mixed kinds of marks")
        << QStringLiteral("क") + (U(0x0301) + U(0x0903) + U(0x20DD) + U(0x0E31)).repeated(8) << marks
        << qsizetype(1 + kMarks);
    // Marks outside the first plane take two code units each.
    QTest::newRow("musical marks outside the first plane")
        << U(0x1D158) + Marks(kMarks + 1, 0x1D167) << marks << qsizetype(2 + 2 * kMarks);
    // A joiner between marks, invisible, does not end the run (more separators below); nor does the
    // combining grapheme joiner, which is invisible too and not counted.
    QTest::newRow("marks between joiners")
        << u'a' + (Marks(kMarks) + U(0x200D)).repeated(1000) << marks << 1 + kMarks + 1;
    QTest::newRow("marks between grapheme joiners")
        << u'a' + (Marks(kMarks) + U(0x034F)).repeated(1000) << marks << 1 + kMarks + 1;

    QTest::newRow("short runs of marks between joiners")
        << u'a' + (Marks(3) + U(0x200D)).repeated(7) << none << qsizetype(-1);

    // Character clusters: a letter with the most marks and real emoji sequences are shorter.
    QTest::newRow("the longest cluster: 32 jamo") << U(0x1100).repeated(kCluster) << none << qsizetype(-1);
    QTest::newRow("33 jamo") << U(0x1100).repeated(kCluster + 1) << cluster << kCluster;
    QTest::newRow("Hangul syllables are short clusters")
        << Paragraphs(QStringLiteral("한국어 노래 가사").repeated(600), 2) << none << qsizetype(-1);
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
    QTest::newRow("a paragraph break ends a run of marks")
        << u'a' + Marks(20) + u'\n' + Marks(20) << none << qsizetype(-1);

    // Emoji: counted over the whole text, whatever the blanks and paragraphs between them.
    QTest::newRow("the most emoji") << (thumb + u' ').repeated(kEmoji) << none << qsizetype(-1);
    QTest::newRow("one emoji more") << (thumb + u' ').repeated(kEmoji + 1) << emoji << 3 * kEmoji;
    QTest::newRow("one emoji a paragraph") << (thumb + u'\n').repeated(kEmoji + 1) << emoji << 3 * kEmoji;
    // A flag, an emoji with its skin tone and a family are one emoji each; a kiss is drawn in four
    // pictures, since a text font draws its heart.
    QTest::newRow("the most flags") << flag.repeated(kEmoji) << none << qsizetype(-1);
    QTest::newRow("one flag more") << flag.repeated(kEmoji + 1) << emoji << 4 * kEmoji;
    QTest::newRow("the flags of the 193 member states of the United Nations")
        << MemberStateFlags().join(u' ') + QStringLiteral(" many words").repeated(500) << none
        << qsizetype(-1);
    QTest::newRow("the most emoji with skin tones")
        << QStringLiteral("👍🏽").repeated(kEmoji) << none << qsizetype(-1);
    QTest::newRow("one more with a skin tone")
        << QStringLiteral("👍🏽").repeated(kEmoji + 1) << emoji << 4 * kEmoji;
    QTest::newRow("a line each, ending in a kiss with two skin tones")
        << (QStringLiteral("we kiss ") + KissWithSkinTones() + u'\n').repeated(kEmoji / 4) << none
        << qsizetype(-1);
    QTest::newRow("one kiss more")
        << (QStringLiteral("we kiss ") + KissWithSkinTones() + u'\n').repeated(kEmoji / 4 + 1) << emoji
        << (8 + KissWithSkinTones().size() + 1) * kEmoji / 4 + 8;
    // A family with a skin tone on each member is no sequence Unicode recommends: four pictures.
    const QString tonedFamily = QStringLiteral("👨🏻‍👩🏼‍👧🏽‍👦🏾");
    QTest::newRow("families with a tone on each member")
        << (tonedFamily + u' ').repeated(kEmoji / 4) << none << qsizetype(-1);
    QTest::newRow("one more") << (tonedFamily + u' ').repeated(kEmoji / 4 + 1) << emoji
                              << (tonedFamily.size() + 1) * kEmoji / 4;
    QTest::newRow("families") << QStringLiteral("👨‍👩‍👧‍👦 ").repeated(kEmoji) << none
                              << qsizetype(-1);
    // Where a text goes past the bound: the character whose pictures do.
    QTest::newRow("keycaps") << QStringLiteral("1️⃣").repeated(kEmoji + 1) << emoji << 3 * kEmoji;
    // Text symbols that no variation selector asks to show as emoji.
    QTest::newRow("lyrics with music notes")
        << QStringLiteral("♪ la la la ♫\n").repeated(3000) << none << qsizetype(-1);
    QTest::newRow("stars, arrows and signs")
        << QStringLiteral("★ © ® ™ ↔ ☺ ❤\n").repeated(1000) << none << qsizetype(-1);
    // Stray tag characters cost like emoji: 31 after each letter, the 201st after the seventh.
    QTest::newRow("tags after letters") << (u'a' + TagLetters(31)).repeated(7) << emoji << qsizetype(6 * 63);
    QTest::newRow("emoji among many words")
        << Paragraphs(QStringLiteral("words ").repeated(100) + thumb, kEmoji) << none << qsizetype(-1);

    // Characters slow to shape: a paragraph holds fewer of them.
    const auto slow = TextLayoutProblem::SlowParagraph;
    const qsizetype kSlow = kMaxSlowCharactersInAParagraph;
    const QString grantha = U(0x11325);
    const QString javanese(QChar(0xA98F));
    QTest::newRow("a paragraph of the most Grantha letters")
        << Paragraphs(grantha.repeated(kSlow), 2) << none << qsizetype(-1);
    QTest::newRow("one Grantha letter more") << grantha.repeated(kSlow + 1) << slow << 2 * kSlow;
    QTest::newRow("Javanese and Grantha count together")
        << javanese.repeated(kSlow / 2) + grantha.repeated(kSlow / 2 + 1) << slow << kSlow / 2 + kSlow;
    QTest::newRow("Javanese words through a long paragraph")
        << (javanese.repeated(5) + u' ').repeated(kSlow / 5 + 1) << slow
        << qsizetype(kSlow / 5 * 6 + kSlow % 5);
    // A mark of one script on a base of another makes Qt look for its font apart.
    const QString sukun(QChar(0x07AA)); // a Thaana vowel sign
    QString onBlanks;
    for (const QChar blank : QStringLiteral(" \u00A0\u3000\u200A\u202F\u205F").repeated(342))
        onBlanks += blank + sukun;
    QTest::newRow("Thaana vowel signs on blanks of many kinds") << onBlanks << slow << 2 * kSlow + 1;
    QTest::newRow("as many on a space, in a run")
        << (u' ' + sukun.repeated(10)).repeated(205) << slow << qsizetype(kSlow / 10 * 11 + 1 + kSlow % 10);
    // On letters of another script, each mark changes the script too: Qt shapes it apart.
    // Accents of no script of their own cost on a letter slow to shape what the letter costs.
    QTest::newRow("accents on Grantha letters")
        << (U(0x11333) + QChar(0x0315) + QChar(0x1DCD)).repeated(kSlow / 3 + 1) << slow
        << qsizetype(kSlow / 3 * 4 + (kSlow % 3 == 0 ? 0 : 2 + kSlow % 3));
    QTest::newRow("non-joiners between Grantha letters")
        << (U(0x11328) + QString(QChar(0x200C)).repeated(3)).repeated(kSlow / 4 + 1) << slow
        << qsizetype(kSlow / 4 * 5);
    QTest::newRow("accents on Latin letters")
        << Paragraphs((QStringLiteral("e") + QChar(0x0315) + QChar(0x1DCD)).repeated(kParagraph / 3), 3)
        << none << qsizetype(-1);
    QTest::newRow("a Devanagari vowel sign on Latin letters")
        << (QStringLiteral("a") + QChar(0x093F)).repeated(kSlow + 1) << TextLayoutProblem::ShapingRuns
        << kMaxShapingRuns + 1;
    QTest::newRow("Thaana and Devanagari words")
        << Paragraphs(QStringLiteral("ދިވެހި ބަސް हिन्दी गीत ").repeated(250), 4) << none << qsizetype(-1);
    QTest::newRow("marks of no script of their own on blanks")
        << (QStringLiteral(" \u00A0\u3000") + QString(QChar(0x0301)).repeated(10)).repeated(400) << none
        << qsizetype(-1);
    // Code points that no font holds: without a desktop's fonts to ask, those of the private-use
    // areas and the unassigned ones.
    QTest::newRow("paragraphs of the most code points for private use")
        << Paragraphs(QString(QChar(0xE000)).repeated(kSlow), 3) << none << qsizetype(-1);
    QTest::newRow("one more") << QString(QChar(0xE000)).repeated(kSlow + 1) << slow << kSlow;
    QTest::newRow("unassigned code points, in both planes")
        << (QString(QChar(0x0378)) + U(0x2FFFD)).repeated(kSlow / 2 + 1) << slow << qsizetype(3 * kSlow / 2);
    // Invisible ones too: Qt looks for a font for each.
    QTest::newRow("unassigned default-ignorable code points")
        << (u'a' + U(0xE0080)).repeated(kSlow + 1) << slow << qsizetype(3 * kSlow + 1);
    // What costs no more than any letter whose font Qt must look for is held only by the
    // paragraph's length, whatever the script's status or the plane.
    QTest::newRow("the longest paragraphs of Vai")
        << Paragraphs(QString(QChar(0xA500)).repeated(kParagraph), 3) << none << qsizetype(-1);
    QTest::newRow("rare ideographs") << Paragraphs(U(0x20000).repeated(kParagraph), 3) << none
                                     << qsizetype(-1);
    QTest::newRow("doves as text") << Paragraphs((U(0x1F54A) + u' ').repeated(kParagraph / 2), 3) << none
                                   << qsizetype(-1);
    QTest::newRow("emoji among characters slow to shape")
        << QStringLiteral("👆🏼").repeated(kEmoji) + grantha.repeated(kSlow) << none << qsizetype(-1);
    QTest::newRow("Cantonese with its rare ideographs")
        << QStringLiteral("我哋搭𨋢上去，佢𠝹開個橙。\n").repeated(1000) << none << qsizetype(-1);
    QTest::newRow("a song in the Cherokee syllabary")
        << QStringLiteral("ᎣᏏᏲ ᎦᏙ ᏣᏓᏅᏖᏍᎬ ᎠᏂᏴᏫᏯ ᏗᎦᏃᏣᎳᏅ\n").repeated(100) << none << qsizetype(-1);

    // Changes of script or direction, and control characters: Qt shapes each piece apart.
    const auto runs = TextLayoutProblem::ShapingRuns;
    const qsizetype kRuns = kMaxShapingRuns;
    // Each character after the first in these starts a piece.
    const QString turns = QStringLiteral("aб").repeated(kRuns / 2) + u'a';
    QTest::newRow("two scripts in turn") << turns << none << qsizetype(-1);
    QTest::newRow("one change more") << turns + u'б' << runs << kRuns + 1;
    QTest::newRow("Hangul and Khmer in turn")
        << (QStringLiteral("가ក").repeated(100) + u'\n').repeated(30) << runs << qsizetype(10 * 201 + 59);
    QTest::newRow("letters and control characters in turn")
        << ((u'a' + QString(QChar(0x0001))).repeated(100) + u'\n').repeated(41) << runs
        << qsizetype(20 * 201 + 97);
    QTest::newRow("direction controls") << QString(QChar(0x202B)).repeated(kRuns + 1) << runs << kRuns;
    QTest::newRow("direction marks") << QStringLiteral("\u200F\u061C\u200E").repeated(kRuns / 3 + 1) << runs
                                     << kRuns / 3 * 3 + 2;
    QTest::newRow("Hebrew lyrics with a direction mark a line")
        << QStringLiteral("שיר על הלילה\u200F 2024\n").repeated(1000) << none << qsizetype(-1);
    QTest::newRow("Hebrew and numbers in turn") << QStringLiteral("א1").repeated(kRuns) << runs << kRuns + 1;
    QTest::newRow("Japanese, Chinese characters and kana as one")
        << Paragraphs(QStringLiteral("カタカナとひらがなと漢字。").repeated(400), 8) << none << qsizetype(-1);
    QTest::newRow("mixed English and Hindi lyrics")
        << QStringLiteral("I love you मेरी जान, always\n").repeated(500) << none << qsizetype(-1);
    QTest::newRow("Arabic with numbers and names")
        << QStringLiteral("أغنية رقم 12 من ألبوم Summer 2024\n").repeated(300) << none << qsizetype(-1);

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

// The shaper looks through invisible characters for the base a mark attaches to: a run of marks
// goes on across each of them, and only the marks count.
void tst_TextLayoutCheck::marksAcrossInvisibleCharacters_data()
{
    QTest::addColumn<QString>("separator");
    const char32_t separators[] = {0x2060, 0x00AD, 0x200B,  0x200C,  0x200D,  0xFEFF, 0x061C,
                                   0x202A, 0x202E, 0x2066,  0x2069,  0x200E,  0x180E, 0x3164,
                                   0x115F, 0xFFA0, 0xE0001, 0xE0061, 0x1D173, 0x0600, 0x2064};
    for (const char32_t separator : separators)
        QTest::addRow("U+%04X", uint(separator)) << U(separator);
}

void tst_TextLayoutCheck::marksAcrossInvisibleCharacters()
{
    QFETCH(QString, separator);
    const qsizetype half = kMarks / 2;
    // At the bound, one cluster or not, whatever the separator.
    QCOMPARE(CheckTextLayout(u'a' + Marks(half) + separator + Marks(kMarks - half)).problem,
             TextLayoutProblem::None);
    const TextLayoutCheck over = CheckTextLayout(u'a' + Marks(half) + separator + Marks(kMarks - half + 1));
    QCOMPARE(over.problem, TextLayoutProblem::CombiningMarks);
    QCOMPARE(over.position, 1 + kMarks + separator.size());
    // Runs of the most marks kept apart by the separator, through a long paragraph.
    const QString repeated = u'a' + (Marks(kMarks) + separator).repeated(1000);
    QCOMPARE(CheckTextLayout(repeated).problem, TextLayoutProblem::CombiningMarks);
    // A letter between the runs ends each of them.
    QCOMPARE(CheckTextLayout((u'a' + Marks(half) + separator + Marks(half) + u' ').repeated(100)).problem,
             TextLayoutProblem::None);
}

void tst_TextLayoutCheck::syllables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextLayoutProblem>("problem");
    QTest::addColumn<qsizetype>("position");
    const auto none = TextLayoutProblem::None;
    const auto syllable = TextLayoutProblem::Syllable;
    const qsizetype most = kMaxLettersInASyllable;
    const QString ka = U(0x1780);
    const QString coeng = U(0x17D2);
    const QString devaKa = U(0x0915);
    const QString virama = U(0x094D);

    // Khmer KA, then COENG + KA: one syllable to the shaper, however long.
    QTest::newRow("the most Khmer letters joined")
        << ka + (coeng + ka).repeated(most - 1) << none << qsizetype(-1);
    QTest::newRow("one more") << ka + (coeng + ka).repeated(most) << syllable << qsizetype(2 * most);
    QTest::newRow("a Khmer chain through a paragraph")
        << ka + (coeng + ka).repeated(16000) << syllable << qsizetype(2 * most);
    QTest::newRow("Devanagari viramas")
        << devaKa + (virama + devaKa).repeated(most) << syllable << qsizetype(2 * most);
    QTest::newRow("Myanmar stacking virama")
        << U(0x1000) + (U(0x1039) + U(0x1000)).repeated(most) << syllable << qsizetype(2 * most);
    QTest::newRow("Balinese adeg adeg")
        << U(0x1B13) + (U(0x1B44) + U(0x1B13)).repeated(most) << syllable << qsizetype(2 * most);
    // Joiners and marks between the virama and the next letter do not end the syllable.
    QTest::newRow("ZWJ and ZWNJ after the virama")
        << devaKa + (virama + U(0x200D) + devaKa + virama + U(0x200C) + devaKa).repeated(most) << syllable
        << qsizetype(3 * most);
    QTest::newRow("a vowel sign after the coeng")
        << ka + (coeng + U(0x17B6) + ka).repeated(most) << syllable << qsizetype(3 * most);
    // A hum written with a virama joins as many letters as it is long.
    QTest::newRow("a long hum in Tamil")
        << (QStringLiteral("ம்").repeated(24) + u' ').repeated(100) << none << qsizetype(-1);
    // Each letter that no virama comes before starts a syllable of its own.
    QTest::newRow("short syllables") << (devaKa + virama + devaKa + U(0x093E)).repeated(1500) << none
                                     << qsizetype(-1);
    QTest::newRow("a paragraph break ends a syllable")
        << (ka + (coeng + ka).repeated(most - 1) + coeng + u'\n').repeated(100) << none << qsizetype(-1);
    // Real conjuncts, the longest of Sanskrit among them, and running text in every script that
    // builds syllables.
    QTest::newRow("Sanskrit") << QStringLiteral("कार्त्स्न्यम् उज्ज्वल ज्योत्स्ना स्त्री\n").repeated(400) << none
                              << qsizetype(-1);
    QTest::newRow("Hindi") << QStringLiteral("मैं रात भर तुम्हारे लिए गाता रहा।\n").repeated(400) << none
                           << qsizetype(-1);
    QTest::newRow("Bengali") << QStringLiteral("আমার সোনার বাংলা, আমি তোমায় ভালোবাসি।\n").repeated(400)
                             << none << qsizetype(-1);
    QTest::newRow("Tamil") << QStringLiteral("இரவு முழுவதும் நான் உனக்காகப் பாடினேன்.\n").repeated(400) << none
                           << qsizetype(-1);
    QTest::newRow("Khmer") << QStringLiteral("ខ្ញុំច្រៀងសម្រាប់អ្នកពេញមួយយប់។\n").repeated(400) << none
                           << qsizetype(-1);
    QTest::newRow("Burmese") << QStringLiteral("ကျွန်တော် တစ်ညလုံး သီချင်းဆိုခဲ့တယ်။\n").repeated(400) << none
                             << qsizetype(-1);
    QTest::newRow("Sinhala")
        << QStringLiteral(
               "මම රාත්‍රිය පුරා ඔබ වෙනුවෙන් ගී "
               "ගැයුවෙමි.\n")
               .repeated(400)
        << none << qsizetype(-1);
}

void tst_TextLayoutCheck::syllables()
{
    QFETCH(QString, text);
    QFETCH(TextLayoutProblem, problem);
    QFETCH(qsizetype, position);
    const TextLayoutCheck check = CheckTextLayout(text);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.position, position);
}

// A single-line field lays its whole text out as one line: line feeds, carriage returns and
// U+2029 do not end a paragraph there.
void tst_TextLayoutCheck::singleLineFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextLayoutProblem>("inAnArea");
    QTest::addColumn<TextLayoutProblem>("inAField");
    QTest::addColumn<qsizetype>("position");
    const auto none = TextLayoutProblem::None;
    const auto paragraph = TextLayoutProblem::LineFieldsLength;
    const QString half = QString(kParagraph / 2, u'x');
    QTest::newRow("the longest line") << QString(kParagraph, u'x') << none << none << qsizetype(-1);
    QTest::newRow("line feeds") << half + u'\n' + half << none << paragraph << kParagraph;
    QTest::newRow("carriage returns") << half + u'\r' + half << none << paragraph << kParagraph;
    QTest::newRow("paragraph separators")
        << half + QChar::ParagraphSeparator + half << none << paragraph << kParagraph;
    // A field shapes its whole text at each paint: it takes fewer emoji and characters slow to shape.
    const QString toned = QStringLiteral("👍🏽 ").repeated(kMaxEmojiInLineFields);
    QTest::newRow("the most emoji in a field") << toned << none << none << qsizetype(-1);
    QTest::newRow("one emoji more") << toned + QStringLiteral("🇯🇵") << none
                                    << TextLayoutProblem::LineFieldsEmoji << toned.size();
    QTest::newRow("Grantha") << U(0x11325).repeated(kMaxSlowCharactersInLineFields + 1) << none
                             << TextLayoutProblem::LineFieldsSlow << 2 * kMaxSlowCharactersInLineFields;
    QTest::newRow("a preset's worth of short lines")
        << QStringLiteral("line\n").repeated(13000) << none << paragraph << kParagraph;
}

void tst_TextLayoutCheck::singleLineFields()
{
    QFETCH(QString, text);
    QFETCH(TextLayoutProblem, inAnArea);
    QFETCH(TextLayoutProblem, inAField);
    QFETCH(qsizetype, position);
    QCOMPARE(CheckTextLayout(text).problem, inAnArea);
    QCOMPARE(CheckTextLayout(text, TextLayoutLines::Paragraphs).problem, inAnArea);
    const TextLayoutCheck field = CheckTextLayout(text, TextLayoutLines::OneLine);
    QCOMPARE(field.problem, inAField);
    QCOMPARE(field.position, position);
}

void tst_TextLayoutCheck::emojiAsTheWindowDrawsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("emoji");
    QTest::newRow("words") << QStringLiteral("la la la") << qsizetype(0);
    QTest::newRow("music notes") << QStringLiteral("♪ la ♫ la ♬") << qsizetype(0);
    QTest::newRow("text symbols") << QStringLiteral("★ © ® ™ ↔ ☺ ❤ ☝ ✌ 1 # *") << qsizetype(0);
    // U+FE0F asks for an emoji only of what Unicode lists with an emoji form (not the star).
    QTest::newRow("text symbols asked for as emoji")
        << QStringLiteral("★️ ©️ ❤️ ☺️ ♪️") << qsizetype(3);
    QTest::newRow("asked for as text") << QStringLiteral("⭐︎") << qsizetype(0);
    QTest::newRow("emoji") << QStringLiteral("👍 🎵 🌙 ⭐") << qsizetype(4);
    QTest::newRow("emoji without blanks") << QStringLiteral("👍🎵🌙⭐") << qsizetype(4);
    QTest::newRow("a flag") << QStringLiteral("🇯🇵") << qsizetype(1);
    QTest::newRow("flags without blanks") << QStringLiteral("🇯🇵🇫🇷🇧🇷") << qsizetype(3);
    QTest::newRow("a regional indicator alone") << U(0x1F1EF) << qsizetype(1);
    QTest::newRow("three regional indicators") << U(0x1F1EF).repeated(3) << qsizetype(2);
    QTest::newRow("a skin tone") << QStringLiteral("👍🏽") << qsizetype(1);
    QTest::newRow("a skin tone on a text symbol") << QStringLiteral("☝🏻") << qsizetype(1);
    QTest::newRow("a skin tone alone") << U(0x1F3FB) << qsizetype(1);
    QTest::newRow("a skin tone on an emoji that takes none") << QStringLiteral("🍕🏻") << qsizetype(2);
    QTest::newRow("skin tones piled up") << U(0x1F44D) + U(0x1F3FB).repeated(5) << qsizetype(5);
    QTest::newRow("a family") << QStringLiteral("👨‍👩‍👧‍👦") << qsizetype(1);
    QTest::newRow("a kiss with two skin tones, its heart from a text font")
        << KissWithSkinTones() << qsizetype(4);
    QTest::newRow("a family with a tone on each member")
        << QStringLiteral("👨🏻‍👩🏼‍👧🏽‍👦🏾") << qsizetype(4);
    QTest::newRow("a handshake, with and without tones")
        << QStringLiteral("🫱🏻‍🫲🏼 🫱‍🫲") << qsizetype(3);
    QTest::newRow("a heart on fire, without the variation selector")
        << QStringLiteral("❤‍🔥") << qsizetype(1);
    // Emoji joined in a sequence that no font draws as one are drawn, and counted, one by one.
    QTest::newRow("a family of three") << QStringLiteral("👨‍👩‍👧") << qsizetype(1);
    QTest::newRow("an astronaut") << QStringLiteral("👩🏽‍🚀") << qsizetype(1);
    QTest::newRow("an astronaut on fire") << QStringLiteral("👩‍🚀‍🔥") << qsizetype(3);
    QTest::newRow("a family of five") << QStringLiteral("👨‍👩‍👧‍👦‍👶") << qsizetype(5);
    QTest::newRow("four pizzas joined") << (U(0x1F355) + u'\u200D').repeated(3) + U(0x1F355) << qsizetype(4);
    QTest::newRow("nine pizzas joined") << (U(0x1F355) + u'\u200D').repeated(8) + U(0x1F355) << qsizetype(9);
    QTest::newRow("keycaps") << QStringLiteral("1️⃣ #️⃣ 2⃣") << qsizetype(3);
    QTest::newRow("a keycap on a letter, drawn by a text font") << QStringLiteral("a⃣") << qsizetype(0);
    QTest::newRow("digits joined") << QStringLiteral("1‍2") << qsizetype(0);
    QTest::newRow("the flag of England") << QStringLiteral("🏴󠁧󠁢󠁥󠁮󠁧󠁿") << qsizetype(1);
    QTest::newRow("tags after a letter") << u'a' + TagLetters(31) << qsizetype(31);
    // A prepended character joins the emoji after it in one cluster: the emoji is drawn all the same.
    QTest::newRow("emoji after prepended signs")
        << QStringLiteral("\U000111C2🇹 \u0600😀 \U000111C2🇫🇷") << qsizetype(3);
    // Tags spell a flag only after a black flag and up to the cancel tag.
    QTest::newRow("tags after a face") << QStringLiteral("😀") + TagLetters(7) << qsizetype(8);
    QTest::newRow("tags after a flag, without a cancel tag")
        << QStringLiteral("🏴") + TagLetters(31) << qsizetype(1 + 31);
}

void tst_TextLayoutCheck::emojiAsTheWindowDrawsThem()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, emoji);
    QCOMPARE(CountEmoji(text), emoji);
}

// Every emoji sequence Unicode lists as fully qualified (flags, keycaps, skin tones, families,
// kisses, region flags) counts as at least one emoji and at most one a component, and as many of
// it as the bound takes fit, one more does not.
void tst_TextLayoutCheck::everyEmojiSequenceFitsTheBound()
{
    QFile in(QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt"));
    QVERIFY2(in.open(QIODevice::ReadOnly | QIODevice::Text),
             "Unicode's data files are not installed (Debian's unicode-data)");
    int sequences = 0;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine());
        const QStringList fields = line.section(u'#', 0, 0).split(u';');
        if (fields.size() != 2 || fields.at(1).trimmed() != u"fully-qualified")
            continue;
        QString sequence;
        const QStringList codePoints = fields.at(0).split(u' ', Qt::SkipEmptyParts);
        for (const QString &codePoint : codePoints)
            sequence += U(codePoint.toUInt(nullptr, 16));
        const qsizetype counted = CountEmoji(sequence);
        QVERIFY2(counted >= 1 && counted <= codePoints.count(QStringLiteral("200D")) + 1, qPrintable(line));
        const qsizetype most = kEmoji / counted;
        QVERIFY2(CheckTextLayout((sequence + u' ').repeated(most)).fits(), qPrintable(line));
        QVERIFY2(CheckTextLayout((sequence + u' ').repeated(most + 1)).problem == TextLayoutProblem::Emoji,
                 qPrintable(line));
        ++sequences;
    }
    QVERIFY(sequences > 3000);
}

// Loading a preset fills every field at once, and an answer goes in with its metadata: their texts
// are checked together.
void tst_TextLayoutCheck::actionsLayTextsOutTogether_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<TextLayoutLines>>("lines");
    QTest::addColumn<TextLayoutProblem>("problem");
    QTest::addColumn<qsizetype>("text");
    QTest::addColumn<qsizetype>("position");
    const auto none = TextLayoutProblem::None;
    const auto line = TextLayoutLines::OneLine;
    const auto area = TextLayoutLines::Paragraphs;
    const QString tones = QStringLiteral("👍🏽").repeated(kMaxEmojiInLineFields / 2);
    const QString moreTones = QStringLiteral("👍🏽").repeated(kEmoji / 2);

    QTest::newRow("emoji of two fields, at the bound together")
        << QStringList{tones, tones} << QList{line, line} << none << qsizetype(-1) << qsizetype(-1);
    QTest::newRow("one more in a third field")
        << QStringList{tones, tones, QStringLiteral("x👍")} << QList{line, line, line}
        << TextLayoutProblem::LineFieldsEmoji << qsizetype(2) << qsizetype(1);
    QTest::newRow("areas' emoji count with the fields'")
        << QStringList{tones, moreTones, tones, QStringLiteral("👍")} << QList{line, area, line, area}
        << TextLayoutProblem::Emoji << qsizetype(3) << qsizetype(0);
    QTest::newRow("two areas' emoji at the bound")
        << QStringList{moreTones, moreTones} << QList{area, area} << none << qsizetype(-1) << qsizetype(-1);
    const QString half(kParagraph / 2, u'x');
    QTest::newRow("single-line fields are one line together")
        << QStringList{half, half, QStringLiteral("y")} << QList{line, line, line}
        << TextLayoutProblem::LineFieldsLength << qsizetype(2) << qsizetype(0);
    QTest::newRow("areas have paragraphs of their own")
        << QStringList{half, QString(kParagraph, u'x'), half} << QList{line, area, line} << none
        << qsizetype(-1) << qsizetype(-1);
    const QString slow = U(0x11325).repeated(kMaxSlowCharactersInLineFields / 2);
    QTest::newRow("characters slow to shape in two fields")
        << QStringList{slow, slow + U(0x11325)} << QList{line, line} << TextLayoutProblem::LineFieldsSlow
        << qsizetype(1) << slow.size();
    const QString turns = QStringLiteral("aб").repeated(kMaxShapingRuns / 4);
    QTest::newRow("changes of script over every text")
        << QStringList{turns, turns, QStringLiteral("aбaб")} << QList{area, line, area}
        << TextLayoutProblem::ShapingRuns << qsizetype(2) << qsizetype(3);
    // Each text is a paragraph at least, and each break adds one.
    const QString lines = QStringLiteral("a\n").repeated(kMaxParagraphs / 2 - 2);
    QTest::newRow("paragraphs over every text")
        << QStringList{lines, lines, QStringLiteral("a\nb\nc")} << QList{area, area, area}
        << TextLayoutProblem::Paragraphs << qsizetype(2) << qsizetype(3);
}

void tst_TextLayoutCheck::actionsLayTextsOutTogether()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<TextLayoutLines>, lines);
    QFETCH(TextLayoutProblem, problem);
    QFETCH(qsizetype, text);
    QFETCH(qsizetype, position);
    std::vector<LaidOutText> laidOut;
    for (qsizetype i = 0; i < texts.size(); ++i)
        laidOut.push_back({texts.at(i), lines.at(i)});
    const TextLayoutCheck check = CheckTextLayouts(laidOut);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.text, text);
    QCOMPARE(check.position, position);
    // Each text alone fits.
    for (const LaidOutText &alone : laidOut)
        QVERIFY(CheckTextLayout(alone.text, alone.lines).fits());
}

void tst_TextLayoutCheck::problemTexts()
{
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::None), QString());
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::CombiningMarks),
             QStringLiteral("more than 30 combining marks in a row"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Cluster),
             QStringLiteral("a character of more than 32 joined code points"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Syllable),
             QStringLiteral("a syllable of more than 32 joined letters"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Emoji),
             QStringLiteral("more than %1 emoji").arg(kEmoji));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Paragraph),
             QStringLiteral("a paragraph of more than 6144 characters"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::Paragraphs),
             QStringLiteral("more than 16384 paragraphs"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::SlowParagraph),
             QStringLiteral("a paragraph of more than 1536 characters slow to shape"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::LineFieldsLength),
             QStringLiteral("more than 6144 characters in single-line fields"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::LineFieldsSlow),
             QStringLiteral("more than 512 characters slow to shape in single-line fields"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::LineFieldsEmoji),
             QStringLiteral("more than 100 emoji in single-line fields"));
    QCOMPARE(TextLayoutProblemText(TextLayoutProblem::ShapingRuns),
             QStringLiteral("more than 2048 changes of script or direction"));
}

QTEST_APPLESS_MAIN(tst_TextLayoutCheck)
#include "tst_text_layout_check.moc"
