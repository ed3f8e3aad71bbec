/*
 * Checks the three prompt builders, BuildGroqPrompt, BuildMiniMaxPrompt and BuildTagsOnlyTemplate.
 * Whole outputs are compared with stored golden files through COMPARE_PROMPT_GOLDEN, and single
 * lines are checked at fixed indexes after splitting with PromptLines. Each builder takes a
 * SongInputs and fills the caller's QStringList with the section sequence it used, so tests check
 * that list next to the text. Inputs start from StartingSongInputs, from its MiniMax variant, or
 * from a nearly empty set, and neonTest changes one field by name through Field. Because checks
 * use fixed indexes, any change to a template's line count shifts the expected indexes throughout.
 */
#include "generation/prompt_builders.h"
#include "generation/prompt_inputs.h"
#include "prompt_golden.h"

#include <QtTest>

namespace {

// Starting inputs with only the format switched to MiniMax; the MiniMax golden file and the later
// MiniMax tests depend on every other field matching StartingSongInputs.
SongInputs MiniMaxStart()
{
    SongInputs in = StartingSongInputs();
    in.activeFormat = QStringLiteral("MiniMax");
    return in;
}

// Every text and area empty, no vocal row, "8" minimum lines, all boxes off.
SongInputs EmptyInputs()
{
    // Tests set any box or field they need on a copy of this, so the empty-inputs golden file
    // depends on these default-constructed values.
    SongInputs in;
    in.minimumLines = QStringLiteral("8");
    return in;
}

// Maps a data-row column name to the matching QString member so neonTest can write into any text
// field; the pointer points into the caller's SongInputs and is valid only while that object
// lives. An unknown name aborts the whole run through qFatal rather than failing one row, so every
// field name used in neonTest_data must be handled here.
QString *Field(SongInputs &in, const QString &name)
{
    if (name == QLatin1String("songName"))
        return &in.songName;
    if (name == QLatin1String("author"))
        return &in.author;
    if (name == QLatin1String("persona"))
        return &in.persona;
    if (name == QLatin1String("genre"))
        return &in.genre;
    if (name == QLatin1String("atmosphere"))
        return &in.atmosphere;
    if (name == QLatin1String("mood"))
        return &in.mood;
    if (name == QLatin1String("style"))
        return &in.style;
    if (name == QLatin1String("trackDescription"))
        return &in.trackDescription;
    if (name == QLatin1String("tempo"))
        return &in.tempo;
    if (name == QLatin1String("verseCount"))
        return &in.verseCount;
    if (name == QLatin1String("vocalText"))
        return &in.vocalText;
    if (name == QLatin1String("minimumLines"))
        return &in.minimumLines;
    qFatal("unknown field %s", qPrintable(name));
}

// Exact text of rule 16 when UserAllowsNeon is true; tests look for it as a whole split line, so
// any change of wording in the builder must be mirrored here.
const QString kNeonAllowed = QStringLiteral("16. Only use the word 'neon' when reflecting the exact "
                                            "user-supplied text; do not introduce additional neon "
                                            "references beyond what the user entered.");
// Counterpart of rule 16 for inputs without neon; neonTest requires exactly one of the two texts
// in the prompt.
const QString kNeonForbidden = QStringLiteral("16. Since the user did not request it, never use the word "
                                              "'neon' anywhere in the metadata block or zozado.");

} // namespace

// QtTest runs each private slot; a slot with a matching _data slot runs once per row added there.
class tst_PromptBuilders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goldenSunoPrompt();
    void goldenMiniMaxPrompt();
    void goldenTagsTemplate();
    void goldenTagsTemplateEmptyInputs();

    void neonTest_data();
    void neonTest();
    void neonRuleInSunoPromptOnly();

    void sunoPromptValuesAgree();
    void sunoPromptDefaultsAndLineShift();
    void miniMaxPromptBlankInputs();
    void miniMaxPromptValues();
    void miniMaxMinimumLinesTrimmedOnlyInBracket();
    void buildsAreRepeatable();
    void tagsTemplatePersona_data();
    void tagsTemplatePersona();
    void tagsTemplateTempoAndMultiLineStyle();
    void tagsTemplateListsItsSequence();
    void runawayVerseCountStaysConsistent();
};

