// The character properties of the layout check: their generated tables against the generator run
// over Unicode's own data files (Debian's unicode-data package, which the test script installs),
// the properties against those files, and the cluster boundaries against Unicode's conformance test
// and Qt's own boundary finder.
#include "core/unicode_properties.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// Every data path below is appended to this folder, so the trailing slash is required; names such
// as "emoji/emoji-data.txt" are relative to it.
const QString kUnicodeData = QStringLiteral("/usr/share/unicode/");
// Why a comparison fails rather than skips without the files: CI installs them.
constexpr char kMissingData[] = "Unicode's data files are missing: install Debian's unicode-data";
// The macro must expand to a string literal, because it is joined to "/" by literal concatenation;
// the trailing slash lets the script and header paths be appended directly.
const QString kSourceDir = QStringLiteral(ZOZADO_SOURCE_DIR "/");

// Result of one ReadPropertyFile call, where found tells a missing or unreadable file apart from
// one that names no values, and callers check it before trusting values.
struct PropertyFile
{
    bool found = false;
    // The code points of each property value named in the file.
    QHash<QString, QSet<char32_t>> values;
};

// Reads a file of "first..last ; value # comment" lines.
PropertyFile ReadPropertyFile(const QString &name)
{
    PropertyFile file;
    QFile in(kUnicodeData + name);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return file;
    file.found = true;
    while (!in.atEnd()) {
        // Everything from the first # on is dropped before trimming, so comment-only and blank
        // lines become empty and are skipped.
        const QString line = QString::fromUtf8(in.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u';');
        // A single code point has no "..", so bounds then holds one field and last equals first;
        // for example "1F600..1F64F ; Emoji" adds 80 code points to the Emoji set.
        const QStringList bounds = fields.at(0).trimmed().split(QStringLiteral(".."));
        const char32_t first = bounds.at(0).toUInt(nullptr, 16);
        const char32_t last = bounds.size() > 1 ? bounds.at(1).toUInt(nullptr, 16) : first;
        // operator[] creates the set the first time a value is named, and later ranges with the
        // same value merge into it; a code point listed under two values lands in both sets.
        QSet<char32_t> &set = file.values[fields.at(1).trimmed()];
        // The bound is inclusive, so a one-point line such as "00A9 ; X" still inserts that code
        // point.
        for (char32_t c = first; c <= last; ++c)
            set.insert(c);
    }
    return file;
}

// Code points that Qt 6.4's character data (Unicode 14.0) do not know: the tables hold Unicode
// 15.0, so a property that also needs Qt's category may differ for them.
QSet<char32_t> NewInUnicode15()
{
    // value() returns an empty set when DerivedAge.txt cannot be read, because the missing key
    // yields a default set; graphemeBreakMatchesUnicodeData rejects that case with isEmpty.
    return ReadPropertyFile(QStringLiteral("DerivedAge.txt")).values.value(QStringLiteral("15.0"));
}

// Spells each value as the data file does, Regional_Indicator with its underscore included, so
// graphemeBreakMatchesUnicodeData can compare these names with the file's value names as plain
// strings.
QString Name(GraphemeBreak value)
{
    switch (value) {
    case GraphemeBreak::Other:
        return QStringLiteral("Other");
    case GraphemeBreak::CR:
        return QStringLiteral("CR");
    case GraphemeBreak::LF:
        return QStringLiteral("LF");
    case GraphemeBreak::Control:
        return QStringLiteral("Control");
    case GraphemeBreak::Extend:
        return QStringLiteral("Extend");
    case GraphemeBreak::ZWJ:
        return QStringLiteral("ZWJ");
    case GraphemeBreak::RegionalIndicator:
        return QStringLiteral("Regional_Indicator");
    case GraphemeBreak::Prepend:
        return QStringLiteral("Prepend");
    case GraphemeBreak::SpacingMark:
        return QStringLiteral("SpacingMark");
    case GraphemeBreak::L:
        return QStringLiteral("L");
    case GraphemeBreak::V:
        return QStringLiteral("V");
    case GraphemeBreak::T:
        return QStringLiteral("T");
    case GraphemeBreak::LV:
        return QStringLiteral("LV");
    case GraphemeBreak::LVT:
        return QStringLiteral("LVT");
    }
    return {};
}

