// The main window's "•••" buttons beside the genre, mood and style inputs: each opens its
// picker, not modal and with no parent window, or brings the open one forward as it stands.
#include "main_window/win_main.h"

#include "pickers/win_genre.h"
#include "pickers/win_mood.h"
#include "pickers/win_style.h"

namespace {

void BringForward(QWidget *picker)
{
    picker->show();
    picker->raise();
    picker->activateWindow();
}

} // namespace

void winMain::btnGenre_Pressed(DesktopCustomButton *)
{
    BringForward(::winGenre());
}

void winMain::btnMood_Pressed(DesktopCustomButton *)
{
    BringForward(::winMood());
}

void winMain::btnStyle_Pressed(DesktopCustomButton *)
{
    BringForward(::winStyle());
}
