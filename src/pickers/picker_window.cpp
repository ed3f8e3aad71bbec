/*
 * Builds and runs each picker window from a PickerSpec. FrameOf and the two control helpers turn
 * the spec into a frame and a control table, and Build applies them in a fixed order: frame,
 * controls, opening, show. The text area is the only thing the handlers share with the main
 * window's field: the opening fills it from mField.read, Use appends to it, SAVE hands it to
 * mField.write, and every close clears it. mGatheredText and mShownText sit beside the area, so
 * text the program put there comes back unchanged if the user leaves it alone.
 */
#include "pickers/picker_window.h"

#include "core/picker_terms.h"
#include "ui/desktop_custom_button.h"
#include "ui/plain_text.h"
#include "ui/window_spec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Positions every picker shares; the rows differ only in their top edge (and a label or two
// in their left edge and width).
constexpr int kCaptionLeft = 20;
// All right edges line up at 665: the area ends at 76 + 589, CANCEL at 585 + 80 and each Use
// button at 600 + 65. That leaves 20 pixels to the edge of a 685-wide picker, the same as the
// caption's left margin.
constexpr int kCaptionWidth = 44;
constexpr int kAreaLeft = 76;
constexpr int kAreaWidth = 589;
constexpr int kAreaHeight = 90;
constexpr int kSaveLeft = 493;
constexpr int kCancelLeft = 585;
constexpr int kCloseButtonWidth = 80;
constexpr int kButtonHeight = 22;
constexpr int kRowHeight = 20;
// Gaps are 12 pixels: a default family label ends at 20 + 171 = 191 before the popup at 203, and
// the popup ends at 588 before Use at 600.
constexpr int kPopupLeft = 203;
constexpr int kPopupWidth = 385;
constexpr int kUseLeft = 600;
constexpr int kUseWidth = 65;

// Every picker gets the same fixed, titled frame with no close, minimize or maximize buttons; only
// its size and title come from the spec.
ui::WindowSpec FrameOf(const PickerSpec &spec)
{
    ui::WindowSpec frame;
    frame.contentSize = spec.size;
    frame.minimumSize = QSize(64, 64);
    frame.maximumSize = QSize(32000, 32000);
    frame.title = spec.title;
    frame.hasTitleBar = true;
    frame.hasCloseButton = false;
    frame.hasMinimizeButton = false;
    frame.hasMaximizeButton = false;
    frame.resizable = false;
    frame.placement = ui::WindowPlacement::ParentWindow;
    frame.visible = true;
    frame.backgroundColor = QColor(0xE9, 0xE9, 0xE9);
    frame.hasBackgroundColor = false; // the platform's own window background shows
    return frame;
}

ui::ControlEntry PickerButton(const QString &name, const QRect &geometry, ButtonStyle style,
                              const QString &caption)
{
    return ui::CustomButton(name, geometry).Style(style).Font(ui::Calibri(14, true)).Text(caption);
}

ui::ControlEntry PickerLabel(const QString &name, const QRect &geometry, const QString &text)
{
    return ui::Label(name, geometry)
        .TextColor(kBlack)
        .Font(ui::Calibri(14, true))
        .Align(Qt::AlignRight)
        .Transparent(false)
        .Anchored(ui::AnchorLeft | ui::AnchorTop)
        .Text(text);
}

} // namespace

PickerWindow::PickerWindow(const PickerSpec &spec, const PickerField &field)
    : QWidget(nullptr), mSpec(spec), mField(field)
{
    // Closing deletes the window, so each request after a close builds a fresh picker.
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the main window ends the program; a picker closing never does.
    setAttribute(Qt::WA_QuitOnClose, false);
}

PickerWindow::~PickerWindow()
{
    // After closeEvent this finds mSharedSlot null and does nothing; it acts only when the window
    // is destroyed without closing first.
    ReleaseSharedInstance();
}

void PickerWindow::Build(const std::vector<ui::ObjectStep> &useBindings)
{
    // The frame goes on first, then the controls, because Event_Opening finds the text area by
    // name; the window shows only once the area holds its text.
    _Layout();
    CreateControls(useBindings);
    Event_Opening();
    ui::ShowIfVisible(this, FrameOf(mSpec));
}

void PickerWindow::_Layout()
{
    ui::ApplyWindowSpec(this, FrameOf(mSpec));
}

void PickerWindow::CreateControls(const std::vector<ui::ObjectStep> &useBindings)
{
    _CreateControls0(useBindings);
}

