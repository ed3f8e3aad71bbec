#include "app/app.h"

#include "main_window/main_menu_bar.h"
#include "ui/desktop_fonts.h"
#include "ui/script_fonts.h"

#include <QTimer>

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    mMajorVersion = 2;
    mMinorVersion = 2;
    mPatchVersion = 1;
    mNonReleaseVersion = 0;
    mStageCode = 3;
    mCompanyName = QStringLiteral("Zerore Software");
    mVersionText = QStringLiteral("2.2.1.0");
    mExtraVersionText = QString();

    // QSettings finds the user's settings (the API key) by these two names.
    setOrganizationName(QStringLiteral("Zerore Software"));
    setApplicationName(QStringLiteral("Zerore Zozado"));
    setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(mMajorVersion).arg(mMinorVersion).arg(mPatchVersion));

    // Before any text is laid out: a font of a script that Qt would refuse for want of a GSUB
    // entry sends the first text of that script through every installed font.
    ui::RegisterScriptFonts();
    // The layout check counts the characters that no installed font holds among the costliest.
    ui::UseDesktopFontCoverage();

    mMenuBar = ::MainMenuBar();

    QTimer::singleShot(0, this, &App::Event_Opening);
}

void App::Event_Opening()
{
}

class App *App()
{
    return qobject_cast<class App *>(QCoreApplication::instance());
}
