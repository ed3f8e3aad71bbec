/*
 * Pins down the exact content and layout of the long guide text from LoadSunoGuideText and the
 * short one from LoadCompactSunoGuideText. Tests address guide lines by 1-based numbers through
 * GuideLine, which splits the text with PromptLines on every call. Shape checks cover line totals,
 * blank and separator lines, character set and longest line. The data-driven tests then fix
 * heading text, bullet ranges per section, the tags each bullet must contain and the double-quote
 * count of every line. The last test checks that the long guide comes from a cache with shared
 * storage, so any edit to the guide text moves these numbers together.
 */
#include "generation/master_guide.h"
#include "generation/prompt_builders.h"
#include "prompt_golden.h"

#include <QtTest>

namespace {

// Lines are numbered from 1, as people read them.
QString GuideLine(int number)
{
    // The guide is loaded and split again on each call; LoadSunoGuideText serves a cached string,
    // as masterGuideIsCached checks.
    return PromptLines(LoadSunoGuideText()).at(number - 1);
}

} // namespace

class tst_PromptGuides : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compactGuideIsFreshEachCall();
    void masterGuideShape();
    void masterGuideFixedLines_data();
    void masterGuideFixedLines();
    void masterGuideSections();
    void masterGuideTagLines_data();
    void masterGuideTagLines();
    void masterGuideDoubleQuotes();
    void masterGuideIsCached();
};

void tst_PromptGuides::compactGuideIsFreshEachCall()
{
    const QString first = LoadCompactSunoGuideText();
    // Eight lines, opening with a fixed heading line.
    QCOMPARE(PromptLines(first).size(), 8);
    QCOMPARE(PromptLines(first).constFirst(), QStringLiteral("Suno quick rules:"));
    // Only equality of a second call is checked here, not the shared storage that is required of
    // the master guide.
    QCOMPARE(LoadCompactSunoGuideText(), first);
}

void tst_PromptGuides::masterGuideShape()
{
    const QString guide = LoadSunoGuideText();
    const QStringList lines = PromptLines(guide);
    // 83 lines joined by 82 line feeds means the text has no trailing newline; it ends on a full
    // stop.
    QCOMPARE(lines.size(), 83);
    QCOMPARE(guide.count(QLatin1Char('\n')), 82);
    QVERIFY(guide.startsWith(QLatin1String("How to Use AI Lyric Metatags (Master Guide)\n")));
    QVERIFY(guide.endsWith(QLatin1Char('.')));
    // No carriage returns, tabs or non-ASCII characters, so line splitting and the width count
    // below are plain character counts.
    QVERIFY(!guide.contains(QLatin1Char('\r')));
    QVERIFY(!guide.contains(QLatin1Char('\t')));
    for (QChar c : guide) {
        QVERIFY2(c.unicode() < 128, "guide holds a non-ASCII character");
    }

    int longest = 0;
    for (const QString &line : lines) {
        longest = std::max(longest, int(line.size()));
    }
    // The longest line is exactly 148 characters.
    QCOMPARE(longest, 148);

    // 17 empty lines and 8 separator lines of three asterisks.
    QCOMPARE(lines.count(QString()), 17);
    QCOMPARE(lines.count(QStringLiteral("***")), 8);
    // Each empty line must be neither first nor last and must be followed by a non-empty line, so
    // no two blanks are adjacent; each separator must have a blank on both sides.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty()) {
            QVERIFY2(i > 0 && i + 1 < lines.size() && !lines.at(i + 1).isEmpty(),
                     qPrintable(QStringLiteral("empty line %1 at an end or doubled").arg(i + 1)));
        }
        if (lines.at(i) == QLatin1String("***")) {
            QVERIFY(lines.at(i - 1).isEmpty() && lines.at(i + 1).isEmpty());
        }
    }
}

