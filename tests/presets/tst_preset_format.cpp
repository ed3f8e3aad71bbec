/*
 * Checks the preset JSON format in both directions. PresetJsonText writes a sixteen-member object
 * of string values, and JsonStringLiteral escapes each text. ParsePresetText reads bytes back into
 * an ordered list of PresetStep values, which ApplyPresetSteps lays over a starting PresetInputs.
 * Each parse table row pairs raw bytes with the expected outcome, the steps as rendered by
 * Describe, and the member where loading stopped. A refused member ends the parse, yet the steps
 * before it are still returned. The last test passes row limits for list members from the caller.
 */
#include "presets/preset_format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Steps written compactly for table comparisons: "author=Pellinor|vocals#2|Intro+|Bridge-".
static QString Describe(const QList<PresetStep> &steps)
{
    // The member's kind, not the step's key, picks which field is printed; for example a Checked
    // step with key Bridge and checked false becomes "Bridge-".
    QStringList parts;
    for (const PresetStep &step : steps) {
        switch (PresetKind(step.member)) {
        case PresetMemberKind::Text:
            parts << step.key + u'=' + step.text;
            break;
        case PresetMemberKind::RowIndex:
            parts << step.key + u'#' + QString::number(step.rowIndex);
            break;
        case PresetMemberKind::Checked:
            parts << step.key + (step.checked ? u'+' : u'-');
            break;
        }
    }
    // No steps join to an empty string, which compares equal to the table's QString().
    return parts.join(u'|');
}

class tst_PresetFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startingInputsText();
    void rowsAndChecksText();
    void escaping_data();
    void escaping();
    void roundTripOfHardTexts();
    void parse_data();
    void parse();
    void rowCountsComeFromTheCaller();
};

void tst_PresetFormat::startingInputsText()
{
    const QString style = QStringLiteral("Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic");
    // Members come in a fixed order, with numbers as quoted strings and checks as "True"; the
    // style is spliced in through %1, so one expected string covers both the filled and the
    // emptied style.
    const QString expected = QStringLiteral(
        "{\"author\":\"Pellinor\",\"persona\":\"\",\"genre\":\"\",\"atmosphere\":\"\",\"mood\":\"\","
        "\"tempo\":\"100\",\"style\":\"%1\",\"trackDescription\":\"\",\"verseCount\":\"2\","
        "\"minLineCount\":\"6\",\"vocals\":\"0\",\"Intro\":\"True\",\"Chorus\":\"True\","
        "\"PreChorus\":\"True\",\"Bridge\":\"True\",\"Outro\":\"True\"}");
    PresetInputs inputs = StartingPresetInputs();
    QCOMPARE(PresetJsonText(inputs), expected.arg(style));

    // The SAVE PRESETS button empties the example style text before saving.
    inputs.style.clear();
    QCOMPARE(PresetJsonText(inputs), expected.arg(QString()));
}

void tst_PresetFormat::rowsAndChecksText()
{
    PresetInputs inputs = StartingPresetInputs();
    inputs.vocals = 5;
    inputs.minLineCount = 8;
    inputs.bridge = false;
    // Blanks around the author must reach the text untouched, so writing does not trim.
    inputs.author = QStringLiteral("  Ann  ");
    const QString text = PresetJsonText(inputs);
    QVERIFY(text.contains(u"\"author\":\"  Ann  \","));
    // Row indices are written as decimal strings, in their fixed place right after minLineCount.
    QVERIFY(text.contains(u"\"minLineCount\":\"8\",\"vocals\":\"5\","));
    QVERIFY(text.endsWith(u"\"PreChorus\":\"True\",\"Bridge\":\"False\",\"Outro\":\"True\"}"));

    inputs.vocals = -1; // no selection keeps its sign
    QVERIFY(PresetJsonText(inputs).contains(u"\"vocals\":\"-1\""));
}