void tst_PromptBuilders::goldenSunoPrompt()
{
    // Seeded with a stale entry to show that the builder replaces the list rather than appending
    // to it: the result has ten tags and no [stale].
    QStringList sequence{QStringLiteral("[stale]")};
    COMPARE_PROMPT_GOLDEN(BuildGroqPrompt(StartingSongInputs(), sequence), "suno_prompt_starting_inputs.txt");
    // Numbered verses, two rounds of pre-chorus and chorus, then bridge, [Final Chorus] and outro:
    // the "suno n2 all" case in tst_prompt_inputs, so the starting inputs have every box on and
    // resolve to 2 verses.
    QCOMPARE(sequence, (QStringList{"[Intro]", "[Verse 1]", "[Pre-Chorus]", "[Chorus]", "[Verse 2]",
                                    "[Pre-Chorus]", "[Chorus]", "[Bridge]", "[Final Chorus]", "[Outro]"}));
}

void tst_PromptBuilders::goldenMiniMaxPrompt()
{
    QStringList sequence;
    COMPARE_PROMPT_GOLDEN(BuildMiniMaxPrompt(MiniMaxStart(), sequence), "minimax_prompt_starting_inputs.txt");
    // For the same inputs, MiniMax drops the intro, leaves verses unnumbered, writes [Pre-chorus]
    // with a lower-case c and closes with a plain [Chorus], giving nine tags.
    QCOMPARE(sequence, (QStringList{"[Verse]", "[Pre-chorus]", "[Chorus]", "[Verse]", "[Pre-chorus]",
                                    "[Chorus]", "[Bridge]", "[Chorus]", "[Outro]"}));
}

void tst_PromptBuilders::goldenTagsTemplate()
{
    QStringList sequence;
    // Only the text is checked here; tagsTemplateListsItsSequence checks how the template lists
    // its sequence.
    COMPARE_PROMPT_GOLDEN(BuildTagsOnlyTemplate(StartingSongInputs(), sequence),
                          "tags_template_starting_inputs.txt");
}

void tst_PromptBuilders::goldenTagsTemplateEmptyInputs()
{
    QStringList sequence;
    const QString text = BuildTagsOnlyTemplate(EmptyInputs(), sequence);
    COMPARE_PROMPT_GOLDEN(text, "tags_template_empty_inputs.txt");
    // 28 lines with no persona line; tagsTemplatePersona shows that a persona line raises this to
    // 29.
    QCOMPARE(PromptLines(text).size(), 28);
    // All boxes off and an empty verse field give two numbered verses, because DetermineVerseCount
    // never returns less than 2.
    QCOMPARE(sequence, (QStringList{"[Verse 1]", "[Verse 2]"}));
}

void tst_PromptBuilders::neonTest_data()
{
    // Each row writes text into one named field of the starting inputs and states whether
    // UserAllowsNeon should then be true.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowed");

    // Matching ignores case: "Neon", "NEON" and "nEoN" all count.
    QTest::newRow("genre, capital N") << "genre"
                                      << "Neon Synthpop" << true;
    QTest::newRow("persona, capitals") << "persona"
                                       << "NEON" << true;
    // A substring is enough: neon inside a longer word, as in "cyberneonoir" or "Neonbard", still
    // allows it.
    QTest::newRow("track description, inside a word") << "trackDescription"
                                                      << "a cyberneonoir street" << true;
    QTest::newRow("song name") << "songName"
                               << "nEoN Nights" << true;
    QTest::newRow("author") << "author"
                            << "Neonbard" << true;
    QTest::newRow("atmosphere") << "atmosphere"
                                << " neon " << true;
    QTest::newRow("mood") << "mood"
                          << "neon-lit" << true;
    // The match also finds neon on the second line of a multi-line style.
    QTest::newRow("style, second line") << "style"
                                        << "Folk\nNeon" << true;
    QTest::newRow("tempo field") << "tempo"
                                 << "neon" << true;
    QTest::newRow("verse field") << "verseCount"
                                 << "neon" << true;
    // Letters split by a space, or spread across two words as in "neo noir", do not count.
    QTest::newRow("split letters") << "genre"
                                   << "ne on" << false;
    QTest::newRow("near miss") << "mood"
                               << "neo noir" << false;
    // neonTest sets vocalRow to 0, so the vocal text belongs to a selected row and is still not
    // read; minimumLines is not read either.
    QTest::newRow("vocal row is not read") << "vocalText"
                                           << "Neon" << false;
    QTest::newRow("minimum lines are not read") << "minimumLines"
                                                << "neon" << false;
    // An empty genre leaves the starting inputs unchanged, and they contain no neon.
    QTest::newRow("nothing") << "genre"
                             << "" << false;
}

