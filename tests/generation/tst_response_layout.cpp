/*
 * Table-driven checks for the functions that find the Zozado divider (the heading word, then a run
 * of six equals signs) and split a response around it, read bracketed "[Key: value]" lines, find
 * where a repeated lyric body starts again, count tags, fold dash variants and recognise the
 * MiniMax format name. Each _data slot builds named rows, and its partner slot fetches one row at
 * a time and compares the function's result. Several slots cross-check two functions on the same
 * row, such as the split parts against the separate extractors.
 */
#include "generation/response_layout.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_ResponseLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void divider_data();
    void divider();
    void parts_data();
    void parts();
    void metadataLineValue_data();
    void metadataLineValue();
    void findSecondZozadoStart_data();
    void findSecondZozadoStart();
    void countOccurrences_data();
    void countOccurrences();
    void normalizeSectionTagText_data();
    void normalizeSectionTagText();
    void activeFormat();
};

void tst_ResponseLayout::divider_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<qsizetype>("end"); // only checked when index is not -1

    QTest::newRow("empty") << QString() << qsizetype(-1) << qsizetype(0);
    QTest::newRow("heading is the last word") << u"A song about Zozado"_s << qsizetype(-1) << qsizetype(0);
    // These -1 rows show what stops a match: the heading ending the text, anything but white space
    // (here a colon) before the signs, or fewer than six signs.
    QTest::newRow("colon after heading") << u"Zozado:\n======\nla"_s << qsizetype(-1) << qsizetype(0);
    QTest::newRow("five equals signs") << u"Zozado\n=====\nla"_s << qsizetype(-1) << qsizetype(0);
    // The index is the heading's first letter and the end is one past the sixth sign. "[T: a]\n"
    // is 7 characters, so ZOZADO starts at 7, its newline is at 13, the signs fill 14 to 19, and
    // the end is 20. Letter case of the heading does not matter.
    QTest::newRow("capitals") << u"[T: a]\nZOZADO\n======\nla"_s << qsizetype(7) << qsizetype(20);
    QTest::newRow("lower case") << u"zozado\n======"_s << qsizetype(0) << qsizetype(13);
    // Empty lines, spaces and a tab are all skipped: the signs start at 12 after "Zozado\n\n
    // \n\t", so the end is 18.
    QTest::newRow("empty lines and blanks between")
        << u"Zozado\n\n  \n\t======\nla"_s << qsizetype(0) << qsizetype(18);
    QTest::newRow("nothing between") << u"Zozado======"_s << qsizetype(0) << qsizetype(12);
    QTest::newRow("inside a line") << u"Song Zozado\n======"_s << qsizetype(5) << qsizetype(18);
    // The heading inside the Title value is skipped because " Nights" follows it, not the signs.
    // The real heading starts at 23, right after the 22-character line and its newline.
    QTest::newRow("heading in a value is passed over")
        << u"[Title: Zozado Nights]\nZozado\n======\nla"_s << qsizetype(23) << qsizetype(36);
    // The first heading is followed by a letter, so the search moves on and matches the second one
    // at 6.
    QTest::newRow("heading glued to heading") << u"ZozadoZozado\n======"_s << qsizetype(6) << qsizetype(19);
    // Only six signs belong to the divider; the seventh lies past the end at 13 and is left to the
    // section.
    QTest::newRow("seven equals signs") << u"Zozado\n=======\nla"_s << qsizetype(0) << qsizetype(13);
    QTest::newRow("second divider lower down")
        << u"a\nZozado\n======\nb\nZozado\n======\nc"_s << qsizetype(2) << qsizetype(15);
}

void tst_ResponseLayout::divider()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, index);
    QFETCH(qsizetype, end);
    QCOMPARE(ZozadoDividerIndex(text), index);
    // With no divider, the end finder is given -1 and must also return -1.
    if (index >= 0)
        QCOMPARE(ZozadoDividerEndIndex(text, index), end);
    else
        QCOMPARE(ZozadoDividerEndIndex(text, index), qsizetype(-1));
}