// started false means python3 could not be launched, and exitCode stays -1 after a timeout or a
// crash, so tests can tell those cases from a normal failing exit.
struct GeneratorRun
{
    bool started = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs the table generator over the data files in `data`, writing to standard output.
GeneratorRun RunGenerator(const QString &data)
{
    GeneratorRun run;
    QProcess generator;
    // "--output -" sends the tables to standard output, so they are compared in memory and the
    // committed header is never overwritten.
    generator.start(QStringLiteral("python3"),
                    {kSourceDir + QStringLiteral("scripts/gen-unicode-tables.py"), QStringLiteral("--data"),
                     data, QStringLiteral("--output"), QStringLiteral("-")});
    run.started = generator.waitForStarted();
    // A run longer than 60 seconds returns with started true, exitCode -1 and no output read.
    if (!run.started || !generator.waitForFinished(60'000))
        return run;
    // A crash gives -1 whatever exitCode() reports, because the exit code only means something
    // after a normal exit.
    run.exitCode = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
    run.output = generator.readAllStandardOutput();
    run.errors = generator.readAllStandardError();
    return run;
}

// Mirrors Unicode's data folder in `mirror` with symbolic links, but for the file `changed` (a path
// under it), which it writes with the first match of `pattern` replaced.
bool MirrorDataWithChange(const QString &mirror, const QString &changed, const QRegularExpression &pattern,
                          const QString &replacement)
{
    // folder is the changed file's directory with a trailing slash, for example "emoji/" for
    // "emoji/emoji-zwj-sequences.txt", or it is empty for a top-level file such as PropList.txt.
    const QString folder = changed.contains(u'/') ? changed.section(u'/', 0, -2) + u'/' : QString();
    // The top level is always mirrored. When the changed file sits in a subfolder, that subfolder
    // is mirrored too, as a real directory whose entries are linked one by one, so that only the
    // one file inside it differs.
    const QStringList subs = folder.isEmpty() ? QStringList{QString()} : QStringList{QString(), folder};
    for (const QString &sub : subs) {
        // mkpath creates the real subfolder in the mirror before its entries are linked into it.
        if (!sub.isEmpty() && !QDir().mkpath(mirror + sub))
            return false;
        const QStringList entries =
            QDir(kUnicodeData + sub).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QString &entry : entries) {
            const QString path = sub + entry;
            // The changed file is written below instead of being linked. Its folder is skipped at
            // the top level because it is rebuilt as a real directory rather than linked whole.
            if (path == changed || path + u'/' == folder)
                continue;
            // Each other entry is a symbolic link back to the installed data, so the generator
            // sees those files unchanged.
            if (!QFile::link(kUnicodeData + path, mirror + path))
                return false;
        }
    }
    QFile original(kUnicodeData + changed);
    QFile copy(mirror + changed);
    if (!original.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        return false;
    QString text = QString::fromUtf8(original.readAll());
    // Only the first match is replaced; for example, the pattern "Version: \d+\.\d+" turns the
    // first version line of the emoji ZWJ file into "Version: 5.0".
    const QRegularExpressionMatch match = pattern.match(text);
    // Without a match the data would be unaltered and the generator would succeed, so returning
    // false here stops a refusal test from running on unchanged files.
    if (!match.hasMatch())
        return false;
    text.replace(match.capturedStart(), match.capturedLength(), replacement);
    // The text is written back as UTF-8, and a write of zero bytes counts as failure.
    return copy.write(text.toUtf8()) > 0;
}

// The sequences of a kind that an emoji sequence file lists, without U+FE0F.
QSet<QList<char32_t>> ReadSequences(const QString &name, const QString &kind)
{
    QSet<QList<char32_t>> sequences;
    QFile in(kUnicodeData + name);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return sequences;
    while (!in.atEnd()) {
        // The comment is cut off before splitting, so a ";" inside it cannot become a field;
        // fields[0] holds space-separated hex code points and fields[1] the sequence kind.
        const QStringList fields = QString::fromUtf8(in.readLine()).section(u'#', 0, 0).split(u';');
        // Lines without a kind field, such as blank or comment-only ones, are skipped, and so are
        // sequences of other kinds.
        if (fields.size() < 2 || fields.at(1).trimmed() != kind)
            continue;
        QList<char32_t> sequence;
        for (const QString &codePoint : fields.at(0).split(u' ', Qt::SkipEmptyParts)) {
            // U+FE0F is dropped so that listed sequences compare equal to the lists the tests
            // pass, which leave it out; for example "2764 FE0F" becomes {0x2764}.
            if (const char32_t c = codePoint.toUInt(nullptr, 16); c != 0xFE0F)
                sequence.append(c);
        }
        // The set collapses duplicates, so a sequence listed twice counts once in the size floors
        // of the callers.
        sequences.insert(sequence);
    }
    return sequences;
}

// Views the list's contiguous storage as a std::span, so the tests can pass QLists to
// IsRgiEmojiZwjSequence.
bool IsRgiZwj(const QList<char32_t> &sequence)
{
    return IsRgiEmojiZwjSequence(std::span<const char32_t>(sequence.constData(), sequence.size()));
}

} // namespace

// QtTest runs each slot whose name ends in _data first and then runs the slot of the same name
// without the suffix once for each row it added; the other slots run once.
class tst_UnicodeProperties : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void generatedTablesAreUpToDate();
    void generatorRefusesData_data();
    void generatorRefusesData();
    void tablesMatchUnicodeData_data();
    void tablesMatchUnicodeData();
    void emojiAreTheCheckedKinds();
    void graphemeBreakMatchesUnicodeData();
    void clustersPassUnicodeConformanceTest();
    void clustersMatchQt_data();
    void clustersMatchQt();
    void characterClasses_data();
    void characterClasses();
    void extendedPictographic_data();
    void extendedPictographic();
    void emojiPresentationSequencesMatchUnicodeData();
    void emojiProperties_data();
    void emojiProperties();
    void rgiEmojiZwjSequencesMatchUnicodeData();
    void rgiEmojiZwjSequences_data();
    void rgiEmojiZwjSequences();
};

// The committed tables are what the generator writes from the installed data files, byte for byte:
// no one has edited them by hand, and they hold the version that the tests below compare with.
void tst_UnicodeProperties::generatedTablesAreUpToDate()
{
    // The installed data folder is passed, so this comparison uses the same files that the other
    // tests read.
    const GeneratorRun run = RunGenerator(kUnicodeData);
    QVERIFY2(run.started, "python3 is missing: install Debian's python3");
    // When the exit is non-zero or -1, the generator's standard error becomes the failure message.
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QFile committed(kSourceDir + QStringLiteral("src/core/unicode_tables.h"));
    QVERIFY(committed.open(QIODevice::ReadOnly));
    // Both sides are split on newlines and compared line by line, so a failure names the first
    // line that differs rather than reporting a whole-file mismatch.
    const QList<QByteArray> expected = committed.readAll().split('\n');
    const QList<QByteArray> generated = run.output.split('\n');
    // Looping to the longer count makes extra lines on either side compare against a
    // default-constructed array, which value() returns past the end.
    for (qsizetype line = 0; line < std::max(expected.size(), generated.size()); ++line) {
        const QByteArray want = generated.value(line);
        const QByteArray have = expected.value(line);
        QVERIFY2(want == have, qPrintable(QStringLiteral("src/core/unicode_tables.h, line %1, holds \"%2\" "
                                                         "where scripts/gen-unicode-tables.py writes \"%3\"")
                                              .arg(line + 1)
                                              .arg(QString::fromUtf8(have), QString::fromUtf8(want))));
    }
}

// The generator writes no tables from a folder without the files, nor from files of two versions.
void tst_UnicodeProperties::generatorRefusesData_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("error");
    // An empty changed name skips the mirroring and leaves the temporary folder empty, so the
    // generator finds no data files at all.
    QTest::newRow("no data files") << QString() << QString() << QString() << QStringLiteral("cannot read");
    // Each other row mirrors the data with one file's version text rewritten, and error is the
    // text that must then appear in the generator's standard error.
    QTest::newRow("an emoji file of an older version")
        << QStringLiteral("emoji/emoji-zwj-sequences.txt") << QStringLiteral("Version: \\d+\\.\\d+")
        << QStringLiteral("Version: 5.0") << QStringLiteral("is of version 5.0");
    // The pattern rewrites the first "PropList-<version>.txt" found in the file's text to version
    // 10.0.0.
    QTest::newRow("a database file of an older version")
        << QStringLiteral("PropList.txt") << QStringLiteral("PropList-[0-9.]+\\.txt")
        << QStringLiteral("PropList-10.0.0.txt") << QStringLiteral("is of version 10.0.0");
}

