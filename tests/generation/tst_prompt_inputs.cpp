/*
 * Tests the helpers that turn SongInputs into prompt values: PopulateStructureSequence,
 * DetermineVerseCount, ResolveTempoValue, ResolveVocalChoice and FormatBracketValue. Section boxes
 * are passed as a bit mask that WithBoxes decodes, so one data column can describe any mix of
 * intro, pre-chorus, chorus, bridge and outro. Data-driven tables pin the sequence for both
 * formats, the verse parse with its floor of 2 and saturation at the qint64 maximum, the tempo and
 * vocal fallbacks, and how bracket lines trim and pass text through. The sequence tests also check
 * that the output list is replaced, grows by a fixed amount per verse and stops at
 * kMaxVerseBlocks.
 */
#include "generation/bracket_line.h"
#include "generation/prompt_inputs.h"

#include <QtTest>

#include <limits>

namespace {

// One bit per section box; AllBoxes is the OR of all five (1+2+4+8+16 = 31), and a mask such as
// AllBoxes & ~Chorus turns one off.
enum Box { Intro = 1, PreChorus = 2, Chorus = 4, Bridge = 8, Outro = 16, AllBoxes = 31 };

// Each bool is true when its bit is set, so boxes 5 gives intro and chorus only; all other fields
// keep their defaults.
SongInputs WithBoxes(const QString &format, int boxes)
{
    SongInputs in;
    in.activeFormat = format;
    in.intro = boxes & Intro;
    in.preChorus = boxes & PreChorus;
    in.chorus = boxes & Chorus;
    in.bridge = boxes & Bridge;
    in.outro = boxes & Outro;
    return in;
}

} // namespace

class tst_PromptInputs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void structureSequence_data();
    void structureSequence();
    void structureSequenceReplacesEarlierContent();
    void structureSequenceSizeFollowsVerseCount_data();
    void structureSequenceSizeFollowsVerseCount();
    void structureSequenceIsBounded();
    void verseCount_data();
    void verseCount();
    void tempo_data();
    void tempo();
    void vocalChoice_data();
    void vocalChoice();
    void bracketLine_data();
    void bracketLine();
};

void tst_PromptInputs::structureSequence_data()
{
    // The format name is matched without regard to case, and any other name, including empty,
    // builds the Suno form.
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<qint64>("verses");
    QTest::addColumn<QString>("expected");

    // Suno builds intro first, then per verse a numbered verse with optional pre-chorus and
    // chorus, then bridge, [Final Chorus] when chorus is on, and outro.
    QTest::newRow("suno n2 all") << "Suno" << int(AllBoxes) << qint64(2)
                                 << "[Intro], [Verse 1], [Pre-Chorus], [Chorus], [Verse 2], [Pre-Chorus], "
                                    "[Chorus], [Bridge], [Final Chorus], [Outro]";
    // MiniMax has no intro, leaves verses unnumbered, writes a lower-case c in [Pre-chorus], and
    // closes with a plain [Chorus] after the bridge.
    QTest::newRow("minimax n2 all") << "MiniMax" << int(AllBoxes) << qint64(2)
                                    << "[Verse], [Pre-chorus], [Chorus], [Verse], [Pre-chorus], [Chorus], "
                                       "[Bridge], [Chorus], [Outro]";
    QTest::newRow("suno n4 chorus only") << "Suno" << int(Chorus) << qint64(4)
                                         << "[Verse 1], [Chorus], [Verse 2], [Chorus], [Verse 3], [Chorus], "
                                            "[Verse 4], [Chorus], [Final Chorus]";
    QTest::newRow("minimax n3 all") << "MiniMax" << int(AllBoxes) << qint64(3)
                                    << "[Verse], [Pre-chorus], [Chorus], [Verse], [Pre-chorus], [Chorus], "
                                       "[Verse], [Pre-chorus], [Chorus], [Bridge], [Chorus], [Outro]";
    QTest::newRow("suno n3 none") << "Suno" << 0 << qint64(3) << "[Verse 1], [Verse 2], [Verse 3]";
    QTest::newRow("minimax n3 none") << "MiniMax" << 0 << qint64(3) << "[Verse], [Verse], [Verse]";
    QTest::newRow("suno n2 none") << "Suno" << 0 << qint64(2) << "[Verse 1], [Verse 2]";
    QTest::newRow("minimax n2 none") << "MiniMax" << 0 << qint64(2) << "[Verse], [Verse]";
    QTest::newRow("minimax ignores intro") << "MiniMax" << int(Intro) << qint64(2) << "[Verse], [Verse]";
    // Without chorus there is no closing chorus either.
    QTest::newRow("suno no chorus") << "Suno" << int(AllBoxes & ~Chorus) << qint64(2)
                                    << "[Intro], [Verse 1], [Pre-Chorus], [Verse 2], [Pre-Chorus], [Bridge], "
                                       "[Outro]";
    QTest::newRow("minimax no chorus") << "MiniMax" << int(AllBoxes & ~Chorus) << qint64(2)
                                       << "[Verse], [Pre-chorus], [Verse], [Pre-chorus], [Bridge], [Outro]";
    QTest::newRow("suno no bridge") << "Suno" << int(Chorus) << qint64(2)
                                    << "[Verse 1], [Chorus], [Verse 2], [Chorus], [Final Chorus]";
    QTest::newRow("minimax lower case")
        << "minimax" << int(Chorus) << qint64(2) << "[Verse], [Chorus], [Verse], [Chorus], [Chorus]";
    QTest::newRow("minimax upper case") << "MINIMAX" << 0 << qint64(2) << "[Verse], [Verse]";
    QTest::newRow("empty format is suno") << "" << int(Outro) << qint64(2) << "[Verse 1], [Verse 2], [Outro]";
    QTest::newRow("other format is suno")
        << "Udio" << int(Intro) << qint64(2) << "[Intro], [Verse 1], [Verse 2]";
    // Counts below 1 still give one verse: PopulateStructureSequence does not apply the floor of 2
    // that DetermineVerseCount does.
    QTest::newRow("count 1 gives one block")
        << "Suno" << int(Chorus) << qint64(1) << "[Verse 1], [Chorus], [Final Chorus]";
    QTest::newRow("count 0 gives one block") << "MiniMax" << 0 << qint64(0) << "[Verse]";
    QTest::newRow("negative count gives one block") << "Suno" << 0 << qint64(-7) << "[Verse 1]";
    // Ten verses are built in full; only kMaxVerseBlocks limits the count.
    QTest::newRow("suno n10 no upper limit")
        << "Suno" << 0 << qint64(10)
        << "[Verse 1], [Verse 2], [Verse 3], [Verse 4], [Verse 5], [Verse 6], [Verse 7], [Verse 8], "
           "[Verse 9], [Verse 10]";
}

