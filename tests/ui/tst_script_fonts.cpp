// The fonts of the scripts that Qt shapes with OpenType: the first text of each such script finds
// its font at once and is drawn with it, and the copies that make this so list the scripts and
// keep everything else the font had.
#include "support/log_capture.h"
#include "ui/control_table.h"
#include "ui/script_fonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

// An installed font file by its name, or an empty string.
QString InstalledFontFile(const QString &name)
{
    QDirIterator files(QStringLiteral("/usr/share/fonts"), {name}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

QByteArray ReadFontFile(const QString &name)
{
    QFile file(InstalledFontFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lays `text` out in `font` once and returns the layout's glyph runs.
QList<QGlyphRun> Shaped(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

QList<quint32> GlyphIds(const QString &text, const QFont &font)
{
    QList<quint32> ids;
    for (const QGlyphRun &run : Shaped(text, font))
        ids += run.glyphIndexes();
    return ids;
}

quint16 U16(const QByteArray &data, qsizetype at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

// The features a shaper applies for the script `tag` of a GSUB table by default (the required one
// first, 0xFFFF for none); a list of 0xDEAD alone when the script is not listed.
QList<quint16> DefaultFeatures(const QByteArray &gsub, const QByteArray &tag)
{
    const qsizetype list = U16(gsub, 4);
    for (int i = 0; i < U16(gsub, list); ++i) {
        const qsizetype record = list + 2 + qsizetype(i) * 6;
        if (gsub.mid(record, 4) != tag)
            continue;
        const qsizetype script = list + U16(gsub, record + 4);
        const qsizetype langSys = script + U16(gsub, script);
        QList<quint16> features{U16(gsub, langSys + 2)};
        for (int j = 0; j < U16(gsub, langSys + 4); ++j)
            features.append(U16(gsub, langSys + 6 + qsizetype(j) * 2));
        return features;
    }
    return {0xDEAD};
}

int Refusals(const LogCapture &log)
{
    const QStringList lines = log.lines();
    return int(std::count_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QLatin1String("OpenType support missing"));
    }));
}

// Each font Qt opens and refuses for a script prints one warning: the font asked for and its
// substitutes may be, not the fonts of the whole desktop.
const int kMostFontsRefused = 3;

} // namespace

class tst_ScriptFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstTextOfTheScriptIsDrawnWithItsFont_data();
    void firstTextOfTheScriptIsDrawnWithItsFont();
    void copyListsTheScriptsAndKeepsTheRest_data();
    void copyListsTheScriptsAndKeepsTheRest();
    void unreadableDataGivesNothing_data();
    void unreadableDataGivesNothing();
    void copyInPlaceOfAFontShapesAsTheFontDid();
};

void tst_ScriptFonts::initTestCase()
{
    ui::RegisterScriptFonts();
}

void tst_ScriptFonts::firstTextOfTheScriptIsDrawnWithItsFont_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("bold");
    // Every script Qt shapes with OpenType only, each new to this process, in the fields' font.
    QTest::newRow("Syriac") << QStringLiteral("ܠܫܢܐ") << false;
    QTest::newRow("Thaana") << QStringLiteral("ދިވެހިބަސް") << false;
    QTest::newRow("Thaana, bold") << QStringLiteral("ދިވެހިބަސް") << true;
    QTest::newRow("Devanagari") << QStringLiteral("हिन्दी") << false;
    QTest::newRow("Bengali") << QStringLiteral("বাংলা") << false;
    QTest::newRow("Gurmukhi") << QStringLiteral("ਪੰਜਾਬੀ") << false;
    QTest::newRow("Gujarati") << QStringLiteral("ગુજરાતી") << false;
    QTest::newRow("Oriya") << QStringLiteral("ଓଡ଼ିଆ") << false;
    QTest::newRow("Tamil") << QStringLiteral("தமிழ்") << false;
    QTest::newRow("Telugu") << QStringLiteral("తెలుగు") << false;
    QTest::newRow("Kannada") << QStringLiteral("ಕನ್ನಡ") << false;
    QTest::newRow("Malayalam") << QStringLiteral("മലയാളം") << false;
    QTest::newRow("Sinhala") << QStringLiteral("සිංහල") << false;
    QTest::newRow("Khmer") << QStringLiteral("ខ្មែរ") << false;
    QTest::newRow("N'Ko") << QStringLiteral("ߒߞߏ") << false;
}