void tst_UnicodeProperties::generatorRefusesData()
{
    QFETCH(QString, changed);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, error);
    // The mirror lives in a new temporary folder that is removed when the test function returns.
    QTemporaryDir mirror;
    QVERIFY(mirror.isValid());
    const QString folder = mirror.path() + u'/';
    if (!changed.isEmpty())
        QVERIFY2(MirrorDataWithChange(folder, changed, QRegularExpression(pattern), replacement),
                 kMissingData);
    const GeneratorRun run = RunGenerator(folder);
    QVERIFY2(run.started, "python3 is missing: install Debian's python3");
    // Requiring exit code 1, not just any failure, rules out a crash or a timeout, which
    // RunGenerator reports as -1; the empty output shows that no partial tables were written.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.output.isEmpty());
    QVERIFY2(run.errors.contains(error.toUtf8()), run.errors.constData());
}

void tst_UnicodeProperties::tablesMatchUnicodeData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("property");
    // Each row pairs a data file and a property name with the function under test, wrapped in
    // std::function so that every function pointer fits one column type.
    QTest::addColumn<std::function<bool(char32_t)>>("has");
    QTest::newRow("Extended_Pictographic")
        << QStringLiteral("emoji/emoji-data.txt") << QStringLiteral("Extended_Pictographic")
        << std::function<bool(char32_t)>(IsExtendedPictographic);
    QTest::newRow("Emoji") << QStringLiteral("emoji/emoji-data.txt") << QStringLiteral("Emoji")
                           << std::function<bool(char32_t)>(IsEmoji);
    QTest::newRow("Emoji_Presentation")
        << QStringLiteral("emoji/emoji-data.txt") << QStringLiteral("Emoji_Presentation")
        << std::function<bool(char32_t)>(IsEmojiPresentation);
    QTest::newRow("Emoji_Modifier_Base")
        << QStringLiteral("emoji/emoji-data.txt") << QStringLiteral("Emoji_Modifier_Base")
        << std::function<bool(char32_t)>(IsEmojiModifierBase);
    QTest::newRow("Emoji_Modifier") << QStringLiteral("emoji/emoji-data.txt")
                                    << QStringLiteral("Emoji_Modifier")
                                    << std::function<bool(char32_t)>(IsEmojiModifier);
    QTest::newRow("Default_Ignorable_Code_Point")
        << QStringLiteral("DerivedCoreProperties.txt") << QStringLiteral("Default_Ignorable_Code_Point")
        << std::function<bool(char32_t)>(IsDefaultIgnorable);
}

