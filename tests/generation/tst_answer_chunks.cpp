/*
 * Table-driven tests of the checks applied to model replies. ContinuationChunkReentersMetadata and
 * ContinuationChunkRestartsZozado are tested on continuation chunks, HasZozadoSectionStarted and
 * HasMeaningfulZozadoContent on whole answers, and SanitizeIncomingChunk on raw replies. Each
 * `_data` slot declares columns and rows, and the slot of the same name fetches them by column
 * name and type, so the two must stay in step. The rows pin down rules such as marker matching
 * that ignores letter case, and a divider made of the heading word followed, after any blanks, by
 * a line of equals signs.
 */
#include "generation/chunk_sanitizer.h"
#include "generation/continuation_chunks.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_AnswerChunks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chunkTests_data();
    void chunkTests();
    void everyMetadataMarker_data();
    void everyMetadataMarker();
    void answerTests_data();
    void answerTests();
    void sanitize_data();
    void sanitize();
};

void tst_AnswerChunks::chunkTests_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<bool>("reenters");
    QTest::addColumn<bool>("restarts");

    // Empty and whitespace-only chunks trigger neither check.
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("white space") << u" \r\n\t"_s << false << false;
    QTest::newRow("title line in lower case") << u"la\n[title: Night Drive]\nlo"_s << true << false;
    QTest::newRow("genre line in capitals") << u"[GENRE: Folk]"_s << true << false;
    QTest::newRow("Suno header Key line") << u"[Key: C minor]\nla"_s << true << false;
    QTest::newRow("Suno header Time Signature line") << u"la\n[Time Signature: 4/4]"_s << true << false;
    // "provided:" counts as a metadata marker even in the middle of a lyric line and in another
    // letter case.
    QTest::newRow("provided: in a lyric") << u"all we were Provided: was rain"_s << true << false;
    // Name and Persona lines look like metadata but are not among the markers, so they must not
    // count as re-entry.
    QTest::newRow("Name and Persona are not markers")
        << u"[Name: Someone]\n[Persona: Narrator]"_s << false << false;
    // Blanks and a line break between the heading word and the equals line still form a divider. A
    // divider counts as both re-entry and restart.
    QTest::newRow("divider") << u"la\nzozado \n ======\nlo"_s << true << true;
    // A restart line on its own restarts the section without re-entering metadata.
    QTest::newRow("restart line in lower case") << u"[natural voices:true]\nla"_s << false << true;
    QTest::newRow("restart line with Key line") << u"[Natural Voices:True]\n[Key: C]\nla"_s << true << true;
    QTest::newRow("plain lyrics and tags") << u"[Verse 2]\nla\n\n[Chorus]\nlo"_s << false << false;
    // A colon after the heading word stops it from being a divider.
    QTest::newRow("heading without divider") << u"Zozado:\n======"_s << false << false;
}

void tst_AnswerChunks::chunkTests()
{
    QFETCH(QString, chunk);
    QFETCH(bool, reenters);
    QFETCH(bool, restarts);
    QCOMPARE(ContinuationChunkReentersMetadata(chunk), reenters);
    QCOMPARE(ContinuationChunkRestartsZozado(chunk), restarts);
}

void tst_AnswerChunks::everyMetadataMarker_data()
{
    QTest::addColumn<QString>("marker");
    // Each marker becomes its own row, named after the marker text, so a failure names the marker
    // at fault.
    for (const char *marker :
         {"[Title:", "[Author:", "[Genre:", "[Atmosphere:", "[Mood:", "[Tempo:", "[Time Signature:", "[Key:",
          "[Verses:", "[Min Lines Per Verse:", "[Style:", "[Vocals:", "[Vocal Textures:",
          "[Track Description:", "[Album Art Prompt:", "[Hook:", "provided:"})
        QTest::newRow(marker) << QString::fromLatin1(marker);
}

void tst_AnswerChunks::everyMetadataMarker()
{
    QFETCH(QString, marker);
    // Upper-casing the whole marker checks that matching ignores letter case, even when the marker
    // sits mid-chunk after a lyric line.
    QVERIFY(ContinuationChunkReentersMetadata(u"la la\n"_s + marker.toUpper() + u" x]\nlo"_s));
    // One character short of the marker is not enough.
    QVERIFY(!ContinuationChunkReentersMetadata(u"la la\n"_s + marker.chopped(1) + u" x]\nlo"_s));
}

