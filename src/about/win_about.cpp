/*
 * Builds the About window once, hidden, then fills in its texts and draws the donation picture
 * into its image view. The constructor applies the spec, builds the controls, fills them in and
 * places the window. Event_Opening reads mDonatePicture, which imgDonate_Settings stores, so it
 * must come after CreateControls. The link label and the picture open their addresses on a mouse
 * press, and OK only hides the window. The one instance is kept in sharedAboutWindow and handed
 * out by the free winAbout() accessor.
 */
#include "about/win_about.h"

#include "about/addresses.h"
#include "core/debug_log.h"
#include "ui/chooser.h"
#include "ui/control_table.h"
#include "ui/window_spec.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <exception>

namespace {

// Guarded pointer: it turns null by itself when the window is deleted, so the accessor then builds
// a new one.
QPointer<class winAbout> sharedAboutWindow;

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kLinkBlue(0x06, 0x45, 0xAD);

ui::WindowSpec AboutWindowSpec()
{
    ui::WindowSpec spec;
    spec.contentSize = winAbout::DesignContentSize();
    spec.title = QStringLiteral("About Zerore Zozado");
    spec.hasMinimizeButton = false;
    spec.hasMaximizeButton = false;
    spec.resizable = false;
    spec.placement = ui::WindowPlacement::MainScreen;
    spec.visible = false; // the Help menu shows it
    spec.backgroundColor = QColor(0xE9, 0xE9, 0xE9);
    return spec;
}

QString CreditsText()
{
    return QStringLiteral("Written by Zerore Software.\n"
                          "Song zozado and style prompts for Suno and MiniMax,\n"
                          "composed with the help of Groq's chat service.\n"
                          "Built with the Qt toolkit.");
}

ui::FontSpec LinkFont()
{
    ui::FontSpec font = ui::Calibri(14);
    font.underline = true;
    return font;
}

void PointingHand(QObject *control)
{
    // Assumes that each control passed in is a widget; the link label and the image view both get
    // this step.
    static_cast<QWidget *>(control)->setCursor(Qt::PointingHandCursor);
}

} // namespace

winAbout::winAbout()
{
    _Layout();
    CreateControls();
    Event_Opening();
    // Hidden until asked for; placed now, centred on the main screen as the main window is.
    ui::PlaceWindow(this, AboutWindowSpec());
}

winAbout::~winAbout()
{
    // Clears the shared entry only if it still names this window, so deleting another instance
    // leaves the shared one in place.
    if (sharedAboutWindow == this)
        sharedAboutWindow = nullptr;
}

QString winAbout::VersionText()
{
    // The application object sets it from its major, minor and patch version.
    return QCoreApplication::applicationVersion();
}

void winAbout::_Layout()
{
    ui::ApplyWindowSpec(this, AboutWindowSpec());
}

void winAbout::CreateControls()
{
    const Qt::Alignment centred = Qt::AlignHCenter;
    const QUrl webSite = about::MakerWebSiteUrl();
    // The link label shows only the site's host, with the full address as its tooltip. The image
    // view's second settings step stores the donation picture in mDonatePicture. The OK button is
    // anchored right and bottom and ends at 350+70 = 420, inside the 440-wide content.
    const std::vector<ui::ControlEntry> controls = {
        ui::Label(QStringLiteral("lblName"), {20, 24, 400, 34})
            .TextColor(kBlack)
            .Font(ui::Calibri(26, true))
            .Align(centred),
        ui::Label(QStringLiteral("lblVersion"), {20, 62, 400, 20})
            .TextColor(kBlack)
            .Font(ui::Calibri(15))
            .Align(centred),
        ui::Label(QStringLiteral("lblCredits"), {20, 96, 400, 84})
            .TextColor(kBlack)
            .Font(ui::Calibri(14))
            .Align(centred)
            .Multiline(true),
        ui::Label(QStringLiteral("lblWebSite"), {120, 188, 200, 20})
            .TextColor(kLinkBlue)
            .Font(LinkFont())
            .Align(centred)
            .Text(webSite.host())
            .Tooltip(webSite.toString())
            .Settings(PointingHand)
            .Bind(ui::OnMouseDown(this, &winAbout::lblWebSite_MouseDown)),
        ui::Label(QStringLiteral("lblDonate"), {20, 226, 400, 20})
            .TextColor(kBlack)
            .Font(ui::Calibri(14))
            .Align(centred)
            .Text(QStringLiteral("If Zerore Zozado helps your songs, a donation keeps it going.")),
        ui::ImageView(QStringLiteral("imgDonate"), {140, 254, 160, 64})
            .Tooltip(QStringLiteral("Donate"))
            .Settings(PointingHand)
            .Settings([this](QObject *control) { imgDonate_Settings(control); })
            .Bind(ui::OnMouseDown(this, &winAbout::imgDonate_MouseDown)),
        ui::CustomButton(QStringLiteral("Button1"), {350, 356, 70, 24})
            .Anchored(ui::AnchorRight | ui::AnchorBottom)
            .Style(ButtonStyle::Standard)
            .Font(ui::Calibri(14, true))
            .Text(QStringLiteral("OK"))
            .Bind(ui::OnPressed(this, &winAbout::Button1_Pressed)),
    };
    ui::BuildControls(this, controls);
}

