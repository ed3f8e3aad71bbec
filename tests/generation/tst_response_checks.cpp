/*
 * Checks DetectIncompleteResponse, ValidateMetadataBlock, ValidateZozadoSectionTags and
 * DetermineMissingSections against the complete Suno and MiniMax samples from AnswerSamples, each
 * row changing one or two spots with With or WithAll. The detectIncomplete rows also fix the order
 * of the combined check: empty response, missing tag, heading and divider, metadata rules, MiniMax
 * tag rules, missing sections, square brackets, then asterisk markers. Only the first failure
 * comes back as the message, and an empty string means the response passes. The missingSections
 * slot compares results in sequence order when there is no Zozado section, and otherwise ignores
 * the order between different tags.
 */
#include "generation/response_checks.h"
#include "generation/response_layout.h"

#include "answer_samples.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace AnswerSamples;

namespace {

// text with one replacement made; a row whose mutation misses would test nothing, so it aborts.
QString With(const QString &text, const QString &from, const QString &to)
{
    if (!text.contains(from))
        qFatal("fixture does not hold %s", qPrintable(from));
    QString result = text;
    // Only the first occurrence is replaced, at the index found by indexOf, so any later copies of
    // the text stay in the sample.
    result.replace(result.indexOf(from), from.size(), to);
    return result;
}

// Replaces every occurrence, on a copy because text is const, with the same fatal guard when the
// text is absent.
QString WithAll(const QString &text, const QString &from, const QString &to)
{
    if (!text.contains(from))
        qFatal("fixture does not hold %s", qPrintable(from));
    return QString(text).replace(from, to);
}

QString MiniMaxWithSection(const QString &section)
{
    // Builds a MiniMax answer from the sample metadata, a blank line, the Zozado heading, its line
    // of equals signs and a blank line, followed by the caller's section text.
    return MiniMaxMetadata() + u"\n\nZozado\n======\n\n"_s + section;
}

// The colon message is the whole expected text, while the unsupported message is a prefix that
// rows complete with the offending line.
const QString kTagColon =
    u"MiniMax zozado contain metadata or unsupported bracket content inside the Zozado section."_s;
const QString kTagUnsupported = u"MiniMax zozado contain an unsupported section tag: "_s;

} // namespace

class tst_ResponseChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void detectIncomplete_data();
    void detectIncomplete();
    void metadataRules_data();
    void metadataRules();
    void sectionTags_data();
    void sectionTags();
    void missingSections_data();
    void missingSections();
};