void tst_ResponseLayout::parts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("section");

    QTest::newRow("empty") << QString() << QString() << QString();
    // With no divider both parts are empty, the block included, even though the text holds a
    // metadata line.
    QTest::newRow("no divider") << u"[Title: A]\nla la"_s << QString() << QString();
    // The block is everything before the heading and the section everything after the sixth sign.
    // Each is trimmed at both ends, while inner line breaks stay.
    QTest::newRow("both trimmed") << u"\n [Title: A] \n\nZozado\n======\n\n  la\nlo \n"_s << u"[Title: A]"_s
                                  << u"la\nlo"_s;
    QTest::newRow("white space before heading") << u"  \n Zozado\n======\nla"_s << QString() << u"la"_s;
    QTest::newRow("white space after divider")
        << u"[Title: A]\nZozado\n======\n \n"_s << u"[Title: A]"_s << QString();
    QTest::newRow("divider ends the text") << u"[Title: A]\nZozado\n======"_s << u"[Title: A]"_s << QString();
    // Text that shares the heading's line belongs to the block, so "Song" stays at its end.
    QTest::newRow("block ends with Song")
        << u"[Title: A]\nSong Zozado\n======\nla"_s << u"[Title: A]\nSong"_s << u"la"_s;
    QTest::newRow("seventh equals sign opens the section")
        << u"[Title: A]\nZozado\n=======\nla"_s << u"[Title: A]"_s << u"=\nla"_s;
    // Only the first divider splits; a later one is kept verbatim in the section.
    QTest::newRow("second divider stays in the section")
        << u"[Title: A]\nZozado\n======\nla\nZozado\n======\nlo"_s << u"[Title: A]"_s
        << u"la\nZozado\n======\nlo"_s;
}

void tst_ResponseLayout::parts()
{
    QFETCH(QString, text);
    QFETCH(QString, block);
    QFETCH(QString, section);
    QCOMPARE(ExtractMetadataBlock(text), block);
    QCOMPARE(ExtractZozadoSection(text), section);
    // SplitResponse must agree with both extractors and with ZozadoDividerIndex; its views are
    // turned into strings for the comparison.
    const ResponseParts parts = SplitResponse(text);
    QCOMPARE(parts.dividerIndex, ZozadoDividerIndex(text));
    QCOMPARE(parts.metadataBlock.toString(), block);
    QCOMPARE(parts.zozadoSection.toString(), section);
}

void tst_ResponseLayout::metadataLineValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Unclosed or broken lines yield this marker. Missing, badly opened or blank lines give an
    // empty string instead.
    const QString unclosed = kUnclosedMarker.toString();
    QTest::newRow("empty text") << QString() << u"Title"_s << QString();
    QTest::newRow("no line for the key") << u"[Genre: Folk]"_s << u"Title"_s << QString();
    QTest::newRow("plain") << u"[Genre: Folk]\n[Title: Night Drive]"_s << u"Title"_s << u"Night Drive"_s;
    QTest::newRow("first line decides") << u"[Hook: one]\n[Hook: two]"_s << u"Hook"_s << u"one"_s;
    // The first line with the key decides even when it is unclosed; the later well-formed line is
    // never consulted.
    QTest::newRow("unclosed first line decides") << u"[Hook: one\n[Hook: two]"_s << u"Hook"_s << unclosed;
    // Keys match in any letter case, and the colon may be followed by nothing or by blanks; both
    // the line and the value are trimmed.
    QTest::newRow("key in capitals") << u"[TITLE: x]"_s << u"Title"_s << u"x"_s;
    QTest::newRow("no blank after colon") << u"[Title:x]"_s << u"Title"_s << u"x"_s;
    QTest::newRow("blanks around the line") << u"   [Title:  x  ]  \t"_s << u"Title"_s << u"x"_s;
    // The line must start with the bracket and the key must follow it directly, so this row and
    // the list-marked row read as missing.
    QTest::newRow("blank after opening bracket") << u"[ Title: x]"_s << u"Title"_s << QString();
    // After trimming, the line must end in a closing bracket; any text after it, even a full stop,
    // makes the line unclosed.
    QTest::newRow("full stop after bracket") << u"[Title: x]."_s << u"Title"_s << unclosed;
    // A value that spells the marker is reported as the marker, exactly like an unclosed line.
    QTest::newRow("value is the marker") << u"[Title: __UNCLOSED__]"_s << u"Title"_s << unclosed;
    // The key must be followed directly by its colon, so the start of a longer key does not match.
    QTest::newRow("Vocals is not Vocal Textures") << u"[Vocal Textures: airy]"_s << u"Vocals"_s << QString();
    QTest::newRow("blank value") << u"[Title:   ]"_s << u"Title"_s << QString();
    QTest::newRow("nothing before bracket") << u"[Title:]"_s << u"Title"_s << QString();
    QTest::newRow("opening alone") << u"[Title:"_s << u"Title"_s << unclosed;
    // The value runs to the last closing bracket on the line, so inner brackets stay in it, as "A]
    // [B" in the next row shows.
    QTest::newRow("brackets in value") << u"[Title: Song [Live]]"_s << u"Title"_s << u"Song [Live]"_s;
    QTest::newRow("last bracket closes") << u"[Title: A] [B]"_s << u"Title"_s << u"A] [B"_s;
    QTest::newRow("CRLF lines") << u"[Genre: Folk]\r\n[Title: A]\r\n[Mood: b]"_s << u"Title"_s << u"A"_s;
    QTest::newRow("CR lines") << u"[Genre: Folk]\r[Title: A]\r[Mood: b]"_s << u"Mood"_s << u"b"_s;
    // Each line is read on its own, so a value carried onto the next line is unclosed.
    QTest::newRow("value broken over two lines") << u"[Title: A\nB]"_s << u"Title"_s << unclosed;
    QTest::newRow("list mark before bracket") << u"- [Title: A]"_s << u"Title"_s << QString();
    // For key "A:B" the line "[A: x]" does not match, and the value starts after the colon that
    // follows the whole key.
    QTest::newRow("key holding a colon") << u"[A: x]\n[A:B: y]"_s << u"A:B"_s << u"y"_s;
    QTest::newRow("multi-word key") << u"[min lines per verse: 4]"_s << u"Min Lines Per Verse"_s << u"4"_s;
}