void tst_PromptGuides::masterGuideFixedLines_data()
{
    // Each row gives a 1-based line number and its exact text; headings sit at 11, 21, 31, 47, 64,
    // 73 and 81, the same numbers as the heading column in masterGuideSections.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << 1 << "How to Use AI Lyric Metatags (Master Guide)";
    QTest::newRow("credit") << 3 << "By: Pellinor     Date: 12/28/2025";
    QTest::newRow("section 1") << 11 << "1. Technical Foundation";
    QTest::newRow("section 2") << 21 << "2. The Director's Formatting Toolkit";
    QTest::newRow("section 3") << 31 << "3. Song Structure Tags";
    QTest::newRow("section 4") << 47 << "4. Vocal & Delivery Tags";
    QTest::newRow("section 5") << 64 << "5. Instrumental & Dynamic Tags";
    QTest::newRow("section 6") << 73 << "6. Style Box Prompting";
    QTest::newRow("section 7") << 81 << "7. Advanced Formatting Tips";
    QTest::newRow("texture")
        << 24
        << "- The Texture () (Parentheses): Used for \"Atlas\" sounds, such as ad-libs, echoes, "
           "and secondary background textures.";
    QTest::newRow("ad-lib") << 60
                            << "- [Ad-lib: \"Yeah!\"]: Use this for direct control over specific ad-libs.";
    QTest::newRow("example")
        << 76 << "- Example: \"Dark Synthwave, retro 80s, heavy bass, fast tempo, male vocals.\"";
    QTest::newRow("negative")
        << 77
        << "- Negative prompting can use terms like \"no piano\" or \"exclude\" to avoid "
           "certain sounds.";
}

void tst_PromptGuides::masterGuideFixedLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QCOMPARE(GuideLine(line), text);
}

// Sections 1 to 6: heading, one introductory sentence, then bullets; section 7 goes straight to bullets.
void tst_PromptGuides::masterGuideSections()
{
    const QStringList lines = PromptLines(LoadSunoGuideText());
    // All three numbers are 1-based: heading, first bullet and last bullet of a section.
    struct Section
    {
        int heading;
        int firstBullet;
        int lastBullet;
    };
    // Section 7, {81, 82, 83}, fails the heading + 2 test below, so its introduction check is
    // skipped.
    const Section sections[] = {{11, 13, 17}, {21, 23, 27}, {31, 33, 43}, {47, 49, 60},
                                {64, 66, 69}, {73, 75, 77}, {81, 82, 83}};
    for (const Section &s : sections) {
        // lines.at(s.heading) is the line numbered heading + 1, because an index is the 1-based
        // number minus one; that line is the introduction and must not be a bullet.
        if (s.firstBullet == s.heading + 2) {
            const QString intro = lines.at(s.heading);
            QVERIFY2(!intro.startsWith(QLatin1String("- ")) && intro.endsWith(QLatin1Char('.')),
                     qPrintable(intro));
        }
        for (int n = s.firstBullet; n <= s.lastBullet; ++n) {
            QVERIFY2(lines.at(n - 1).startsWith(QLatin1String("- ")), qPrintable(QString::number(n)));
        }
        // Every section but the last is followed by blank, separator, blank; mid(lastBullet, 3)
        // starts at the line after the last bullet.
        if (s.lastBullet < 83) {
            QCOMPARE(lines.mid(s.lastBullet, 3), (QStringList{"", "***", ""}));
        }
    }
    QVERIFY(GuideLine(7).endsWith(QLatin1Char('.')));
}

