// The main window's prompt and answer methods give exactly what the core functions give for
// the inputs the window holds, at the start and after the user changes them.
#include "generation/bracket_line.h"
#include "generation/chunk_sanitizer.h"
#include "generation/continuation_chunks.h"
#include "generation/master_guide.h"
#include "generation/prompt_builders.h"
#include "generation/prompt_golden.h"
#include "generation/prompt_inputs.h"
#include "generation/response_checks.h"
#include "generation/response_layout.h"
#include "generation/response_normalizer.h"
#include "main_window/win_main.h"
#include "support/app_test_main.h"
#include "support/win_main_test_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class tst_WinMainPrompts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startingInputsGiveTheGoldenTexts();
    void changedControlsReachEveryBuilder();
    void areaTextsReachThePromptsExactly();
    void answerMethodsUseTheWindowsFormatAndSequence_data();
    void answerMethodsUseTheWindowsFormatAndSequence();

private:
    QPointer<class winMain> mWindow;
};

void tst_WinMainPrompts::init()
{
    // Each test takes the window winMain() hands out, and fails at once if there is none; cleanup
    // closes it again and waits for it to go.
    mWindow = winMain();
    QVERIFY(mWindow);
}

void tst_WinMainPrompts::cleanup()
{
    if (mWindow)
        mWindow->close();
    // QTRY_VERIFY keeps running the event loop until the pointer is null, so a window deleted
    // later after close still passes; it fails if the window outlives the default five-second
    // wait.
    QTRY_VERIFY(mWindow.isNull());
}

void tst_WinMainPrompts::startingInputsGiveTheGoldenTexts()
{
    const WinMainTestAccess inside(mWindow);
    // Nothing has been touched yet, so reading every control must give exactly the core's starting
    // inputs.
    QVERIFY(inside.GatherSongInputs() == StartingSongInputs());

    // A stale entry here proves that building the Suno prompt replaces the window's stored
    // sequence instead of keeping or extending it.
    inside.mStructureSequence() = QStringList{QStringLiteral("[stale]")};
    // Building the Suno prompt also refills mStructureSequence, which the next comparison reads.
    COMPARE_PROMPT_GOLDEN(inside.BuildGroqPrompt(), "suno_prompt_starting_inputs.txt");
    // The starting inputs give ten Suno sections: numbered verses, with Intro, Bridge and a Final
    // Chorus.
    QCOMPARE(inside.mStructureSequence(),
             (QStringList{"[Intro]", "[Verse 1]", "[Pre-Chorus]", "[Chorus]", "[Verse 2]", "[Pre-Chorus]",
                          "[Chorus]", "[Bridge]", "[Final Chorus]", "[Outro]"}));
    COMPARE_PROMPT_GOLDEN(inside.BuildTagsOnlyTemplate(), "tags_template_starting_inputs.txt");

    // BuildMiniMaxPrompt takes its format from the window's own field, so it is set here before
    // the call.
    inside.mActiveFormat() = QStringLiteral("MiniMax");
    COMPARE_PROMPT_GOLDEN(inside.BuildMiniMaxPrompt(), "minimax_prompt_starting_inputs.txt");
    // The MiniMax sequence has nine tags: unnumbered verses, "Pre-chorus" in small letters, no
    // Intro, and a plain Chorus where Suno has Final Chorus.
    QCOMPARE(inside.mStructureSequence(),
             (QStringList{"[Verse]", "[Pre-chorus]", "[Chorus]", "[Verse]", "[Pre-chorus]", "[Chorus]",
                          "[Bridge]", "[Chorus]", "[Outro]"}));
}