void winAbout::imgDonate_Settings(QObject *)
{
    // A picture that cannot be opened leaves the view empty; the window still opens, and a
    // later build of it tries again.
    try {
        // The picture is held after its first successful open, so later windows share it. A null
        // result leaves mDonatePicture empty.
        mDonatePicture = DonatePayPal();
    } catch (const std::exception &error) {
        mDonatePicture.reset();
        DebugLog(QStringLiteral("The donation picture could not be opened: ") +
                 QString::fromUtf8(error.what()));
    } catch (...) {
        mDonatePicture.reset();
        DebugLog(QStringLiteral("The donation picture could not be opened."));
    }
}

void winAbout::Event_Opening()
{
    lblName()->setText(ProgramName());
    lblVersion()->setText(QStringLiteral("Version ") + VersionText());
    lblCredits()->setText(CreditsText());

    // The view shows a copy drawn at its own size; the held picture is never changed.
    QLabel *image = imgDonate();
    // With no picture the view keeps no pixmap and the drawing below is skipped.
    if (!mDonatePicture)
        return;
    const qreal ratio = image->devicePixelRatioF();
    // Drawn in device pixels: a 160×64 view at ratio 2 gives a 320×128 buffer, which the ratio set
    // below maps back to 160×64 logical units, so the picture stays sharp.
    QImage scaled(image->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so wherever the picture's alpha leaves gaps, the window background shows
    // through.
    scaled.fill(Qt::transparent);
    scaled.setDevicePixelRatio(ratio);
    {
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched to fill the whole view, without keeping the picture's aspect ratio.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image->size())), *mDonatePicture);
    }
    image->setPixmap(QPixmap::fromImage(scaled));
}

ZOZADO_CONTROL_ACCESSOR(winAbout, QLabel, lblName)
ZOZADO_CONTROL_ACCESSOR(winAbout, QLabel, lblVersion)
ZOZADO_CONTROL_ACCESSOR(winAbout, QLabel, lblCredits)
ZOZADO_CONTROL_ACCESSOR(winAbout, QLabel, lblWebSite)
ZOZADO_CONTROL_ACCESSOR(winAbout, QLabel, lblDonate)
ZOZADO_CONTROL_ACCESSOR(winAbout, QLabel, imgDonate)
ZOZADO_CONTROL_ACCESSOR(winAbout, DesktopCustomButton, Button1)

bool winAbout::lblWebSite_MouseDown(QLabel *, qint64, qint64)
{
    // Opens the full address, not just the host shown on the label.
    CurrentChooser().OpenUrl(about::MakerWebSiteUrl());
    return true;
}

bool winAbout::imgDonate_MouseDown(QLabel *, qint64, qint64)
{
    CurrentChooser().OpenUrl(about::DonationPageUrl());
    return true;
}

void winAbout::Button1_Pressed(DesktopCustomButton *)
{
    hide(); // the instance stays for the next request
}

class winAbout *winAbout()
{
    // Builds a window only when none exists or the last one was deleted. The new window is hidden,
    // so the caller must show it.
    if (!sharedAboutWindow)
        sharedAboutWindow = new class winAbout();
    return sharedAboutWindow;
}
