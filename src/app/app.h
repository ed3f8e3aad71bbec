#pragma once

#include "main_window/main_menu_bar.h"
#include "ui/shared_instance.h"

#include <QApplication>
#include <QPointer>
#include <QString>

// The application object. Its version data is set once when it is made; it owns nothing of
// the program's state. Its menu bar is the shared MainMenuBar, which the main window installs
// as its own as well.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int &argc, char **argv);

    int MajorVersion() const { return mMajorVersion; }
    int MinorVersion() const { return mMinorVersion; }
    int PatchVersion() const { return mPatchVersion; }
    int NonReleaseVersion() const { return mNonReleaseVersion; }
    int StageCode() const { return mStageCode; }
    QString CompanyName() const { return mCompanyName; }
    QString VersionText() const { return mVersionText; }
    QString ExtraVersionText() const { return mExtraVersionText; }

    // The shared menu bar, as installed when the application object was made.
    class MainMenuBar *MenuBar() const { return mMenuBar; }

    // The application's opening: nothing to do.
    void Event_Opening();

private:
    int mMajorVersion = 0;
    int mMinorVersion = 0;
    int mPatchVersion = 0;
    int mNonReleaseVersion = 0;
    int mStageCode = 0;
    QString mCompanyName;
    QString mVersionText;
    QString mExtraVersionText;
    QPointer<class MainMenuBar> mMenuBar;
};

// The application object; null only before it is made (or when another QApplication runs).
ZOZADO_SHARED_INSTANCE_ACCESSOR(App)