void tst_ResponseChecks::detectIncomplete_data()
{
    // An empty expected message means DetectIncompleteResponse finds nothing wrong.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("sequence");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("message");

    const QString suno = u"Suno"_s;
    const QString miniMax = u"MiniMax"_s;
    const QString answer = SunoAnswer();
    const QStringList seq = SunoSequence();

    QTest::newRow("complete Suno") << suno << seq << answer << QString();
    QTest::newRow("complete MiniMax") << miniMax << MiniMaxSequence() << MiniMaxAnswer() << QString();
    // The format name is matched without regard to letter case.
    QTest::newRow("format named in other case")
        << u"MINIMAX"_s << MiniMaxSequence() << MiniMaxAnswer() << QString();
    QTest::newRow("empty") << suno << seq << QString() << u"Response is empty."_s;
    // A response of only blanks, tabs, CR and LF counts as empty.
    QTest::newRow("white space and line endings") << suno << seq << u" \r\n\t\n"_s << u"Response is empty."_s;
    // Both Title and Genre are removed, but only the first missing tag, Title, is reported.
    QTest::newRow("first missing tag reported")
        << suno << seq << With(With(answer, u"[Title: Night Drive]\n"_s, {}), u"[Genre: Synthwave]\n"_s, {})
        << u"Missing required tag: [Title:"_s;
    QTest::newRow("last tag missing")
        << suno << seq << With(answer, u"[Hook: Keep driving till the morning]"_s, {})
        << u"Missing required tag: [Hook:"_s;
    // Suno requires Author and does not accept Name in its place, and the next row shows the
    // reverse for MiniMax.
    QTest::newRow("Name does not stand for Author")
        << suno << seq << With(answer, u"[Author: Ada]"_s, u"[Name: Ada]"_s)
        << u"Missing required tag: [Author:"_s;
    QTest::newRow("Author does not stand for Name")
        << miniMax << MiniMaxSequence()
        << MiniMaxWithSection(MiniMaxZozado()).replace(u"[Name:"_s, u"[Author:"_s)
        << u"Missing required tag: [Name:"_s;
    // Tag names and the Zozado heading are both matched in any letter case.
    QTest::newRow("letter case of tags and heading")
        << suno << seq << With(With(answer, u"[Title:"_s, u"[tItLe:"_s), u"Zozado\n"_s, u"ZOZADO\n"_s)
        << QString();
    // The sample still passes with its Time Signature and Key tags removed.
    QTest::newRow("header lines stand in for Time Signature and Key")
        << suno << seq << With(answer, u"[Time Signature: 4/4]\n[Key: A minor]\n"_s, {}) << QString();
    // The heading must be followed directly by a line of equals signs, so a dashed line or a
    // heading with a colon fails.
    QTest::newRow("no divider line at all")
        << suno << seq << With(answer, u"======"_s, u"------"_s) << u"Missing Zozado heading or divider."_s;
    QTest::newRow("heading and divider apart")
        << suno << seq << With(answer, u"Zozado\n======"_s, u"Zozado:\n======"_s)
        << u"Missing Zozado heading or divider."_s;
    // Metadata rule failures surface through DetectIncompleteResponse with ValidateMetadataBlock's
    // own message.
    QTest::newRow("metadata rule") << suno << seq << With(answer, u"[Key: A minor]"_s, u"[Key: A minor"_s)
                                   << u"Key bracket is not closed on the same line."_s;
    // Renaming [Verse] would also leave a verse missing, but the MiniMax tag rule runs first and
    // reports [Verse 1].
    QTest::newRow("MiniMax tag rule before missing sections")
        << miniMax << MiniMaxSequence() << With(MiniMaxAnswer(), u"[Verse]"_s, u"[Verse 1]"_s)
        << kTagUnsupported + u"[Verse 1]"_s;
    // A numbered outro would fail the MiniMax tag rule but passes in Suno.
    QTest::newRow("tag rules pass in Suno")
        << suno << seq << With(answer, u"[Outro]"_s, u"[Outro]\n[Outro 2]"_s) << QString();
    // Each expected copy of a missing tag is listed, so two [Chorus] entries are joined with a
    // comma and a blank.
    QTest::newRow("missing sections") << suno << seq << WithAll(answer, u"[Chorus]"_s, u"[Refrain]"_s)
                                      << u"Missing sections: [Chorus], [Chorus]"_s;
    QTest::newRow("missing sections before brackets")
        << suno << seq << With(With(answer, u"[Outro]"_s, {}), u"keep the time"_s, u"keep [the time"_s)
        << u"Missing sections: [Outro]"_s;
    // With an empty sequence no section can be missing, even when [Outro] is gone.
    QTest::newRow("empty sequence never misses")
        << suno << QStringList() << With(answer, u"[Outro]"_s, {}) << QString();
    QTest::newRow("unbalanced brackets")
        << suno << seq << With(answer, u"keep the time"_s, u"keep [the time"_s)
        << u"Unbalanced square brackets detected."_s;
    // A stray closing bracket elsewhere evens the bracket count, so the response passes.
    QTest::newRow("stray closing bracket balances")
        << suno << seq
        << With(With(answer, u"keep the time"_s, u"keep [the time"_s), u"the dial"_s, u"the dial]"_s)
        << QString();
    QTest::newRow("brackets before asterisks")
        << suno << seq
        << With(With(answer, u"keep the time"_s, u"keep [the time"_s), u"**Engine Fade**"_s, u"**x"_s)
        << u"Unbalanced square brackets detected."_s;
    // Three asterisks read as one marker, leaving the markers odd, while four read as two markers
    // and stay even.
    QTest::newRow("three asterisks are one marker")
        << suno << seq << With(answer, u"**Engine Fade**"_s, u"***Engine Fade"_s)
        << u"Unbalanced double-asterisk sound effect markers detected."_s;
    QTest::newRow("four asterisks are two markers")
        << suno << seq << With(answer, u"**Engine Fade**"_s, u"****Engine Fade"_s) << QString();
}