void tst_PromptBuilders::neonTest()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, allowed);

    SongInputs in = StartingSongInputs();
    // Baseline: the unedited starting inputs must not allow neon, so a true result below can only
    // come from the row's field.
    QVERIFY(!UserAllowsNeon(in));
    // Selects a vocal row so the vocalText row tests text that ResolveVocalChoice would actually
    // use, not text ignored for lack of a row.
    in.vocalRow = 0;
    *Field(in, field) = text;
    QCOMPARE(UserAllowsNeon(in), allowed);

    QStringList sequence;
    const QStringList lines = PromptLines(BuildGroqPrompt(in, sequence));
    // The prompt must carry the rule that matches the decision, and the next check forbids the
    // other one, so never both.
    QVERIFY(lines.contains(allowed ? kNeonAllowed : kNeonForbidden));
    QVERIFY(!lines.contains(allowed ? kNeonForbidden : kNeonAllowed));
}

// The persona only steers the neon rule; neither prompt carries it, and MiniMax has no neon rule.
void tst_PromptBuilders::neonRuleInSunoPromptOnly()
{
    SongInputs in = StartingSongInputs();
    in.persona = QStringLiteral("NEON Prophet");
    QStringList sequence;
    const QString suno = BuildGroqPrompt(in, sequence);
    QVERIFY(suno.contains(kNeonAllowed));
    // The persona turned the rule on, yet the persona text itself does not appear in the Suno
    // prompt.
    QVERIFY(!suno.contains(QLatin1String("Prophet")));

    in.activeFormat = QStringLiteral("MiniMax");
    in.genre = QStringLiteral("Neon Pop");
    const QString miniMax = BuildMiniMaxPrompt(in, sequence);
    // No quoted 'neon' rule text appears in MiniMax even with neon in the genre, while the genre
    // still gets its own bracket line.
    QVERIFY(!miniMax.contains(QLatin1String("'neon'")));
    QVERIFY(!miniMax.contains(QLatin1String("Prophet")));
    QVERIFY(miniMax.contains(QLatin1String("\n[Genre: Neon Pop]\n")));
}

void tst_PromptBuilders::sunoPromptValuesAgree()
{
    SongInputs in = StartingSongInputs();
    in.verseCount = QStringLiteral("3");
    in.minimumLines = QStringLiteral("5");
    in.intro = false;
    in.songName = QStringLiteral("  Lantern Road ");
    QStringList sequence;
    const QStringList lines = PromptLines(BuildGroqPrompt(in, sequence));

    // 56 lines for these inputs; the fixed indexes below hold only at that count.
    QCOMPARE(lines.size(), 56);
    // Rule 8 embeds the verse count, the builder's own sequence joined by commas and the minimum
    // lines, so the prompt text and the returned list must agree.
    QCOMPARE(lines.at(9),
             QStringLiteral("8. Use the verse count (3) to build the Zozado section in this order: ") +
                 sequence.join(QStringLiteral(", ")) +
                 QStringLiteral("; each [Verse], [Pre-Chorus], [Chorus], [Bridge], and [Final Chorus] "
                                "block must include at least 5 lines of zozado or directives."));
    // Three verses with intro off: the list reaches [Verse 3] before the closing sections and
    // never holds [Intro].
    QVERIFY(lines.at(9).contains(QLatin1String("[Verse 3], [Pre-Chorus], [Chorus], [Bridge]")));
    QVERIFY(!lines.at(9).contains(QLatin1String("[Intro]")));
    QCOMPARE(lines.at(13), QStringLiteral("12. All verses should contain at least 5 lines."));
    // The title is trimmed: "  Lantern Road " becomes "Lantern Road".
    QCOMPARE(lines.at(19), QStringLiteral("[Title: Lantern Road]"));
    // The metadata block repeats the same verse count and minimum lines as the rule text.
    QCOMPARE(lines.at(30), QStringLiteral("[Verses: 3]"));
    QCOMPARE(lines.at(31), QStringLiteral("[Min Lines Per Verse: 5]"));
}

