/*
 * Checks that NormalizeFormattedResponse rewrites an answer into one fixed layout for the Suno or
 * MiniMax format. That layout is a run of known top metadata lines in a set order; then Track
 * Description, Album Art Prompt and Hook, each alone between empty lines; then the two-line Zozado
 * divider and the trimmed section. Canonical builds that expected text from its parts, and the
 * constants hold the lines written when a value is missing. Each case is normalized a second time
 * to prove that the output comes back unchanged.
 */
#include "generation/response_normalizer.h"

#include "answer_samples.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The canonical text from its parts: the unbroken run of top lines (Title to Min Lines Per Verse),
// the three lines that stand alone, and the Zozado section.
QString Canonical(const QStringList &top, const QString &track, const QString &art, const QString &hook,
                  const QString &section)
{
    // The top lines are joined with no gap, each later part follows one empty line, and the
    // divider is always written as "Zozado" over "======".
    QStringList lines = top;
    lines << QString() << track << QString() << art << QString() << hook << QString() << u"Zozado"_s
          << u"======"_s << QString() << section;
    return lines.join(u'\n');
}

// Track Description, Album Art Prompt and Hook are always written, empty when the answer has no
// usable value.
const QString kEmptyTrack = u"[Track Description: ]"_s;
const QString kEmptyArt = u"[Album Art Prompt: ]"_s;
const QString kEmptyHook = u"[Hook: ]"_s;
// When missing, only these three top keys are still written in the Suno layout; the others are
// left out. MiniMax puts an empty Name line before them.
const QStringList kSunoEmptyTop = {u"[Time Signature: ]"_s, u"[Key: ]"_s, u"[Vocal Textures: ]"_s};
const QStringList kMiniMaxEmptyTop = QStringList{u"[Name: ]"_s} + kSunoEmptyTop;

} // namespace

class tst_ResponseNormalizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void canonicalSuno();
    void canonicalMiniMax();
    void cases_data();
    void cases();
};

void tst_ResponseNormalizer::canonicalSuno()
{
    // Keys out of order, odd letter case, stray text, a Persona line, a second Hook line and a
    // one-line divider: all of it comes back in the fixed layout.
    const QString answer = u"Sure! Here is your song.\r\n"
                           "[hook: Keep driving]\r\n"
                           "[TITLE:Night Drive ]\r\n"
                           "[Persona: Narrator]\r\n"
                           "[Name: Someone]\r\n"
                           "[Author: Ada]\n"
                           "[Genre: Synthwave]\n"
                           "[Atmosphere: Neon rain]\n"
                           "[Mood: Wistful]\n"
                           "[Tempo: 96 bpm]\n"
                           "[Time Signature: 4/4]\n"
                           "[Key: A minor]\n"
                           "[Style: Retro synths]\n"
                           "[Vocals: Female]\n"
                           "[Vocal Textures: Breathy]\n"
                           "[Verses: 2]\n"
                           "[Min Lines Per Verse: 4]\n"
                           "\n\n\n"
                           "[Track Description: A late drive.]\n"
                           "[Album Art Prompt: A car at night]\n"
                           "[Hook: Second hook]\n"
                           "zozado   ======\n"
                           "\n\n[Intro]\nhum\n\n[Verse 1]\nla la\n\n"_s;
    // Traced from the answer above: the Title value loses its trailing blank and gets the
    // canonical key spelling, and the first Hook line beats the second. The greeting, Persona and
    // Name lines are dropped, CRLF becomes LF, and the one-line divider is split onto two lines.
    const QString expected = u"[Title: Night Drive]\n"
                             "[Author: Ada]\n"
                             "[Genre: Synthwave]\n"
                             "[Atmosphere: Neon rain]\n"
                             "[Mood: Wistful]\n"
                             "[Tempo: 96 bpm]\n"
                             "[Time Signature: 4/4]\n"
                             "[Key: A minor]\n"
                             "[Style: Retro synths]\n"
                             "[Vocals: Female]\n"
                             "[Vocal Textures: Breathy]\n"
                             "[Verses: 2]\n"
                             "[Min Lines Per Verse: 4]\n"
                             "\n"
                             "[Track Description: A late drive.]\n"
                             "\n"
                             "[Album Art Prompt: A car at night]\n"
                             "\n"
                             "[Hook: Keep driving]\n"
                             "\n"
                             "Zozado\n"
                             "======\n"
                             "\n"
                             "[Intro]\nhum\n\n[Verse 1]\nla la"_s;
    QCOMPARE(NormalizeFormattedResponse(answer, u"Suno"), expected);
    // The canonical text and the stored Suno sample must each come back unchanged.
    QCOMPARE(NormalizeFormattedResponse(expected, u"Suno"), expected);
    QCOMPARE(NormalizeFormattedResponse(AnswerSamples::SunoAnswer(), u"Suno"), AnswerSamples::SunoAnswer());
}

