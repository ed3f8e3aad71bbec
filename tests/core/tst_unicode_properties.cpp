// The character properties of the layout check, compared with Unicode's own data files where
// Debian's unicode-data package has installed them, and the cluster boundaries with Unicode's
// conformance test and with Qt's own boundary finder.
#include "core/unicode_properties.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <functional>

namespace {

const QString kUnicodeData = QStringLiteral("/usr/share/unicode/");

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
        const QString line = QString::fromUtf8(in.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u';');
        const QStringList bounds = fields.at(0).trimmed().split(QStringLiteral(".."));
        const char32_t first = bounds.at(0).toUInt(nullptr, 16);
        const char32_t last = bounds.size() > 1 ? bounds.at(1).toUInt(nullptr, 16) : first;
        QSet<char32_t> &set = file.values[fields.at(1).trimmed()];
        for (char32_t c = first; c <= last; ++c)
            set.insert(c);
    }
    return file;
}

// Code points that Qt 6.4's character data (Unicode 14.0) do not know: the tables hold Unicode
// 15.0, so a property that also needs Qt's category may differ for them.
QSet<char32_t> NewInUnicode15()
{
    return ReadPropertyFile(QStringLiteral("DerivedAge.txt")).values.value(QStringLiteral("15.0"));
}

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

} // namespace

class tst_UnicodeProperties : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
    void emojiZwjSequencesMatchUnicodeData();
    void rareCharacters_data();
    void rareCharacters();
    void newCharactersAreRare();
};

void tst_UnicodeProperties::tablesMatchUnicodeData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("property");
    QTest::addColumn<std::function<bool(char32_t)>>("has");
    QTest::newRow("Extended_Pictographic")
        << QStringLiteral("emoji/emoji-data.txt") << QStringLiteral("Extended_Pictographic")
        << std::function<bool(char32_t)>(IsExtendedPictographic);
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
    if (!data.found)
        QSKIP("Unicode's data files are not installed (Debian's unicode-data)");
    const QSet<char32_t> expected = data.values.value(property);
    QVERIFY(!expected.isEmpty());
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
    if (!data.found)
        QSKIP("Unicode's data files are not installed (Debian's unicode-data)");
    const QSet<char32_t> emoji = data.values.value(QStringLiteral("Emoji"));
    QVERIFY(emoji.size() > 1000);
    for (const char32_t c : emoji) {
        const bool keycap = (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
        QVERIFY2(IsExtendedPictographic(c) || keycap || IsRegionalIndicator(c) || IsEmojiModifier(c),
                 qPrintable(QString::number(uint(c), 16)));
    }
}

void tst_UnicodeProperties::graphemeBreakMatchesUnicodeData()
{
    const PropertyFile data = ReadPropertyFile(QStringLiteral("auxiliary/GraphemeBreakProperty.txt"));
    if (!data.found)
        QSKIP("Unicode's data files are not installed (Debian's unicode-data)");
    QHash<char32_t, QString> expected;
    for (auto value = data.values.cbegin(); value != data.values.cend(); ++value) {
        for (const char32_t c : value.value())
            expected.insert(c, value.key());
    }
    const QSet<char32_t> newer = NewInUnicode15();
    QVERIFY(!newer.isEmpty());
    int compared = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (newer.contains(c))
            continue;
        const QString value = expected.value(c, QStringLiteral("Other"));
        QCOMPARE(Name(GraphemeBreakOf(c)) + u' ' + QString::number(uint(c), 16),
                 value + u' ' + QString::number(uint(c), 16));
        ++compared;
    }
    QVERIFY(compared > 1'000'000);
}

void tst_UnicodeProperties::clustersPassUnicodeConformanceTest()
{
    QFile in(kUnicodeData + QStringLiteral("auxiliary/GraphemeBreakTest.txt"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        QSKIP("Unicode's data files are not installed (Debian's unicode-data)");
    const QSet<char32_t> newer = NewInUnicode15();
    int passed = 0;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // "÷ 0020 × 0308 ÷": a boundary (÷) or none (×) between the code points.
        QList<char32_t> codePoints;
        QList<bool> expected;
        bool known = true;
        const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts);
        for (const QString &token : tokens) {
            if (token == u"÷" || token == u"×") {
                if (!codePoints.isEmpty())
                    expected.append(token == u"÷");
            } else {
                codePoints.append(token.toUInt(nullptr, 16));
                known = known && !newer.contains(codePoints.last());
            }
        }
        expected.removeLast(); // the end of the text
        if (!known)
            continue;
        GraphemeClusters clusters;
        QList<bool> found;
        for (qsizetype i = 0; i < codePoints.size(); ++i) {
            const bool breaks = clusters.BreaksBefore(codePoints.at(i));
            if (i > 0)
                found.append(breaks);
        }
        QVERIFY2(found == expected, qPrintable(line));
        ++passed;
    }
    QVERIFY(passed > 500);
}

