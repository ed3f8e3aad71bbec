/*
 * Tests the preset save and load path. SavePresetFile writes PresetJsonText of the inputs as
 * UTF-8, and LoadPresetFile reads a file back as steps that ApplyPresetSteps applies to a
 * PresetInputs. Both refuse texts the window's layout check rejects, files past
 * kMaxPresetFileBytes, and targets that are not regular files; every refused save leaves the
 * earlier file whole. initTestCase points HOME and XDG_CONFIG_HOME into a temporary folder once,
 * so the settings file and the std::nullopt fallback resolve there. init gives each test a fresh
 * folder, and helpers map PresetMember to the nine text fields by position.
 */
#include "core/text_layout_check.h"
#include "presets/preset_files.h"
#include "presets/settings_file.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_PresetFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void settingsFileInDocuments();
    void saveWritesTheExactText();
    void everyTextSurvivesSaveAndLoad();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void presetsPastTheSizeLimitAreNotWritten();
    void textsTheWindowCannotShowAreRefused_data();
    void textsTheWindowCannotShowAreRefused();
    void fieldsAreCheckedTogether_data();
    void fieldsAreCheckedTogether();
    void saveAndLoadTheFallbackFile();
    void loadOutcomes_data();
    void loadOutcomes();
    void loadRefusesWhatIsNotAFile();
    void statusVisibility();

private:
    // Created with the test object and kept for the whole run, so the fake home outlives every
    // per-test folder.
    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The Documents folder inside the fake home; it is not created here, and
    // settingsFileInDocuments relies on its absence.
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    // Saves the inputs, checks that the file is strict UTF-8, loads it back and compares every
    // member against the inputs.
    void saveAndLoadUnchanged(const PresetInputs &inputs);
};

namespace {

// The text member of the inputs (the members up to the verse count, in member order).
QString &TextOf(PresetInputs &inputs, PresetMember member)
{
    // The array order must follow PresetMember's order for its first nine values, and member must
    // be one of those nine, since it indexes this nine-entry array directly.
    QString *const texts[] = {&inputs.author,    &inputs.persona, &inputs.genre, &inputs.atmosphere,
                              &inputs.mood,      &inputs.tempo,   &inputs.style, &inputs.trackDescription,
                              &inputs.verseCount};
    return *texts[int(member)];
}

// The nine text members, in member order.
QStringList Texts(const PresetInputs &in)
{
    // Returned as a list so that a failing comparison shows which field differs, which operator==
    // alone would not.
    return {in.author, in.persona,          in.genre,     in.atmosphere, in.mood, in.tempo,
            in.style,  in.trackDescription, in.verseCount};
}

void SetTexts(PresetInputs &in, const QStringList &texts)
{
    // Assigns by position and takes at most nine texts; a shorter list leaves the remaining fields
    // as they were.
    QString *const fields[] = {&in.author,    &in.persona, &in.genre, &in.atmosphere,
                               &in.mood,      &in.tempo,   &in.style, &in.trackDescription,
                               &in.verseCount};
    for (qsizetype i = 0; i < texts.size(); ++i)
        *fields[i] = texts.at(i);
}

// A string of up to 40 UTF-16 code units drawn mostly from what text encoders get wrong:
// lone high and low surrogates, valid pairs, U+FEFF, the line and paragraph separators, NUL,
// the C0 and C1 controls and DEL, the quote and backslash, the two non-characters at the end
// of the basic plane, and any code unit at all.
QString RandomText(QRandomGenerator &random)
{
    QString text;
    // bounded(41) yields 0 to 40, so an empty string is possible.
    const int length = random.bounded(41);
    while (text.size() < length) {
        // Cases 0 to 9 each come up one time in twelve, and the default case, printable ASCII, two
        // times in twelve.
        switch (random.bounded(12)) {
        case 0:
            // 0xD800 plus 0 to 0x3FF gives only high surrogates, normally left without a partner.
            text += QChar(char16_t(0xD800 + random.bounded(0x400)));
            break;
        case 1:
            text += QChar(char16_t(0xDC00 + random.bounded(0x400)));
            break;
        case 2: {
            // 0x10000 plus 0 to 0xFFFFF covers every supplementary code point up to U+10FFFF,
            // written as a properly ordered pair.
            const char32_t c = char32_t(0x10000 + random.bounded(0x100000));
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
            break;
        }
        case 3:
            text += QChar(0xFEFF);
            break;
        case 4:
            text += random.bounded(2) ? QChar::LineSeparator : QChar::ParagraphSeparator;
            break;
        case 5:
            text += QChar(char16_t(random.bounded(0x20))); // C0, NUL among them
            break;
        case 6:
            // 0x7F plus 0 to 0x20 gives 0x7F to 0x9F.
            text += QChar(char16_t(0x7F + random.bounded(0x21))); // DEL and C1
            break;
        case 7:
            text += random.bounded(2) ? u'"' : u'\\';
            break;
        case 8:
            // Yields 0xFFFE or 0xFFFF.
            text += QChar(char16_t(0xFFFE + random.bounded(2)));
            break;
        case 9:
            // Any of the 65536 code units, surrogates included.
            text += QChar(char16_t(random.bounded(0x10000)));
            break;
        default:
            // 0x20 plus 0 to 0x5E gives 0x20 to 0x7E.
            text += QChar(char16_t(0x20 + random.bounded(0x5F))); // printable ASCII
            break;
        }
    }
    return text;
}

} // namespace