void tst_PromptBuilders::sunoPromptDefaultsAndLineShift()
{
    SongInputs in = EmptyInputs();
    in.intro = in.chorus = true;
    in.style = QStringLiteral("  Folk\nBaroque\n");
    in.trackDescription = QStringLiteral("Verse one [quiet]\nthen loud");
    QStringList sequence;
    const QString prompt = BuildGroqPrompt(in, sequence);
    const QStringList lines = PromptLines(prompt);

    QCOMPARE(lines.size(), 58); // two inner line breaks shift everything after them
    // An empty title still gets its bracket line, with nothing after the colon.
    QCOMPARE(lines.at(19), QStringLiteral("[Title: ]"));
    // An empty tempo resolves to "0" and is shown as "0 bpm".
    QCOMPARE(lines.at(24), QStringLiteral("[Tempo: 0 bpm]"));
    // Style is trimmed at both ends, so its trailing line break goes, but the inner break splits
    // the bracket across two prompt lines.
    QCOMPARE(lines.at(27), QStringLiteral("[Style: Folk"));
    QCOMPARE(lines.at(28), QStringLiteral("Baroque]"));
    // With no vocal row selected the vocals fall back to Male.
    QCOMPARE(lines.at(29), QStringLiteral("[Vocals: Male]"));
    // An empty verse field gives 2 verses.
    QCOMPARE(lines.at(31), QStringLiteral("[Verses: 2]"));
    // Brackets inside the description are passed through unescaped.
    QCOMPARE(lines.at(34), QStringLiteral("[Track Description: Verse one [quiet]"));
    QCOMPARE(lines.at(35), QStringLiteral("then loud]"));
    // A separator line and two blank lines come before the closing guidance that opens with
    // "Follow every Suno prompt".
    QCOMPARE(lines.at(44), QStringLiteral("======"));
    QCOMPARE(lines.at(45), QString());
    QCOMPARE(lines.at(46), QString());
    QVERIFY(lines.at(47).startsWith(QLatin1String("Follow every Suno prompt")));
    // Index 56 is the blank line just before the last line, which ends with "information
    // provided.".
    QCOMPARE(lines.at(56), QString());
    QVERIFY(prompt.endsWith(QLatin1String("information provided.")));
    // Intro and chorus only, two verses: intro, verse and chorus pairs, then [Final Chorus] with
    // no outro.
    QCOMPARE(sequence,
             (QStringList{"[Intro]", "[Verse 1]", "[Chorus]", "[Verse 2]", "[Chorus]", "[Final Chorus]"}));
}

void tst_PromptBuilders::miniMaxPromptBlankInputs()
{
    SongInputs in = EmptyInputs();
    in.activeFormat = QStringLiteral("MiniMax");
    // A tempo of blanks only counts as empty and resolves to 0.
    in.tempo = QStringLiteral("  ");
    // Intro is on, yet MiniMax ignores it: rule 5 lists just two verses.
    in.intro = true;
    QStringList sequence;
    const QStringList lines = PromptLines(BuildMiniMaxPrompt(in, sequence));

    QCOMPARE(lines.size(), 37);
    // Every metadata line from index 13 appears even when empty, in a fixed order from title
    // through vocal textures.
    QCOMPARE(lines.mid(13, 11), (QStringList{"[Title: ]", "[Name: ]", "[Genre: ]", "[Atmosphere: ]",
                                             "[Mood: ]", "[Tempo: 0 bpm]", "[Time Signature: ]", "[Key: ]",
                                             "[Style: ]", "[Vocals: Male]", "[Vocal Textures: ]"}));
    QCOMPARE(lines.at(6),
             QStringLiteral(
                 "5. Use the verse count (2) to build the Zozado section in this order: [Verse], [Verse]."));
    // The blank lines sit at these indexes; the failure message reports the index plus one, the
    // line number counted from 1.
    for (int blank : {12, 26, 28, 30, 32, 35}) {
        QVERIFY2(lines.at(blank).isEmpty(), qPrintable(QString::number(blank + 1)));
    }
    // Exactly six blank lines, so no blank appears anywhere else.
    QCOMPARE(lines.count(QString()), 6);
}