void tst_ResponseLayout::metadataLineValue()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(MetadataLineValue(text, key), value);
    // The one-pass reader must agree with the plain one, also beside other keys.
    const QStringList many = ReadMetadataValues(text, {u"Genre", key, u"Title", key});
    // The results line up with the keys, so a key asked for twice gets its value in both places.
    QCOMPARE(many.at(1), value);
    QCOMPARE(many.at(3), value);
    QCOMPARE(many.at(0), MetadataLineValue(text, u"Genre"));
    QCOMPARE(many.at(2), MetadataLineValue(text, u"Title"));
}

void tst_ResponseLayout::findSecondZozadoStart_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<qsizetype>("start");

    const QString body = u"[Natural Voices:True]\n[Key: C]\n[BPM: 90]\n[Time Signature: 4/4]\n\n"
                         "[Intro]\nhum\n\n[Verse 1]\nla la"_s;
    const QString repeated = body + u"\n\n"_s + body;
    QTest::newRow("empty") << QString() << qsizetype(-1);
    QTest::newRow("single body") << body << qsizetype(-1);
    // A start is a tag line right after an empty line that has occurred there before. The cut
    // lands on the second [Intro], not on the repeated header lines above it.
    QTest::newRow("whole body repeated") << repeated << repeated.lastIndexOf(u"[Intro]");
    // A line at the very top follows no empty line, so it does not count. Its one later copy alone
    // finds nothing.
    QTest::newRow("restart line at the top and once more")
        << u"[Natural Voices:True]\nla\n\n[Natural Voices:True]\nlo"_s << qsizetype(-1);
    const QString keyFirst = u"a\n\n[Key: C]\nb\n\n[Key: D]\nc\n\n[Intro]\nd\n\n[Intro]\ne"_s;
    // Tags with the same key but another value count as the same tag, and the earliest repeat
    // wins: [Key: D] comes before the second [Intro].
    QTest::newRow("smallest candidate wins") << keyFirst << keyFirst.indexOf(u"[Key: D]");
    const QString cased = u"a\n\n[INTRO]\nb\n\n[intro]\nc"_s;
    QTest::newRow("letter case ignored") << cased << cased.indexOf(u"[intro]");
    // An empty line must be two newlines in a row. A space between them, or CRLF endings, leave no
    // tag after an empty line.
    QTest::newRow("blank inside empty line") << u"a\n \n[Intro]\nb\n \n[Intro]"_s << qsizetype(-1);
    QTest::newRow("CRLF holds no marker") << u"a\r\n\r\n[Intro]\r\nb\r\n\r\n[Intro]"_s << qsizetype(-1);
    // "a" is 0, the newlines are 1 and 2, the first [Intro] is 3 to 9, and the next newlines are
    // 10 and 11, so the second [Intro] starts at 12.
    QTest::newRow("back to back") << u"a\n\n[Intro]\n\n[Intro]"_s << qsizetype(12);
}

