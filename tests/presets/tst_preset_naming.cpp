/*
 * Checks the naming helpers for preset and lyric files. SuggestedPresetFileName and
 * SuggestedLyricFileName turn a song name into a file name with no path parts. NormalizePresetFile
 * decides which file a chosen save path really writes. PresetFileNeedsReplaceQuestion and
 * PresetReplaceQuestion decide on and word the overwrite prompt, and LastFileFolder finds the
 * folder to reopen. One temporary folder is shared by every test function, so each normalize case
 * must leave it empty, and replaceQuestion removes the file it makes.
 */
#include "presets/preset_naming.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_PresetNaming : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void suggestedPresetName_data();
    void suggestedPresetName();
    void suggestedLyricName_data();
    void suggestedLyricName();
    void normalize_data();
    void normalize();
    void replaceQuestion();
    void lastFileFolder();

private:
    // Created once with the test object and kept for the whole run; initTestCase only checks that
    // it is usable.
    QTemporaryDir m_dir;
};

void tst_PresetNaming::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_PresetNaming::suggestedPresetName_data()
{
    QTest::addColumn<QString>("songName");
    QTest::addColumn<QString>("suggestion");
    // Empty or blank names fall back to a fixed default name.
    QTest::newRow("empty") << QString() << QStringLiteral("Zozado - Preset.preset");
    QTest::newRow("blanks only") << QStringLiteral("  \t ") << QStringLiteral("Zozado - Preset.preset");
    QTest::newRow("trimmed") << QStringLiteral("  Night Drive  ")
                             << QStringLiteral("Night Drive - Preset.preset");
    // A dot anywhere in the name stops the " - Preset.preset" suffix, so "Vol. 2" is taken as
    // already having an ending.
    QTest::newRow("dot keeps the name") << QStringLiteral("Vol. 2") << QStringLiteral("Vol. 2");
    QTest::newRow("own extension") << QStringLiteral("Night Drive.preset")
                                   << QStringLiteral("Night Drive.preset");
    QTest::newRow("separators") << QStringLiteral("AC/DC \\ Live")
                                << QStringLiteral("AC_DC _ Live - Preset.preset");
    // Slashes become underscores and the result still has a dot, so no suffix is added and no path
    // part survives.
    QTest::newRow("climbing out") << QStringLiteral("../../etc/passwd") << QStringLiteral(".._.._etc_passwd");
    // A lone ".." or "." becomes one underscore per dot, after trimming.
    QTest::newRow("parent folder") << QStringLiteral("..") << QStringLiteral("__");
    QTest::newRow("this folder") << QStringLiteral(" . ") << QStringLiteral("_");
    // The slash is replaced, and so is the leading tilde, giving two underscores before x.
    QTest::newRow("home shorthand") << QStringLiteral("~/x") << QStringLiteral("__x - Preset.preset");
    // Controls, including DEL and U+0085, each become one underscore.
    QTest::newRow("controls") << QStringLiteral("A\nB\tC\x7f") + QChar(0x85) + QStringLiteral("D")
                              << QStringLiteral("A_B_C__D - Preset.preset");
    QTest::newRow("non-ASCII kept") << QStringLiteral("Ünïcödé ♪")
                                    << QStringLiteral("Ünïcödé ♪ - Preset.preset");
}

void tst_PresetNaming::suggestedPresetName()
{
    QFETCH(QString, songName);
    QFETCH(QString, suggestion);
    QCOMPARE(SuggestedPresetFileName(songName), suggestion);
}

void tst_PresetNaming::suggestedLyricName_data()
{
    QTest::addColumn<QString>("songName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suggestion");
    QTest::newRow("MiniMax") << QStringLiteral("Night Drive") << QStringLiteral("MiniMax")
                             << QStringLiteral("Night Drive - MiniMax - Zozado.txt");
    // Lyric names are neither trimmed nor given a default; only path and control characters are
    // replaced.
    QTest::newRow("empty name") << QString() << QStringLiteral("Suno")
                                << QStringLiteral(" - Suno - Zozado.txt");
    QTest::newRow("blanks stay") << QStringLiteral(" Song ") << QStringLiteral("Suno")
                                 << QStringLiteral(" Song  - Suno - Zozado.txt");
    QTest::newRow("dot stays") << QStringLiteral("Vol. 2") << QStringLiteral("Suno")
                               << QStringLiteral("Vol. 2 - Suno - Zozado.txt");
    QTest::newRow("path in the name") << QStringLiteral("/tmp/../x\r\n") << QStringLiteral("Suno")
                                      << QStringLiteral("_tmp_.._x__ - Suno - Zozado.txt");
}

