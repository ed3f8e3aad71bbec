#pragma once

#include "about/donate_paypal.h"
#include "ui/shared_instance.h"

#include <QSize>
#include <QString>
#include <QWidget>

class DesktopCustomButton;
class QLabel;

// The About window: the program's name, its version, the credits, a link to the maker's web
// site and the donation picture, whose click opens the donation page. One shared instance,
// reached through winAbout(). It is built hidden and shown by the Help menu; its OK button
// (and the title bar's close button) only hide it, so the same window, opened once, comes
// back on the next request.
//
// Inside this class the name winAbout is the class itself: call the accessor as ::winAbout().
class winAbout : public QWidget
{
    Q_OBJECT
public:
    // Builds the window hidden. The program makes one only through ::winAbout().
    winAbout();
    ~winAbout() override;

    static QSize DesignContentSize() { return QSize(440, 400); }
    // The program's name as the window shows it.
    static QString ProgramName() { return QStringLiteral("Zerore Zozado"); }
    // The version from the application object: major, minor and patch joined by ".".
    static QString VersionText();

    // ---- Control accessors ----
    QLabel *lblName() const;
    QLabel *lblVersion() const;
    QLabel *lblCredits() const;
    QLabel *lblWebSite() const;
    QLabel *lblDonate() const;
    QLabel *imgDonate() const;
    DesktopCustomButton *Button1() const;

    // The donation picture the image view was given when the window was built (may be empty).
    PictureRef DonatePicture() const { return mDonatePicture; }

private:
    // ---- Construction steps; the constructor runs them ----
    void _Layout();
    void CreateControls();
    // Fills in the name, the version and the credits and shows the donation picture.
    void Event_Opening();

    // ---- Control event handlers; only the window's own controls call them ----
    bool lblWebSite_MouseDown(QLabel *label, qint64 x, qint64 y);
    bool imgDonate_MouseDown(QLabel *image, qint64 x, qint64 y);
    void Button1_Pressed(DesktopCustomButton *button);

    void imgDonate_Settings(QObject *control);

    PictureRef mDonatePicture;
};

// The shared About window: the one already built, shown or hidden, else a new hidden one.
ZOZADO_SHARED_INSTANCE_ACCESSOR(winAbout)