void tst_PromptInputs::structureSequence()
{
    QFETCH(QString, format);
    QFETCH(int, boxes);
    QFETCH(qint64, verses);
    QFETCH(QString, expected);

    QStringList sequence;
    PopulateStructureSequence(WithBoxes(format, boxes), verses, sequence);
    // Compared as one joined string so that a failure prints the whole order.
    QCOMPARE(sequence.join(QStringLiteral(", ")), expected);
}

void tst_PromptInputs::structureSequenceReplacesEarlierContent()
{
    QStringList sequence{QStringLiteral("[Leftover]")};
    PopulateStructureSequence(WithBoxes(QStringLiteral("MiniMax"), AllBoxes), 3, sequence);
    PopulateStructureSequence(WithBoxes(QStringLiteral("Suno"), Bridge), 2, sequence);
    // The second call discards both the leftover entry and the twelve MiniMax tags from the first
    // call.
    QCOMPARE(sequence, (QStringList{"[Verse 1]", "[Verse 2]", "[Bridge]"}));
}

void tst_PromptInputs::structureSequenceSizeFollowsVerseCount_data()
{
    QTest::addColumn<qint64>("verses");
    for (qint64 n : {2, 3, 4, 7}) {
        QTest::addRow("n=%lld", static_cast<long long>(n)) << n;
    }
}

void tst_PromptInputs::structureSequenceSizeFollowsVerseCount()
{
    QFETCH(qint64, verses);
    QStringList suno;
    QStringList miniMax;
    PopulateStructureSequence(WithBoxes(QStringLiteral("Suno"), AllBoxes), verses, suno);
    PopulateStructureSequence(WithBoxes(QStringLiteral("MiniMax"), AllBoxes), verses, miniMax);
    // With all boxes on, Suno adds three tags per verse plus intro, bridge, final chorus and
    // outro, and MiniMax has one fewer for lack of an intro; for n = 4 that gives 16 and 15.
    QCOMPARE(suno.size(), 3 * verses + 4);
    QCOMPARE(miniMax.size(), 3 * verses + 3);
    // The last verse sits six from the end, ahead of its pre-chorus, chorus, then bridge, final
    // chorus and outro.
    QCOMPARE(suno.at(suno.size() - 6), QStringLiteral("[Verse %1]").arg(verses));
}

// A runaway count (the verse field never yields one) must not try to build billions of tags.
void tst_PromptInputs::structureSequenceIsBounded()
{
    QStringList sequence;
    PopulateStructureSequence(WithBoxes(QStringLiteral("Suno"), 0), std::numeric_limits<qint64>::max(),
                              sequence);
    // With no boxes every entry is a verse, so the list holds exactly kMaxVerseBlocks verses,
    // numbered up to that cap.
    QCOMPARE(sequence.size(), kMaxVerseBlocks);
    QCOMPARE(sequence.constLast(), QStringLiteral("[Verse %1]").arg(kMaxVerseBlocks));
}