void tst_ResponseChecks::detectIncomplete()
{
    QFETCH(QString, format);
    QFETCH(QStringList, sequence);
    QFETCH(QString, response);
    QFETCH(QString, message);
    QCOMPARE(DetectIncompleteResponse(response, format, sequence), message);
}

// Row names carry the number of the rule they break; where two rules are broken, the
// lower-numbered rule is the one reported.
void tst_ResponseChecks::metadataRules_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("message");

    const QString suno = u"Suno"_s;
    const QString miniMax = u"MiniMax"_s;
    const QString answer = SunoAnswer();
    const QString mm = MiniMaxAnswer();

    QTest::newRow("passes") << suno << answer << QString();
    QTest::newRow("1 no divider") << suno << With(answer, u"Zozado\n"_s, u"Zozado:\n"_s)
                                  << u"Missing Zozado heading or divider."_s;
    // Leading blanks are allowed before the heading, but no metadata stands above it, so the block
    // is empty even though metadata follows the divider.
    QTest::newRow("2 empty block") << suno << u"  Zozado\n======\n\n"_s + SunoMetadata() + u"\nla"_s
                                   << u"Metadata block is empty."_s;
    QTest::newRow("3 Time Signature open")
        << suno << With(answer, u"[Time Signature: 4/4]"_s, u"[Time Signature: 4/4"_s)
        << u"Time Signature bracket is not closed on the same line."_s;
    // An empty Time Signature value passes, because only its closing bracket is checked.
    QTest::newRow("3 empty Time Signature passes") << suno << With(answer, u"4/4]"_s, u"]"_s) << QString();
    // The value __unclosed__ is reported as not closed even inside a closed bracket, and the Key
    // name is matched in lower case.
    QTest::newRow("4 Key holds the marker")
        << suno << With(answer, u"[Key: A minor]"_s, u"[key: __unclosed__]"_s)
        << u"Key bracket is not closed on the same line."_s;
    // Text after the closing bracket on the same line counts as an unclosed bracket.
    QTest::newRow("5 Vocal Textures open") << suno << With(answer, u"Breathy]"_s, u"Breathy] and more"_s)
                                           << u"Vocal Textures bracket is not closed on the same line."_s;
    QTest::newRow("6 Name open in MiniMax") << miniMax << With(mm, u"[Name: Ada]"_s, u"[Name: Ada"_s)
                                            << u"Name bracket is not closed on the same line."_s;
    // An unclosed Name line is only checked for MiniMax, so Suno passes it.
    QTest::newRow("6 Name open ignored in Suno")
        << suno << With(answer, u"[Author: Ada]"_s, u"[Author: Ada]\n[Name: x"_s) << QString();
    QTest::newRow("6 after Vocal Textures")
        << miniMax << With(With(mm, u"[Name: Ada]"_s, u"[Name: Ada"_s), u"Breathy]"_s, u"Breathy"_s)
        << u"Vocal Textures bracket is not closed on the same line."_s;
    QTest::newRow("6 before Min Lines")
        << miniMax << With(With(mm, u"[Name: Ada]"_s, u"[Name: Ada"_s), u"Verse: 2]"_s, u"Verse: 2"_s)
        << u"Name bracket is not closed on the same line."_s;
    QTest::newRow("7 Min Lines open") << suno << With(answer, u"Verse: 2]"_s, u"Verse: 2"_s)
                                      << u"Min Lines Per Verse bracket is not closed on the same line."_s;
    QTest::newRow("8 Min Lines empty")
        << suno << With(answer, u"Verse: 2]"_s, u"Verse:  ]"_s) << u"Min Lines Per Verse is empty."_s;
    // A Min Lines tag nested inside another line does not count, so the value is treated as empty.
    QTest::newRow("8 Min Lines only inside another line")
        << suno << With(answer, u"[Min Lines Per Verse: 2]"_s, u"[Verses: 2 [Min Lines Per Verse: 2]]"_s)
        << u"Min Lines Per Verse is empty."_s;
    QTest::newRow("9 Album Art open") << suno << With(answer, u"at night]"_s, u"at night"_s)
                                      << u"Album Art Prompt bracket is not closed on the same line."_s;
    // A value of only a blank counts as empty.
    QTest::newRow("10 Album Art empty") << suno << With(answer, u"A car under city lights at night"_s, u" "_s)
                                        << u"Album Art Prompt is empty."_s;
    QTest::newRow("10 before Hook rules") << suno
                                          << With(With(answer, u"A car under city lights at night"_s, {}),
                                                  u"Keep driving till the morning]"_s, u"]"_s)
                                          << u"Album Art Prompt is empty."_s;
    // The phrases provided: and Blank Line are matched in any letter case as copied prompt text.
    QTest::newRow("11 provided:") << suno << With(answer, u"A car under"_s, u"PROVIDED: A car under"_s)
                                  << u"Album Art Prompt contains copied prompt text."_s;
    QTest::newRow("11 blank line") << suno << With(answer, u"A car under"_s, u"A Blank Line car under"_s)
                                   << u"Album Art Prompt contains copied prompt text."_s;
    QTest::newRow("12 backtick") << suno << With(answer, u"A car under"_s, u"A `car` under"_s)
                                 << u"Album Art Prompt contains markdown backticks."_s;
    // Title, Author and Genre tags inside the Album Art Prompt are flagged in any letter case, but
    // in Suno a Name tag is not.
    QTest::newRow("13 copied Title") << suno << With(answer, u"A car under"_s, u"[title: x] A car under"_s)
                                     << u"Album Art Prompt contains copied metadata."_s;
    QTest::newRow("13 copied Author") << suno << With(answer, u"A car under"_s, u"[Author: x] A car under"_s)
                                      << u"Album Art Prompt contains copied metadata."_s;
    QTest::newRow("13 copied Genre") << suno << With(answer, u"A car under"_s, u"[GENRE: x] A car under"_s)
                                     << u"Album Art Prompt contains copied metadata."_s;
    QTest::newRow("13 Name is not metadata here")
        << suno << With(answer, u"A car under"_s, u"[Name: x] A car under"_s) << QString();
    // Every Hook tag in the metadata block counts toward the duplicate rule, including one inside
    // the Album Art Prompt, but lyrics below the divider are not searched.
    QTest::newRow("14 Hook inside Album Art")
        << suno << With(answer, u"A car under"_s, u"[Hook: x] A car under"_s)
        << u"Duplicate Hook metadata detected."_s;
    QTest::newRow("14 two Hook lines") << suno << With(answer, u"[Hook:"_s, u"[Hook: again]\n[Hook:"_s)
                                       << u"Duplicate Hook metadata detected."_s;
    QTest::newRow("14 Hook below the divider does not count")
        << suno << With(answer, u"We are almost home"_s, u"[Hook: We are almost home]"_s) << QString();
    QTest::newRow("15 Hook open") << suno << With(answer, u"the morning]"_s, u"the morning"_s)
                                  << u"Hook bracket is not closed on the same line."_s;
    // An empty Hook value is reported only after the bracket check passes.
    QTest::newRow("16 Hook empty") << suno << With(answer, u"Keep driving till the morning]"_s, u"]"_s)
                                   << u"Hook is empty."_s;
}

