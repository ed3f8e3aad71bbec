#pragma once

#include "ui/shared_instance.h"

#include <QSize>
#include <QString>
#include <QWidget>

class DesktopCustomButton;
class QCloseEvent;
class QLabel;
class QPlainTextEdit;

// The licence-agreement window: the donationware terms and an OK button that closes it. One
// shared instance, reached through winLicense(); it is shown as soon as it is built, and once
// closed its entry goes at once, so the next request builds it anew.
//
// Inside this class the name winLicense is the class itself: call the accessor as ::winLicense().
class winLicense : public QWidget
{
    Q_OBJECT
public:
    // Builds and shows the window. The program makes one only through ::winLicense().
    winLicense();
    ~winLicense() override;

    static QSize DesignContentSize() { return QSize(560, 460); }

    // ---- Control accessors ----
    QLabel *lblHeading() const;
    QPlainTextEdit *txtLicense() const;
    DesktopCustomButton *btnOK() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // ---- Construction steps; the constructor runs them ----
    void _Layout();
    void CreateControls();
    // Fills in the licence-agreement text.
    void Event_Opening();

    // ---- Control event handler; only the OK button calls it ----
    void btnOK_Pressed(DesktopCustomButton *button);
};

// The shared licence window: the open one, else a newly built (and shown) one.
ZOZADO_SHARED_INSTANCE_ACCESSOR(winLicense)

// The donationware terms as the program ships them; empty if they could not be read.
QString LicenseAgreementText();