void tst_WinMainPrompts::changedControlsReachEveryBuilder()
{
    class winMain *w = mWindow;
    const WinMainTestAccess inside(w);
    QStringList startSequence;
    // The free builder on the starting inputs gives the reference that the changed prompt must
    // differ from; its sequence is not used.
    const QString startingPrompt = BuildGroqPrompt(StartingSongInputs(), startSequence);

    w->txtSongName()->setText(QStringLiteral("Moon Song"));
    w->txtAuthor()->setText(QStringLiteral("Ada"));
    w->txtGenre()->setText(QStringLiteral("Dream Pop"));
    w->txtMood()->setText(QStringLiteral("Calm"));
    w->txtAtmosphere()->setText(QStringLiteral("Misty"));
    w->txtTempo()->setText(QStringLiteral(" 84 "));
    w->txtVerseCount()->setText(QStringLiteral("3"));
    w->popVocal()->setCurrentIndex(3);
    w->txtStyle()->setPlainText(QStringLiteral("Shimmering guitars"));
    w->txtTrackDescription()->setPlainText(QStringLiteral("A walk at night.\nSecond line."));
    w->popMinimumLines()->setCurrentIndex(2);
    w->txtPersona()->setText(QStringLiteral("A singer in neon light"));
    w->ckbIntro()->setChecked(false);
    w->ckbBridge()->setChecked(false);

    SongInputs expected = StartingSongInputs();
    expected.songName = QStringLiteral("Moon Song");
    expected.author = QStringLiteral("Ada");
    expected.genre = QStringLiteral("Dream Pop");
    expected.mood = QStringLiteral("Calm");
    expected.atmosphere = QStringLiteral("Misty");
    // The field filters (when bound) keep digits only; the test reads back what the field holds.
    expected.tempo = w->txtTempo()->text();
    expected.verseCount = QStringLiteral("3");
    // Row 3 of the vocal popup must read back as "Male Choir", both as row and as text.
    expected.vocalRow = 3;
    expected.vocalText = QStringLiteral("Male Choir");
    expected.style = QStringLiteral("Shimmering guitars");
    expected.trackDescription = QStringLiteral("A walk at night.\nSecond line.");
    // Row 2 of the minimum-lines popup must read back as "4".
    expected.minimumLines = QStringLiteral("4");
    expected.persona = QStringLiteral("A singer in neon light");
    expected.intro = false;
    expected.bridge = false;
    QVERIFY(inside.GatherSongInputs() == expected);

    QCOMPARE(inside.DetermineVerseCount(), ::DetermineVerseCount(expected));
    // The verse-count text "3" gives the number 3.
    QCOMPARE(inside.DetermineVerseCount(), qint64(3));
    QCOMPARE(inside.ResolveTempoValue(), ::ResolveTempoValue(expected));
    QCOMPARE(inside.ResolveVocalChoice(), QStringLiteral("Male Choir"));
    QVERIFY(inside.UserAllowsNeon());
    // The value is trimmed before bracketing: "  C  " under the key "Key" gives "[Key: C]".
    QCOMPARE(inside.FormatBracketValue(QStringLiteral("Key"), QStringLiteral("  C  ")),
             QStringLiteral("[Key: C]"));
    QCOMPARE(inside.LoadCompactSunoGuideText(), ::LoadCompactSunoGuideText());
    QCOMPARE(inside.LoadSunoGuideText(), ::LoadSunoGuideText());

    QStringList sequence;
    const QString prompt = inside.BuildGroqPrompt();
    QCOMPARE(prompt, ::BuildGroqPrompt(expected, sequence));
    QVERIFY(prompt != startingPrompt);
    QVERIFY(prompt.contains(QStringLiteral("[Title: Moon Song]")));
    QCOMPARE(inside.mStructureSequence(), sequence);
    // Three verses with Intro and Bridge switched off: three Verse/Pre-Chorus/Chorus groups, then
    // Final Chorus and Outro, eleven tags in all.
    QCOMPARE(inside.mStructureSequence(),
             (QStringList{"[Verse 1]", "[Pre-Chorus]", "[Chorus]", "[Verse 2]", "[Pre-Chorus]", "[Chorus]",
                          "[Verse 3]", "[Pre-Chorus]", "[Chorus]", "[Final Chorus]", "[Outro]"}));
    // The free function gets the sequence the prompt build just left, as the window uses its own
    // stored one.
    QCOMPARE(inside.BuildTagsOnlyTemplate(), ::BuildTagsOnlyTemplate(expected, sequence));

    inside.mActiveFormat() = QStringLiteral("minimax");
    // The window copies its format into the inputs it gathers, so the expected inputs need the
    // same value for the free builder.
    expected.activeFormat = QStringLiteral("minimax");
    QCOMPARE(inside.BuildMiniMaxPrompt(), ::BuildMiniMaxPrompt(expected, sequence));
    QCOMPARE(inside.mStructureSequence(), sequence);
    inside.PopulateStructureSequence(1);
    ::PopulateStructureSequence(expected, 1, sequence);
    QCOMPARE(inside.mStructureSequence(), sequence);
    // One verse in the MiniMax format with Intro and Bridge off gives five tags, with two Chorus
    // tags and no Bridge.
    QCOMPARE(sequence, (QStringList{"[Verse]", "[Pre-chorus]", "[Chorus]", "[Chorus]", "[Outro]"}));
}

