/*
 * Checks that a line holding quotes and a tab reaches the captured debug log unchanged, as exactly
 * one line.
 */
#include "app/debug_log.h"
#include "support/log_capture.h"

#include <QtTest>

class tst_DebugLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesLineVerbatim();
};

void tst_DebugLog::writesLineVerbatim()
{
    LogCapture log;
    DebugLog(QStringLiteral("say \"hi\"\tthere"));
    QCOMPARE(log.lines(), QStringList{QStringLiteral("say \"hi\"\tthere")});
}

QTEST_GUILESS_MAIN(tst_DebugLog)
#include "tst_debug_log.moc"