void tst_PresetFiles::saveAndLoadUnchanged(const PresetInputs &inputs)
{
    const QString target = path(QStringLiteral("Round trip.preset"));
    QCOMPARE(SavePresetFile(target, inputs).outcome, PresetSaveResult::Outcome::Saved);

    // Valid UTF-8: nothing a strict decoder has to replace.
    const QByteArray bytes = Contents(target);
    // A stateless decoder over the whole file flags any byte sequence that is not valid UTF-8, so
    // lone surrogates must reach the file in some encodable form rather than as raw surrogate
    // bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    // On failure the bytes are printed percent-encoded, so control and non-ASCII bytes stay
    // readable in the log.
    QVERIFY2(!decoder.hasError(), bytes.toPercentEncoding().constData());
    QVERIFY(!decoded.isEmpty());

    const PresetLoadResult loaded = LoadPresetFile(target);
    QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Loaded);
    // One step per preset member, so every member was written and read back.
    QCOMPARE(loaded.steps.size(), qsizetype(kPresetMembers.size()));
    // Steps are applied to default-constructed inputs, so each value must come from the file
    // rather than from a starting value.
    const PresetInputs back = ApplyPresetSteps(PresetInputs(), loaded.steps);
    QCOMPARE(Texts(back), Texts(inputs)); // QString compares code unit for code unit
    // Also covers the numeric and boolean members that Texts leaves out.
    QVERIFY(back == inputs);
}

void tst_PresetFiles::everyTextSurvivesSaveAndLoad()
{
    // Fixed edge cases first, each in a member of its own, then random ones.
    PresetInputs edges = StartingPresetInputs();
    // Collects U+0000 to U+001F and U+007F to U+009F, which is 32 plus 33 code units.
    QString controls;
    for (char16_t u = 0; u < 0x20; ++u)
        controls += QChar(u);
    for (char16_t u = 0x7F; u < 0xA0; ++u)
        controls += QChar(u);
    // Nine texts, one for each text member, so each edge case travels in a field of its own.
    SetTexts(edges, {
                        QStringLiteral("\xD800"),  // a lone high surrogate
                        QStringLiteral("x\xDFFF"), // a lone low surrogate
                        QStringLiteral("\uFEFF"),  // U+FEFF alone
                        QStringLiteral("\uFEFFStart, middle\uFEFF, end\uFEFF"),
                        QStringLiteral("\xDC00\xD800"),             // a pair the wrong way round
                        QStringLiteral("\xD800\xD83D\xDE00\xDBFF"), // lone, pair, lone at the end
                        controls,
                        QStringLiteral("one\u2028two\u2029three") + QChar(0) + QStringLiteral("four"),
                        QStringLiteral("\uFFFE\uFFFF\\\"\U0010FFFF"),
                    });
    saveAndLoadUnchanged(edges);
    // Stops before the random rounds, so a failure in the fixed cases is not buried under later
    // ones.
    if (QTest::currentTestFailed())
        return;

    // A fixed seed makes every round repeatable, so the round number logged below is enough to
    // reproduce a failure.
    QRandomGenerator random(20240517);
    for (int round = 0; round < 500; ++round) {
        PresetInputs inputs;
        QStringList texts;
        for (int i = 0; i < 9; ++i)
            texts << RandomText(random);
        SetTexts(inputs, texts);
        // bounded(-1, 9) yields -1 to 8, and the vocals below -1 to 5, so -1 is exercised too.
        inputs.minLineCount = random.bounded(-1, 9);
        inputs.vocals = random.bounded(-1, 6);
        // Each switch gets 0 or 1.
        inputs.intro = random.bounded(2);
        inputs.chorus = random.bounded(2);
        inputs.preChorus = random.bounded(2);
        inputs.bridge = random.bounded(2);
        inputs.outro = random.bounded(2);
        saveAndLoadUnchanged(inputs);
        if (QTest::currentTestFailed()) {
            qWarning("random round %d", round);
            return;
        }
    }
}

