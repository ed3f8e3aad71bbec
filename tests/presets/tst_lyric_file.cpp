/*
 * Tests SaveLyricText, which writes a lyric text to an optional path and reports an outcome
 * (Saved, Failed or Skipped), the file and a status line. Each test gets a fresh temporary
 * directory from init, so files never carry over between tests. The checks cover the exact bytes
 * written, replacement of a longer earlier file, failures that leave the earlier file and the
 * directory untouched, and a missing path that writes nothing at all.
 */
#include "presets/lyric_file.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_LyricFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void exactBytesAndStatus_data();
    void exactBytesAndStatus();
    void replacesAnEarlierFile();
    void failedSaveKeepsTheEarlierFile();
    void noFileWritesNothing();

private:
    // Held by pointer so init can replace it before each test; resetting it destroys the old
    // QTemporaryDir, which by default removes its directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LyricFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_LyricFile::exactBytesAndStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    // Mixed LF and CRLF endings come back byte for byte, so the save translates no line ends.
    QTest::newRow("line ends as they are") << QStringLiteral("[Title: A]\nZozado\r\n======\n\n[Verse 1]\nLa")
                                           << QByteArray("[Title: A]\nZozado\r\n======\n\n[Verse 1]\nLa");
    QTest::newRow("trailing line end kept") << QStringLiteral("last\n") << QByteArray("last\n");
    // The byte literal is split into pieces because a hex escape followed by a hex-digit letter
    // such as "c" or "d" would otherwise absorb that letter.
    QTest::newRow("utf-8") << QStringLiteral("Ünïcödé ♪ 😀")
                           << QByteArray("\xc3\x9cn\xc3\xaf"
                                         "c\xc3\xb6"
                                         "d\xc3\xa9 \xe2\x99\xaa \xf0\x9f\x98\x80");
}

void tst_LyricFile::exactBytesAndStatus()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The name holds spaces and dashes, so the status and path checks cover a name that needs no
    // quoting.
    const QString file = m_dir->filePath(QStringLiteral("Song - Suno - Zozado.txt"));
    const LyricSaveResult result = SaveLyricText(file, text);
    QCOMPARE(result.outcome, LyricSaveResult::Outcome::Saved);
    QCOMPARE(result.file, file);
    // The status shows the path with the platform's native separators, while result.file keeps the
    // path exactly as it was passed.
    QCOMPARE(result.status, QStringLiteral("Zozado saved to: ") + QDir::toNativeSeparators(file));
    QCOMPARE(Contents(file), bytes);
}

void tst_LyricFile::replacesAnEarlierFile()
{
    const QString file = m_dir->filePath(QStringLiteral("song.txt"));
    // A 3000-character file followed by a five-character one must leave exactly "short", so the
    // file is truncated rather than overwritten in place.
    QVERIFY(SaveLyricText(file, QString(3000, u'x')).outcome == LyricSaveResult::Outcome::Saved);
    QVERIFY(SaveLyricText(file, QStringLiteral("short")).outcome == LyricSaveResult::Outcome::Saved);
    QCOMPARE(Contents(file), QByteArray("short"));
}

void tst_LyricFile::failedSaveKeepsTheEarlierFile()
{
    const QString earlier = m_dir->filePath(QStringLiteral("earlier.txt"));
    QVERIFY(SaveLyricText(earlier, QStringLiteral("kept")).outcome == LyricSaveResult::Outcome::Saved);

    // This path goes through a regular file used as a folder, and the operating system's error
    // text is appended to the status.
    const LyricSaveResult through =
        SaveLyricText(earlier + QStringLiteral("/new.txt"), QStringLiteral("new"));
    QCOMPARE(through.outcome, LyricSaveResult::Outcome::Failed);
    QCOMPARE(through.status, QStringLiteral("Failed to save zozado: Not a directory"));

    const LyricSaveResult missing =
        SaveLyricText(m_dir->filePath(QStringLiteral("no/new.txt")), QStringLiteral("new"));
    QCOMPARE(missing.status, QStringLiteral("Failed to save zozado: No such file or directory"));

    QCOMPARE(Contents(earlier), QByteArray("kept"));
    // The folder still holds only earlier.txt, so neither failed save left a temporary or partial
    // file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("earlier.txt")});
}

void tst_LyricFile::noFileWritesNothing()
{
    // With no path the save is skipped without a status, and the test folder stays empty.
    const LyricSaveResult result = SaveLyricText(std::nullopt, QStringLiteral("text"));
    QCOMPARE(result.outcome, LyricSaveResult::Outcome::Skipped);
    QVERIFY(result.status.isEmpty());
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_LyricFile)
#include "tst_lyric_file.moc"
