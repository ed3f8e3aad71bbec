// The continuation instruction and the small texts of a generation run, without a window.
#include "generation/continuation_instruction.h"
#include "generation/generation_texts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

// Fixed closing text expected in the section phase. It opens with a space because it is appended
// directly after the previous sentence.
const QString kDoNotInclude = QStringLiteral(
    " Do not repeat any prior content. Do not include [Title:], [Author:], [Genre:], [Atmosphere:], [Mood:], "
    "[Tempo:], [Time Signature:], [Key:], [Style:], [Vocals:], [Vocal Textures:], [Verses:], "
    "[Min Lines Per Verse:], [Track Description:], [Album Art Prompt:], [Hook:], or the 'Zozado'/'======' "
    "header again.");

// Middle text expected whenever nothing but blanks follows the divider, or there is no divider at
// all.
const QString kMetadataPhaseMiddle = QStringLiteral(
    " The response has not reached the Zozado section yet, so finish any incomplete metadata first, then "
    "continue with the Zozado heading, divider, and the full zozado body. Resume immediately after the last "
    "provided text without restarting from the top. Do not repeat already completed metadata lines. Once "
    "metadata is complete, continue into the Zozado section using the required format.");

// Builds a chat-history entry. Content is any JSON value, so rows can hold null content.
QJsonObject Message(const QString &role, const QJsonValue &content)
{
    return QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), content}};
}

} // namespace

class tst_ContinuationInstruction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void instruction_data();
    void instruction();
    void lastValidLyricLine_data();
    void lastValidLyricLine();
    void lastAssistantContent_data();
    void lastAssistantContent();
    void failureText_data();
    void failureText();
    void retryText();
    void statusLineText_data();
    void statusLineText();
    void hideSecret_data();
    void hideSecret();
};

void tst_ContinuationInstruction::instruction_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("sequence");
    QTest::addColumn<QString>("expected");

    // Expected instructions are compared whole, so any change of wording in the builder breaks
    // these rows.
    const QStringList verses{"[Verse 1]", "[Chorus]", "[Verse 2]", "[Chorus]"};

    // Before the divider, every tag of the sequence is listed in order, duplicates included.
    QTest::newRow("no divider: metadata phase names every tag")
        << "[Title: Night]\n[Author: Ada]"
        << "Missing required tag: [Genre:" << verses
        << QStringLiteral(
               "Continue the song response exactly where it stopped. Reason: Missing required tag: "
               "[Genre:.") +
               kMetadataPhaseMiddle +
               QStringLiteral(
                   " Required lyric sections still needed: [Verse 1], [Chorus], [Verse 2], [Chorus].");
    // A divider followed only by blanks still counts as the metadata phase. The reason goes in
    // verbatim with its blanks and gets a full stop, and an empty sequence drops the sections
    // sentence.
    QTest::newRow("divider followed by blanks, empty sequence: no sections sentence")
        << "[Title: Night]\nZozado\n======\n   \n"
        << " reason with blanks " << QStringList()
        << QStringLiteral(
               "Continue the song response exactly where it stopped. Reason:  reason with blanks .") +
               kMetadataPhaseMiddle;
    // A reason already ending in a full stop gets a second one. Of two [Chorus] required, none is
    // present, so both are listed. The last line is trimmed, but its inner quotes are left
    // unescaped.
    QTest::newRow("zozado phase: double full stop, missing twice, quoted line kept as is")
        << "[Title: Night]\n\nZozado\n======\n\n[Verse 1]\nLine one\n   He said \"go\"  \n\n"
        << "Empty continuation chunk returned." << QStringList{"[Verse 1]", "[Chorus]", "[Chorus]"}
        << QStringLiteral(
               "Continue only the Zozado section of the song response. Reason: Empty continuation chunk "
               "returned.. Do not regenerate or revise the metadata block. Remaining required sections: "
               "[Chorus], [Chorus]. Treat the metadata block as already completed and locked. Resume "
               "immediately after this exact last valid lyric line: \"He said \"go\"\". Return zozado "
               "content only from the resume point forward.") +
               kDoNotInclude +
               QStringLiteral(
                   " Keep all formatting rules and stop once every required section is delivered.");
    // CRLF endings are split correctly, so the last line is the bare "[Chorus]" tag. With nothing
    // missing, this row has neither the remaining-sections sentence nor the locked-metadata
    // sentence.
    QTest::newRow("zozado phase: blank metadata, nothing missing, CRLF lines, last line is a tag")
        << "  \r\nZozado\r\n======\r\n[Verse 1]\r\nA\r\n[Chorus]"
        << "Unbalanced square brackets detected." << QStringList{"[Verse 1]"}
        << QStringLiteral(
               "Continue only the Zozado section of the song response. Reason: Unbalanced square "
               "brackets detected.. Do not regenerate or revise the metadata block. Resume immediately "
               "after this exact last valid lyric line: \"[Chorus]\". Return zozado content only from "
               "the resume point forward.") +
               kDoNotInclude +
               QStringLiteral(
                   " Keep all formatting rules and stop once every required section is delivered.");
}