void tst_UnicodeProperties::tablesMatchUnicodeData()
{
    QFETCH(QString, file);
    QFETCH(QString, property);
    QFETCH(std::function<bool(char32_t)>, has);
    const PropertyFile data = ReadPropertyFile(file);
    QVERIFY2(data.found, kMissingData);
    // value() gives an empty set for an unknown property name, so the next check catches a
    // misspelled row.
    const QSet<char32_t> expected = data.values.value(property);
    QVERIFY(!expected.isEmpty());
    // Every code point from 0 to 0x10FFFF is checked in both directions, so an extra code point in
    // a table fails as surely as a missing one. QFAIL stops at the first mismatch and names it
    // with at least four lowercase hex digits, for example U+00a9.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (has(c) != expected.contains(c))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
}

// The check takes an emoji followed by U+FE0F to be a pictographic character or a keycap's digit,
// # or *: every emoji is one of those, a regional indicator or a skin-tone modifier.
void tst_UnicodeProperties::emojiAreTheCheckedKinds()
{
    const PropertyFile data = ReadPropertyFile(QStringLiteral("emoji/emoji-data.txt"));
    QVERIFY2(data.found, kMissingData);
    const QSet<char32_t> emoji = data.values.value(QStringLiteral("Emoji"));
    // The size floor makes an empty or truncated Emoji set fail instead of letting the loop pass
    // with nothing to check.
    QVERIFY(emoji.size() > 1000);
    for (const char32_t c : emoji) {
        // keycap covers the ASCII digits, "#" and "*", which the other three checks do not accept.
        const bool keycap = (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
        QVERIFY2(IsExtendedPictographic(c) || keycap || IsRegionalIndicator(c) || IsEmojiModifier(c),
                 qPrintable(QString::number(uint(c), 16)));
    }
}

void tst_UnicodeProperties::graphemeBreakMatchesUnicodeData()
{
    const PropertyFile data = ReadPropertyFile(QStringLiteral("auxiliary/GraphemeBreakProperty.txt"));
    QVERIFY2(data.found, kMissingData);
    QHash<char32_t, QString> expected;
    // Inverting the per-value sets into one hash gives each code point its value; a code point
    // listed under two values keeps whichever set the iteration visits last.
    for (auto value = data.values.cbegin(); value != data.values.cend(); ++value) {
        for (const char32_t c : value.value())
            expected.insert(c, value.key());
    }
    // An empty set would mean DerivedAge.txt is missing, and then the skip below would silently do
    // nothing.
    const QSet<char32_t> newer = NewInUnicode15();
    QVERIFY(!newer.isEmpty());
    int compared = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (newer.contains(c))
            continue;
        // Code points the file does not list are expected to be Other.
        const QString value = expected.value(c, QStringLiteral("Other"));
        // Both sides carry the code point in hex, so QCOMPARE's output names the failing
        // character, for example "Extend 301" against "Other 301".
        QCOMPARE(Name(GraphemeBreakOf(c)) + u' ' + QString::number(uint(c), 16),
                 value + u' ' + QString::number(uint(c), 16));
        ++compared;
    }
    // The range holds 1,114,112 code points, so requiring more than a million comparisons allows
    // at most 114,111 to be skipped as new in 15.0.
    QVERIFY(compared > 1'000'000);
}

