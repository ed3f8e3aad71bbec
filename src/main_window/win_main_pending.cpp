// Handlers that the window binds now and whose work is built elsewhere: generation control,
// the input filters and small actions, the preset and lyric files, the picker windows, and
// the menu-handler binding. Each one replaces its body here (or moves to its own file).
#include "main_window/win_main.h"

void winMain::Groq_ErrorReceived(GroqAPI *, const QString &, qint64, const QString &)
{
}

void winMain::Groq_ResponseReceived(GroqAPI *, const QString &, const QJsonValue &)
{
}

void winMain::btnGenerate_Pressed(DesktopCustomButton *)
{
}

void winMain::btnTagsOnly_Pressed(DesktopCustomButton *)
{
}

void winMain::btnGenre_Pressed(DesktopCustomButton *)
{
}

void winMain::btnMood_Pressed(DesktopCustomButton *)
{
}

void winMain::btnStyle_Pressed(DesktopCustomButton *)
{
}

void winMain::btnGenerateMiniMax_Pressed(DesktopCustomButton *)
{
}