void tst_ContinuationInstruction::instruction()
{
    QFETCH(QString, answer);
    QFETCH(QString, reason);
    QFETCH(QStringList, sequence);
    QFETCH(QString, expected);
    const QString text = BuildContinuationInstruction(answer, reason, sequence);
    QCOMPARE(text, expected);
    // The instruction must be a single line whatever line endings the answer used.
    QVERIFY(!text.contains(u'\n') && !text.contains(u'\r'));
}

void tst_ContinuationInstruction::lastValidLyricLine_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank lines only") << " \n\t\r\n "
                                      << "";
    QTest::newRow("trailing blank lines skipped") << "[Verse 1]\n  la la  \n \n\n"
                                                  << "la la";
    // A lone CR ends a line, and the trailing CR leaves no extra blank line to pick.
    QTest::newRow("lone CR ends a line") << "one\rtwo\r"
                                         << "two";
    QTest::newRow("single line") << "  only  "
                                 << "only";
}

void tst_ContinuationInstruction::lastValidLyricLine()
{
    QFETCH(QString, section);
    QFETCH(QString, expected);
    QCOMPARE(LastValidLyricLine(section), expected);
}

void tst_ContinuationInstruction::lastAssistantContent_data()
{
    QTest::addColumn<QJsonValue>("history");
    QTest::addColumn<QString>("expected");

    const QJsonObject user = Message("user", "prompt");
    // An absent history, or one that is not an array, gives an empty string.
    QTest::newRow("absent") << QJsonValue() << "";
    QTest::newRow("not an array") << QJsonValue(QStringLiteral("text")) << "";
    QTest::newRow("no assistant") << QJsonValue(QJsonArray{user}) << "";
    // The newest assistant entry wins, and its role is matched ignoring case.
    QTest::newRow("newest assistant, any letter case")
        << QJsonValue(QJsonArray{user, Message("assistant", "old"), user, Message("ASSISTANT", "new")})
        << "new";
    QTest::newRow("entries that are not objects are passed over")
        << QJsonValue(QJsonArray{Message("assistant", "kept"), 7, QJsonArray{}}) << "kept";
    // When the newest assistant entry has null content, the result is empty rather than the older
    // entry's text.
    QTest::newRow("null content is empty")
        << QJsonValue(QJsonArray{Message("assistant", "older"), Message("assistant", QJsonValue::Null)})
        << "";
}

void tst_ContinuationInstruction::lastAssistantContent()
{
    QFETCH(QJsonValue, history);
    QFETCH(QString, expected);
    QCOMPARE(LastAssistantContent(history), expected);
}

void tst_ContinuationInstruction::failureText_data()
{
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    // Status 0 leaves the parenthesised code out. A message, when given, follows a colon.
    QTest::newRow("status 0, nothing said") << qint64(0) << ""
                                            << "Groq request failed";
    QTest::newRow("status 0 with a message") << qint64(0) << "Connection refused"
                                             << "Groq request failed: Connection refused";
    // A blank body is dropped. A non-blank one is kept with its surrounding blanks, as the next
    // row shows.
    QTest::newRow("503 with a blank body") << qint64(503) << " \n "
                                           << "Groq request failed (503)";
    QTest::newRow("body kept with its blanks") << qint64(429) << " slow down "
                                               << "Groq request failed (429):  slow down ";
}