void tst_UnicodeProperties::clustersPassUnicodeConformanceTest()
{
    QFile in(kUnicodeData + QStringLiteral("auxiliary/GraphemeBreakTest.txt"));
    QVERIFY2(in.open(QIODevice::ReadOnly | QIODevice::Text), kMissingData);
    const QSet<char32_t> newer = NewInUnicode15();
    int passed = 0;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // "÷ 0020 × 0308 ÷": a boundary (÷) or none (×) between the code points.
        QList<char32_t> codePoints;
        // expected gets one entry for each marker after the first code point, so the leading "÷"
        // at the start of the text never enters it. "÷ 0020 × 0308 ÷" first gives {false, true},
        // and the removal below leaves {false}.
        QList<bool> expected;
        bool known = true;
        const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts);
        for (const QString &token : tokens) {
            if (token == u"÷" || token == u"×") {
                if (!codePoints.isEmpty())
                    expected.append(token == u"÷");
            } else {
                codePoints.append(token.toUInt(nullptr, 16));
                // A line with any code point new in 15.0 is skipped whole, even if only one of its
                // code points is new.
                known = known && !newer.contains(codePoints.last());
            }
        }
        expected.removeLast(); // the end of the text
        if (!known)
            continue;
        // A new GraphemeClusters is made for each line, so no state carries over from the previous
        // test text. BreaksBefore is still called for the first code point, but its answer is not
        // recorded.
        GraphemeClusters clusters;
        QList<bool> found;
        for (qsizetype i = 0; i < codePoints.size(); ++i) {
            const bool breaks = clusters.BreaksBefore(codePoints.at(i));
            if (i > 0)
                found.append(breaks);
        }
        // found and expected each hold one entry per gap between code points, so list equality
        // compares every boundary; the test line itself is the failure message.
        QVERIFY2(found == expected, qPrintable(line));
        ++passed;
    }
    // Requiring more than 500 lines stops the 15.0 skip or a parsing change from quietly emptying
    // the test.
    QVERIFY(passed > 500);
}