void tst_ScriptFonts::firstTextOfTheScriptIsDrawnWithItsFont()
{
    QFETCH(QString, word);
    QFETCH(bool, bold);
    LogCapture log;
    const QList<QGlyphRun> runs = Shaped(word, ui::DesignFont(ui::Calibri(13, bold)));
    QVERIFY2(Refusals(log) <= kMostFontsRefused,
             qPrintable(QStringLiteral("%1 fonts refused").arg(Refusals(log))));
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs) {
        // Qt's stand-in for a missing font draws boxes and has no character map.
        const QRawFont font = run.rawFont();
        QVERIFY2(!font.fontTable("cmap").isEmpty(), "drawn as boxes");
        QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(font.familyName()));
    }
}

void tst_ScriptFonts::copyListsTheScriptsAndKeepsTheRest_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("face");
    QTest::addColumn<QList<QByteArray>>("added");
    QTest::newRow("a font without a GSUB") << "NotoSansThaana-Regular.ttf" << 0 << QList<QByteArray>{"thaa"};
    QTest::newRow("a GSUB with a latn script")
        << "Carlito-Regular.ttf" << 0 << QList<QByteArray>{"thaa", "deva"};
    QTest::newRow("a script listed already") << "Carlito-Regular.ttf" << 0 << QList<QByteArray>{"latn"};
    QTest::newRow("a GSUB without a default script")
        << "NotoSansDevanagari-Regular.ttf" << 0 << QList<QByteArray>{"thaa"};
    QTest::newRow("a GSUB with a DFLT script, a collection's first face")
        << "NotoSansCJK-Regular.ttc" << 0 << QList<QByteArray>{"sinh"};
    QTest::newRow("another face of a collection")
        << "NotoSansCJK-Regular.ttc" << 2 << QList<QByteArray>{"sinh"};
}

void tst_ScriptFonts::copyListsTheScriptsAndKeepsTheRest()
{
    QFETCH(QString, file);
    QFETCH(int, face);
    QFETCH(QList<QByteArray>, added);
    const QByteArray original = ReadFontFile(file);
    if (original.isEmpty())
        QSKIP("the font is not installed");

    const QByteArray copy = ui::WithGsubScripts(original, face, added);
    QVERIFY(!copy.isEmpty());
    QList<QByteArray> expected = ui::GsubScripts(original, face);
    for (const QByteArray &tag : added) {
        if (!expected.contains(tag))
            expected.append(tag);
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ui::GsubScripts(copy), expected);
    // An added script gets the features a shaper took for it before: those of the default script,
    // or none (Qt reads the first face of a collection from data, so the first alone is looked at).
    if (face == 0) {
        const QByteArray gsubBefore = QRawFont(original, 20).fontTable("GSUB");
        const QByteArray gsubAfter = QRawFont(copy, 20).fontTable("GSUB");
        QList<quint16> fallback{0xFFFF};
        for (const QByteArray &tag : {QByteArray("DFLT"), QByteArray("dflt"), QByteArray("latn")}) {
            if (ui::GsubScripts(original).contains(tag)) {
                fallback = DefaultFeatures(gsubBefore, tag);
                break;
            }
        }
        for (const QByteArray &tag : added) {
            QCOMPARE(DefaultFeatures(gsubAfter, tag),
                     ui::GsubScripts(original).contains(tag) ? DefaultFeatures(gsubBefore, tag) : fallback);
        }
    }

    // The copy is a font of its own with every other table of the face as it was (Qt reads the
    // first face of a collection from data, the others through the installed fonts).
    const QRawFont after(copy, 20);
    QVERIFY(after.isValid());
    QRawFont before(original, 20);
    if (face != 0) {
        QVERIFY(after.familyName() != before.familyName());
        QFont installed(after.familyName());
        installed.setPixelSize(20);
        installed.setStyleStrategy(QFont::NoFontMerging);
        before = QRawFont::fromFont(installed);
    }
    QCOMPARE(after.familyName(), before.familyName());
    QCOMPARE(after.styleName(), before.styleName());
    for (const char *tag :
         {"cmap", "GPOS", "GDEF", "glyf", "loca", "CFF ", "hmtx", "hhea", "maxp", "name", "OS/2", "post"})
        QVERIFY2(after.fontTable(tag) == before.fontTable(tag), tag);
    // The head table differs in the whole font's checksum alone.
    QByteArray headBefore = before.fontTable("head");
    QByteArray headAfter = after.fontTable("head");
    QCOMPARE(headAfter.size(), headBefore.size());
    headBefore.replace(8, 4, QByteArray(4, '\0'));
    headAfter.replace(8, 4, QByteArray(4, '\0'));
    QCOMPARE(headAfter, headBefore);
    // Every table's checksum, and the font's, hold.
    const QString letters = QStringLiteral("Aa1");
    QCOMPARE(after.glyphIndexesForString(letters), before.glyphIndexesForString(letters));
    quint32 sum = 0;
    for (qsizetype at = 0; at + 4 <= copy.size(); at += 4)
        sum += qFromBigEndian<quint32>(copy.constData() + at);
    QCOMPARE(sum, 0xB1B0AFBAu);
}