void tst_ContinuationInstruction::failureText()
{
    QFETCH(qint64, status);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QCOMPARE(ProviderFailureText(u"Groq", status, content), expected);
}

void tst_ContinuationInstruction::retryText()
{
    // Seconds are printed without trailing zeros, keeping as many decimals as these rows need.
    QCOMPARE(RateLimitRetryText(u"Groq", 15.0),
             QStringLiteral("Groq rate limit reached. Retrying in 15 seconds..."));
    QCOMPARE(RateLimitRetryText(u"Groq", 7.66),
             QStringLiteral("Groq rate limit reached. Retrying in 7.66 seconds..."));
    QCOMPARE(RateLimitRetryText(u"Groq", 0.002),
             QStringLiteral("Groq rate limit reached. Retrying in 0.002 seconds..."));
}

void tst_ContinuationInstruction::statusLineText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one line unchanged") << "Groq request failed (500):  boom "
                                        << "Groq request failed (500):  boom ";
    // Each line break becomes one space: CRLF counts as one break, while two LFs give two spaces.
    QTest::newRow("each break one blank") << "a\r\nb\nc\rd\n\ne"
                                          << "a b c d  e";
    // U+2028, U+2029 and U+0085 also count as line breaks.
    QTest::newRow("unicode separators") << QStringLiteral(u"a\u2028b\u2029c\u0085d") << "a b c d";
    const QString full(kStatusLineMaxLength, u'x');
    QTest::newRow("at the bound") << full << full;
    // One character past the bound: the first kStatusLineMaxLength characters are kept and an
    // ellipsis is appended.
    QTest::newRow("past the bound") << full + QStringLiteral("y") << full + QStringLiteral("\u2026");
    // Five million line feeds become spaces, and the result is cut at the bound. The prefix is 27
    // characters, so it plus kStatusLineMaxLength - 27 spaces fills the bound exactly.
    QTest::newRow("megabytes") << QStringLiteral("Groq request failed (200): ") + QString(5'000'000, u'\n')
                               << QStringLiteral("Groq request failed (200): ") +
                                      QString(kStatusLineMaxLength - 27, u' ') + QStringLiteral("\u2026");
    // CRLF becomes a single space, so kStatusLineMaxLength - 1 plus 1 reaches exactly the bound
    // and no ellipsis is added.
    QTest::newRow("CR LF counts once") << QString(kStatusLineMaxLength - 1, u'x') + QStringLiteral("\r\n")
                                       << QString(kStatusLineMaxLength - 1, u'x') + QStringLiteral(" ");
    // The surrogate pair would straddle the bound, so both halves are dropped rather than keeping
    // one.
    QTest::newRow("surrogate pair not split")
        << QString(kStatusLineMaxLength - 1, u'x') + QStringLiteral("\U0001F3B5z")
        << QString(kStatusLineMaxLength - 1, u'x') + QStringLiteral("\u2026");
}

void tst_ContinuationInstruction::statusLineText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(StatusLineText(text), expected);
}

void tst_ContinuationInstruction::hideSecret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("expected");

    // Every occurrence of the secret is replaced, not just the first.
    QTest::newRow("every occurrence") << "k=abcdefgh1234; again abcdefgh1234"
                                      << "abcdefgh1234"
                                      << "k=[hidden]; again [hidden]";
    QTest::newRow("not there") << "nothing to hide"
                               << "abcdefgh1234"
                               << "nothing to hide";
    QTest::newRow("no key set") << "text"
                                << ""
                                << "text";
    // A one-character secret is not searched for, so ordinary text containing that letter stays as
    // it is.
    QTest::newRow("too short to look for") << "a bad answer"
                                           << "a"
                                           << "a bad answer";
    // Matching is case-sensitive, so an upper-case copy of the secret stays visible.
    QTest::newRow("letter case matters") << "ABCDEFGH1234"
                                         << "abcdefgh1234"
                                         << "ABCDEFGH1234";
}

void tst_ContinuationInstruction::hideSecret()
{
    QFETCH(QString, text);
    QFETCH(QString, secret);
    QFETCH(QString, expected);
    QCOMPARE(HideSecret(text, secret), expected);
}

QTEST_GUILESS_MAIN(tst_ContinuationInstruction)
#include "tst_continuation_instruction.moc"
