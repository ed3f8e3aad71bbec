#pragma once

#include <QStringList>

// Collects every debug-log line written while it lives (one at a time).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // When each line was written, in nanoseconds since the capture began.
    QList<qint64> times() const;
    bool contains(const QString &fragment) const;
    void clear();
};