void tst_PresetFiles::initTestCase()
{
    // Never the user's real Documents folder: the platform's lookup follows HOME.
    QVERIFY(m_home.isValid());
    // QFile::encodeName gives the path in the local 8-bit encoding that environment variables use.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // XDG_CONFIG_HOME also points into the fake home, so a user-dirs file in the real
    // configuration cannot redirect the Documents lookup.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

void tst_PresetFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_PresetFiles::settingsFileInDocuments()
{
    const QString expected = documents() + QStringLiteral("/Zerore Zozado Settings.json");
    // A second call gives the same path.
    QCOMPARE(GetSettingsFile(), expected);
    QCOMPARE(GetSettingsFile(), expected);
    QVERIFY(!QFileInfo::exists(documents())); // naming creates nothing

    // With no folder there is no settings file, rather than a bare file name.
    QCOMPARE(SettingsFileIn(QString()), std::nullopt);
    // The file name is joined to the given folder with a forward slash.
    QCOMPARE(SettingsFileIn(QStringLiteral("/x/Docs")),
             QStringLiteral("/x/Docs/Zerore Zozado Settings.json"));
}

void tst_PresetFiles::saveWritesTheExactText()
{
    const QString target = path(QStringLiteral("Demo.preset"));
    // A 5000-byte earlier file must end up equal to the shorter JSON, so no tail of it may remain.
    WriteDirect(target, QByteArray(5000, 'x')); // a longer earlier file is replaced whole
    PresetInputs inputs = StartingPresetInputs();
    inputs.trackDescription = QStringLiteral("two\nlines é");

    const PresetSaveResult saved = SavePresetFile(target, inputs);
    QCOMPARE(saved.outcome, PresetSaveResult::Outcome::Saved);
    QCOMPARE(saved.file, target);
    QCOMPARE(saved.status.text, QStringLiteral("Presets saved."));
    // The file is exactly PresetJsonText in UTF-8: no byte order mark, indentation or trailing
    // newline.
    QCOMPARE(Contents(target), PresetJsonText(inputs).toUtf8());
    // The last key is Outro, and booleans are written as the strings "True" or "False".
    QVERIFY(Contents(target).endsWith("\"Outro\":\"True\"}"));
    QVERIFY(Contents(target).contains("\"trackDescription\":\"two\\nlines \xc3\xa9\""));

    const PresetLoadResult loaded = LoadPresetFile(target);
    QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Loaded);
    QCOMPARE(loaded.file, target);
    QCOMPARE(ApplyPresetSteps(PresetInputs(), loaded.steps), inputs);
}

void tst_PresetFiles::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("status");
    QTest::newRow("missing folder") << QStringLiteral("missing/Demo.json")
                                    << QStringLiteral("Unable to save settings: No such file or directory");
    QTest::newRow("path through a regular file")
        << QStringLiteral("earlier.json/Demo.json")
        << QStringLiteral("Unable to save settings: Not a directory");
    // folder.json is made as a directory for every row, so here the target itself is a folder.
    QTest::newRow("a folder in the way")
        << QStringLiteral("folder.json") << QStringLiteral("Unable to save settings: Not a regular file");
}