void tst_PromptBuilders::miniMaxPromptValues()
{
    SongInputs in = MiniMaxStart();
    // A verse count of 1 is raised to 2, both in rule 5 and in the [Verses: 2] metadata line.
    in.verseCount = QStringLiteral("1");
    // The author is trimmed and shown under the Name label with its inner brackets kept, and the
    // word Author never appears.
    in.author = QStringLiteral("  Ada [the Bard] ");
    in.persona = QStringLiteral("Wandering Minstrel");
    // A 3000-character description is kept whole in its bracket line, so no length cap applies.
    in.trackDescription = QString(3000, QLatin1Char('x'));
    QStringList sequence;
    const QString prompt = BuildMiniMaxPrompt(in, sequence);
    const QStringList lines = PromptLines(prompt);

    QVERIFY(lines.at(6).startsWith(QLatin1String("5. Use the verse count (2) to build")));
    QCOMPARE(lines.at(14), QStringLiteral("[Name: Ada [the Bard]]"));
    QCOMPARE(lines.at(24), QStringLiteral("[Verses: 2]"));
    QCOMPARE(lines.at(27), QStringLiteral("[Track Description: ") + in.trackDescription + QLatin1Char(']'));
    QVERIFY(!prompt.contains(QLatin1String("Author")));
    // Persona text never reaches the MiniMax prompt.
    QVERIFY(!prompt.contains(QLatin1String("Minstrel")));
    QVERIFY(prompt.endsWith(QLatin1String("information provided.")));
}

void tst_PromptBuilders::miniMaxMinimumLinesTrimmedOnlyInBracket()
{
    SongInputs in = MiniMaxStart();
    QStringList sequence;

    // The rule at index 7 inserts the raw value with its blanks, giving two spaces on each side of
    // 6, while the metadata bracket trims it.
    in.minimumLines = QStringLiteral(" 6 ");
    QStringList lines = PromptLines(BuildMiniMaxPrompt(in, sequence));
    QVERIFY(lines.at(7).endsWith(QLatin1String("must contain at least  6  lines.")));
    QCOMPARE(lines.at(25), QStringLiteral("[Min Lines Per Verse: 6]"));

    // An empty value leaves a double space in the rule and an empty bracket; unlike the verse
    // count, no default is substituted.
    in.minimumLines.clear();
    lines = PromptLines(BuildMiniMaxPrompt(in, sequence));
    QVERIFY(lines.at(7).endsWith(QLatin1String("must contain at least  lines.")));
    QCOMPARE(lines.at(25), QStringLiteral("[Min Lines Per Verse: ]"));
}

void tst_PromptBuilders::buildsAreRepeatable()
{
    QStringList first;
    QStringList second;
    const SongInputs miniMax = MiniMaxStart();
    // Two builds from the same inputs into separate lists give equal text and equal lists, so
    // nothing carried between calls changes the output.
    QCOMPARE(BuildMiniMaxPrompt(miniMax, first), BuildMiniMaxPrompt(miniMax, second));
    QCOMPARE(first, second);

    // A Suno build after a MiniMax build into the same list has numbered verses again.
    BuildGroqPrompt(StartingSongInputs(), second);
    // The Suno build replaced the MiniMax list entirely: ten entries, with numbered verses.
    QCOMPARE(second.size(), 10);
    QCOMPARE(second.at(1), QStringLiteral("[Verse 1]"));
    QVERIFY(!second.contains(QStringLiteral("[Verse]")));
}

void tst_PromptBuilders::tagsTemplatePersona_data()
{
    // An empty persona omits the persona line, so genre moves up to index 2 and the count drops to
    // 28. A blank-only persona still adds the line, with an empty trimmed value.
    QTest::addColumn<QString>("persona");
    QTest::addColumn<QString>("thirdLine");
    QTest::addColumn<int>("lineCount");
    QTest::newRow("empty: no line") << ""
                                    << "[Genre: ]" << 28;
    QTest::newRow("blanks: empty value") << "   "
                                         << "[Persona: ]" << 29;
    QTest::newRow("trimmed") << " Old Sailor "
                             << "[Persona: Old Sailor]" << 29;
}