void tst_PresetNaming::suggestedLyricName()
{
    QFETCH(QString, songName);
    QFETCH(QString, format);
    QFETCH(QString, suggestion);
    QCOMPARE(SuggestedLyricFileName(songName, format), suggestion);
}

void tst_PresetNaming::normalize_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the temporary folder
    QTest::addColumn<QString>("result"); // likewise; "<none>" for none
    // The endings .preset and .json are kept in any letter case.
    QTest::newRow("preset") << QStringLiteral("Demo.preset") << QStringLiteral("Demo.preset");
    QTest::newRow("Preset") << QStringLiteral("Demo.Preset") << QStringLiteral("Demo.Preset");
    QTest::newRow("JSON") << QStringLiteral("Demo.JSON") << QStringLiteral("Demo.JSON");
    QTest::newRow("bare") << QStringLiteral("Demo") << QStringLiteral("Demo.json");
    // Any other ending gets .json appended, even an ending that contains .preset earlier.
    QTest::newRow("txt") << QStringLiteral("Demo.txt") << QStringLiteral("Demo.txt.json");
    QTest::newRow("preset.bak") << QStringLiteral("Demo.preset.bak")
                                << QStringLiteral("Demo.preset.bak.json");
    QTest::newRow("dot in the name") << QStringLiteral("Vol. 2") << QStringLiteral("Vol. 2.json");
    // Without an accepted ending the folder must exist, so a missing one gives no file.
    QTest::newRow("missing folder") << QStringLiteral("missing/Demo") << QStringLiteral("<none>");
    // An accepted ending is returned even when its folder is missing.
    QTest::newRow("missing folder, accepted ending")
        << QStringLiteral("missing/Demo.preset") << QStringLiteral("missing/Demo.preset");
}

void tst_PresetNaming::normalize()
{
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    // NormalizePresetFile only computes a path; the check below confirms it made no entry.
    const std::optional<QString> normalized = NormalizePresetFile(m_dir.filePath(chosen));
    QCOMPARE(normalized.value_or(QStringLiteral("<none>")),
             result == u"<none>" ? result : m_dir.filePath(result));
    QVERIFY(QDir(m_dir.path()).isEmpty()); // nothing created
}

void tst_PresetNaming::replaceQuestion()
{
    // A cancelled dialog gives nullopt, which passes straight through.
    QCOMPARE(NormalizePresetFile(std::nullopt), std::nullopt);

    const QString chosen = m_dir.filePath(QStringLiteral("Demo"));
    const std::optional<QString> normalized = NormalizePresetFile(chosen);
    QVERIFY(normalized);
    // No question is asked while the normalized file does not exist, or when there is no file.
    QVERIFY(!PresetFileNeedsReplaceQuestion(chosen, normalized));
    QVERIFY(!PresetFileNeedsReplaceQuestion(chosen, std::nullopt));

    QFile existing(*normalized);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Once Demo.json exists, choosing Demo needs the question, since the dialog only asked about
    // Demo.
    QVERIFY(PresetFileNeedsReplaceQuestion(chosen, normalized));
    // The question names only the file name, in quotes, not its folder.
    QCOMPARE(PresetReplaceQuestion(*normalized),
             QStringLiteral("\"Demo.json\" already exists. Do you want to replace it?"));

    // The dialog itself asked about a name the rule keeps.
    const QString kept = m_dir.filePath(QStringLiteral("Demo.json"));
    QVERIFY(!PresetFileNeedsReplaceQuestion(kept, NormalizePresetFile(kept)));
    QVERIFY(existing.remove());
}

void tst_PresetNaming::lastFileFolder()
{
    // The folder comes from the path text alone: "/" has no parent folder, and a folder that does
    // not exist is still returned.
    QCOMPARE(LastFileFolder(std::nullopt), std::nullopt);
    QCOMPARE(LastFileFolder(QStringLiteral("/")), std::nullopt);
    QCOMPARE(LastFileFolder(QStringLiteral("/home/ann/Songs/Demo.preset")),
             QStringLiteral("/home/ann/Songs"));
    QCOMPARE(LastFileFolder(m_dir.filePath(QStringLiteral("gone/Demo.txt"))),
             m_dir.filePath(QStringLiteral("gone")));
}

QTEST_GUILESS_MAIN(tst_PresetNaming)
#include "tst_preset_naming.moc"