void tst_PresetFiles::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, target);
    QFETCH(QString, status);
    // Rewritten for every row; in the second row the target path runs through this file.
    WriteDirect(path(QStringLiteral("earlier.json")), "{\"author\":\"Earlier\"}");
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder.json"))));

    const PresetSaveResult result = SavePresetFile(path(target), StartingPresetInputs());
    QCOMPARE(result.outcome, PresetSaveResult::Outcome::Failed);
    QCOMPARE(result.status.text, status);
    // Save failures are flagged to be shown even when routine statuses are hidden.
    QVERIFY(result.status.alwaysShown);
    QCOMPARE(Contents(path(QStringLiteral("earlier.json"))), QByteArray("{\"author\":\"Earlier\"}"));
    QVERIFY(QFileInfo(path(QStringLiteral("folder.json"))).isDir());
}

// What the reader refuses, the writer never writes: such a preset could not be loaded back.
void tst_PresetFiles::presetsPastTheSizeLimitAreNotWritten()
{
    const QString target = path(QStringLiteral("Big.preset"));
    PresetInputs inputs = StartingPresetInputs();
    // The largest file, in paragraphs of the longest length the window takes.
    inputs.trackDescription = LongestParagraphsFilling(
        kMaxPresetFileBytes - PresetJsonText(inputs).toUtf8().size(), kMaxParagraphLength);

    QCOMPARE(SavePresetFile(target, inputs).outcome, PresetSaveResult::Outcome::Saved);
    // A file exactly at the limit is written and then loads, so the bound is inclusive on both
    // sides.
    QCOMPARE(Contents(target).size(), kMaxPresetFileBytes);
    const PresetLoadResult loaded = LoadPresetFile(target);
    QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Loaded);
    QCOMPARE(ApplyPresetSteps(PresetInputs(), loaded.steps), inputs);

    const QByteArray earlier = Contents(target);
    // The JSON escape turns this one character into two bytes, pushing the file past the limit, so
    // the save must fail and leave the earlier bytes.
    inputs.trackDescription += u'\n'; // written as two bytes, past the limit
    const PresetSaveResult refused = SavePresetFile(target, inputs);
    QCOMPARE(refused.outcome, PresetSaveResult::Outcome::Failed);
    QCOMPARE(refused.status.text,
             QStringLiteral("Unable to save settings: the presets are larger than 64 KB."));
    QVERIFY(refused.status.alwaysShown);
    QVERIFY(Contents(target) == earlier);
}