void tst_UnicodeProperties::clustersMatchQt_data()
{
    QTest::addColumn<quint32>("seed");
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
    const char32_t alphabet[] = {u'a',   u'\r',   u'\n',   0x0301, 0x0903,  0x0E33, 0x200C, 0x200D,
                                 0x2060, 0x00AD,  0x0600,  0x0D4E, 0x1100,  0x1161, 0x11A8, 0xAC00,
                                 0xAC01, 0x1F44D, 0x1F3FB, 0x2764, 0xFE0F,  0x0915, 0x1780, 0xE0061,
                                 0x0E01, 0x102B,  0x0001,  0x2028, 0x1F469, 0x0308, 0x200B, 0xFE0E};
    QRandomGenerator random(seed);
    QList<char32_t> codePoints;
    for (int i = 0; i < 2000; ++i)
        codePoints.append(alphabet[random.bounded(int(std::size(alphabet)))]);
    const QString text = QString::fromUcs4(codePoints.constData(), codePoints.size());

    QSet<qsizetype> qtBreaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary())
        qtBreaks.insert(at);

    GraphemeClusters clusters;
    qsizetype at = 0;
    for (const char32_t c : codePoints) {
        const bool breaks = clusters.BreaksBefore(c);
        if (at > 0)
            QVERIFY2(!breaks || qtBreaks.contains(at), qPrintable(QStringLiteral("at %1").arg(at)));
        at += QChar::requiresSurrogates(c) ? 2 : 1;
    }
}

void tst_UnicodeProperties::characterClasses_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("invisible");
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

// Every recommended emoji ZWJ sequence is known, whatever its skin tones, and nothing else: the
// sequences, and each with its last emoji left out or another one added.
void tst_UnicodeProperties::emojiZwjSequencesMatchUnicodeData()
{
    QFile in(kUnicodeData + QStringLiteral("emoji/emoji-zwj-sequences.txt"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        QSKIP("Unicode's data files are not installed (Debian's unicode-data)");
    QSet<QList<char32_t>> listed;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        QList<char32_t> core;
        const QStringList codePoints = line.section(u';', 0, 0).split(u' ', Qt::SkipEmptyParts);
        for (const QString &codePoint : codePoints) {
            const char32_t c = codePoint.toUInt(nullptr, 16);
            if (c != 0x200D && c != 0xFE0F && !IsEmojiModifier(c))
                core.append(c);
        }
        listed.insert(core);
    }
    QVERIFY(listed.size() > 200);
    const auto known = [](const QList<char32_t> &core) {
        if (core.size() > 4)
            return false;
        EmojiSequenceCore padded{};
        std::copy(core.cbegin(), core.cend(), padded.begin());
        return IsEmojiZwjSequence(padded);
    };
    for (const QList<char32_t> &core : std::as_const(listed)) {
        QVERIFY(known(core));
        if (!listed.contains(core.first(core.size() - 1)))
            QVERIFY(!known(core.first(core.size() - 1)));
        for (const char32_t more : {char32_t(0x1F525), char32_t(0x1F466), char32_t(0x2642)}) {
            if (!listed.contains(core + QList<char32_t>{more}))
                QVERIFY(!known(core + QList<char32_t>{more}));
        }
    }
}

void tst_UnicodeProperties::rareCharacters_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("rare");
    QTest::newRow("Latin") << 0x0061u << false;
    QTest::newRow("a no-break space") << 0x00A0u << false;
    QTest::newRow("Thai") << 0x0E01u << false;
    QTest::newRow("Tibetan") << 0x0F40u << false;
    QTest::newRow("Han") << 0x6B4Cu << false;
    QTest::newRow("Hangul") << 0xAC00u << false;
    QTest::newRow("an accent") << 0x0301u << false;
    QTest::newRow("an emoji") << 0x1F600u << false;
    QTest::newRow("a regional indicator") << 0x1F1EFu << false;
    QTest::newRow("a tag, counted as an emoji") << 0xE0061u << false;
    QTest::newRow("a lone surrogate") << 0xD800u << false;
    QTest::newRow("Vai, in limited use") << 0xA500u << true;
    QTest::newRow("Cherokee, in limited use") << 0x13A0u << true;
    QTest::newRow("Runic, historic") << 0x16A0u << true;
    QTest::newRow("a rare ideograph") << 0x20000u << true;
    QTest::newRow("a musical symbol") << 0x1D11Eu << true;
    QTest::newRow("a pictographic symbol shown as text, outside the first plane") << 0x1F262u << true;
    QTest::newRow("a pictographic symbol shown as text") << 0x2605u << false;
    QTest::newRow("a variation selector outside the first plane") << 0xE0100u << true;
    QTest::newRow("private use") << 0xE000u << true;
    QTest::newRow("private use outside the first plane") << 0xF0000u << true;
    QTest::newRow("unassigned") << 0x0378u << true;
    QTest::newRow("a noncharacter") << 0xFFFEu << true;
    QTest::newRow("a Lao letter for Pali, new in Unicode 12") << 0x0E86u << true;
    QTest::newRow("the square era name Reiwa, new in Unicode 12.1") << 0x32FFu << true;
}

void tst_UnicodeProperties::rareCharacters()
{
    QFETCH(uint, c);
    QFETCH(bool, rare);
    QCOMPARE(IsRareCharacter(c), rare);
}

// Every character of the first plane new since Unicode 11.0 is rare, but for emoji.
void tst_UnicodeProperties::newCharactersAreRare()
{
    const PropertyFile ages = ReadPropertyFile(QStringLiteral("DerivedAge.txt"));
    if (!ages.found)
        QSKIP("Unicode's data files are not installed (Debian's unicode-data)");
    int checked = 0;
    for (const char *age : {"11.0", "12.0", "12.1", "13.0", "14.0", "15.0"}) {
        const QSet<char32_t> added = ages.values.value(QLatin1String(age));
        QVERIFY(!added.isEmpty());
        for (const char32_t c : added) {
            if (c > 0xFFFF || IsExtendedPictographic(c))
                continue;
            QVERIFY2(IsRareCharacter(c), qPrintable(QString::number(uint(c), 16)));
            ++checked;
        }
    }
    QVERIFY(checked > 300);
}

QTEST_APPLESS_MAIN(tst_UnicodeProperties)
#include "tst_unicode_properties.moc"