void tst_ScriptFonts::unreadableDataGivesNothing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("face");
    const QByteArray font = ReadFontFile(QStringLiteral("Carlito-Regular.ttf"));
    if (font.isEmpty())
        QSKIP("Carlito is not installed");
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("not a font") << QByteArray("plain text, not a font at all") << 0;
    QTest::newRow("cut inside the table directory") << font.left(40) << 0;
    QTest::newRow("cut inside the tables") << font.left(font.size() / 2) << 0;
    QTest::newRow("a second face of a single font") << font << 1;
    QByteArray tooLong = font;
    qToBigEndian<quint32>(quint32(font.size()), tooLong.data() + 12 + 12); // the first table's length
    QTest::newRow("a table longer than the data") << tooLong << 0;
    QByteArray badGsub = font;
    const QByteArray gsubTable = QRawFont(font, 12).fontTable("GSUB");
    const qsizetype gsub = font.indexOf(gsubTable);
    QVERIFY(gsub > 0 && gsubTable.size() <= 0xFFFF);
    qToBigEndian<quint16>(quint16(gsubTable.size() - 1), badGsub.data() + gsub + 4); // the script list
    QTest::newRow("a script list past the GSUB's end") << badGsub << 0;
}

void tst_ScriptFonts::unreadableDataGivesNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(int, face);
    QVERIFY(ui::WithGsubScripts(data, face, {"thaa"}).isEmpty());
}

void tst_ScriptFonts::copyInPlaceOfAFontShapesAsTheFontDid()
{
    // Carlito's ligatures are substitutions of its latn script: they are made as before.
    const QByteArray original = ReadFontFile(QStringLiteral("Carlito-Regular.ttf"));
    if (original.isEmpty())
        QSKIP("Carlito is not installed");
    const QString text = QStringLiteral("official fjord");
    const QList<quint32> before = GlyphIds(text, ui::DesignFont(ui::Calibri(13)));
    QVERIFY(before.size() < text.size()); // "ffi" is one glyph

    const QByteArray copy = ui::WithGsubScripts(original, 0, {"thaa"});
    QVERIFY(QFontDatabase::addApplicationFontFromData(copy) >= 0);
    const QFont font = ui::DesignFont(ui::Calibri(13));
    const QList<QGlyphRun> runs = Shaped(text, font);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().rawFont().fontTable("GSUB"), QRawFont(copy, 13).fontTable("GSUB")); // the copy's
    QCOMPARE(runs.first().glyphIndexes(), before);
}

QTEST_MAIN(tst_ScriptFonts)
#include "tst_script_fonts.moc"