void tst_PresetFormat::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << QStringLiteral("Rock, Pop") << QStringLiteral("\"Rock, Pop\"");
    QTest::newRow("quote") << QStringLiteral("say \"hi\"") << QStringLiteral("\"say \\\"hi\\\"\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("\"a\\\\b\"");
    QTest::newRow("line breaks") << QStringLiteral("one\ntwo\r\nthree")
                                 << QStringLiteral("\"one\\ntwo\\r\\nthree\"");
    QTest::newRow("short escapes") << QStringLiteral("\t\b\f") << QStringLiteral("\"\\t\\b\\f\"");
    QTest::newRow("other controls") << QString(QChar(0)) + QChar(1) + QChar(0x1f)
                                    << QStringLiteral("\"\\u0000\\u0001\\u001f\"");
    // Slash, DEL and characters beyond ASCII, including a surrogate pair, are copied and not
    // escaped.
    QTest::newRow("kept as is") << QStringLiteral("/ \x7f é ♪ 😀") << QStringLiteral("\"/ \x7f é ♪ 😀\"");
    // A null QString still yields the two quotes.
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
}

void tst_PresetFormat::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(JsonStringLiteral(text), literal);
}

void tst_PresetFormat::roundTripOfHardTexts()
{
    // every holds all 128 ASCII code units, NUL and each control among them, so genre exercises
    // every escape.
    QString every;
    for (char16_t u = 0; u < 0x80; ++u)
        every += QChar(u);
    // Each piece adds 136 units, so 294 pieces give 39984 and the cut at 40000 falls 16 units into
    // the next copy of every, splitting no surrogate pair.
    QString long40k;
    while (long40k.size() < 40000)
        long40k += every + QStringLiteral("é♪😀\r\n\"\\");
    long40k.truncate(40000);

    // inputs starts default-constructed, yet it must equal StartingPresetInputs with the steps
    // applied, so every member has to be carried by the text.
    PresetInputs inputs;
    inputs.author = QStringLiteral(" \"Quoted\" \\ Name ");
    inputs.persona = QStringLiteral("Line one\nLine two\r\nLine three\r");
    inputs.genre = every;
    inputs.atmosphere = QStringLiteral("Ünïcödé ☃ 漢字 😀");
    inputs.mood = QStringLiteral("\t tabs \t");
    inputs.tempo = QStringLiteral("120 bpm");
    inputs.style = long40k;
    inputs.trackDescription = QStringLiteral("{\"not\":\"json\"}");
    inputs.verseCount = QStringLiteral("9");
    inputs.minLineCount = 8;
    inputs.vocals = 5;
    inputs.chorus = true;
    inputs.outro = true;

    const QByteArray bytes = PresetJsonText(inputs).toUtf8();
    QVERIFY(bytes.endsWith('}'));

    // Any JSON reader sees the same sixteen texts.
    QJsonParseError error;
    // QJsonDocument is an independent reader; it must agree on all sixteen members and on the two
    // hardest texts.
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.size(), 16);
    QCOMPARE(object.value(u"genre").toString(), every);
    QCOMPARE(object.value(u"style").toString(), long40k);

    // ParsePresetText takes the UTF-8 bytes and gives one step per member.
    const PresetParse parse = ParsePresetText(bytes);
    QCOMPARE(parse.outcome, PresetParse::Outcome::Loaded);
    QCOMPARE(parse.steps.size(), 16);
    QCOMPARE(ApplyPresetSteps(StartingPresetInputs(), parse.steps), inputs);
}

