#pragma once

#include <QString>

// The program's one writer of debug-log lines. Tests read them back with
// qInstallMessageHandler; nothing secret may ever be passed in here.
void DebugLog(const QString &line);