void tst_UnicodeProperties::clustersMatchQt_data()
{
    QTest::addColumn<quint32>("seed");
    // Twenty fixed seeds make each random text reproducible from its row name.
    for (quint32 seed = 1; seed <= 20; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Random texts of the characters where clusters are decided, against the finder Qt's layout uses:
// no cluster of Qt's is longer than one found here, so the bound on a cluster holds for Qt's. Qt
// 6.4 ends a cluster in a few places where Unicode 15.0 does not (before Thai AM, after Malayalam
// dot reph), so the clusters here can only be longer. Two differences are left out of the
// alphabet: Qt joins a letter to a virama before it (the syllable bound covers those clusters),
// and it pairs regional indicators across an emoji between them (pairs all the same).
void tst_UnicodeProperties::clustersMatchQt()
{
    QFETCH(quint32, seed);
    // With 2000 code points drawn uniformly from this small alphabet, each adjacent pair of its
    // characters occurs often, so the rule for each pair is tried many times in every text.
    const char32_t alphabet[] = {u'a',   u'\r',   u'\n',   0x0301, 0x0903,  0x0E33, 0x200C, 0x200D,
                                 0x2060, 0x00AD,  0x0600,  0x0D4E, 0x1100,  0x1161, 0x11A8, 0xAC00,
                                 0xAC01, 0x1F44D, 0x1F3FB, 0x2764, 0xFE0F,  0x0915, 0x1780, 0xE0061,
                                 0x0E01, 0x102B,  0x0001,  0x2028, 0x1F469, 0x0308, 0x200B, 0xFE0E};
    QRandomGenerator random(seed);
    QList<char32_t> codePoints;
    for (int i = 0; i < 2000; ++i)
        codePoints.append(alphabet[random.bounded(int(std::size(alphabet)))]);
    // Qt works in UTF-16, so code points above U+FFFF take two units and Qt's boundaries are
    // UTF-16 offsets.
    const QString text = QString::fromUcs4(codePoints.constData(), codePoints.size());

    QSet<qsizetype> qtBreaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at 0, so position 0 is never collected; the end of the text is collected,
    // and after it toNextBoundary returns -1.
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary())
        qtBreaks.insert(at);

    GraphemeClusters clusters;
    // at is the UTF-16 offset of c, which makes it comparable with the offsets collected from Qt.
    qsizetype at = 0;
    for (const char32_t c : codePoints) {
        const bool breaks = clusters.BreaksBefore(c);
        if (at > 0)
            QVERIFY2(!breaks || qtBreaks.contains(at), qPrintable(QStringLiteral("at %1").arg(at)));
        // requiresSurrogates is true above U+FFFF, so for example U+1F44D advances at by 2.
        at += QChar::requiresSurrogates(c) ? 2 : 1;
    }
}

void tst_UnicodeProperties::characterClasses_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("invisible");
    // Each row gives the expected IsCombiningMark and IsInvisible results separately, and a
    // character may be both, either or neither, as the rows show.
    QTest::newRow("acute accent, class 230") << 0x0301u << true << false;
    QTest::newRow("Thai vowel sign, class 0") << 0x0E31u << true << false;
    QTest::newRow("Devanagari visarga, spacing") << 0x0903u << true << false;
    QTest::newRow("enclosing circle") << 0x20DDu << true << false;
    QTest::newRow("variation selector 16") << 0xFE0Fu << true << true;
    QTest::newRow("grapheme joiner") << 0x034Fu << true << true;
    QTest::newRow("musical mark outside the first plane") << 0x1D167u << true << false;
    QTest::newRow("letter") << 0x0061u << false << false;
    QTest::newRow("zero-width joiner") << 0x200Du << false << true;
    QTest::newRow("word joiner") << 0x2060u << false << true;
    QTest::newRow("soft hyphen") << 0x00ADu << false << true;
    QTest::newRow("Arabic letter mark") << 0x061Cu << false << true;
    QTest::newRow("Hangul filler") << 0x3164u << false << true;
    QTest::newRow("tag letter") << 0xE0061u << false << true;
    QTest::newRow("Arabic number sign, a format character") << 0x0600u << false << true;
    QTest::newRow("Hangul jamo") << 0x1100u << false << false;
    QTest::newRow("skin-tone modifier") << 0x1F3FBu << false << false;
    QTest::newRow("no-break space") << 0x00A0u << false << false;
}

void tst_UnicodeProperties::characterClasses()
{
    QFETCH(uint, c);
    QFETCH(bool, mark);
    QFETCH(bool, invisible);
    QCOMPARE(IsCombiningMark(c), mark);
    QCOMPARE(IsInvisible(c), invisible);
}

