/*
 * Checks the file helpers. SaveFileAtomically replaces a file's bytes as a whole and reports ok
 * with an error text. ReadRegularFile reads a file no larger than a given size and says why it did
 * not. init makes a fresh temporary folder before each test, so the folder listings see only what
 * that test made. The use of mkfifo ties these tests to a POSIX system.
 */
#include "presets/text_file.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_TextFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void writesExactBytesAndReplacesWhole();
    void writesThroughALinkToItsFile();
    void failedSavesKeepWhatWasThere_data();
    void failedSavesKeepWhatWasThere();
    void refusesTargetsThatAreNotFiles();
    void readsOnlyRegularFiles();

private:
    // Held by pointer so init can replace it before each test; replacing it destroys the old
    // QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void tst_TextFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_TextFile::writesExactBytesAndReplacesWhole()
{
    const QString target = path(QStringLiteral("out.txt"));
    // The first text is longer than the second, so a save that only overwrote in place would leave
    // a tail behind.
    const QByteArray first("a much longer first text\r\nwith two lines\n");
    QVERIFY(SaveFileAtomically(target, first).ok);
    QCOMPARE(Contents(target), first);

    const QByteArray second("short \xc3\xa9");
    const FileWriteResult result = SaveFileAtomically(target, second);
    QVERIFY(result.ok);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(Contents(target), second);

    // Saving no bytes leaves an empty file rather than removing it.
    QVERIFY(SaveFileAtomically(target, QByteArray()).ok);
    QCOMPARE(QFileInfo(target).size(), 0);
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("out.txt")});
}

void tst_TextFile::writesThroughALinkToItsFile()
{
    const QString real = path(QStringLiteral("real.txt"));
    const QString link = path(QStringLiteral("link.txt"));
    WriteDirect(real, "old");
    QVERIFY(QFile::link(real, link));
    // Saving through a symbolic link writes the file it points to and leaves the link in place as
    // a link.
    QVERIFY(SaveFileAtomically(link, "new").ok);
    QCOMPARE(Contents(real), QByteArray("new"));
    QVERIFY(QFileInfo(link).isSymLink());
}

void tst_TextFile::failedSavesKeepWhatWasThere_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << QStringLiteral("missing/out.txt")
                                    << QStringLiteral("No such file or directory");
    QTest::newRow("path through a regular file")
        << QStringLiteral("earlier.txt/out.txt") << QStringLiteral("Not a directory");
}

void tst_TextFile::failedSavesKeepWhatWasThere()
{
    QFETCH(QString, target);
    QFETCH(QString, error);
    const QString earlier = path(QStringLiteral("earlier.txt"));
    WriteDirect(earlier, "earlier content");

    // After a failed save the neighbouring file is unchanged and the folder holds nothing else, so
    // no temporary file is left.
    const FileWriteResult result = SaveFileAtomically(path(target), "new content");
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    QCOMPARE(Contents(earlier), QByteArray("earlier content"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("earlier.txt")});
}

void tst_TextFile::refusesTargetsThatAreNotFiles()
{
    const QString folder = path(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    WriteDirect(folder + QStringLiteral("/inside.txt"), "kept");
    const QString pipe = path(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString dangling = path(QStringLiteral("dangling"));
    QVERIFY(QFile::link(path(QStringLiteral("nowhere")), dangling));

    // A folder, a FIFO and a dangling link are each refused with the same text, and the dangling
    // link is not followed to create its target.
    for (const QString &target : {folder, pipe, dangling}) {
        const FileWriteResult result = SaveFileAtomically(target, "x");
        QVERIFY2(!result.ok, qPrintable(target));
        QCOMPARE(result.error, QStringLiteral("Not a regular file"));
    }
    QCOMPARE(Contents(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    QVERIFY(QFileInfo(dangling).isSymLink());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("nowhere"))));
}

void tst_TextFile::readsOnlyRegularFiles()
{
    using S = FileReadResult::Status;
    const QString file = path(QStringLiteral("in.txt"));
    WriteDirect(file, "0123456789");

    // The size limit is inclusive: a 10-byte file reads with limit 10 and is TooLarge at 9.
    FileReadResult read = ReadRegularFile(file, 10);
    QCOMPARE(read.status, S::Read);
    QCOMPARE(read.bytes, QByteArray("0123456789"));
    QCOMPARE(ReadRegularFile(file, 9).status, S::TooLarge);
    QCOMPARE(ReadRegularFile(path(QStringLiteral("none.txt")), 10).status, S::Missing);
    QCOMPARE(ReadRegularFile(m_dir->path(), 10).status, S::NotRegular);

    // Opening a pipe for reading would wait for a writer forever: it must never be opened.
    const QString pipe = path(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(ReadRegularFile(pipe, 10).status, S::NotRegular);
    // /dev/zero is a character device, so it also counts as not regular.
    QCOMPARE(ReadRegularFile(QStringLiteral("/dev/zero"), 10).status, S::NotRegular);
}

QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_text_file.moc"