void tst_ResponseChecks::metadataRules()
{
    QFETCH(QString, format);
    QFETCH(QString, response);
    QFETCH(QString, message);
    QCOMPARE(ValidateMetadataBlock(response, format), message);
}

void tst_ResponseChecks::sectionTags_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("message");

    const QString miniMax = u"MiniMax"_s;
    // Each row wraps its section text in a full MiniMax answer, so only the Zozado section
    // differs.
    auto row = [&](const char *name, const QString &section, const QString &message) {
        QTest::newRow(name) << miniMax << MiniMaxWithSection(section) << message;
    };

    QTest::newRow("Suno passes anything") << u"Suno"_s << SunoAnswer() << QString();
    // With no divider, or nothing after it, there are no tags to check and the result is empty.
    QTest::newRow("no divider") << miniMax << u"[Title: A]\n[Verse 1]\nla"_s << QString();
    QTest::newRow("nothing after divider")
        << miniMax << MiniMaxMetadata() + u"\nZozado\n======\n"_s << QString();
    row("complete", MiniMaxZozado(), QString());
    row("letter case and blanks", u"[Verse]\n[VERSE]\n[vErSe]\n   [Chorus]   \n[BUILD-UP]"_s, QString());
    // Each of six Unicode dashes is accepted in place of a hyphen, and addRow puts the code point
    // into the row name.
    for (char16_t dash : {u'\u2010', u'\u2011', u'\u2012', u'\u2013', u'\u2014', u'\u2212'}) {
        const QString tags = u"[Pre"_s + QChar(dash) + u"chorus]\n[Build"_s + QChar(dash) + u"Up]"_s;
        QTest::addRow("dash U+%04X", unsigned(dash)) << miniMax << MiniMaxWithSection(tags) << QString();
    }
    // Blanks around a line are ignored, but blanks inside the brackets or in place of the hyphen
    // make the tag unsupported.
    row("blanks inside brackets", u"[Verse]\n[ Chorus ]"_s, kTagUnsupported + u"[ Chorus ]"_s);
    row("blank for hyphen", u"[Pre chorus]"_s, kTagUnsupported + u"[Pre chorus]"_s);
    row("no hyphen", u"[Prechorus]"_s, kTagUnsupported + u"[Prechorus]"_s);
    row("numbered verse", u"la\n[Verse 1]"_s, kTagUnsupported + u"[Verse 1]"_s);
    row("intro", u"[Intro]"_s, kTagUnsupported + u"[Intro]"_s);
    row("final chorus", u"[Final Chorus]"_s, kTagUnsupported + u"[Final Chorus]"_s);
    // The message shows the trimmed line with Unicode dashes turned into plain hyphens.
    row("message shows the line with plain dashes", u"  [Pre\u2014Chorus 2]  "_s,
        kTagUnsupported + u"[Pre-Chorus 2]"_s);
    // A colon anywhere inside a bracket line gives the colon message, not the unsupported-tag
    // message.
    row("colon in tag", u"[Verse: 1]"_s, kTagColon);
    row("key line", u"[Verse]\n[Key: C]"_s, kTagColon);
    row("header line", u"[Natural Voices:True]"_s, kTagColon);
    row("two tags on a line", u"[Verse] [Chorus]"_s, kTagUnsupported + u"[Verse] [Chorus]"_s);
    row("empty brackets", u"[]"_s, kTagUnsupported + u"[]"_s);
    // Only lines that consist of a bracket tag alone are examined, so tags amid text, repeat
    // marks, parentheses and an unclosed bracket are skipped.
    row("lines not examined", u"la [Verse 1] la\n[Chorus] x2\n(Spoken: softly)\n[Intro"_s, QString());
    // The first offending line decides which of the two messages is returned.
    row("unsupported tag first", u"[Intro]\n[Key: C]"_s, kTagUnsupported + u"[Intro]"_s);
    row("colon first", u"[Key: C]\n[Intro]"_s, kTagColon);
    // A lone CR splits lines just as CRLF does.
    row("CR lines", u"[Verse]\r[Intro]"_s, kTagUnsupported + u"[Intro]"_s);
    row("CRLF lines", u"[Verse]\r\n[Intro]"_s, kTagUnsupported + u"[Intro]"_s);
}

