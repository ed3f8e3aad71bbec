// The main window's "•••" buttons beside the genre, mood and style inputs: each opens its
// picker, not modal and with no parent window, or brings the open one forward as it stands.
#include "main_window/win_main.h"

#include "pickers/win_genre.h"
#include "pickers/win_mood.h"
#include "pickers/win_style.h"
#include "ui/plain_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void BringForward(QWidget *picker)
{
    picker->show();
    picker->raise();
    picker->activateWindow();
}

} // namespace

void winMain::BindPickerFields()
{
    // Through the shared accessor, as the pickers reach the main window.
    winGenre::MainField = {[] { return ::winMain()->txtGenre()->text(); },
                           [](const QString &text) { ::winMain()->txtGenre()->setText(text); }};
    winMood::MainField = {[] { return ::winMain()->txtMood()->text(); },
                          [](const QString &text) { ::winMain()->txtMood()->setText(text); }};
    // The style area's text exactly, and its colour left as it is.
    winStyle::MainField = {[] { return ExactPlainText(::winMain()->txtStyle()); },
                           [](const QString &text) { SetAreaText(::winMain()->txtStyle(), text); }};
}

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