void tst_PresetFiles::textsTheWindowCannotShowAreRefused_data()
{
    QTest::addColumn<PresetMember>("member");
    QTest::addColumn<QString>("value");
    // An empty reason means the value loads and saves; otherwise the same reason appears in both
    // the load and the save failure.
    QTest::addColumn<QString>("reason"); // empty: the value loads and saves

    const QString mark(QChar(0x0301));
    const QString thumb = QStringLiteral("👍");
    const QString marks = QStringLiteral("more than 30 combining marks in a row");
    const QString emoji = QStringLiteral("the presets hold more than 200 emoji");
    // Thirty combining marks after a letter are accepted and 31 are refused, so the limit of 30 is
    // inclusive.
    QTest::newRow("30 marks in a row")
        << PresetMember::TrackDescription << u'a' + mark.repeated(30) << QString();
    QTest::newRow("31 marks in a row") << PresetMember::TrackDescription << u'a' + mark.repeated(31)
                                       << QStringLiteral("the Track Description holds ") + marks;
    // A run far past the bound gets the same message as 31 marks.
    QTest::newRow("32,000 marks in the style")
        << PresetMember::Style << u'a' + mark.repeated(32000) << QStringLiteral("the Style holds ") + marks;
    QTest::newRow("marks in a line field")
        << PresetMember::Author << u'a' + mark.repeated(31) << QStringLiteral("the Author holds ") + marks;
    // kMaxEmoji thumbs are still accepted, while one more is refused even when each emoji sits in
    // its own paragraph, so the count runs over the whole preset.
    QTest::newRow("200 emoji") << PresetMember::TrackDescription << (thumb + u' ').repeated(kMaxEmoji)
                               << QString();
    QTest::newRow("201 emoji over many paragraphs")
        << PresetMember::TrackDescription << (thumb + u'\n').repeated(kMaxEmoji + 1) << emoji;
    // A single-line field shapes its whole text at each paint: it takes fewer.
    const QString lineOfEmoji = QStringLiteral("the presets hold more than 100 emoji in single-line fields");
    QTest::newRow("emoji flags in the mood")
        << PresetMember::Mood << QStringLiteral("🇯🇵").repeated(8000) << lineOfEmoji;
    // kMaxEmojiInLineFields toned thumbs still load, so a thumb with its skin-tone modifier counts
    // as one emoji.
    QTest::newRow("100 emoji with skin tones in the author")
        << PresetMember::Author << QStringLiteral("👍🏽").repeated(kMaxEmojiInLineFields) << QString();
    // The 33 copies form a single character of 33 joined code points, one past the bound of 32.
    QTest::newRow("one long character in the genre")
        << PresetMember::Genre << QString(QChar(0x1100)).repeated(33)
        << QStringLiteral("the Genre holds a character of more than 32 joined code points");
    QTest::newRow("emoji in the verse count")
        << PresetMember::VerseCount << thumb.repeated(kMaxEmojiInLineFields + 1) << lineOfEmoji;
    // A paragraph of exactly kMaxParagraphLength characters is accepted, and one more character is
    // refused.
    QTest::newRow("the longest paragraph")
        << PresetMember::TrackDescription << QString(kMaxParagraphLength, u'x') << QString();
    QTest::newRow("a paragraph too long")
        << PresetMember::TrackDescription << QString(kMaxParagraphLength + 1, u'x')
        << QStringLiteral("the Track Description holds a paragraph of more than 6144 characters");
    // A single-line field lays its whole text out as one line, line feeds and all.
    const QString lines = QStringLiteral("ab\n").repeated(11000);
    QTest::newRow("many lines in an area") << PresetMember::TrackDescription << lines << QString();
    QTest::newRow("as many in a line field")
        << PresetMember::Author << lines
        << QStringLiteral("the presets hold more than 6144 characters in single-line fields");
    // Each run has 30 marks followed by a word joiner, and the refusal shows the joiner does not
    // end a run of marks.
    QTest::newRow("marks kept apart by word joiners")
        << PresetMember::TrackDescription << u'a' + (mark.repeated(30) + QChar(0x2060)).repeated(1000)
        << QStringLiteral("the Track Description holds ") + marks;
    QTest::newRow("a Khmer syllable of letters joined by coengs")
        << PresetMember::Style << QStringLiteral("\u1780") + QStringLiteral("\u17D2\u1780").repeated(10000)
        << QStringLiteral("the Style holds a syllable of more than 32 joined letters");
    // A tag character, built from its code point since it has no visible form.
    const QString tag = QString::fromUcs4(U"\U000E0061", 1);
    // Four hundred letters each followed by 31 tag characters are refused for the emoji count,
    // past 200, so each such sequence counts as an emoji.
    QTest::newRow("tag characters after letters")
        << PresetMember::TrackDescription << (u'a' + tag.repeated(31)).repeated(400) << emoji;
    // Four thousand music notes are accepted, so these signs do not count toward the emoji bound.
    QTest::newRow("lyrics with music notes")
        << PresetMember::TrackDescription << QStringLiteral("♪ la la ♫\n").repeated(2000) << QString();
    // A text font draws a kiss's heart: the window draws four pictures for each.
    QTest::newRow("50 kisses with two skin tones")
        << PresetMember::TrackDescription
        << QStringLiteral("🧑🏻‍❤️‍💋‍🧑🏼\n").repeated(50) << QString();
    QTest::newRow("51 kisses") << PresetMember::TrackDescription
                               << QStringLiteral("🧑🏻‍❤️‍💋‍🧑🏼\n").repeated(51)
                               << emoji;
}