void tst_PromptInputs::verseCount_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("expected");
    constexpr qint64 max = std::numeric_limits<qint64>::max();

    // Any value that parses below 2, or fails to parse, yields 2.
    QTest::newRow("empty") << "" << qint64(2);
    QTest::newRow("0") << "0" << qint64(2);
    QTest::newRow("1") << "1" << qint64(2);
    QTest::newRow("2") << "2" << qint64(2);
    QTest::newRow("3") << "3" << qint64(3);
    QTest::newRow("4") << "4" << qint64(4);
    // There is no upper limit short of saturation, so 12 passes through.
    QTest::newRow("above the field's range") << "12" << qint64(12);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    QTest::newRow("blanks around") << " 3 " << qint64(3);
    // Fractions are truncated toward zero, so 3.9 gives 3.
    QTest::newRow("fraction truncates") << "3.9" << qint64(3);
    QTest::newRow("negative") << "-5" << qint64(2);
    QTest::newRow("not a number") << "three" << qint64(2);
    QTest::newRow("nan") << "nan" << qint64(2);
    // Just below 2^63 the value converts exactly; at or above it, including long digit strings and
    // exponent forms, the result is clamped to the qint64 maximum.
    QTest::newRow("just below 2^63") << "9223372036854774784" << qint64(9223372036854774784LL);
    QTest::newRow("int64 max saturates") << "9223372036854775807" << max;
    QTest::newRow("20 digits saturate") << "99999999999999999999" << max;
    QTest::newRow("400 digits saturate") << QString(400, QLatin1Char('9')) << max;
    QTest::newRow("exponent overflow saturates") << "1e400" << max;
    // A huge negative value falls to the floor of 2, not to the qint64 minimum.
    QTest::newRow("huge negative") << "-1e30" << qint64(2);
}

void tst_PromptInputs::verseCount()
{
    QFETCH(QString, field);
    QFETCH(qint64, expected);
    SongInputs in;
    in.verseCount = field;
    QCOMPARE(DetermineVerseCount(in), expected);
}

void tst_PromptInputs::tempo_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Empty or blank input resolves to the string "0"; otherwise the value is trimmed of any
    // whitespace and returned without a digit check.
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("blanks only") << "   "
                                 << "0";
    QTest::newRow("plain") << "100"
                           << "100";
    QTest::newRow("blanks around") << " 120 "
                                   << "120";
    QTest::newRow("tab and line feed around") << "\t90\n"
                                              << "90";
    QTest::newRow("no digit check") << "fast"
                                    << "fast";
}

void tst_PromptInputs::tempo()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    SongInputs in;
    in.tempo = field;
    QCOMPARE(ResolveTempoValue(in), expected);
}

void tst_PromptInputs::vocalChoice_data()
{
    // Row -1 means nothing is selected and yields Male whatever the text; a selected row yields
    // its trimmed text, or Male when that text is blank.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no row selected") << -1 << "Female"
                                     << "Male";
    QTest::newRow("first row") << 0 << "Male"
                               << "Male";
    // The row index is not mapped to a name: the text given for row 3 is what comes back.
    QTest::newRow("choir") << 3 << "Male Choir"
                           << "Male Choir";
    QTest::newRow("trimmed") << 1 << "  Female\t"
                             << "Female";
    QTest::newRow("blank row text") << 2 << "   "
                                    << "Male";
    QTest::newRow("empty row text") << 5 << ""
                                    << "Male";
}

void tst_PromptInputs::vocalChoice()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    SongInputs in;
    in.vocalRow = row;
    in.vocalText = text;
    QCOMPARE(ResolveVocalChoice(in), expected);
}

void tst_PromptInputs::bracketLine_data()
{
    // The value is trimmed at both ends but the label is used as given; brackets in the value are
    // not escaped.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty value") << "Key"
                                 << ""
                                 << "[Key: ]";
    QTest::newRow("blank value") << "Hook"
                                 << " \t "
                                 << "[Hook: ]";
    QTest::newRow("value trimmed") << "Title"
                                   << "  Song  "
                                   << "[Title: Song]";
    QTest::newRow("label untrimmed") << " Mood "
                                     << "calm"
                                     << "[ Mood : calm]";
    QTest::newRow("closing bracket passes") << "Style"
                                            << "a]b"
                                            << "[Style: a]b]";
    QTest::newRow("brackets pass") << "Title"
                                   << "[x]"
                                   << "[Title: [x]]";
    // Only outer whitespace goes: the leading line feed and space and the trailing space and line
    // feed are removed, while the inner CR LF stays.
    QTest::newRow("inner line breaks stay") << "Style"
                                            << "\n one\r\ntwo \n"
                                            << "[Style: one\r\ntwo]";
    // Non-ASCII text is kept unchanged once the outer blanks are trimmed.
    QTest::newRow("non-ascii kept") << "Genre" << QStringLiteral(" Fado \u2014 Lisboa ")
                                    << QStringLiteral("[Genre: Fado \u2014 Lisboa]");
}

void tst_PromptInputs::bracketLine()
{
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatBracketValue(label, value), expected);
}

QTEST_GUILESS_MAIN(tst_PromptInputs)
#include "tst_prompt_inputs.moc"
