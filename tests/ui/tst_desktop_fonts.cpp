// Which code points the installed fonts hold, as the layout check learns it from fontconfig, against
// what Qt draws: a glyph of some font for a held character, nothing but a font's "missing" glyph
// for the others.
#include "core/font_coverage.h"
#include "ui/control_table.h"
#include "ui/desktop_fonts.h"

#include <QFile>
#include <QGlyphRun>
#include <QTextLayout>
#include <QtTest>

namespace {

// Whether Qt finds a font that has a glyph for the character.
bool QtDraws(char32_t c, const QFont &font)
{
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        for (const quint32 glyph : glyphs) {
            if (glyph == 0)
                return false;
        }
    }
    return !runs.isEmpty();
}

// The first character of each block of Unicode that shows on its own: no mark, blank, control or
// format character, nor U+FFFC, which Qt lays out as the place of an object.
QList<char32_t> FirstOfEachBlock()
{
    QFile blocks(QStringLiteral("/usr/share/unicode/Blocks.txt"));
    if (!blocks.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<char32_t> firsts;
    while (!blocks.atEnd()) {
        const QString line = QString::fromUtf8(blocks.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QString range = line.section(u';', 0, 0);
        const char32_t first = range.section(QStringLiteral(".."), 0, 0).toUInt(nullptr, 16);
        const char32_t last = range.section(QStringLiteral(".."), 1, 1).toUInt(nullptr, 16);
        for (char32_t c = first; c <= last; ++c) {
            if ((QChar::isLetterOrNumber(c) || QChar::isPunct(c) || QChar::isSymbol(c)) && c != 0xFFFC) {
                firsts.append(c);
                break;
            }
        }
    }
    return firsts;
}

} // namespace

class tst_DesktopFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void codePoints_data();
    void codePoints();
    void agreesWithWhatQtDraws();
};

void tst_DesktopFonts::initTestCase()
{
    ui::UseDesktopFontCoverage();
}

void tst_DesktopFonts::cleanupTestCase()
{
    SetFontCoverage({});
}

void tst_DesktopFonts::codePoints_data()
{
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("held");
    QTest::newRow("a Latin letter") << 0x61u << true;
    QTest::newRow("a Vai syllable, in a font far down the list") << 0xA500u << true;
    QTest::newRow("a Grantha letter") << 0x11315u << true;
    QTest::newRow("an emoji") << 0x1F600u << true;
    QTest::newRow("a zero-width joiner") << 0x200Du << true;
    QTest::newRow("a variation selector of the first plane") << 0xFE0Fu << true;
    QTest::newRow("a variation selector of the last plane") << 0xE0100u << false;
    QTest::newRow("private use") << 0xE000u << false;
    QTest::newRow("private use outside the first plane") << 0xF0000u << false;
    QTest::newRow("unassigned") << 0x0378u << false;
    QTest::newRow("a noncharacter") << 0xFFFEu << false;
}

void tst_DesktopFonts::codePoints()
{
    QFETCH(uint, c);
    QFETCH(bool, held);
    QCOMPARE(AnyFontHolds(c), held);
}

void tst_DesktopFonts::agreesWithWhatQtDraws()
{
    const QList<char32_t> firsts = FirstOfEachBlock();
    QVERIFY2(firsts.size() > 250, "Unicode's Blocks.txt is missing (Debian's unicode-data)");
    const QFont font = ui::DesignFont(ui::Calibri(13));
    QStringList wrong;
    int held = 0;
    for (const char32_t c : firsts) {
        const bool holds = AnyFontHolds(c);
        held += holds ? 1 : 0;
        if (holds != QtDraws(c, font))
            wrong.append(QString::number(uint(c), 16));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    // The desktop holds most blocks but not all: both answers are tried.
    QVERIFY2(held > firsts.size() / 2 && held < firsts.size(), qPrintable(QString::number(held)));
}

QTEST_MAIN(tst_DesktopFonts)
#include "tst_desktop_fonts.moc"