// A text the window could not lay out within its time budget is refused both ways: a preset
// holding it loads nothing (every control keeps its value), and such a preset is never written,
// since it could not be loaded back.
void tst_PresetFiles::textsTheWindowCannotShowAreRefused()
{
    QFETCH(PresetMember, member);
    QFETCH(QString, value);
    QFETCH(QString, reason);

    PresetInputs inputs = StartingPresetInputs();
    // Only the one member changes; every other member keeps its starting value.
    TextOf(inputs, member) = value;

    // Loading: the other members around it, before and after, are not applied either.
    const QString file = path(QStringLiteral("in.preset"));
    // Written directly, bypassing SavePresetFile's checks, so loading meets a file the saver would
    // have refused.
    WriteDirect(file, PresetJsonText(inputs).toUtf8());
    const PresetLoadResult loaded = LoadPresetFile(file);
    if (reason.isEmpty()) {
        QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Loaded);
        QCOMPARE(ApplyPresetSteps(PresetInputs(), loaded.steps), inputs);
    } else {
        QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Failed);
        QCOMPARE(loaded.status.text, QStringLiteral("Unable to load settings: ") + reason + u'.');
        QVERIFY(loaded.status.alwaysShown);
        // No steps at all, so even members read before the refused one are not applied.
        QVERIFY(loaded.steps.isEmpty());
        // failedAt names the member that holds the refused text.
        QCOMPARE(loaded.failedAt, std::optional<PresetMember>(member));
    }

    // Saving: the earlier file stays whole.
    const QString target = path(QStringLiteral("out.preset"));
    // An earlier file sits at the target, so a refused save can be shown to leave it whole.
    WriteDirect(target, "{\"author\":\"Earlier\"}");
    const PresetSaveResult saved = SavePresetFile(target, inputs);
    if (reason.isEmpty()) {
        QCOMPARE(saved.outcome, PresetSaveResult::Outcome::Saved);
        QCOMPARE(Contents(target), PresetJsonText(inputs).toUtf8());
    } else {
        QCOMPARE(saved.outcome, PresetSaveResult::Outcome::Failed);
        QCOMPARE(saved.status.text, QStringLiteral("Unable to save settings: ") + reason + u'.');
        QVERIFY(saved.status.alwaysShown);
        QCOMPARE(Contents(target), QByteArray("{\"author\":\"Earlier\"}"));
    }
}

// Loading a preset fills every field at once: what the window lays out for it is bounded over all
// its fields, and the single-line fields, which lay their whole text out at every paint, together.
void tst_PresetFiles::fieldsAreCheckedTogether_data()
{
    QTest::addColumn<QList<PresetMember>>("members"); // each gets the value
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason"); // empty: the preset loads and saves
    // Only compared when a reason is given; in a row that loads it is not used.
    QTest::addColumn<PresetMember>("failedAt");

    using M = PresetMember;
    const QList<PresetMember> lineFields = {M::Author, M::Persona, M::Genre,     M::Atmosphere,
                                            M::Mood,   M::Tempo,   M::VerseCount};
    const QString family = QStringLiteral("👨🏻‍👩🏼‍👧🏽‍👦🏾"); // four pictures
    // Three families a field, at four pictures each, make 84 in all, within the bound of 100.
    QTest::newRow("toned families in every line field, at the bound together")
        << lineFields << family.repeated(3) << QString() << M::Author;
    // At 16 pictures a field, six fields hold 96, and the seventh, the verse count and last in
    // member order, takes the total to 112, so the load fails there.
    QTest::newRow("one more family in each")
        << lineFields << family.repeated(4)
        << QStringLiteral("the presets hold more than 100 emoji in single-line fields") << M::VerseCount;
    // Seventy toned thumbs a field, counted in member order Genre, Style, then Track Description,
    // give 70, 140 and then 210, past 200 at the description.
    QTest::newRow("emoji in both areas and the fields")
        << QList{M::Style, M::TrackDescription, M::Genre} << QStringLiteral("👍🏽 ").repeated(70)
        << QStringLiteral("the presets hold more than 200 emoji") << M::TrackDescription;
    // Each field gets a sixth of kMaxParagraphLength, so six fields reach the bound exactly and
    // the seventh, the verse count, passes it.
    QTest::newRow("long values in every line field")
        << lineFields << QString(kMaxParagraphLength / 6, u'x')
        << QStringLiteral("the presets hold more than 6144 characters in single-line fields")
        << M::VerseCount;
    // With 200 of this code point in each field, the totals are 200, 400 and then 600 at the mood,
    // past 512; counting UTF-16 units instead would fail at the genre, so the count is per code
    // point.
    QTest::newRow("Grantha titles")
        << QList{M::Author, M::Genre, M::Mood} << QString::fromUcs4(U"\U00011325").repeated(200)
        << QStringLiteral("the presets hold more than 512 characters slow to shape in single-line fields")
        << M::Mood;
}

