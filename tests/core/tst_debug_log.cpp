#include "core/debug_log.h"
#include "support/log_capture.h"

#include <QProcess>
#include <QtTest>

class tst_DebugLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesLinesWhole_data();
    void writesLinesWhole();
    void longLineWithNulReachesStandardErrorWhole();
};

void tst_DebugLog::writesLinesWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("logged");

    QTest::newRow("plain, tab and quotes")
        << QStringLiteral("say \"hi\"\tthere") << QStringLiteral("say \"hi\"\tthere");
    QTest::newRow("several lines") << QStringLiteral("one\ntwo\n") << QStringLiteral("one\ntwo\n");
    QTest::newRow("nul in the middle") << QString::fromUtf16(u"ab\0cd", 5) << QStringLiteral("ab\\x00cd");
    QTest::newRow("terminal escape") << QStringLiteral("\x1B[2Jgone") << QStringLiteral("\\x1B[2Jgone");
    QTest::newRow("CR LF kept, bell") << QStringLiteral("a\r\nb\a") << QStringLiteral("a\r\nb\\x07");
    QTest::newRow("lone carriage returns")
        << QStringLiteral("50%\rdone\r") << QStringLiteral("50%\\x0Ddone\\x0D");
    QTest::newRow("delete and C1") << QString::fromUtf16(u"\u007F\u0085\u009B")
                                   << QStringLiteral("\\x7F\\u0085\\u009B");
    QTest::newRow("non-ASCII kept") << QString::fromUtf16(u"caf\u00E9 \u2028 \U0001F3B5")
                                    << QString::fromUtf16(u"caf\u00E9 \u2028 \U0001F3B5");
    // A backslash already in the text is not doubled, so "C:\x00" logs exactly as given and cannot
    // be told from an escaped NUL.
    QTest::newRow("backslash kept") << QStringLiteral("C:\\x00") << QStringLiteral("C:\\x00");
}

void tst_DebugLog::writesLinesWhole()
{
    QFETCH(QString, line);
    QFETCH(QString, logged);
    LogCapture log;
    DebugLog(line);
    QCOMPARE(log.lines(), QStringList{logged});
}

// Qt's own message handler writes a C string: before escaping, a NUL ended the line there.
void tst_DebugLog::longLineWithNulReachesStandardErrorWhole()
{
    const qsizetype length = 5 * 1024 * 1024;
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A message pattern in the environment would change what the default handler writes around the
    // line and spoil the byte-for-byte comparison.
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZOZADO_DEBUG_LOG_PROBE), {QString::number(length)});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);

    // Rebuilds the probe's line as it should arrive: the NUL at 260 becomes the four characters
    // \x00, and the last four characters are replaced by a line feed, \x1B, \x0D and the final x.
    // The handler's own line feed ends it.
    QByteArray expected(length, 'x');
    expected.replace(260, 1, "\\x00");
    expected.chop(4);
    expected += "\n\\x1B\\x0Dx\n";
    const QByteArray written = probe.readAllStandardError();
    // Sizes are compared first, so a line cut short fails as a plain length difference before the
    // contents are checked.
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

QTEST_GUILESS_MAIN(tst_DebugLog)
#include "tst_debug_log.moc"
