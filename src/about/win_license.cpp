/*
 * Builds the licence window, shows it at once and fills its text area from the program's
 * resources. The constructor sets delete-on-close, applies the spec, builds the controls, loads
 * the text and shows the window. OK closes it. Closing both drops the window from
 * sharedLicenseWindow and lets Qt delete it, so the next request to winLicense() builds a fresh
 * one.
 */
#include "about/win_license.h"

#include "core/debug_log.h"
#include "ui/control_table.h"
#include "ui/plain_text.h"
#include "ui/window_spec.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

QPointer<class winLicense> sharedLicenseWindow;

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

ui::WindowSpec LicenseWindowSpec()
{
    ui::WindowSpec spec;
    spec.contentSize = winLicense::DesignContentSize();
    spec.minimumSize = QSize(360, 240);
    spec.title = QStringLiteral("License Agreement");
    spec.hasMinimizeButton = true;
    spec.hasMaximizeButton = true;
    spec.resizable = true;
    spec.placement = ui::WindowPlacement::MainScreen; // placed like the main window
    spec.visible = true;
    spec.backgroundColor = QColor(0xE9, 0xE9, 0xE9);
    return spec;
}

} // namespace

winLicense::winLicense()
{
    // Qt deletes the window after it closes, whether it is closed by OK or by the title bar.
    setAttribute(Qt::WA_DeleteOnClose);
    _Layout();
    CreateControls();
    Event_Opening();
    ui::ShowIfVisible(this, LicenseWindowSpec());
}

winLicense::~winLicense()
{
    if (sharedLicenseWindow == this)
        sharedLicenseWindow = nullptr;
}

void winLicense::_Layout()
{
    ui::ApplyWindowSpec(this, LicenseWindowSpec());
}

void winLicense::CreateControls()
{
    const std::vector<ui::ControlEntry> controls = {
        ui::Label(QStringLiteral("lblHeading"), {20, 16, 520, 26})
            .Anchored(ui::AnchorLeft | ui::AnchorTop | ui::AnchorRight)
            .TextColor(kBlack)
            .Font(ui::Calibri(18, true))
            .Text(QStringLiteral("Zerore Zozado License Agreement")),
        ui::TextArea(QStringLiteral("txtLicense"), {20, 50, 520, 360})
            .Anchored(ui::AnchorLeft | ui::AnchorTop | ui::AnchorRight | ui::AnchorBottom)
            .BackgroundColor(kWhite)
            .TextColor(kBlack)
            .Font(ui::Calibri(14))
            .ReadOnly(true)
            .TabStop(true),
        ui::CustomButton(QStringLiteral("btnOK"), {470, 424, 70, 24})
            .Anchored(ui::AnchorRight | ui::AnchorBottom)
            .Style(ButtonStyle::Standard)
            .Font(ui::Calibri(14, true))
            .Text(QStringLiteral("OK"))
            .Bind(ui::OnPressed(this, &winLicense::btnOK_Pressed)),
    };
    ui::BuildControls(this, controls);
}

void winLicense::Event_Opening()
{
    // An unreadable resource leaves the area empty; the window still opens.
    SetAreaText(txtLicense(), LicenseAgreementText());
}

ZOZADO_CONTROL_ACCESSOR(winLicense, QLabel, lblHeading)
ZOZADO_CONTROL_ACCESSOR(winLicense, QPlainTextEdit, txtLicense)
ZOZADO_CONTROL_ACCESSOR(winLicense, DesktopCustomButton, btnOK)

void winLicense::btnOK_Pressed(DesktopCustomButton *)
{
    close();
}

void winLicense::closeEvent(QCloseEvent *event)
{
    // The shared entry goes at once, not when the window is deleted later.
    if (sharedLicenseWindow == this)
        sharedLicenseWindow = nullptr;
    // Accepting lets the close go ahead, and with delete-on-close the deletion follows.
    event->accept();
}

class winLicense *winLicense()
{
    // A closed window has already left the entry, so a window still waiting to be deleted is never
    // handed out.
    if (!sharedLicenseWindow)
        sharedLicenseWindow = new class winLicense();
    return sharedLicenseWindow;
}

QString LicenseAgreementText()
{
    QFile file(QStringLiteral(":/LicenseAgreement.txt"));
    // On failure the error text goes to the debug log and the caller gets an empty string.
    if (!file.open(QIODevice::ReadOnly)) {
        DebugLog(QStringLiteral("The licence agreement could not be read: ") + file.errorString());
        return QString();
    }
    // Read whole and decoded as UTF-8; invalid bytes are replaced rather than causing a failure.
    return QString::fromUtf8(file.readAll());
}