void tst_PresetFiles::fieldsAreCheckedTogether()
{
    QFETCH(QList<PresetMember>, members);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QFETCH(PresetMember, failedAt);

    PresetInputs inputs = StartingPresetInputs();
    for (const PresetMember member : members) {
        TextOf(inputs, member) = value;
        // Each value alone loads.
        QVERIFY(CheckTextLayout(value, PresetTextLines(member)).fits());
    }
    const QString file = path(QStringLiteral("together.preset"));
    WriteDirect(file, PresetJsonText(inputs).toUtf8());
    const PresetLoadResult loaded = LoadPresetFile(file);
    // Saved to a separate path, so the save checks the same inputs without touching the file just
    // loaded.
    const PresetSaveResult saved = SavePresetFile(path(QStringLiteral("saved.preset")), inputs);
    if (reason.isEmpty()) {
        QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Loaded);
        QCOMPARE(saved.outcome, PresetSaveResult::Outcome::Saved);
    } else {
        QCOMPARE(loaded.status.text, QStringLiteral("Unable to load settings: ") + reason + u'.');
        QVERIFY(loaded.steps.isEmpty());
        QCOMPARE(loaded.failedAt, std::optional<PresetMember>(failedAt));
        QCOMPARE(saved.status.text, QStringLiteral("Unable to save settings: ") + reason + u'.');
    }
}

void tst_PresetFiles::saveAndLoadTheFallbackFile()
{
    const QString fallback = documents() + QStringLiteral("/Zerore Zozado Settings.json");

    // No Documents folder on disk yet: the save fails, the load finds nothing.
    QCOMPARE(LoadPresetFile(std::nullopt).outcome, PresetLoadResult::Outcome::NotFound);
    QCOMPARE(SavePresetFile(std::nullopt, StartingPresetInputs()).outcome, PresetSaveResult::Outcome::Failed);

    QVERIFY(QDir().mkpath(documents()));
    PresetInputs inputs = StartingPresetInputs();
    inputs.genre = QStringLiteral("Synthwave");
    const PresetSaveResult saved = SavePresetFile(std::nullopt, inputs);
    QCOMPARE(saved.outcome, PresetSaveResult::Outcome::Saved);
    QCOMPARE(saved.file, fallback);
    QCOMPARE(Contents(fallback), PresetJsonText(inputs).toUtf8());

    const PresetLoadResult loaded = LoadPresetFile(std::nullopt);
    QCOMPARE(loaded.outcome, PresetLoadResult::Outcome::Loaded);
    QCOMPARE(loaded.file, fallback);
    QCOMPARE(ApplyPresetSteps(PresetInputs(), loaded.steps), inputs);
    // Removed so that the settings file does not remain in the fake home for later tests.
    QVERIFY(QFile::remove(fallback));
}

void tst_PresetFiles::loadOutcomes_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<PresetLoadResult::Outcome>("outcome");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("steps");
    using O = PresetLoadResult::Outcome;
    QTest::newRow("empty object") << QByteArray("{}") << O::Loaded << QStringLiteral("Presets loaded.") << 0;
    // An empty file, or one of whitespace alone, is Empty rather than a failure.
    QTest::newRow("empty") << QByteArray("") << O::Empty << QStringLiteral("Preset file is empty.") << 0;
    QTest::newRow("blanks") << QByteArray("  \n\r\n ") << O::Empty << QStringLiteral("Preset file is empty.")
                            << 0;
    QTest::newRow("not json") << QByteArray("author=Ann") << O::Failed
                              << QStringLiteral("Unable to load settings.") << 0;
    // Valid JSON that is not an object is refused like text that is not JSON.
    QTest::newRow("array") << QByteArray("[]") << O::Failed << QStringLiteral("Unable to load settings.")
                           << 0;
    // Two steps come back alongside the Failed outcome, so a value that cannot be read keeps the
    // steps read before it, unlike a layout refusal, which returns none.
    QTest::newRow("partial failure")
        << QByteArray("{\"author\":\"A\",\"mood\":\"m\",\"vocals\":\"Male\",\"Intro\":\"1\"}") << O::Failed
        << QStringLiteral("Unable to load settings.") << 2;
}