void PickerWindow::_CreateControls0(const std::vector<ui::ObjectStep> &useBindings)
{
    // The assert runs only in debug builds; otherwise the index check in the loop leaves rows past
    // the last step unbound and ignores surplus steps.
    Q_ASSERT_X(useBindings.size() == mSpec.families.size(), "PickerWindow", "one Use handler per family row");
    const int closeTop = mSpec.closeButtonsTop;
    std::vector<ui::ControlEntry> controls = {
        PickerButton(QStringLiteral("btnCancel"),
                     QRect(kCancelLeft, closeTop, kCloseButtonWidth, kButtonHeight), ButtonStyle::Standard,
                     QStringLiteral("CANCEL"))
            .Anchored(ui::AnchorRight | ui::AnchorBottom)
            .Bind(ui::OnPressed(this, &PickerWindow::btnCancel_Pressed)),
        PickerButton(QStringLiteral("btnSave"), QRect(kSaveLeft, closeTop, kCloseButtonWidth, kButtonHeight),
                     ButtonStyle::Go, QStringLiteral("SAVE"))
            .Anchored(ui::AnchorRight | ui::AnchorBottom)
            .Bind(ui::OnPressed(this, &PickerWindow::btnSave_Pressed)),
        PickerLabel(mSpec.captionName, QRect(kCaptionLeft, mSpec.areaTop, kCaptionWidth, kRowHeight),
                    mSpec.captionText),
        ui::TextArea(mSpec.areaName, QRect(kAreaLeft, mSpec.areaTop, kAreaWidth, kAreaHeight))
            .BackgroundColor(kWhite)
            .TextColor(kBlack)
            .Font(ui::Calibri(13))
            .Anchored(ui::AnchorLeft | ui::AnchorTop | ui::AnchorRight),
    };
    for (size_t i = 0; i < mSpec.families.size(); ++i) {
        const PickerFamily &family = mSpec.families[i];
        ui::ControlEntry use =
            PickerButton(family.buttonName, QRect(kUseLeft, family.top, kUseWidth, kButtonHeight),
                         ButtonStyle::Pale, QStringLiteral("Use"))
                .Anchored(ui::AnchorTop | ui::AnchorRight);
        if (i < useBindings.size())
            use.Bind(useBindings[i]);
        controls.push_back(std::move(use));
        // Row 0 is selected, so pressing Use before touching the popup appends the first term.
        controls.push_back(ui::Popup(family.popupName, QRect(kPopupLeft, family.top, kPopupWidth, kRowHeight))
                               .Font(ui::SystemFont(0))
                               .Rows(family.terms, 0)
                               .TabStop(true) // the popups are the only tab stops
                               .Anchored(ui::AnchorLeft | ui::AnchorTop | ui::AnchorRight));
        controls.push_back(PickerLabel(family.labelName,
                                       QRect(family.labelLeft, family.top, family.labelWidth, kRowHeight),
                                       family.labelText));
    }
    // The tab index is the place in the creation order.
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i].Tab(int(i));
    // For the genre picker's seven rows this is 4 + 3 × 7 = 25 entries, with tab indices 0 to 24.
    ui::BuildControls(this, controls);
}

ZOZADO_CONTROL_ACCESSOR(PickerWindow, DesktopCustomButton, btnCancel)
ZOZADO_CONTROL_ACCESSOR(PickerWindow, DesktopCustomButton, btnSave)

QPlainTextEdit *PickerWindow::Area() const
{
    return ui::FindControl<QPlainTextEdit>(this, mSpec.areaName);
}

QComboBox *PickerWindow::FamilyPopup(int family) const
{
    // A negative or too-large index yields nullptr, which UseFamily treats as nothing to do.
    if (family < 0 || size_t(family) >= mSpec.families.size())
        return nullptr;
    return ui::FindControl<QComboBox>(this, mSpec.families[size_t(family)].popupName);
}

DesktopCustomButton *PickerWindow::FamilyButton(int family) const
{
    if (family < 0 || size_t(family) >= mSpec.families.size())
        return nullptr;
    return ui::FindControl<DesktopCustomButton>(this, mSpec.families[size_t(family)].buttonName);
}

void PickerWindow::Event_Opening()
{
    QPlainTextEdit *area = Area();
    if (!area || !mField.read)
        return;
    QString text = mField.read();
    // Only specs with exampleStyleTextCountsAsEmpty set pass the read text through
    // StylePickerOpeningText.
    if (mSpec.exampleStyleTextCountsAsEmpty)
        text = StylePickerOpeningText(text);
    SetGatheredText(area, text);
}

void PickerWindow::btnSave_Pressed(DesktopCustomButton *)
{
    QPlainTextEdit *area = Area();
    // With no bound write, SAVE ends like CANCEL: nothing is written and closeEvent clears the
    // area.
    if (area && mField.write) {
        mField.write(GatheredText(area));
        area->clear();
    }
    close();
}

void PickerWindow::btnCancel_Pressed(DesktopCustomButton *)
{
    if (QPlainTextEdit *area = Area())
        area->clear();
    close();
}

void PickerWindow::UseFamily(int family)
{
    QPlainTextEdit *area = Area();
    QComboBox *popup = FamilyPopup(family);
    if (!area || !popup)
        return;
    // Reading through GatheredText keeps untouched text exactly as it went in; SetGatheredText
    // then makes the appended text the new baseline.
    SetGatheredText(area, AppendPickerTerm(GatheredText(area), popup->currentText()));
    // Keep the newest term in view at the end of a long list.
    area->moveCursor(QTextCursor::End);
}

void PickerWindow::closeEvent(QCloseEvent *event)
{
    // Every way of closing ends with CANCEL's result unless SAVE wrote first: the gathered
    // text is dropped, nothing reaches the main window, and the window stops being the shared
    // instance at once, so the next request builds a new one.
    ReleaseSharedInstance();
    if (QPlainTextEdit *area = Area())
        area->clear();
    event->accept();
}

QString PickerWindow::GatheredText(const QPlainTextEdit *area) const
{
    const QString shown = ExactPlainText(area);
    // If the area still shows what it showed right after the last SetGatheredText, the stored text
    // is returned, so a carriage return the area displayed as a line feed survives SAVE. Any user
    // edit makes the shown text win.
    return shown == mShownText ? mGatheredText : shown;
}

void PickerWindow::SetGatheredText(QPlainTextEdit *area, const QString &text)
{
    SetAreaText(area, text);
    mGatheredText = text;
    // This is read back after setting, so mShownText holds the area's converted form, not the text
    // passed in.
    mShownText = ExactPlainText(area);
}

void PickerWindow::ReleaseSharedInstance()
{
    // The slot is cleared only while it still points at this window, and is then forgotten, so a
    // second call does nothing.
    if (mSharedSlot && mSharedSlot->data() == this)
        mSharedSlot->clear();
    mSharedSlot = nullptr;
}