void tst_ResponseNormalizer::canonicalMiniMax()
{
    // The MiniMax layout writes Name (empty when missing) and never Author.
    QString answer = AnswerSamples::SunoAnswer();
    // Name takes Author's place in the top run and is written empty, because this Suno answer has
    // no Name line.
    const QString expectedNoName =
        QString(AnswerSamples::SunoMetadata()).replace(u"[Author: Ada]"_s, u"[Name: ]"_s) +
        u"\n\nZozado\n======\n\n"_s + AnswerSamples::SunoZozado();
    QCOMPARE(NormalizeFormattedResponse(answer, u"minimax"), expectedNoName);
    // The MiniMax sample is already in the MiniMax layout, so it comes back unchanged.
    QCOMPARE(NormalizeFormattedResponse(AnswerSamples::MiniMaxAnswer(), u"MiniMax"),
             AnswerSamples::MiniMaxAnswer());
    // The same MiniMax answer read as Suno loses its Name line and gets no Author line.
    const QString sunoReading = QString(AnswerSamples::MiniMaxMetadata()).remove(u"[Name: Ada]\n"_s) +
                                u"\n\nZozado\n======\n\n"_s + AnswerSamples::MiniMaxZozado();
    QCOMPARE(NormalizeFormattedResponse(AnswerSamples::MiniMaxAnswer(), u"Suno"), sunoReading);
}