void tst_PresetFiles::loadOutcomes()
{
    QFETCH(QByteArray, contents);
    QFETCH(PresetLoadResult::Outcome, outcome);
    QFETCH(QString, status);
    QFETCH(int, steps);
    const QString file = path(QStringLiteral("in.preset"));
    WriteDirect(file, contents);
    const PresetLoadResult result = LoadPresetFile(file);
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.status.text, status);
    QCOMPARE(result.steps.size(), steps);
}

void tst_PresetFiles::loadRefusesWhatIsNotAFile()
{
    const QString missing = path(QStringLiteral("missing.preset"));
    const PresetLoadResult notFound = LoadPresetFile(missing);
    QCOMPARE(notFound.outcome, PresetLoadResult::Outcome::NotFound);
    QCOMPARE(notFound.status.text, QStringLiteral("No presets file found."));

    const QString pipe = path(QStringLiteral("pipe.preset"));
    // Opening a named pipe for reading would wait for a writer, so this case also shows the pipe
    // is refused without the test hanging.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The test folder itself is refused in the same way as the pipe.
    for (const QString &source : {pipe, m_dir->path()}) {
        const PresetLoadResult result = LoadPresetFile(source);
        QCOMPARE(result.outcome, PresetLoadResult::Outcome::Failed);
        QCOMPARE(result.status.text, QStringLiteral("Unable to load settings."));
    }

    const QString huge = path(QStringLiteral("huge.preset"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(kMaxPresetFileBytes + 1)); // sparse: costs no space
    file.close();
    const PresetLoadResult tooLarge = LoadPresetFile(huge);
    QCOMPARE(tooLarge.outcome, PresetLoadResult::Outcome::Failed);
    // A file one byte past the limit is refused by its size before anything is parsed, and no
    // steps come back.
    QCOMPARE(tooLarge.status.text, QStringLiteral("Unable to load settings: the file is larger than 64 KB."));
    QVERIFY(tooLarge.status.alwaysShown);
    QVERIFY(tooLarge.steps.isEmpty());
}

void tst_PresetFiles::statusVisibility()
{
    // Routine messages follow showStatus; the two failures are shown regardless.
    const PresetStatus routine{QStringLiteral("Presets loaded."), false};
    const PresetStatus failure{QStringLiteral("Unable to load settings."), true};
    // ToShow returns the text only when routine statuses are on, or when the status is always
    // shown.
    QCOMPARE(routine.ToShow(true), QStringLiteral("Presets loaded."));
    QCOMPARE(routine.ToShow(false), std::nullopt);
    QCOMPARE(failure.ToShow(false), QStringLiteral("Unable to load settings."));

    const QString file = path(QStringLiteral("x.preset"));
    // A routine save and load of default inputs are not forced into view.
    QVERIFY(!SavePresetFile(file, PresetInputs()).status.alwaysShown);
    QVERIFY(!LoadPresetFile(file).status.alwaysShown);
    // A missing file is routine.
    QVERIFY(!LoadPresetFile(path(QStringLiteral("none"))).status.alwaysShown);
    WriteDirect(file, " ");
    // A blank file, loaded as Empty, is routine too.
    QVERIFY(!LoadPresetFile(file).status.alwaysShown);
    WriteDirect(file, "[");
    // A file that does not parse is a failure and is always shown.
    QVERIFY(LoadPresetFile(file).status.alwaysShown);
}

// Builds main around a QCoreApplication, since these tests need no GUI.
QTEST_GUILESS_MAIN(tst_PresetFiles)
#include "tst_preset_files.moc"
