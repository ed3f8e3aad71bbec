/*
 * Property tests over 4000 answers produced from a fixed seed. Each answer is either joined from
 * random fragments and separators, or a mutation of such text or of a sample answer. For each
 * answer, check() compares the fast readers with the slow plain versions in the anonymous
 * namespace, checks that normalising twice changes nothing, and calls the remaining functions only
 * to see that they return. The loop stops at the first failing answer and logs its index. Because
 * the seed is fixed, rerunning reproduces that same answer.
 */
#include "generation/chunk_sanitizer.h"
#include "generation/continuation_chunks.h"
#include "generation/response_checks.h"
#include "generation/response_layout.h"
#include "generation/response_normalizer.h"

#include "answer_samples.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

// Many generated and mutated answers: nothing crashes, normalising is idempotent, and the in-place
// readers agree with plain step-by-step versions of the same rules.
namespace {

// The fragments cover edge cases: markers in several letter cases, unclosed and nested brackets,
// divider variants split by blanks and line breaks, tags with other dash characters, and non-ASCII
// letters that fold to ASCII ones under case-insensitive comparison.
const QStringList &Fragments()
{
    static const QStringList fragments = {
        u"[Title: Night Drive]"_s,
        u"[title:x]"_s,
        u"[TITLE: Song [Live]]"_s,
        u"[Title: A] [B]"_s,
        u"[Title: open"_s,
        u"[Author: Ada]"_s,
        u"[Name: Ada]"_s,
        u"[name: __unclosed__]"_s,
        u"[Genre: Folk]"_s,
        u"[Atmosphere: rain]"_s,
        u"[Mood: calm] remark"_s,
        u"[Tempo: 96 bpm]"_s,
        u"[Time Signature: 4/4]"_s,
        u"[Time Signature:  ]"_s,
        u"[Key: C"_s,
        u"[Key: A minor]"_s,
        u"[Style: Retro, synths]"_s,
        u"[Vocals: Female]"_s,
        u"[Vocal Textures: airy]"_s,
        u"[Verses: 2]"_s,
        u"[Min Lines Per Verse: 4]"_s,
        u"[Min Lines Per Verse:]"_s,
        u"[Track Description: a drive]"_s,
        u"[Album Art Prompt: a car at night]"_s,
        u"[Album Art Prompt: provided: `x`"_s,
        u"[Album Art Prompt: __UNCLOSED__]"_s,
        u"[Hook: keep driving]"_s,
        u"[Hook: twice]"_s,
        u"[hook: open"_s,
        u"[Persona: Narrator]"_s,
        u" [ Title: spaced]"_s,
        u"- [Genre: listed]"_s,
        u"[Title: Zozado Nights]"_s,
        u"Zozado"_s,
        u"======"_s,
        u"Zozado\n======"_s,
        u"ZOZADO ======"_s,
        u"zozado\n\n \t=======\n"_s,
        u"Zozado:\n======"_s,
        u"Song Zozado"_s,
        u"Zozado Zozado"_s,
        u"[Natural Voices:True]"_s,
        u"[natural voices:true]"_s,
        u"[BPM: 90]"_s,
        u"[Intro]"_s,
        u"[INTRO]"_s,
        u"[Verse 1]"_s,
        u"[Verse 10]"_s,
        u"[Verse]"_s,
        u"[Pre-Chorus]"_s,
        u"[Pre\u2013chorus]"_s,
        u"[Chorus]"_s,
        u"[ Chorus ]"_s,
        u"[Final Chorus]"_s,
        u"[Bridge]"_s,
        u"[Outro]"_s,
        u"[Build\u2212Up]"_s,
        u"[]"_s,
        u"()"_s,
        u"["_s,
        u"]"_s,
        u"(soft piano)"_s,
        u"(Spoken) hello"_s,
        u"**Foot Stomp**"_s,
        u"***"_s,
        u"*"_s,
        u"`"_s,
        u"Streetlights hum a quiet tune"_s,
        u"\"ooh ooh\""_s,
        u"Stra\u00dfe \u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3"_s,
        u"\u017f \u212a"_s,
        u"[\u212Aey: K]"_s,
        u"[Ver\u017fes: 3]"_s,
        u"[Title:"_s,
        u"[[Hook:"_s,
        u"::"_s,
        u"\U0001F697 drive"_s,
        u"blank line"_s,
        u"provided:"_s,
        u"__UNCLOSED__"_s,
    };
    return fragments;
}

const QStringList &Separators()
{
    // "\n" appears three times, so a plain line feed is picked 3 times in 12. The empty separator
    // glues fragments together.
    static const QStringList separators = {u"\n"_s, u"\n"_s, u"\n"_s, u"\n\n"_s,  u"\r\n"_s,   u"\r"_s,
                                           u" "_s,  u"\t"_s, u""_s,   u"\n \n"_s, u"\u2028"_s, u"\r\n\r\n"_s};
    return separators;
}

QString Pick(QRandomGenerator &rng, const QStringList &list)
{
    // bounded(n) returns a value in [0, n), so the list must not be empty.
    return list.at(rng.bounded(int(list.size())));
}

QString Generate(QRandomGenerator &rng)
{
    QString text;
    // Between 0 and 59 fragments, so the empty answer is among the cases.
    const int count = rng.bounded(60);
    for (int i = 0; i < count; ++i)
        text += Pick(rng, Fragments()) + Pick(rng, Separators());
    return text;
}

QString Mutate(QRandomGenerator &rng, QString text)
{
    // Each of the 1 to 4 steps picks a position `at` in [0, n] and a length up to min(n - at, 80).
    // For example, with n = 100 and at = 90, len lies in 0..10.
    const int steps = 1 + rng.bounded(4);
    for (int s = 0; s < steps; ++s) {
        const qsizetype n = text.size();
        // Empty text forces both `at` and `len` to 0, so the bounded calls never get a zero bound.
        const qsizetype at = n ? rng.bounded(n + 1) : 0;
        const qsizetype len = n - at ? rng.bounded(qMin<qsizetype>(n - at, 80) + 1) : 0;
        switch (rng.bounded(7)) {
        case 0:
            text.remove(at, len);
            break;
        case 1:
            // Duplicates the chosen span in place.
            text.insert(at, text.mid(at, len));
            break;
        case 2:
            text.insert(at, Pick(rng, Separators()) + Pick(rng, Fragments()) + Pick(rng, Separators()));
            break;
        case 3:
            text.replace(at, len, text.mid(at, len).toUpper());
            break;
        case 4:
            text.replace(at, len, text.mid(at, len).toLower());
            break;
        case 5:
            text.truncate(at);
            break;
        case 6:
            // Rewrites every line feed to one chosen ending at once. Choosing "\n\n" doubles all
            // blank lines.
            text.replace(u"\n"_s, Pick(rng, {u"\r\n"_s, u"\r"_s, u"\n\n"_s}));
            break;
        }
    }
    return text;
}

// Step-by-step versions of the rules, copying freely; slow but plainly right.
qsizetype PlainDividerIndex(const QString &text)
{
    // Finds the heading word ignoring case and skips any whitespace after its six letters,
    // including line breaks. It then needs six '=' straight away, and returns the word's position.
    qsizetype p = text.indexOf(u"Zozado"_s, 0, Qt::CaseInsensitive);
    while (p != -1) {
        const QString rest = text.mid(p + 6);
        qsizetype i = 0;
        while (i < rest.size() && rest.at(i).isSpace())
            ++i;
        if (rest.mid(i).startsWith(u"======"_s))
            return p;
        // Searching again from p + 1 makes every later occurrence a candidate when this one has no
        // divider after it.
        p = text.indexOf(u"Zozado"_s, p + 1, Qt::CaseInsensitive);
    }
    return -1;
}

qsizetype PlainCount(const QString &source, const QString &needle)
{
    // An empty needle would match at every position without advancing pos, so blank needles count
    // as zero.
    if (needle.trimmed().isEmpty())
        return 0;
    const qsizetype n = needle.size();
    qsizetype count = 0;
    // Non-overlapping matches that ignore case. For example, "aaa" with "aa" matches at 0, then
    // pos jumps to 2 and finds no more, giving 1.
    for (qsizetype pos = 0; pos <= source.size() - n;) {
        if (source.mid(pos, n).compare(needle, Qt::CaseInsensitive) == 0) {
            ++count;
            pos += n;
        } else {
            ++pos;
        }
    }
    return count;
}

qsizetype PlainSecondStart(const QString &section)
{
    qsizetype best = -1;
    // For each marker, finds its second occurrence and keeps the smallest one, plus 2 so that it
    // points past the two line feeds. Returns -1 if no marker repeats. For example, in "x\n\n[Key:
    // C]\ny\n\n[Key: D]" the second "\n\n[Key:" is at 13, so 15, the '[' of the second Key line,
    // is returned.
    for (const QString &marker : {u"\n\n[Natural Voices:True]"_s, u"\n\n[Key:"_s, u"\n\n[Intro]"_s}) {
        const qsizetype f = section.indexOf(marker, 0, Qt::CaseInsensitive);
        if (f < 0)
            continue;
        // The second search starts after the end of the first match, so the two cannot overlap.
        const qsizetype s = section.indexOf(marker, f + marker.size(), Qt::CaseInsensitive);
        if (s < 0)
            continue;
        if (best < 0 || s + 2 < best)
            best = s + 2;
    }
    return best;
}

// Missing sections with every tag counted by PlainCount over the dash-replaced Zozado section.
QStringList PlainMissing(const QString &answer, const QStringList &sequence)
{
    // An empty sequence leaves nothing missing, and an answer with no section is missing every
    // tag.
    if (sequence.isEmpty())
        return {};
    const QString section = ExtractZozadoSection(answer);
    if (section.isEmpty())
        return sequence;
    const QString searched = NormalizeSectionTagText(section);
    QStringList missing;
    QStringList seen;
    // Each distinct tag is handled once and listed as many times as the sequence needs it beyond
    // the count found. For example, two [Chorus] in the sequence and one in the section give one
    // missing [Chorus].
    for (const QString &tag : sequence) {
        if (seen.contains(tag))
            continue;
        seen << tag;
        for (qsizetype k = PlainCount(searched, tag); k < sequence.count(tag); ++k)
            missing << tag;
    }
    return missing;
}

// Sorting lets missing lists be compared regardless of the order each function produces.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Keys read from the metadata block in check(). Name is included here though it is not a re-entry
// marker.
const QList<QStringView> kKeys = {u"Title",
                                  u"Author",
                                  u"Name",
                                  u"Genre",
                                  u"Atmosphere",
                                  u"Mood",
                                  u"Tempo",
                                  u"Time Signature",
                                  u"Key",
                                  u"Style",
                                  u"Vocals",
                                  u"Vocal Textures",
                                  u"Verses",
                                  u"Min Lines Per Verse",
                                  u"Track Description",
                                  u"Album Art Prompt",
                                  u"Hook"};

// The text with line endings and non-ASCII characters escaped, for failure messages.
QByteArray Shown(const QString &text)
{
    QByteArray out = "\"";
    for (QChar c : text) {
        if (c == u'\n')
            out += "\\n";
        else if (c == u'\r')
            out += "\\r";
        else if (c == u'\t')
            out += "\\t";
        else if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        else
            out += char(c.unicode());
    }
    return out + "\"";
}

} // namespace