void tst_UnicodeProperties::extendedPictographic_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("pictographic");
    // The ends of ranges of the table, and the code points just outside them.
    QTest::newRow("before the copyright sign") << 0x00A8u << false;
    QTest::newRow("copyright sign") << 0x00A9u << true;
    QTest::newRow("registered sign") << 0x00AEu << true;
    QTest::newRow("left right arrow") << 0x2194u << true;
    QTest::newRow("south west arrow") << 0x2199u << true;
    QTest::newRow("after the arrows") << 0x219Au << false;
    QTest::newRow("black star") << 0x2605u << true;
    QTest::newRow("white star, a gap") << 0x2606u << false;
    QTest::newRow("heavy black heart") << 0x2764u << true;
    QTest::newRow("circled ideograph secret, the last below the astral planes") << 0x3299u << true;
    QTest::newRow("mahjong tile, the first astral") << 0x1F000u << true;
    QTest::newRow("before the regional indicators") << 0x1F1E5u << true;
    QTest::newRow("regional indicator A is not pictographic") << 0x1F1E6u << false;
    QTest::newRow("thumbs up") << 0x1F44Du << true;
    QTest::newRow("the last before the skin tones") << 0x1F3FAu << true;
    QTest::newRow("skin-tone modifier is not pictographic") << 0x1F3FBu << false;
    QTest::newRow("rat, after the skin tones") << 0x1F400u << true;
    QTest::newRow("after the alchemical gap") << 0x1F773u << false;
    QTest::newRow("rocket") << 0x1F680u << true;
    QTest::newRow("the gap after the arrows block") << 0x1F946u << false;
    QTest::newRow("the last of the table") << 0x1FFFDu << true;
    QTest::newRow("past the table") << 0x1FFFEu << false;
    QTest::newRow("letter") << 0x0041u << false;
    QTest::newRow("CJK ideograph") << 0x6B4Cu << false;
    QTest::newRow("digit one") << 0x0031u << false;
}

void tst_UnicodeProperties::extendedPictographic()
{
    QFETCH(uint, c);
    QFETCH(bool, pictographic);
    QCOMPARE(IsExtendedPictographic(c), pictographic);
}

void tst_UnicodeProperties::emojiPresentationSequencesMatchUnicodeData()
{
    // Only "emoji style" lines are read, so text-style variation sequences do not count as
    // presentation sequences.
    const QSet<QList<char32_t>> listed =
        ReadSequences(QStringLiteral("emoji/emoji-variation-sequences.txt"), QStringLiteral("emoji style"));
    // ReadSequences returns an empty set when the file cannot be read, so this floor doubles as
    // the missing-file check.
    QVERIFY2(listed.size() > 300, kMissingData);
    QSet<char32_t> bases;
    for (const QList<char32_t> &sequence : listed) {
        QCOMPARE(sequence.size(), 1); // the U+FE0F removed
        // bases collects the code points that the file lists with U+FE0F in emoji style.
        bases.insert(sequence.first());
    }
    // Every code point is checked in both directions, just as in tablesMatchUnicodeData, and the
    // first mismatch is named as U+ in hex.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (HasEmojiPresentationSequence(c) != bases.contains(c))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
}

void tst_UnicodeProperties::emojiProperties_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("emoji");
    QTest::addColumn<bool>("presentationSequence");
    // The two columns differ for characters shown as emoji by default, which need no sequence, and
    // for components such as modifiers and regional indicators.
    QTest::newRow("heavy black heart, text by default") << 0x2764u << true << true;
    QTest::newRow("black star, a pictographic symbol but no emoji") << 0x2605u << false << false;
    QTest::newRow("white smiling face") << 0x263Au << true << true;
    QTest::newRow("a keycap's digit") << 0x0031u << true << true;
    QTest::newRow("number sign") << 0x0023u << true << true;
    QTest::newRow("grinning face, emoji by default") << 0x1F600u << true << false;
    QTest::newRow("skin-tone modifier") << 0x1F3FBu << true << false;
    QTest::newRow("regional indicator") << 0x1F1E6u << true << false;
    QTest::newRow("letter") << 0x0061u << false << false;
    QTest::newRow("eighth note, a music sign") << 0x266Au << false << false;
}

void tst_UnicodeProperties::emojiProperties()
{
    QFETCH(uint, c);
    QFETCH(bool, emoji);
    QFETCH(bool, presentationSequence);
    QCOMPARE(IsEmoji(c), emoji);
    QCOMPARE(HasEmojiPresentationSequence(c), presentationSequence);
}