void tst_ResponseChecks::sectionTags()
{
    QFETCH(QString, format);
    QFETCH(QString, response);
    QFETCH(QString, message);
    QCOMPARE(ValidateZozadoSectionTags(response, format), message);
}

void tst_ResponseChecks::missingSections_data()
{
    QTest::addColumn<QStringList>("sequence");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QStringList>("missing");

    const QStringList twoVerses = {u"[Verse 1]"_s, u"[Chorus]"_s, u"[Verse 2]"_s, u"[Chorus]"_s,
                                   u"[Final Chorus]"_s};
    const QStringList threeSuno = {u"[Verse 1]"_s, u"[Chorus]"_s, u"[Verse 2]"_s,     u"[Chorus]"_s,
                                   u"[Verse 3]"_s, u"[Chorus]"_s, u"[Final Chorus]"_s};
    const QStringList threeMiniMax = {u"[Verse]"_s, u"[Chorus]"_s, u"[Verse]"_s, u"[Chorus]"_s,
                                      u"[Verse]"_s, u"[Chorus]"_s, u"[Chorus]"_s};
    // Prefixes a one-line metadata block, the heading and the divider, so the argument is the
    // whole Zozado section.
    auto response = [](const QString &section) { return u"[Title: A]\nZozado\n======\n"_s + section; };

    // An empty sequence gives an empty result even when there is no divider.
    QTest::newRow("empty sequence") << QStringList() << u"no divider"_s << QStringList();
    // Without a divider, the whole sequence comes back unchanged, in its own order.
    QTest::newRow("no divider gives the sequence") << twoVerses << u"[Verse 1]\n[Chorus]"_s << twoVerses;
    QTest::newRow("nothing after divider") << twoVerses << response(u"  \n"_s) << twoVerses;
    QTest::newRow("complete") << SunoSequence() << SunoAnswer() << QStringList();
    // [Final Chorus] does not count as [Chorus], so two of the three expected choruses are found
    // and one is missing.
    QTest::newRow("one chorus short")
        << threeSuno << response(u"[Verse 1]\n[Chorus]\n[Verse 2]\n[Chorus]\n[Verse 3]\n[Final Chorus]"_s)
        << QStringList{u"[Chorus]"_s};
    QTest::newRow("copies of one tag")
        << threeMiniMax << response(u"[Verse]\n[Chorus]\n[Verse]\n[Chorus]\n[Verse]"_s)
        << QStringList{u"[Chorus]"_s, u"[Chorus]"_s};
    // Surplus verses do not offset the two missing choruses.
    QTest::newRow("surplus makes up for nothing")
        << threeMiniMax << response(u"[Verse]\n[Chorus]\n[Verse]\n[Chorus]\n[Verse]\n[Verse]"_s)
        << QStringList{u"[Chorus]"_s, u"[Chorus]"_s};
    // One verse and two choruses are found against three and four expected, leaving two of each
    // missing.
    QTest::newRow("two tags short") << threeMiniMax << response(u"[Verse]\n[Chorus]\n[Chorus]"_s)
                                    << QStringList{u"[Verse]"_s, u"[Verse]"_s, u"[Chorus]"_s, u"[Chorus]"_s};
    // A [Chorus] in the metadata block above the divider is not counted.
    QTest::newRow("metadata block does not count")
        << QStringList{u"[Verse 1]"_s, u"[Chorus]"_s}
        << u"[Track Description: [Chorus] twice]\nZozado\n======\n[Verse 1]\nla"_s
        << QStringList{u"[Chorus]"_s};
    // Matching ignores letter case, dash variants, the order of tags and their position within a
    // line.
    QTest::newRow("letter case, dashes and position")
        << QStringList{u"[Pre-Chorus]"_s, u"[Chorus]"_s, u"[Verse 1]"_s}
        << response(u"[chorus]\n[pre\u2013chorus]\nla\nsing [VERSE 1] again"_s) << QStringList();
    // The whole tag must match, so longer, numbered or padded tags count for nothing.
    QTest::newRow("not inside other tags")
        << QStringList{u"[Verse 1]"_s, u"[Chorus]"_s}
        << response(u"[Verse 10]\n[Final Chorus]\n[Pre-Chorus]\n[ Chorus ]\n[Chorus 1]"_s)
        << QStringList{u"[Verse 1]"_s, u"[Chorus]"_s};
    // Extra brackets around a tag still let it count, so one [Chorus] and two verses are found,
    // while the unclosed [Chorus is not counted.
    QTest::newRow("tags amid stray brackets")
        << QStringList{u"[Chorus]"_s, u"[Chorus]"_s, u"[Verse 1]"_s, u"[Verse 1]"_s, u"[Verse 1]"_s}
        << response(u"[[Chorus]]\n]]]][Verse 1]]] [[[verse 1]\n[Chorus"_s)
        << QStringList{u"[Chorus]"_s, u"[Verse 1]"_s};
    // Entries are grouped by exact spelling, so [Chorus] and [chorus] each find the one [CHORUS];
    // a bare Chorus matches twice against three expected.
    QTest::newRow("tags of other shapes and tags differing in case")
        << QStringList{u"Chorus"_s, u"Chorus"_s,   u"Chorus"_s,  u"[a]b]"_s,
                       u"[a]b]"_s,  u"[Chorus]"_s, u"[chorus]"_s}
        << response(u"chorus [A]B] [CHORUS]"_s) << QStringList{u"Chorus"_s, u"[a]b]"_s};
    // Case folding matches the long s to s and a supplementary-plane capital to its lower-case
    // letter, so one [Verse 1] and one of the two capitals are found.
    QTest::newRow("letters folded beyond ASCII")
        << QStringList{u"[Verse 1]"_s, u"[\U00010400]"_s, u"[\U00010400]"_s}
        << response(u"[Ver\u017fe 1]\n[\U00010428]"_s) << QStringList{u"[\U00010400]"_s};
}

void tst_ResponseChecks::missingSections()
{
    QFETCH(QStringList, sequence);
    QFETCH(QString, response);
    QFETCH(QStringList, missing);

    const QStringList actual = DetermineMissingSections(response, sequence);
    // Without a Zozado section the sequence comes back in its own order; otherwise only the
    // copies of each tag must stand together, in any order between tags.
    if (ExtractZozadoSection(response).isEmpty()) {
        QCOMPARE(actual, missing);
        return;
    }
    // Sorted copies compare the missing tags and their counts without regard to their order.
    QStringList sortedActual = actual;
    QStringList sortedMissing = missing;
    sortedActual.sort();
    sortedMissing.sort();
    QCOMPARE(sortedActual, sortedMissing);
    // Wherever the tag changes, the new tag must not occur earlier, which keeps all copies of each
    // tag next to one another.
    for (qsizetype i = 1; i < actual.size(); ++i) {
        if (actual[i] != actual[i - 1])
            QVERIFY2(!actual.mid(0, i).contains(actual[i]), qPrintable(actual.join(u", ")));
    }
}

QTEST_GUILESS_MAIN(tst_ResponseChecks)
#include "tst_response_checks.moc"