void tst_ResponseNormalizer::cases_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    const QString suno = u"Suno"_s;
    const QString miniMax = u"MiniMax"_s;
    QTest::newRow("empty") << suno << QString() << QString();
    // An answer that is only white space becomes empty.
    QTest::newRow("white space only") << suno << u" \r\n\t "_s << QString();
    // With no divider, the answer is only trimmed at both ends and is not rebuilt.
    QTest::newRow("no divider") << suno << u"\n  [Title: A]\n[Genre: b]\nla  \n"_s
                                << u"[Title: A]\n[Genre: b]\nla"_s;
    // With nothing before the divider, or nothing after it as in the next row, the answer is again
    // only trimmed, so the divider stays as written.
    QTest::newRow("divider at the start") << suno << u"  ZOZADO ======\nla"_s << u"ZOZADO ======\nla"_s;
    QTest::newRow("nothing after divider")
        << suno << u"[Title: A]\nZozado\n\n======\n\n"_s << u"[Title: A]\nZozado\n\n======"_s;
    // Free text before the divider yields no metadata, so the whole layout is built from the
    // missing-value lines.
    QTest::newRow("free text block, Suno")
        << suno << u"Some words\nZozado\n======\nla"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    QTest::newRow("free text block, MiniMax")
        << miniMax << u"Some words\nZozado\n======\nla"_s
        << Canonical(kMiniMaxEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    QTest::newRow("divider with empty lines between")
        << suno << u"x\nZozado\n\n\n   \n======la"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    // The seventh equals sign is not part of the divider and opens the section.
    QTest::newRow("seven equals signs")
        << suno << u"x\nZozado\n=======\nla"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"=\nla"_s);
    // Unclosed Album Art Prompt and Hook lines come back empty rather than carrying the marker.
    QTest::newRow("unclosed Album Art Prompt and Hook")
        << suno << u"[Album Art Prompt: a car\n[Hook: keep driving.\nZozado\n======\nla"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    // For values that spell the marker, Title keeps its lower-case value as written, while Album
    // Art Prompt and Hook still come back empty.
    QTest::newRow("marker written by the service")
        << suno
        << u"[Title: __unclosed__]\n[Album Art Prompt: __UNCLOSED__]\n[Hook: __Unclosed__]\nZozado\n======\nla"_s
        << Canonical(QStringList{u"[Title: __unclosed__]"_s} + kSunoEmptyTop, kEmptyTrack, kEmptyArt,
                     kEmptyHook, u"la"_s);
    // Other keys whose lines are unclosed keep the marker as their value. The "!" after the Track
    // Description bracket makes that line unclosed too.
    QTest::newRow("unclosed lines of other keys carry the marker")
        << suno << u"[Title: Night\n[Key: C\n[Track Description: long]!\nZozado\n======\nla"_s
        << Canonical({u"[Title: __UNCLOSED__]"_s, u"[Time Signature: ]"_s, u"[Key: __UNCLOSED__]"_s,
                      u"[Vocal Textures: ]"_s},
                     u"[Track Description: __UNCLOSED__]"_s, kEmptyArt, kEmptyHook, u"la"_s);
    QTest::newRow("first of two Hook lines")
        << suno << u"[Hook: one]\n[Hook: two]\nZozado\n======\nla"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, u"[Hook: one]"_s, u"la"_s);
    // Blank values count as missing, so Title is left out and the always-written keys come back
    // empty.
    QTest::newRow("blank values") << suno
                                  << u"[Title:   ]\n[Time Signature:  ]\n[Hook:]\nZozado\n======\nla"_s
                                  << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    // A value keeps its inner brackets up to the last one on its line, while text after the
    // closing bracket turns Mood into the marker.
    QTest::newRow("brackets inside values")
        << suno << u"[Title: Song [Live]]\n[Genre: A] [B]\n[Mood: calm] remark\nZozado\n======\nla"_s
        << Canonical(QStringList{u"[Title: Song [Live]]"_s, u"[Genre: A] [B]"_s, u"[Mood: __UNCLOSED__]"_s} +
                         kSunoEmptyTop,
                     kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    // Keys are rewritten in their canonical spelling. A blank before the colon, a list mark or an
    // unknown key make the line not count, so it is dropped.
    QTest::newRow("key spelling and lines that are not key lines")
        << suno << u"[title:x]\n[Genre : Folk]\n- [Mood: calm]\n[Persona: Narrator]\nZozado\n======\nla"_s
        << Canonical(QStringList{u"[Title: x]"_s} + kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook,
                     u"la"_s);
    QTest::newRow("Author dropped in MiniMax")
        << miniMax << u"[Author: Ada]\nZozado\n======\nla"_s
        << Canonical(kMiniMaxEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    QTest::newRow("Name dropped in Suno")
        << suno << u"[Name: Ada]\nZozado\n======\nla"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook, u"la"_s);
    // Only the text before the first divider is read for metadata; everything after it is kept
    // verbatim.
    QTest::newRow("key lines and dividers inside the section stay")
        << suno << u"x\nZozado\n======\n[Key: C]\nla\nZozado\n======\n[Title: B]"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook,
                     u"[Key: C]\nla\nZozado\n======\n[Title: B]"_s);
    // A second start of the body cuts the section there, and the cut section is trimmed again, so
    // "la  " loses its trailing blanks.
    QTest::newRow("repeated body cut at its second start")
        << suno
        << u"x\nZozado\n======\n(breath)\n\n[Intro]\nhum\n\n[Verse 1]\nla  \n\n[Intro]\nhum\n\n[Verse 1]\nla"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook,
                     u"(breath)\n\n[Intro]\nhum\n\n[Verse 1]\nla"_s);
    // The cut falls on the second [Intro], so the repeated Natural Voices and Key lines before it
    // stay at the end of the section.
    QTest::newRow("repeated Suno body keeps the repeated header lines")
        << suno
        << u"x\nZozado\n======\n[Natural Voices:True]\n[Key: C]\n\n[Intro]\nhum\n\n"
           "[Natural Voices:True]\n[Key: C]\n\n[Intro]\nhum"_s
        << Canonical(kSunoEmptyTop, kEmptyTrack, kEmptyArt, kEmptyHook,
                     u"[Natural Voices:True]\n[Key: C]\n\n[Intro]\nhum\n\n[Natural Voices:True]\n[Key: C]"_s);
    // A lone CR ends lines in the block, which is rebuilt with LF, while the section keeps its CR
    // as written.
    QTest::newRow("CR line endings") << suno << u"[Title: A]\r[Genre: b]\rZozado\r======\rla\rlo"_s
                                     << Canonical(QStringList{u"[Title: A]"_s, u"[Genre: b]"_s} +
                                                      kSunoEmptyTop,
                                                  kEmptyTrack, kEmptyArt, kEmptyHook, u"la\rlo"_s);
}

void tst_ResponseNormalizer::cases()
{
    QFETCH(QString, format);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    // Each row checks one pass against the expected text, then checks that a second pass changes
    // nothing.
    const QString once = NormalizeFormattedResponse(answer, format);
    QCOMPARE(once, expected);
    QCOMPARE(NormalizeFormattedResponse(once, format), once);
}

QTEST_GUILESS_MAIN(tst_ResponseNormalizer)
#include "tst_response_normalizer.moc"