void tst_AnswerChunks::answerTests_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("meaningful");

    // Every row gets the same title and divider in front, so each row varies only the text after
    // the divider.
    auto answer = [](const QString &section) { return u"[Title: A]\nZozado\n======\n"_s + section; };
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("white space") << u"  \n "_s << false << false;
    // Without a divider, the section has not started even though section tags are present.
    QTest::newRow("no divider") << u"[Title: A]\n[Verse 1]\nla la"_s << false << false;
    // Blank lines alone after the divider do not start the section.
    QTest::newRow("white space after divider") << answer(u" \n\t\n"_s) << false << false;
    // Tags, a header line, a bracketed cue, and empty brackets and parentheses start the section
    // but are not meaningful content.
    QTest::newRow("tags, header and cue lines only")
        << answer(u"[Natural Voices:True]\n[BPM: 90]\n\n[Verse 1]\n  (soft piano)  \n\n[Chorus]\n[]\n()"_s)
        << true << false;
    // Any words outside the brackets, a cue after a tag, starred sound effects or a stray bracket
    // count as meaningful.
    QTest::newRow("tag then words") << answer(u"[Verse 1] Hello"_s) << true << true;
    QTest::newRow("cue then words") << answer(u"(Spoken) Hello there"_s) << true << true;
    QTest::newRow("tag then cue") << answer(u"[Intro] (soft piano)"_s) << true << true;
    QTest::newRow("sound effect") << answer(u"[Intro]\n**Foot Stomp**"_s) << true << true;
    QTest::newRow("lone opening bracket") << answer(u"[Verse 1]\n["_s) << true << true;
    QTest::newRow("lone closing parenthesis") << answer(u")"_s) << true << true;
    // Lone CR and CRLF line endings must split lines just as LF does, so "la" is found as a lyric
    // line.
    QTest::newRow("CR lines") << answer(u"[Verse 1]\rla\r[Chorus]"_s) << true << true;
    QTest::newRow("CRLF lines") << answer(u"[Verse 1]\r\nla\r\n[Chorus]"_s) << true << true;
}

void tst_AnswerChunks::answerTests()
{
    QFETCH(QString, answer);
    QFETCH(bool, started);
    QFETCH(bool, meaningful);
    QCOMPARE(HasZozadoSectionStarted(answer), started);
    QCOMPARE(HasMeaningfulZozadoContent(answer), meaningful);
}

void tst_AnswerChunks::sanitize_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("continuation");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("cleaned");

    const QString suno = u"Suno"_s;
    const QString miniMax = u"MiniMax"_s;
    // A whole answer sent again as a continuation: metadata, divider, a lyric line, then a restart
    // line and a Key line.
    const QString repeat = u"[Title: A]\nZozado\n======\n\nblah\n[Natural Voices:True]\n[Key: C]\n"_s;

    QTest::newRow("empty") << QString() << false << suno << QString();
    QTest::newRow("white space continuation") << u" \n "_s << true << suno << QString();
    // A first reply (continuation false) loses everything before the first title tag, and the
    // result is trimmed.
    QTest::newRow("first reply cut at Title")
        << u"Here you go:\n[Title: A]\nla\n"_s << false << suno << u"[Title: A]\nla"_s;
    QTest::newRow("Title found in any case") << u"Sure [tItLe: A]"_s << false << suno << u"[tItLe: A]"_s;
    QTest::newRow("first reply opening with Title")
        << u"  [TITLE: A]\nx"_s << false << suno << u"[TITLE: A]\nx"_s;
    // A first reply without a title tag comes back whole, even when it holds a divider and a
    // restart line.
    QTest::newRow("first reply never cut elsewhere")
        << u"no title\nZozado\n======\nx\n[Natural Voices:True]"_s << false << suno
        << u"no title\nZozado\n======\nx\n[Natural Voices:True]"_s;
    // With one format, a repeated answer is cut to the text from its restart line on. With the
    // other format, everything after the divider is kept.
    QTest::newRow("repeat reduced to its restart line")
        << repeat << true << suno << u"[Natural Voices:True]\n[Key: C]"_s;
    QTest::newRow("MiniMax keeps the whole section")
        << repeat << true << miniMax << u"blah\n[Natural Voices:True]\n[Key: C]"_s;
    // The format name in lower case still selects the cutting rule, and the restart line is found
    // in any letter case.
    QTest::newRow("restart line in any case")
        << u"la\n[natural voices:TRUE]\nlo"_s << true << u"suno"_s << u"[natural voices:TRUE]\nlo"_s;
    // A chunk that ends at its divider leaves nothing.
    QTest::newRow("divider ends the chunk") << u"[Title: A]\nZozado\n======"_s << true << suno << QString();
    QTest::newRow("plain continuation") << u"  more lyrics \n"_s << true << suno << u"more lyrics"_s;
    // Unlike a first reply, a continuation is not cut at a title tag.
    QTest::newRow("continuation not cut at Title")
        << u"la\n[Title: A]"_s << true << suno << u"la\n[Title: A]"_s;
}

void tst_AnswerChunks::sanitize()
{
    QFETCH(QString, reply);
    QFETCH(bool, continuation);
    QFETCH(QString, format);
    QFETCH(QString, cleaned);
    QCOMPARE(SanitizeIncomingChunk(reply, continuation, format), cleaned);
}

QTEST_GUILESS_MAIN(tst_AnswerChunks)
#include "tst_answer_chunks.moc"
