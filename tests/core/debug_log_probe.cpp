// Writes one debug-log line through the program's writer and Qt's default message handler,
// so that a test can read what really reaches standard error: a long line of "x" with a NUL
// after its first 260 characters and a line feed, an escape and a carriage return near its end.
#include "core/debug_log.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qsizetype length = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 0;
    QString line(length, u'x');
    if (length > 300) {
        line[260] = QChar(0);
        line[length - 4] = u'\n';
        line[length - 3] = QChar(0x1B);
        line[length - 2] = u'\r';
    }
    DebugLog(line);
    return 0;
}