void tst_WinMainPrompts::areaTextsReachThePromptsExactly()
{
    // A no-break space and a line separator inside the text (the bracket lines trim both ends,
    // where both count as white space) stay as they are: neither a blank nor a line break.
    class winMain *w = mWindow;
    const WinMainTestAccess inside(w);
    // U+00A0 and U+2028 are white space to QString::trimmed, which is why they sit between words
    // and not at the ends.
    const QString style = QStringLiteral("Folk\u00A0Rock,\u2028Flute");
    const QString description = QStringLiteral("A walk\u00A0at night.\u2028Second line.\nThird line.");
    w->txtStyle()->setPlainText(style);
    w->txtTrackDescription()->setPlainText(description);

    const QString styleLine = QStringLiteral("[Style: ") + style + QLatin1Char(']');
    const QString descriptionLine = QStringLiteral("[Track Description: ") + description + QLatin1Char(']');
    const QString suno = inside.BuildGroqPrompt();
    const QString tagsOnly = inside.BuildTagsOnlyTemplate();
    inside.mActiveFormat() = QStringLiteral("MiniMax");
    const QString miniMax = inside.BuildMiniMaxPrompt();
    // All three builders must carry each text inside its bracket line unchanged.
    for (const QString &prompt : {suno, miniMax, tagsOnly}) {
        QVERIFY2(prompt.contains(styleLine), qPrintable(prompt));
        QVERIFY2(prompt.contains(descriptionLine), qPrintable(prompt));
    }
    const SongInputs in = inside.GatherSongInputs();
    QCOMPARE(in.style, style);
    QCOMPARE(in.trackDescription, description);
}

void tst_WinMainPrompts::answerMethodsUseTheWindowsFormatAndSequence_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("sequence");
    QTest::addColumn<QString>("text");

    // A metadata block, a blank line, the Zozado divider and two sections, used under both
    // formats.
    const QString miniMax =
        QStringLiteral("[Title: T]\n[Name: N]\n[Album Art Prompt: A]\n[Hook: H]\n\nZozado\n======\n\n"
                       "[Verse]\nla\n\n[Intro]\nlo");
    QTest::newRow("MiniMax answer") << "MiniMax" << QStringList{"[Verse]", "[Chorus]"} << miniMax;
    QTest::newRow("same answer, Suno") << "Suno" << QStringList{"[Verse 1]"} << miniMax;
    // A chunk that opens with the divider and has a bracket line before its first section, as a
    // continuation may arrive.
    QTest::newRow("continuation chunk") << "Suno" << QStringList{"[Verse 1]"}
                                        << "Zozado\n======\nintro\n[Natural Voices:True]\n[Verse 1]\nla";
    // An unfinished metadata line with no divider and an empty sequence.
    QTest::newRow("no divider") << "MiniMax" << QStringList() << "[Title: only";
}

void tst_WinMainPrompts::answerMethodsUseTheWindowsFormatAndSequence()
{
    QFETCH(QString, format);
    QFETCH(QStringList, sequence);
    QFETCH(QString, text);

    const WinMainTestAccess inside(mWindow);
    inside.mActiveFormat() = format;
    inside.mStructureSequence() = sequence;
    // Both sides are compared as qint64, as QCOMPARE needs one type on both sides.
    QCOMPARE(inside.ZozadoDividerIndex(text), qint64(::ZozadoDividerIndex(text)));
    QCOMPARE(inside.ExtractMetadataBlock(text), ::ExtractMetadataBlock(text));
    QCOMPARE(inside.ExtractZozadoSection(text), ::ExtractZozadoSection(text));
    QCOMPARE(inside.MetadataLineValue(text, QStringLiteral("Title")), ::MetadataLineValue(text, u"Title"));
    // The window passes its own mActiveFormat and mStructureSequence, set above, where the free
    // functions take them as arguments.
    QCOMPARE(inside.NormalizeFormattedResponse(text), ::NormalizeFormattedResponse(text, format));
    QCOMPARE(inside.DetectIncompleteResponse(text), ::DetectIncompleteResponse(text, format, sequence));
    QCOMPARE(inside.DetermineMissingSections(text), ::DetermineMissingSections(text, sequence));
    QCOMPARE(inside.ContinuationChunkReentersMetadata(text), ::ContinuationChunkReentersMetadata(text));
    QCOMPARE(inside.ContinuationChunkRestartsZozado(text), ::ContinuationChunkRestartsZozado(text));
    QCOMPARE(inside.HasZozadoSectionStarted(text), ::HasZozadoSectionStarted(text));
    QCOMPARE(inside.HasMeaningfulZozadoContent(text), ::HasMeaningfulZozadoContent(text));
    // Each answer text is sanitized both as a first chunk and as a continuation.
    for (bool continuation : {false, true})
        QCOMPARE(inside.SanitizeIncomingChunk(text, continuation),
                 ::SanitizeIncomingChunk(text, continuation, format));
}

// The .moc include is needed because a Q_OBJECT class is declared in this .cpp file.
ZOZADO_APP_TEST_MAIN(tst_WinMainPrompts)
#include "tst_win_main_prompts.moc"
