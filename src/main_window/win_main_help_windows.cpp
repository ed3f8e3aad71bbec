// The Help menu's About and License Agreement commands.
#include "about/win_about.h"
#include "about/win_license.h"
#include "main_window/win_main.h"

namespace {

// Shows a window on its own, without blocking, and brings it to the front.
void ShowInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

bool winMain::_HelpAbout_Action()
{
    ShowInFront(::winAbout());
    return true;
}

bool winMain::_HelpLicenseAgreement_Action()
{
    ShowInFront(::winLicense());
    return true;
}
