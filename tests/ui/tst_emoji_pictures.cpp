// The emoji count of the layout check against what Qt draws: for every sequence of Unicode's
// emoji-test.txt and for hand-made shapes, laid out in the input fields' font, the count is never
// below the pictures the colour font draws, never above all the glyphs drawn, and equal to the
// pictures wherever the colour font draws the whole sequence.
#include "core/text_layout_check.h"
#include "support/emoji_samples.h"
#include "ui/control_table.h"

#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace {

const QString kEmojiTest = QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt");
const QString kColourFont = QStringLiteral("Noto Color Emoji");

struct Drawn
{
    qsizetype pictures = 0; // glyphs of the colour font that show something
    qsizetype glyphs = 0;   // glyphs of every font that show something
};

Drawn Draw(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Drawn drawn;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        for (const quint32 glyph : run.glyphIndexes()) {
            if (raw.boundingRect(glyph).isEmpty())
                continue;
            ++drawn.glyphs;
            if (raw.familyName() == kColourFont)
                ++drawn.pictures;
        }
    }
    return drawn;
}

QFont FieldFont()
{
    return ui::DesignFont(ui::Calibri(13));
}

} // namespace

class tst_EmojiPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyEmojiTestSequence();
    void shapes_data();
    void shapes();
};

void tst_EmojiPictures::initTestCase()
{
    // The comparison means something only with the colour font the README installs.
    QVERIFY2(Draw(QStringLiteral("🦊"), FieldFont()).pictures == 1,
             "the colour emoji font (Debian's fonts-noto-color-emoji) is not installed");
}

void tst_EmojiPictures::everyEmojiTestSequence()
{
    QFile file(kEmojiTest);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text),
             qPrintable(kEmojiTest + QStringLiteral(" is missing (Debian's unicode-data)")));
    const QFont font = FieldFont();
    qsizetype sequences = 0;
    qsizetype wholeInColour = 0;
    QStringList wrong;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        const qsizetype semicolon = line.indexOf(u';');
        if (line.startsWith(u'#') || semicolon < 0)
            continue;
        QList<char32_t> points;
        for (const QString &hex : line.left(semicolon).split(u' ', Qt::SkipEmptyParts))
            points.append(hex.toUInt(nullptr, 16));
        const QString sequence = QString::fromUcs4(points.constData(), points.size());
        const Drawn drawn = Draw(sequence, font);
        const qsizetype counted = CountEmoji(sequence);
        const bool wholeColour = drawn.glyphs == drawn.pictures;
        wholeInColour += wholeColour ? 1 : 0;
        ++sequences;
        if (counted < drawn.pictures || counted > drawn.glyphs ||
            (wholeColour && counted != drawn.pictures)) {
            wrong.append(line.left(semicolon).trimmed() +
                         QStringLiteral(": counted %1, %2 pictures of %3 glyphs")
                             .arg(counted)
                             .arg(drawn.pictures)
                             .arg(drawn.glyphs));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + QStringLiteral(" sequences: ") +
                                         wrong.mid(0, 20).join(QStringLiteral("; "))));
    // The file holds every kind of sequence, and the colour font draws thousands of them whole.
    QVERIFY2(sequences > 4000, qPrintable(QString::number(sequences)));
    QVERIFY2(wholeInColour > 2000, qPrintable(QString::number(wholeInColour)));
}

void tst_EmojiPictures::shapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("count");

    const QString tags7 = TagLetters(7);
    // Skin tones make a ZWJ sequence one Unicode recommends, or not: a different tone on each
    // member of a family is drawn member by member.
    QTest::newRow("a family with a tone on each member")
        << QStringLiteral("👨🏻‍👩🏼‍👧🏽‍👦🏾") << qsizetype(4);
    QTest::newRow("a family without tones") << QStringLiteral("👨‍👩‍👧‍👦") << qsizetype(1);
    QTest::newRow("a couple with a heart and one tone")
        << QStringLiteral("👨🏻‍❤️‍👨") << qsizetype(3);
    QTest::newRow("a kiss with two tones") << KissWithSkinTones() << qsizetype(4);
    QTest::newRow("a handshake without tones") << QStringLiteral("🫱‍🫲") << qsizetype(2);
    QTest::newRow("a handshake with two tones") << QStringLiteral("🫱🏻‍🫲🏼") << qsizetype(1);
    QTest::newRow("a woman police officer") << QStringLiteral("👮‍♀️") << qsizetype(2);
    // Tags spell a flag only after a black flag, up to the cancel tag.
    QTest::newRow("seven tags after a face") << QStringLiteral("😀") + tags7 << qsizetype(8);
    QTest::newRow("tags after letters") << QStringLiteral("ab") + tags7 << qsizetype(7);
    QTest::newRow("England") << QString::fromUcs4(
                                    U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F")
                             << qsizetype(1);
    QTest::newRow("a black flag, tags and no cancel tag")
        << QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062") << qsizetype(3);
    // U+FE0F makes an emoji only of what Unicode lists with an emoji form.
    QTest::newRow("a star asked for as emoji") << QStringLiteral("★️") << qsizetype(0);
    QTest::newRow("a note asked for as emoji") << QStringLiteral("♪️") << qsizetype(0);
    QTest::newRow("copyright asked for as emoji") << QStringLiteral("©️") << qsizetype(1);
    QTest::newRow("a heart asked for as emoji") << QStringLiteral("❤️") << qsizetype(1);
    QTest::newRow("a heart as text") << QStringLiteral("❤") << qsizetype(0);
    QTest::newRow("a star asked for as text") << QStringLiteral("⭐︎") << qsizetype(0);
    QTest::newRow("a face asked for as text, which Unicode does not list")
        << QStringLiteral("🥰︎") << qsizetype(1);
    QTest::newRow("digits joined by ZWJ") << QStringLiteral("1‍2") << qsizetype(0);
    QTest::newRow("a keycap") << QStringLiteral("1️⃣") << qsizetype(1);
    QTest::newRow("two tones on one hand") << QStringLiteral("👍🏽🏾") << qsizetype(2);
    QTest::newRow("a lone tone") << QStringLiteral("🏽") << qsizetype(1);
    // A prepended character joins the next one in a cluster, which the colour font still draws.
    QTest::newRow("a regional indicator after a prepended sign")
        << QStringLiteral("\U000111C2🇹") << qsizetype(1);
    QTest::newRow("a face after the Arabic number sign") << QStringLiteral("\u0600🥰") << qsizetype(1);
}

void tst_EmojiPictures::shapes()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, count);
    QCOMPARE(CountEmoji(text), count);
    const Drawn drawn = Draw(text, FieldFont());
    QVERIFY2(count >= drawn.pictures, qPrintable(QStringLiteral("%1 pictures").arg(drawn.pictures)));
}

QTEST_MAIN(tst_EmojiPictures)
#include "tst_emoji_pictures.moc"
