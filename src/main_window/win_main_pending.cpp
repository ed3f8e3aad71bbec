// Handlers that the window binds now and whose work is built elsewhere: generation control,
// the input filters and small actions, the preset and lyric files, the picker windows, and
// the menu-handler binding. Each one replaces its body here (or moves to its own file).
#include "main_window/win_main.h"

void winMain::btnGenre_Pressed(DesktopCustomButton *)
{
}

void winMain::btnMood_Pressed(DesktopCustomButton *)
{
}

void winMain::btnStyle_Pressed(DesktopCustomButton *)
{
}
