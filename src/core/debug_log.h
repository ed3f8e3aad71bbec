#pragma once

#include <QString>

// The program's one writer of debug-log lines. Tests read them back with
// qInstallMessageHandler; nothing secret may ever be passed in here.
//
// The line is written whole. Tabs, line feeds and CR LF line ends stay as they are; every
// other control character (C0, DEL and C1: a NUL would end the line early, an escape
// sequence would drive the terminal, a lone carriage return would overwrite what came before
// it) is written as a visible escape: "\x00", "\x1B", "\x0D", "\x7F", "\u0085".
void DebugLog(const QString &line);