void tst_PromptGuides::masterGuideTagLines_data()
{
    // Each row lists fragments that must all appear in the given line, and the test also requires
    // that line to be a bullet.
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("13") << 13 << QStringList{"- [Natural Voices:True]"};
    QTest::newRow("14") << 14 << QStringList{"- [Key: C Minor]"};
    QTest::newRow("15") << 15 << QStringList{"- [BPM: ###]", "[Tempo:]"};
    QTest::newRow("16") << 16 << QStringList{"- [Time Signature: 4/4]"};
    QTest::newRow("17") << 17 << QStringList{"- [Chord Progression]"};
    QTest::newRow("23") << 23 << QStringList{"[]"};
    QTest::newRow("25") << 25 << QStringList{"{}", "{Whispered}"};
    QTest::newRow("26") << 26 << QStringList{"[Verse | Low Energy | Acoustic Guitar]"};
    QTest::newRow("27") << 27 << QStringList{"**Foot Stomp**", "**Bell**", "**Buzz**"};
    const QStringList structure = {
        "[Intro]",       "[Fade In]", "[Verse 1], [Verse 2]",  "[Pre-Chorus]", "[Chorus]",
        "[Post-Chorus]", "[Bridge]",  "[Interlude] / [Break]", "[Outro]",      "[End] / [Big Finish]",
        "[Fade Out]"};
    for (int i = 0; i < structure.size(); ++i) {
        QTest::addRow("%d", 33 + i) << 33 + i << QStringList{"- " + structure.at(i) + ":"};
    }
    const QStringList vocal = {"[Male Vocal] / [Female Vocal] / [Male/Female Vocal]",
                               "[Duet]",
                               "[Choir] / [Male Choir] / [Female Choir] / [Full Choir] / [Gospel Choir]",
                               "[Announcer] / [Narrator]",
                               "[Whisper]",
                               "[Vulnerable Vocals]",
                               "[Screaming Vocals] / [Growl]",
                               "[Spoken Word]",
                               "[Rap] / [Fast Flow]",
                               "[Emotional] / [Sad] / [Crying]",
                               "ALL CAPS"};
    for (int i = 0; i < vocal.size(); ++i) {
        QTest::addRow("%d", 49 + i) << 49 + i << QStringList{"- " + vocal.at(i) + ":"};
    }
    QTest::newRow("66") << 66 << QStringList{"- [Instrumental] / [Instrumental Break]"};
    QTest::newRow("67") << 67 << QStringList{"[Guitar Solo]", "[Piano Solo]", "[Drum Solo]", "[Bass Solo]"};
    QTest::newRow("68") << 68 << QStringList{"- [Bass Drop] / [Drop]"};
    QTest::newRow("69") << 69 << QStringList{"- [Crescendo] / [Build Up]"};
    QTest::newRow("75") << 75
                        << QStringList{"- Golden Formula: [Genre] + [Vibe] + [Key Instruments] + [Tempo]."};
    QTest::newRow("82") << 82 << QStringList{"- [Verse: Sad, Spoken Word]"};
    QTest::newRow("83") << 83 << QStringList{"[Chorus | anthemic chorus | stacked harmonies | bass drop]"};
}

void tst_PromptGuides::masterGuideTagLines()
{
    QFETCH(int, line);
    QFETCH(QStringList, forms);
    const QString text = GuideLine(line);
    QVERIFY2(text.startsWith(QLatin1String("- ")), qPrintable(text));
    for (const QString &form : forms) {
        QVERIFY2(text.contains(form), qPrintable(form + QLatin1String(" not in: ") + text));
    }
}

void tst_PromptGuides::masterGuideDoubleQuotes()
{
    const QStringList lines = PromptLines(LoadSunoGuideText());
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const int expected = number == 77 ? 4 : (number == 24 || number == 60 || number == 76) ? 2 : 0;
        QVERIFY2(lines.at(i).count(QLatin1Char('"')) == expected, qPrintable(QString::number(number)));
    }
}

void tst_PromptGuides::masterGuideIsCached()
{
    const QString first = LoadSunoGuideText();
    const QString second = LoadSunoGuideText();
    QCOMPARE(second, first);
    // Served from the cache: both results share the one stored buffer instead of a rebuilt copy.
    QCOMPARE(second.constData(), first.constData());
}

QTEST_GUILESS_MAIN(tst_PromptGuides)
#include "tst_prompt_guides.moc"
