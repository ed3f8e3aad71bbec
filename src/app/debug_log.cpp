#include "app/debug_log.h"

#include <QDebug>

void DebugLog(const QString &line)
{
    qInfo().noquote() << line;
}