// Every recommended ZWJ sequence is known with its skin tones, and its longest is the longest
// accepted; the same without its last code point, with one skin tone changed or with one more
// person joined is not, unless it is listed too.
void tst_UnicodeProperties::rgiEmojiZwjSequencesMatchUnicodeData()
{
    const QSet<QList<char32_t>> listed = ReadSequences(QStringLiteral("emoji/emoji-zwj-sequences.txt"),
                                                       QStringLiteral("RGI_Emoji_ZWJ_Sequence"));
    // The floor fails the test when the file is missing, because ReadSequences then returns an
    // empty set.
    QVERIFY2(listed.size() > 1000, kMissingData);
    qsizetype longest = 0;
    for (const QList<char32_t> &sequence : listed) {
        // Each listed sequence, read with U+FE0F removed, must be accepted.
        QVERIFY(IsRgiZwj(sequence));
        longest = std::max(longest, sequence.size());
        // first(size - 1) drops the last code point, and the second variant appends 0x200D and
        // 0x1F466 to join one more person.
        QList<QList<char32_t>> others = {sequence.first(sequence.size() - 1),
                                         sequence + QList<char32_t>{0x200D, 0x1F466}};
        for (qsizetype i = 0; i < sequence.size(); ++i) {
            // Each skin-tone modifier in turn is stepped to the next tone, with 0x1F3FF wrapping
            // back to 0x1F3FB, so 0x1F3FC becomes 0x1F3FD. This makes one variant per modifier,
            // and each variant changes only that position.
            if (IsEmojiModifier(sequence.at(i))) {
                QList<char32_t> toned = sequence;
                toned[i] = sequence.at(i) == 0x1F3FF ? 0x1F3FB : sequence.at(i) + 1;
                others.append(toned);
            }
        }
        for (const QList<char32_t> &other : std::as_const(others)) {
            // A variant that is itself listed is rightly accepted, so only unlisted variants must
            // be rejected.
            if (!listed.contains(other))
                QVERIFY(!IsRgiZwj(other));
        }
    }
    // The constant is compared for exact equality with the longest listed length, not checked as a
    // bound.
    QCOMPARE(kLongestRgiEmojiZwjSequence, std::size_t(longest));
}

void tst_UnicodeProperties::rgiEmojiZwjSequences_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<bool>("recommended");
    // The people of each sequence are joined by ZWJs (U+200D); the U+FE0F after the heart is left
    // out, as the callers do, but for one row.
    QTest::newRow("family of four") << QStringLiteral("👨‍👩‍👧‍👦") << true;
    QTest::newRow("family of four, a tone on each")
        << QStringLiteral("👨🏻‍👩🏼‍👧🏽‍👦🏾") << false;
    QTest::newRow("family with a ZWJ at its end") << QStringLiteral("👨‍👩‍👧‍") << false;
    QTest::newRow("kiss, two tones") << QStringLiteral("🧑🏻‍\u2764‍💋‍🧑🏼") << true;
    QTest::newRow("kiss, two tones, with its U+FE0F")
        << QStringLiteral("🧑🏻‍\u2764\uFE0F‍💋‍🧑🏼") << false;
    QTest::newRow("kiss, a tone on one person only")
        << QStringLiteral("🧑🏻‍\u2764‍💋‍🧑") << false;
    QTest::newRow("handshake, no tones") << QStringLiteral("🫱‍🫲") << false;
    QTest::newRow("handshake, two tones") << QStringLiteral("🫱🏻‍🫲🏼") << true;
    QTest::newRow("handshake, one tone twice") << QStringLiteral("🫱🏻‍🫲🏻") << false;
    QTest::newRow("technologist with a tone") << QStringLiteral("👨🏽‍💻") << true;
    QTest::newRow("rainbow flag") << QStringLiteral("🏳‍🌈") << true;
    QTest::newRow("one emoji") << QStringLiteral("👨") << false;
    // An empty string becomes an empty span, which must be rejected.
    QTest::newRow("nothing") << QString() << false;
}

void tst_UnicodeProperties::rgiEmojiZwjSequences()
{
    QFETCH(QString, sequence);
    QFETCH(bool, recommended);
    // toUcs4 joins surrogate pairs, so each emoji becomes one code point before the lookup.
    const QList<uint> codePoints = sequence.toUcs4();
    QCOMPARE(IsRgiZwj(QList<char32_t>(codePoints.cbegin(), codePoints.cend())), recommended);
}

QTEST_GUILESS_MAIN(tst_UnicodeProperties)
#include "tst_unicode_properties.moc"
