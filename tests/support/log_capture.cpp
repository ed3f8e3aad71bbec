/*
 * Replaces Qt's message handler with one that records each message and its time in file-level
 * lists, which is why only one capture can be live at once; the destructor puts the previous
 * handler back.
 */
#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QtGlobal>

namespace {
QStringList capturedLines;
QList<qint64> capturedTimes;
QElapsedTimer captureClock;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    capturedLines.append(message);
    capturedTimes.append(captureClock.nsecsElapsed());
    // Only fatal messages reach the previous handler, so other output stays out of the test log
    // while it is being captured.
    if (type == QtFatalMsg && previousHandler)
        previousHandler(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    capturedLines.clear();
    capturedTimes.clear();
    captureClock.start();
    previousHandler = qInstallMessageHandler(captureHandler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

QStringList LogCapture::lines() const
{
    return capturedLines;
}

bool LogCapture::contains(const QString &fragment) const
{
    for (const QString &line : capturedLines) {
        if (line.contains(fragment))
            return true;
    }
    return false;
}

QList<qint64> LogCapture::times() const
{
    return capturedTimes;
}

void LogCapture::clear()
{
    capturedLines.clear();
    capturedTimes.clear();
}