void tst_PresetFormat::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<PresetParse::Outcome>("outcome");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("failedAt"); // -1: none

    using O = PresetParse::Outcome;
    const int none = -1;
    // at turns a member into its integer value, so failedAt fits an int column and can compare
    // with -1 for none.
    const auto at = [](PresetMember m) { return int(m); };

    QTest::newRow("empty object") << QByteArray("{}") << O::Loaded << QString() << none;
    // No bytes, or only white space, gives Empty, kept apart from Failed.
    QTest::newRow("empty file") << QByteArray() << O::Empty << QString() << none;
    QTest::newRow("white space only") << QByteArray(" \r\n\t \n") << O::Empty << QString() << none;
    QTest::newRow("invalid json") << QByteArray("{\"author\":") << O::Failed << QString() << none;
    // Valid JSON whose top level is not an object fails like a syntax error.
    QTest::newRow("array") << QByteArray("[{\"author\":\"A\"}]") << O::Failed << QString() << none;
    QTest::newRow("string") << QByteArray("\"author\"") << O::Failed << QString() << none;
    QTest::newRow("invalid utf-8") << QByteArray("{\"author\":\"\xff\"}") << O::Failed << QString() << none;
    // A UTF-8 byte-order mark before the object is skipped.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"mood\":\"calm\"}") << O::Loaded
                                     << QStringLiteral("mood=calm") << none;
    // Written raw by another tool: U+FEFF at the start of a string stays, as anywhere else in it.
    QTest::newRow("U+FEFF opening a string")
        << QByteArray("{\"mood\":\"\xEF\xBB\xBFx\"}") << O::Loaded << QStringLiteral("mood=\uFEFFx") << none;
    QTest::newRow("a byte-order mark and U+FEFF in strings")
        << QByteArray("\xEF\xBB\xBF{\"mood\":\"\xEF\xBB\xBF\xEF\xBB\xBF\",\"tempo\":\"1\xEF\xBB\xBF\"}")
        << O::Loaded << QStringLiteral("mood=\uFEFF\uFEFF|tempo=1\uFEFF") << none;
    // A backslash before a raw U+FEFF is no escape: not JSON. Before an escaped backslash or quote
    // the string goes on, and keeps the U+FEFF.
    QTest::newRow("a backslash before U+FEFF")
        << QByteArray("{\"mood\":\"\\\xEF\xBB\xBF\"}") << O::Failed << QString() << none;
    // The members before the bad string give no steps, because the whole text is refused as JSON
    // before any step is made, and failedAt stays unset.
    QTest::newRow("a backslash before U+FEFF, members before it")
        << QByteArray("{\"author\":\"A\",\"mood\":\"x\\\xEF\xBB\xBF\"}") << O::Failed << QString() << none;
    QTest::newRow("an escaped backslash, then a backslash before U+FEFF")
        << QByteArray("{\"mood\":\"\\\\\\\xEF\xBB\xBF\"}") << O::Failed << QString() << none;
    QTest::newRow("an escaped backslash before U+FEFF")
        << QByteArray("{\"mood\":\"\\\\\xEF\xBB\xBF\"}") << O::Loaded << QStringLiteral("mood=\\\uFEFF")
        << none;
    QTest::newRow("an escaped quote before U+FEFF")
        << QByteArray("{\"mood\":\"\\\"\xEF\xBB\xBF\",\"tempo\":\"\xEF\xBB\xBF\"}") << O::Loaded
        << QStringLiteral("mood=\"\uFEFF|tempo=\uFEFF") << none;
    // U+FEFF between tokens is not white space, so the text is refused.
    QTest::newRow("U+FEFF after a string")
        << QByteArray("{\"mood\":\"x\"\xEF\xBB\xBF}") << O::Failed << QString() << none;
    // Steps follow the member table order, not the file order: Outro comes first in the text but
    // last in the steps, while "Author" and "extra" make no step.
    QTest::newRow("table order, unknown and case-different keys ignored")
        << QByteArray(
               "{\"Outro\":\"False\",\"Author\":\"X\",\"vocals\":\"2\",\"extra\":[1],\"author\":\" A \"}")
        << O::Loaded << QStringLiteral("author= A |vocals#2|Outro-") << none;
    // Check text is trimmed and read case-insensitively as true; any other text, including "1" and
    // empty, is unchecked. Text members keep non-numeric text such as "90x".
    QTest::newRow("all sixteen")
        << QByteArray(
               "{\"author\":\"a\",\"persona\":\"p\",\"genre\":\"g\",\"atmosphere\":\"at\",\"mood\":\"m\","
               "\"tempo\":\"90x\",\"style\":\"s\",\"trackDescription\":\"t\",\"verseCount\":\"9\","
               "\"minLineCount\":\"0\",\"vocals\":\"5\",\"Intro\":\"true\",\"Chorus\":\"False\","
               "\"PreChorus\":\" TRUE \",\"Bridge\":\"1\",\"Outro\":\"\"}")
        << O::Loaded
        << QStringLiteral(
               "author=a|persona=p|genre=g|atmosphere=at|mood=m|tempo=90x|style=s|trackDescription=t|"
               "verseCount=9|minLineCount#0|vocals#5|Intro+|Chorus-|PreChorus+|Bridge-|Outro-")
        << none;
    // minLinesCount is read only when minLineCount is absent, and its step keeps the key it was
    // read from.
    QTest::newRow("minLineCount wins over the fallback")
        << QByteArray("{\"minLinesCount\":\"5\",\"minLineCount\":\"3\"}") << O::Loaded
        << QStringLiteral("minLineCount#3") << none;
    QTest::newRow("fallback key alone")
        << QByteArray("{\"minLinesCount\":\"5\"}") << O::Loaded << QStringLiteral("minLinesCount#5") << none;
    // A present but bad minLineCount fails at once, and the fallback key is not tried.
    QTest::newRow("bad minLineCount is not rescued by the fallback")
        << QByteArray("{\"minLineCount\":\"x\",\"minLinesCount\":\"5\"}") << O::Failed << QString()
        << at(PresetMember::MinLineCount);
    // -1 is the only negative index accepted, meaning no selection.
    QTest::newRow("no selection") << QByteArray("{\"vocals\":\"-1\"}") << O::Loaded
                                  << QStringLiteral("vocals#-1") << none;
    // Surrounding blanks and a plus sign around an index are accepted.
    QTest::newRow("blanks and sign around an index")
        << QByteArray("{\"vocals\":\" +4 \"}") << O::Loaded << QStringLiteral("vocals#4") << none;
    // JSON numbers and booleans are taken as well as strings: 120 becomes the tempo text and true
    // checks Bridge.
    QTest::newRow("number and boolean values")
        << QByteArray("{\"tempo\":120,\"vocals\":2,\"Intro\":false,\"Bridge\":true}") << O::Loaded
        << QStringLiteral("tempo=120|vocals#2|Intro-|Bridge+") << none;

    // A refused value stops the load there: earlier members stay to be applied.
    const QByteArray head(
        "{\"author\":\"A\",\"verseCount\":\"3\",\"minLineCount\":\"4\",\"Intro\":\"False\",");
    const QString applied = QStringLiteral("author=A|verseCount=3|minLineCount#4");
    // Each entry varies only vocals after head. Intro in head is valid yet has no step in applied,
    // because checks come after vocals in table order and reading stopped at vocals. With the
    // default rows 5 fits and 6 is past the end, and a too-large number fails instead of wrapping.
    const struct
    {
        const char *name;
        const char *vocals;
    } badVocals[] = {
        {"row text instead of index", "\"Male\""},
        {"past the last row", "\"6\""},
        {"below no selection", "\"-2\""},
        {"fraction", "\"2.5\""},
        {"fractional number", "2.5"},
        {"too large", "\"99999999999999999999\""},
        {"empty", "\"\""},
        {"sign alone", "\"-\""},
        {"null", "null"},
        {"object", "{}"},
    };
    for (const auto &bad : badVocals) {
        QTest::newRow(QByteArray("vocals: ").append(bad.name).constData())
            << head + "\"vocals\":" + bad.vocals + "}" << O::Failed << applied << at(PresetMember::Vocals);
    }
    // A non-scalar value for a text member fails at that member, keeping author before it and
    // dropping mood after it.
    QTest::newRow("array text value") << QByteArray("{\"author\":\"A\",\"persona\":[\"x\"],\"mood\":\"m\"}")
                                      << O::Failed << QStringLiteral("author=A") << at(PresetMember::Persona);
}

