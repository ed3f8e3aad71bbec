// The program as a process: it starts to the ready status and ends with exit code 0 when the
// main window closes, whatever else is open, or when Quit is chosen.
#include <QProcess>
#include <QtTest>

namespace {

// Copies the caller's environment and sets Qt's platform plugin to offscreen, so each child
// process can create its windows without a display.
QProcessEnvironment OffscreenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programStartsToReadyStatus();
    void endsWithExitCodeZero_data();
    void endsWithExitCodeZero();
    void fileTypesAreDeclaredAtStartUp();
};

void tst_Startup::programStartsToReadyStatus()
{
    QProcess program;
    program.setProcessEnvironment(OffscreenEnvironment());
    program.setProcessChannelMode(QProcess::MergedChannels);
    // Passes arguments the program has no use for; start-up must still reach the ready status with
    // them.
    program.start(QStringLiteral(ZOZADO_EXECUTABLE), {QStringLiteral("--any"), QStringLiteral("argument")});
    QVERIFY(program.waitForStarted());
    QByteArray output;
    // Output arrives in pieces, so each retry appends whatever is readable and searches all of it
    // so far, for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains("Ready. AI provider: Groq."), 20000);
    QCOMPARE(program.state(), QProcess::Running); // the event loop runs on
    // The program does not end by itself here, so it is killed and then waited for.
    program.kill();
    program.waitForFinished();
}

void tst_Startup::endsWithExitCodeZero_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("printed"); // a line the probe prints on the way, if any
    QTest::newRow("main window closed") << "close" << QByteArray();
    QTest::newRow("main window closed, another window open") << "close-with-other-window" << QByteArray();
    // Only this row expects a line: the probe reports the five program windows still open when the
    // main window closes.
    QTest::newRow("main window closed, pickers, About and licence open")
        << "close-with-program-windows" << QByteArray("other windows open: 5\n");
    QTest::newRow("File > Quit") << "quit-item" << QByteArray();
}

void tst_Startup::endsWithExitCodeZero()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, printed);
    QProcess probe;
    probe.setProcessEnvironment(OffscreenEnvironment());
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(ZOZADO_EXIT_PROBE), {mode});
    QVERIFY(probe.waitForStarted());
    // A program that never ends fails the row here after 20 seconds instead of blocking the whole
    // test run.
    QVERIFY2(probe.waitForFinished(20000), "the program did not end");
    const QByteArray output = probe.readAll();
    QVERIFY2(output.contains("Ready. AI provider: Groq."), output.constData());
    // An empty expected line is contained in any output, so rows without a printed line pass this
    // check.
    QVERIFY2(output.contains(printed), output.constData());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

void tst_Startup::fileTypesAreDeclaredAtStartUp()
{
    QProcess probe;
    probe.setProcessEnvironment(OffscreenEnvironment());
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(ZOZADO_EXIT_PROBE), {QStringLiteral("file-types")});
    QVERIFY(probe.waitForStarted());
    QVERIFY2(probe.waitForFinished(20000), "the program did not end");
    const QByteArray output = probe.readAll();
    // Both lines must appear together and in this order: plain text first, then presets.
    QVERIFY2(output.contains("file type: text/plain registered\nfile type: application/preset registered\n"),
             output.constData());
    QCOMPARE(probe.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