class tst_AnswerProperties : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void generatedAndMutatedAnswers();

private:
    void check(const QString &answer);
};

void tst_AnswerProperties::check(const QString &answer)
{
    // The trimmed answer is the reference for the re-entry expectation and for what normalising
    // may leave unchanged.
    const QString trimmed = answer.trimmed();
    const qsizetype divider = ZozadoDividerIndex(answer);
    QVERIFY2(divider == PlainDividerIndex(answer), Shown(answer));

    const QString block = ExtractMetadataBlock(answer);
    const QString section = ExtractZozadoSection(answer);
    // Checked both on the extracted section and on the whole answer, since either may be passed
    // in.
    QVERIFY2(FindSecondZozadoStart(section) == PlainSecondStart(section), Shown(section));
    QVERIFY2(FindSecondZozadoStart(answer) == PlainSecondStart(answer), Shown(answer));

    // Reading all keys at once must give, key by key in kKeys order, what MetadataLineValue gives
    // for that key alone.
    const QStringList values = ReadMetadataValues(block, kKeys);
    for (qsizetype k = 0; k < kKeys.size(); ++k)
        QVERIFY2(values[k] == MetadataLineValue(block, kKeys[k]), Shown(block));

    // The needles cover overlapping repeats ("aa"), leading blanks, multi-line markers, and
    // letters whose case folding goes beyond ASCII.
    for (const QString &needle :
         {u"[Chorus]"_s, u"**"_s, u"aa"_s, u" b"_s, u"\n\n[Intro]"_s, u"Zozado"_s, u"[Key:"_s, u"ks"_s,
          u"S"_s, u"Voices"_s, u"[Natural Voices:True]"_s, u"Stra\u00dfe"_s, u"\u212a"_s}) {
        QVERIFY2(CountOccurrences(answer, needle) == PlainCount(answer, needle),
                 Shown(answer) + " / " + Shown(needle));
    }

    // The expected re-entry rule: a divider in the trimmed chunk, or any marker anywhere in it
    // ignoring case. A blank chunk never re-enters.
    bool plainReentry = ZozadoDividerIndex(trimmed) >= 0;
    for (const QString &marker :
         {u"[Title:"_s, u"[Author:"_s, u"[Genre:"_s, u"[Atmosphere:"_s, u"[Mood:"_s, u"[Tempo:"_s,
          u"[Time Signature:"_s, u"[Key:"_s, u"[Verses:"_s, u"[Min Lines Per Verse:"_s, u"[Style:"_s,
          u"[Vocals:"_s, u"[Vocal Textures:"_s, u"[Track Description:"_s, u"[Album Art Prompt:"_s,
          u"[Hook:"_s, u"provided:"_s})
        plainReentry = plainReentry || trimmed.contains(marker, Qt::CaseInsensitive);
    QVERIFY2(ContinuationChunkReentersMetadata(answer) == (!trimmed.isEmpty() && plainReentry),
             Shown(answer));

    const QStringList sequence = AnswerSamples::SunoSequence();
    for (const QString &format : {u"Suno"_s, u"MiniMax"_s}) {
        const QString once = NormalizeFormattedResponse(answer, format);
        // Normalising its own output must give that output back unchanged.
        const QString twice = NormalizeFormattedResponse(once, format);
        QVERIFY2(twice == once, Shown(answer) + "\n -> " + Shown(once) + "\n -> " + Shown(twice));
        // Normalising must neither create nor remove a divider.
        QCOMPARE(ZozadoDividerIndex(once) >= 0, ZozadoDividerIndex(trimmed) >= 0);
        // Whenever normalising changes the text, the result must begin with '['.
        if (once != trimmed)
            QVERIFY2(once.startsWith(u'['), Shown(once));

        // The rest only has to run without crashing; its results are covered by the table tests.
        DetectIncompleteResponse(once, format, sequence);
        DetectIncompleteResponse(answer, format, sequence);
        ValidateZozadoSectionTags(answer, format);
        SanitizeIncomingChunk(answer, true, format);
        SanitizeIncomingChunk(answer, false, format);
    }
    // Tags of every shape: plain ones, ones differing only in letter case, ones with brackets inside
    // or none at all, and one whose letters fold beyond ASCII.
    const QStringList oddSequence =
        sequence + QStringList{u"[chorus]"_s,       u"[CHORUS]"_s, u"Chorus"_s,         u"[[Hook:"_s,
                               u"[Title: A] [B]"_s, u"[]"_s,       u"[Ver\u017fe 1]"_s, u"[Verse 10]"_s};
    // Besides the sample sequence, the odd tags cover case variants, an unbracketed tag, nested
    // brackets, empty brackets, a long-s letter and a two-digit verse number.
    QVERIFY2(Sorted(DetermineMissingSections(answer, oddSequence)) ==
                 Sorted(PlainMissing(answer, oddSequence)),
             Shown(answer));
    ContinuationChunkRestartsZozado(answer);
    HasZozadoSectionStarted(answer);
    HasMeaningfulZozadoContent(answer);
}

void tst_AnswerProperties::generatedAndMutatedAnswers()
{
    // The fixed seed makes every run produce the same 4000 answers, so a logged case index
    // identifies a failing answer.
    QRandomGenerator rng(0x5eed2024u);
    const QStringList seeds = {AnswerSamples::SunoAnswer(), AnswerSamples::MiniMaxAnswer()};
    for (int i = 0; i < 4000; ++i) {
        // Odd i gives a fresh generated answer. i % 4 == 2 gives a mutated generated answer, and i
        // % 4 == 0 gives a mutated sample answer.
        const QString answer = i % 2 ? Generate(rng) : Mutate(rng, i % 4 ? Generate(rng) : Pick(rng, seeds));
        check(answer);
        // A failed QVERIFY2 only returns from check(), so the loop tests the failure flag itself
        // to stop early and log the index.
        if (QTest::currentTestFailed()) {
            qWarning("failed at case %d", i);
            return;
        }
    }
}

QTEST_GUILESS_MAIN(tst_AnswerProperties)
#include "tst_answer_properties.moc"