void tst_PresetFormat::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(PresetParse::Outcome, outcome);
    QFETCH(QString, steps);
    QFETCH(int, failedAt);

    const PresetParse parse = ParsePresetText(text);
    QCOMPARE(parse.outcome, outcome);
    QCOMPARE(Describe(parse.steps), steps);
    // failedAt is optional; when unset it maps to -1 to match the table's int column.
    QCOMPARE(parse.failedAt.has_value() ? int(*parse.failedAt) : -1, failedAt);
}

void tst_PresetFormat::rowCountsComeFromTheCaller()
{
    const QByteArray text("{\"minLineCount\":\"8\",\"vocals\":\"5\"}");
    // The second argument gives row counts, minLineCount first and then vocals, as the failures
    // below show; with {9, 6} both 8 and 5 fit.
    QCOMPARE(ParsePresetText(text, {9, 6}).outcome, PresetParse::Outcome::Loaded);
    // Eight rows leave indices 0 to 7, so 8 fails at MinLineCount.
    QCOMPARE(ParsePresetText(text, {8, 6}).failedAt, std::optional(PresetMember::MinLineCount));
    const PresetParse fewerVocals = ParsePresetText(text, {9, 5});
    // Five vocal rows refuse index 5, while the minLineCount step read before it is kept.
    QCOMPARE(fewerVocals.failedAt, std::optional(PresetMember::Vocals));
    QCOMPARE(Describe(fewerVocals.steps), QStringLiteral("minLineCount#8"));
}

QTEST_GUILESS_MAIN(tst_PresetFormat)
#include "tst_preset_format.moc"
