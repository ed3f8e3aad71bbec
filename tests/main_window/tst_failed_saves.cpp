// Saves that fail part-way, as they do on a full disk or past a file-size limit: the writer
// and every window path that reaches it keep the earlier file byte for byte, leave no new or
// temporary file, keep the last preset or lyric file, and show the system's reason.
// Each save runs in the save probe, a child process started with its file size limited
// (SIGXFSZ ignored) or with its target folder on a small tmpfs filled to the last page.
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

enum class Limit { FileSize, FullDisk };

constexpr rlim_t kFileSizeLimit = 100;
const QByteArray kEarlierBytes("earlier content, kept whole\n");
const QString kSettingsFileName = QStringLiteral("Zerore Zozado Settings.json");

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Fills the file system holding `folder` with one file until it takes no byte more.
bool FillUp(const QString &folder, QString *why)
{
    const QByteArray filler = QFile::encodeName(QDir(folder).filePath(QStringLiteral("filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray block(4096, 'f');
    ssize_t written = 0;
    while ((written = ::write(fd, block.constData(), block.size())) > 0) {
    }
    const int error = errno;
    ::close(fd);
    if (written == 0 || error != ENOSPC) {
        *why = QStringLiteral("filling stopped with: ") + QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    struct statvfs stats = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &stats) != 0 || stats.f_bavail != 0) {
        *why = QStringLiteral("space left after filling");
        return false;
    }
    return true;
}

// The value of the probe's line "<name>: <value>", or "<no such line>".
QString OutputLine(const QByteArray &output, const QString &name)
{
    const QString prefix = name + QStringLiteral(": ");
    for (const QString &line : QString::fromUtf8(output).split(u'\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QStringLiteral("<no such line>");
}

} // namespace

Q_DECLARE_METATYPE(Limit)

class tst_FailedSaves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keepsTheEarlierFile_data();
    void keepsTheEarlierFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mounted; // the tmpfs to take down after each test, if any
    QString path(const QString &name) const { return m_dir->filePath(name); }
    bool mountFullDisk(const QString &folder, QString *why);
};

void tst_FailedSaves::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_FailedSaves::cleanup()
{
    // Runs after a failed check too: a tmpfs must never outlive its test.
    if (!m_mounted.isEmpty()) {
        const QByteArray point = QFile::encodeName(m_mounted);
        if (::umount(point.constData()) != 0)
            ::umount2(point.constData(), MNT_DETACH);
        m_mounted.clear();
    }
    m_dir.reset();
}

bool tst_FailedSaves::mountFullDisk(const QString &folder, QString *why)
{
    if (::geteuid() != 0) {
        *why = QStringLiteral("not root: a full disk needs a tmpfs mounted, which only root may do");
        return false;
    }
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        *why = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_mounted = folder;
    return true;
}

void tst_FailedSaves::keepsTheEarlierFile_data()
{
    QTest::addColumn<Limit>("limit");
    QTest::addColumn<QString>("way");        // the probe's way in
    QTest::addColumn<bool>("existing");      // an earlier file is at the target
    QTest::addColumn<QString>("statusHead"); // the status line before the reason

    const QString settings = QStringLiteral("Unable to save settings: ");
    const QString zozado = QStringLiteral("Failed to save zozado: ");
    const struct
    {
        const char *way;
        bool existing;
        QString statusHead;
    } cases[] = {
        {"direct", true, QString()},   // the writer alone: its reason is the whole status
        {"button", true, settings},    // SAVE PRESETS over an existing preset
        {"menu", true, settings},      // File > Save Presets... over an existing preset
        {"fallback", true, settings},  // the fallback settings file over its earlier self
        {"lyric", true, zozado},       // the lyric SAVE over an existing lyric file
        {"button", false, settings},   // new files: none may be left behind, empty or cut short
        {"fallback", false, settings}, // the fallback settings file, not there yet
        {"lyric", false, zozado},      // a lyric file, not there yet
    };
    for (const Limit limit : {Limit::FileSize, Limit::FullDisk}) {
        for (const auto &c : cases) {
            QTest::addRow("%s, %s, %s", limit == Limit::FileSize ? "file-size limit" : "full disk", c.way,
                          c.existing ? "existing file" : "new file")
                << limit << QString::fromLatin1(c.way) << c.existing << c.statusHead;
        }
    }
}

void tst_FailedSaves::keepsTheEarlierFile()
{
    QFETCH(Limit, limit);
    QFETCH(QString, way);
    QFETCH(bool, existing);
    QFETCH(QString, statusHead);

    const QString home = path(QStringLiteral("home"));
    const bool fallback = way == QLatin1String("fallback");
    const bool lyric = way == QLatin1String("lyric");
    const QString folder = fallback ? home + QStringLiteral("/Documents") : path(QStringLiteral("saves"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(fallback ? kSettingsFileName
                                                 : lyric  ? QStringLiteral("Song - Suno - Zozado.txt")
                                                          : QStringLiteral("Song.preset"));
    // The last file before the save, outside the folder that fails.
    const QString earlier = path(lyric ? QStringLiteral("Earlier.txt") : QStringLiteral("Earlier.preset"));
    if (!lyric)
        WriteDirect(earlier, R"({"genre":"Jazz"})");

    if (limit == Limit::FullDisk) {
        QString why;
        if (!mountFullDisk(folder, &why))
            QSKIP(qPrintable(QStringLiteral("full-disk case skipped: ") + why));
    }
    if (existing)
        WriteDirect(target, kEarlierBytes);
    if (limit == Limit::FullDisk) {
        QString why;
        QVERIFY2(FillUp(folder, &why), qPrintable(why));
    }
    const QStringList entriesBefore = EntriesOf(folder);

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    probe.setProcessEnvironment(environment);
    if (limit == Limit::FileSize) {
        probe.setChildProcessModifier([] {
            // Only async-signal-safe calls between fork and exec. An ignored signal stays
            // ignored across exec, so a write past the limit fails with EFBIG instead.
            const struct rlimit cap = {kFileSizeLimit, kFileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0 || ::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
                ::_exit(97);
        });
    }
    probe.start(QStringLiteral(ZOZADO_SAVE_PROBE), {way, target, earlier});
    QVERIFY2(probe.waitForFinished(30000), "the probe did not end");
    const QByteArray output = probe.readAllStandardOutput();
    const QByteArray log = probe.readAllStandardError();
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, (output + log).constData());

    if (existing)
        QCOMPARE(Contents(target), kEarlierBytes);
    else
        QVERIFY2(!QFileInfo::exists(target), "a failed save left a new file behind");
    QCOMPARE(EntriesOf(folder), entriesBefore); // no temporary file either
    const QString reason = limit == Limit::FileSize ? QStringLiteral("File too large")
                                                    : QStringLiteral("No space left on device");
    QCOMPARE(OutputLine(output, QStringLiteral("status")), statusHead + reason);
    const QString remembered = way == QLatin1String("direct") ? QStringLiteral("(none)") : earlier;
    QCOMPARE(OutputLine(output, QStringLiteral("remembered")), remembered);
}

QTEST_GUILESS_MAIN(tst_FailedSaves)
#include "tst_failed_saves.moc"