void tst_PromptBuilders::tagsTemplatePersona()
{
    QFETCH(QString, persona);
    QFETCH(QString, thirdLine);
    QFETCH(int, lineCount);
    SongInputs in = EmptyInputs();
    in.persona = persona;
    QStringList sequence;
    const QStringList lines = PromptLines(BuildTagsOnlyTemplate(in, sequence));
    // The author line stays at index 1 in every row, so the persona line goes in right after it.
    QCOMPARE(lines.at(1), QStringLiteral("[Author: ]"));
    QCOMPARE(lines.at(2), thirdLine);
    QCOMPARE(lines.size(), lineCount);
}

void tst_PromptBuilders::tagsTemplateTempoAndMultiLineStyle()
{
    SongInputs in = EmptyInputs();
    // Tempo " 90 " is trimmed and appears twice, as "[Tempo: 90 bpm]" and later as "[BPM: 90]".
    in.tempo = QStringLiteral(" 90 ");
    in.verseCount = QStringLiteral("1");
    // A selected row with text makes the vocals line use that text instead of the Male default.
    in.vocalRow = 2;
    in.vocalText = QStringLiteral("Male/Female");
    // The leading tab and trailing blanks are trimmed, and the inner line break splits style over
    // indexes 6 and 7, adding one line for 29 in total.
    in.style = QStringLiteral("\tDream pop\nshoegaze  ");
    QStringList sequence;
    const QStringList lines = PromptLines(BuildTagsOnlyTemplate(in, sequence));
    QCOMPARE(lines.at(5), QStringLiteral("[Tempo: 90 bpm]"));
    QCOMPARE(lines.at(6), QStringLiteral("[Style: Dream pop"));
    QCOMPARE(lines.at(7), QStringLiteral("shoegaze]"));
    QCOMPARE(lines.at(8), QStringLiteral("[Vocals: Male/Female]"));
    // A verse count of 1 is shown as 2.
    QCOMPARE(lines.at(9), QStringLiteral("[Verses: 2]"));
    QCOMPARE(lines.at(23), QStringLiteral("[BPM: 90]"));
    QCOMPARE(lines.size(), 29);
}

void tst_PromptBuilders::tagsTemplateListsItsSequence()
{
    SongInputs in = StartingSongInputs();
    in.verseCount = QStringLiteral("4");
    in.bridge = false;
    in.persona = QStringLiteral("Bard");
    QStringList sequence;
    const QStringList lines = PromptLines(BuildTagsOnlyTemplate(in, sequence));

    // From index 26 the template lists the sequence one tag per line, with an empty line between
    // tags and none after the last, so n tags take 2n - 1 lines.
    const QStringList tagPart = lines.mid(26);
    QCOMPARE(tagPart.size(), 2 * sequence.size() - 1);
    QStringList listed;
    for (qsizetype i = 0; i < tagPart.size(); ++i) {
        if (i % 2 == 1) {
            QVERIFY(tagPart.at(i).isEmpty());
        } else {
            listed << tagPart.at(i);
        }
    }
    QCOMPARE(listed, sequence);
    // Four verses with every box but bridge: three tags per verse (verse, pre-chorus, chorus) plus
    // intro, final chorus and outro gives 15.
    QCOMPARE(sequence.size(), 3 * 4 + 3);
    QCOMPARE(listed.constLast(), QStringLiteral("[Outro]"));
}

void tst_PromptBuilders::runawayVerseCountStaysConsistent()
{
    SongInputs in = EmptyInputs();
    in.verseCount = QStringLiteral("99999999999999999999");
    // A 20-digit count saturates to the qint64 maximum instead of failing.
    QCOMPARE(DetermineVerseCount(in), std::numeric_limits<qint64>::max());
    QStringList sequence;
    const QString text = BuildTagsOnlyTemplate(in, sequence);
    // The sequence is capped at kMaxVerseBlocks entries; with all boxes off, every entry is a
    // verse.
    QCOMPARE(sequence.size(), kMaxVerseBlocks);
    // The [Verses: N] line reports the capped count, not the saturated one, so the text agrees
    // with the list.
    QVERIFY(text.contains(QStringLiteral("\n[Verses: %1]\n").arg(kMaxVerseBlocks)));
}

// Creates a QCoreApplication rather than a GUI application and runs every slot.
QTEST_GUILESS_MAIN(tst_PromptBuilders)
#include "tst_prompt_builders.moc"