void tst_ResponseLayout::findSecondZozadoStart()
{
    QFETCH(QString, section);
    QFETCH(qsizetype, start);
    QCOMPARE(FindSecondZozadoStart(section), start);
}

void tst_ResponseLayout::countOccurrences_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<qsizetype>("count");

    QTest::newRow("empty source") << QString() << u"x"_s << qsizetype(0);
    // An empty or all-blank needle counts zero rather than matching everywhere.
    QTest::newRow("empty needle") << u"abc"_s << QString() << qsizetype(0);
    QTest::newRow("blank needle") << u"a  b  c"_s << u"  "_s << qsizetype(0);
    // Matches do not overlap, because the search resumes past each match: "aaaa" holds two and
    // "aaa" holds one.
    QTest::newRow("no overlap") << u"aaaa"_s << u"aa"_s << qsizetype(2);
    QTest::newRow("odd run") << u"aaa"_s << u"aa"_s << qsizetype(1);
    QTest::newRow("letter case") << u"[CHORUS]\nx [Chorus]"_s << u"[Chorus]"_s << qsizetype(2);
    QTest::newRow("needle longer than source") << u"ab"_s << u"abc"_s << qsizetype(0);
    // The needle is not trimmed, so " b" matches only where a blank comes before the b.
    QTest::newRow("needle with leading blank") << u"a b\nb ab"_s << u" b"_s << qsizetype(1);
    // Case folds one character at a time, so the Kelvin sign matches k and the long s matches s,
    // but ß never matches SS, as the STRASSE row shows.
    QTest::newRow("Kelvin sign and long s fold like k and s")
        << u"[\u212Aey: C] [KEY: D] [Ver\u017fe 1]"_s << u"[key:"_s << qsizetype(2);
    QTest::newRow("long s in a tag") << u"[Ver\u017fe 1] [VERSE 1]"_s << u"[Verse 1]"_s << qsizetype(2);
    QTest::newRow("needle beyond ASCII")
        << u"STRASSE Stra\u00dfe stra\u00dfe"_s << u"Stra\u00dfe"_s << qsizetype(2);
    QTest::newRow("not inside a longer tag")
        << u"[Verse 10] [Verse 1] [Final Chorus]"_s << u"[Verse 1]"_s << qsizetype(1);
}

void tst_ResponseLayout::countOccurrences()
{
    QFETCH(QString, source);
    QFETCH(QString, needle);
    QFETCH(qsizetype, count);
    QCOMPARE(CountOccurrences(source, needle), count);
}

void tst_ResponseLayout::normalizeSectionTagText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("empty") << QString() << QString();
    // Each of these six dashes becomes a plain hyphen wherever it appears; one row per dash, named
    // by its code point.
    for (char16_t dash : {u'\u2010', u'\u2011', u'\u2012', u'\u2013', u'\u2014', u'\u2212'}) {
        const QString tag = u"[Pre"_s + QChar(dash) + u"Chorus] [build"_s + QChar(dash) + u"up]"_s;
        QTest::addRow("U+%04X", unsigned(dash)) << tag << u"[Pre-Chorus] [build-up]"_s;
    }
    // Other dash-like characters and the tilde are left as they are.
    QTest::newRow("other dashes stay") << u"a\u2015b\u2E3Ac~d"_s << u"a\u2015b\u2E3Ac~d"_s;
}

void tst_ResponseLayout::normalizeSectionTagText()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QCOMPARE(NormalizeSectionTagText(text), normalized);
}

void tst_ResponseLayout::activeFormat()
{
    // The name matches in any letter case but must be exact: a leading blank or an empty view is
    // not MiniMax.
    QVERIFY(IsMiniMaxFormat(u"MiniMax"));
    QVERIFY(IsMiniMaxFormat(u"minimax"));
    QVERIFY(!IsMiniMaxFormat(u"Suno"));
    QVERIFY(!IsMiniMaxFormat(u" MiniMax"));
    QVERIFY(!IsMiniMaxFormat(QStringView()));
}

QTEST_GUILESS_MAIN(tst_ResponseLayout)
#include "tst_response_layout.moc"
