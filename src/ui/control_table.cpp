/*
 * Turns ControlEntry descriptions into widgets on a content area. BuildControl makes the object
 * for the entry's kind (or from its factory), names it, applies its code colours, then for a
 * widget the font, kind settings, tool tip, tab index, enabled state, anchoring and visibility,
 * and finally runs the entry's setting steps and its bindings, in that order. DesignFont maps a
 * FontSpec onto the platform's general font. Two event filters route mouse presses to a handler
 * and keep Tab from typing into text areas.
 */
#include "ui/control_table.h"

#include "ui/desktop_rectangle.h"
#include "ui/fixed_colors.h"
#include "ui/plain_text.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

#include <limits>

namespace ui {
namespace {

void EnsureFontSubstitutions()
{
    // Registered once per process, on the first DesignFont call, so a Calibri layout falls back to
    // Carlito where Calibri is missing.
    static bool done = false;
    if (!done) {
        QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
        done = true;
    }
}

ControlEntry MakeEntry(const QString &name, ControlKind kind, const QRect &geometry)
{
    ControlEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.geometry = geometry;
    return entry;
}

// Hands presses inside the watched widget to the handler; a true result consumes the press.
class MouseDownFilter : public QObject
{
public:
    // The filter is a child of the control, so it is deleted with it, even when it watches another
    // widget such as a viewport.
    MouseDownFilter(QWidget *control, std::function<bool(qint64, qint64)> handler)
        : QObject(control), mControl(control), mHandler(std::move(handler))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Mapping the global position keeps the handler's coordinates relative to the control even
        // when the filter watches a scroll area's viewport, whose origin differs.
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint local = mControl->mapFromGlobal(global);
        return mHandler(local.x(), local.y());
    }

private:
    QWidget *mControl;
    std::function<bool(qint64, qint64)> mHandler;
};

// Keeps the Tab key from typing into a text area. Told to let Tab move the focus, the area
// still types a tab character when no other control of its window takes the focus by Tab;
// then the key is swallowed instead.
class TabKeyFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        // Ctrl and Alt combinations go through to the area untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // True swallows the key, which happens only when no other control would take the focus by
        // Tab.
        return !HasOtherTabStop(static_cast<QWidget *>(watched));
    }

private:
    static bool HasOtherTabStop(QWidget *area)
    {
        // Walks the focus chain once round, stopping back at the area or at a null link; a widget
        // counts when it is in the same window, accepts Tab focus, is enabled and is visible
        // within that window.
        for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
            if (w->window() == area->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisibleTo(area->window()))
                return true;
        }
        return false;
    }
};

QObject *CreateByKind(QWidget *content, const ControlEntry &entry)
{
    switch (entry.kind) {
    case ControlKind::Label:
    case ControlKind::ImageView:
        return new QLabel(content);
    case ControlKind::TextField:
        return new QLineEdit(content);
    case ControlKind::TextArea:
        return new PlainTextArea(content);
    case ControlKind::Popup:
        return new QComboBox(content);
    case ControlKind::CheckBox:
        return new QCheckBox(content);
    case ControlKind::Rectangle:
        return new DesktopRectangle(content);
    case ControlKind::CustomButton:
        return new DesktopCustomButton(content);
    case ControlKind::Instance:
    case ControlKind::Custom:
        // A factory-made kind without a factory yields null, which BuildControl asserts against.
        return entry.factory ? entry.factory(content) : nullptr;
    }
    // Reached only for a value outside the listed kinds.
    return nullptr;
}

void ApplyCodeColor(QObject *object, const CodeColor &color)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return;
    // Border and fill apply only to a DesktopRectangle; on other widgets those roles do nothing.
    auto *rectangle = qobject_cast<DesktopRectangle *>(widget);
    switch (color.role) {
    case ColorRole::Text:
        SetFixedTextColor(widget, color.color);
        break;
    case ColorRole::Background:
        SetFixedBackgroundColor(widget, color.color);
        break;
    case ColorRole::Border:
        if (rectangle)
            rectangle->setBorderColor(color.color);
        break;
    case ColorRole::Fill:
        if (rectangle)
            rectangle->setFillColor(color.color);
        break;
    }
}

// Keeps the horizontal part, defaulting to left, and always centres vertically:
// AlignRight|AlignBottom becomes AlignRight|AlignVCenter, and no alignment becomes
// AlignLeft|AlignVCenter.
Qt::Alignment TextAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = (alignment & Qt::AlignHorizontal_Mask)
                                         ? (alignment & Qt::AlignHorizontal_Mask)
                                         : Qt::Alignment(Qt::AlignLeft);
    return horizontal | Qt::AlignVCenter;
}

// A check box clips a caption wider than itself. Where the platform's font is wider than the
// one the layout was made with, the caption is drawn a little smaller so that it shows whole.
void FitCaption(QCheckBox *box, int width)
{
    const QStyle *style = box->style();
    // Room for the caption is the box's width less the indicator, the label spacing and one pixel;
    // a 120-pixel box with a 16-pixel indicator and 4-pixel spacing leaves 99.
    const int available = width - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) - 1;
    QFont font = box->font();
    // A font sized in points reports a pixel size of -1 and is left as it is.
    if (font.pixelSize() <= 0)
        return;
    constexpr int kSmallestPixelSize = 9;
    // Shrinks a pixel at a time but not below 9, so a caption still too wide at 9 pixels stays
    // clipped.
    while (font.pixelSize() > kSmallestPixelSize &&
           QFontMetrics(font).horizontalAdvance(box->text()) > available)
        font.setPixelSize(font.pixelSize() - 1);
    box->setFont(font);
}

void ApplyKindSettings(QWidget *widget, const ControlEntry &entry)
{
    // Without a tab stop an input control still takes the focus by a click.
    const Qt::FocusPolicy inputFocus = entry.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    switch (entry.kind) {
    case ControlKind::Label: {
        auto *label = static_cast<QLabel *>(widget);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setWordWrap(entry.multiline);
        // A wrapping label starts at the top instead of the vertical centre.
        label->setAlignment(entry.multiline
                                ? (TextAlignment(entry.alignment) & ~Qt::AlignVCenter) | Qt::AlignTop
                                : TextAlignment(entry.alignment));
        label->setAutoFillBackground(!entry.transparent);
        label->setText(entry.text);
        break;
    }
    case ControlKind::ImageView: {
        auto *image = static_cast<QLabel *>(widget);
        image->setScaledContents(true);
        image->setAutoFillBackground(!entry.transparent);
        break;
    }
    case ControlKind::TextField: {
        auto *field = static_cast<QLineEdit *>(widget);
        // QLineEdit stops at 32,767 characters unless told otherwise.
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setFocusPolicy(inputFocus);
        field->setAlignment(TextAlignment(entry.alignment));
        field->setReadOnly(entry.readOnly);
        field->setPlaceholderText(entry.hint);
        field->setText(entry.text);
        break;
    }
    case ControlKind::TextArea: {
        auto *area = static_cast<QPlainTextEdit *>(widget);
        area->setFocusPolicy(inputFocus);
        area->setTabChangesFocus(true); // the Tab key never types a tab character
        // Covers what the previous line leaves open: a Tab with no other tab stop in the window is
        // swallowed.
        area->installEventFilter(new TabKeyFilter(area));
        area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setReadOnly(entry.readOnly);
        // Only an entry that names a horizontal alignment changes the document's default;
        // otherwise it stays as Qt sets it.
        if (entry.alignment & Qt::AlignHorizontal_Mask) {
            QTextOption option = area->document()->defaultTextOption();
            option.setAlignment(entry.alignment & Qt::AlignHorizontal_Mask);
            area->document()->setDefaultTextOption(option);
        }
        area->setPlaceholderText(entry.hint);
        SetAreaText(area, entry.text);
        break;
    }
    case ControlKind::Popup: {
        auto *popup = static_cast<QComboBox *>(widget);
        popup->setEditable(false);
        popup->setFocusPolicy(inputFocus);
        popup->addItems(entry.rows); // rows before the selection
        // An empty list has no selection; otherwise the entry's row is chosen.
        popup->setCurrentIndex(entry.rows.isEmpty() ? -1 : entry.selectedRow);
        break;
    }
    case ControlKind::CheckBox: {
        auto *box = static_cast<QCheckBox *>(widget);
        box->setFocusPolicy(inputFocus);
        box->setText(entry.text);
        box->setChecked(entry.checked);
        // Fitted to the design width, not to the width the anchors may later give the box.
        FitCaption(box, entry.geometry.width());
        break;
    }
    case ControlKind::Rectangle: {
        auto *rectangle = static_cast<DesktopRectangle *>(widget);
        rectangle->setBorderWidth(entry.borderWidth);
        rectangle->setCornerSize(entry.cornerSize);
        break;
    }
    case ControlKind::CustomButton: {
        auto *button = static_cast<DesktopCustomButton *>(widget);
        button->setButtonStyle(entry.buttonStyle);
        button->setArcSize(entry.arcSize);
        button->setHasBorder(entry.hasBorder);
        button->setCaption(entry.text);
        break;
    }
    case ControlKind::Instance:
    case ControlKind::Custom:
        break;
    }
}

void ApplyWidgetSettings(QWidget *widget, const ControlEntry &entry)
{
    // The font goes on before the kind settings, so FitCaption measures the caption with the
    // entry's font.
    if (entry.font)
        widget->setFont(DesignFont(*entry.font));
    ApplyKindSettings(widget, entry);
    widget->setToolTip(entry.tooltip);
    // The tab index is kept as a dynamic property named TabIndex.
    widget->setProperty("TabIndex", entry.tabIndex);
    widget->setEnabled(entry.enabled);
    // Places the control for the content's current size when the content has a design size, or at
    // its bare design rectangle otherwise.
    AnchorControl(widget, entry.geometry, entry.anchors);
    // Explicit, so that controls made after their window was shown appear too.
    widget->setVisible(entry.visible);
}

} // namespace

FontSpec Calibri(int size, bool bold)
{
    return FontSpec{QStringLiteral("Calibri"), size, bold};
}

FontSpec SystemFont(int size, bool bold)
{
    return FontSpec{QStringLiteral("System"), size, bold};
}

QFont DesignFont(const FontSpec &spec)
{
    EnsureFontSubstitutions();
    // Starts from the platform's general font, so a family of "System" or empty and a size of zero
    // or less keep the platform's own.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (spec.family != QLatin1String("System") && !spec.family.isEmpty())
        font.setFamily(spec.family);
    if (spec.size > 0)
        font.setPixelSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

ControlEntry Label(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::Label, geometry);
}

ControlEntry TextField(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::TextField, geometry);
}

ControlEntry TextArea(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::TextArea, geometry);
}

ControlEntry Popup(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::Popup, geometry);
}

ControlEntry CheckBox(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::CheckBox, geometry);
}

ControlEntry Rectangle(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::Rectangle, geometry);
}

ControlEntry CustomButton(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::CustomButton, geometry);
}

ControlEntry ImageView(const QString &name, const QRect &geometry)
{
    return MakeEntry(name, ControlKind::ImageView, geometry);
}

ControlEntry Instance(const QString &name, Factory factory)
{
    // An instance entry carries a null rectangle as its geometry.
    ControlEntry entry = MakeEntry(name, ControlKind::Instance, QRect());
    entry.factory = std::move(factory);
    return entry;
}

ControlEntry Custom(const QString &name, const QRect &geometry, Factory factory)
{
    ControlEntry entry = MakeEntry(name, ControlKind::Custom, geometry);
    entry.factory = std::move(factory);
    return entry;
}

QWidget *ContentWidget(QWidget *window)
{
    // A main window's controls live on its central widget; any other window is its own content
    // area, and a main window without a central widget yields null.
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window))
        return mainWindow->centralWidget();
    return window;
}

const QWidget *ContentWidget(const QWidget *window)
{
    // The const overload reuses the other; neither changes the window.
    return ContentWidget(const_cast<QWidget *>(window));
}

QObject *BuildControl(QWidget *content, const ControlEntry &entry)
{
    // Create and register under the name; every later step works on the registered member.
    QObject *created = CreateByKind(content, entry);
    // In a release build, where the assertion is compiled out, a null object ends the build of
    // this entry.
    Q_ASSERT_X(created, "BuildControl", "an entry's factory made nothing");
    if (!created)
        return nullptr;
    created->setObjectName(entry.name);
    Q_ASSERT_X(FindControl<QObject>(content, entry.name) == created, "BuildControl",
               "control names must be unique and controls made on the content");
    QObject *control = created;

    // Colours go on first; a colour aimed at an object that is not a widget is ignored.
    for (const CodeColor &color : entry.colors)
        ApplyCodeColor(control, color);

    if (auto *widget = qobject_cast<QWidget *>(control))
        ApplyWidgetSettings(widget, entry);
    // The entry's own steps run after the standard settings, so they can override any of them.
    for (const ObjectStep &step : entry.settings)
        step(control);

    // Bindings run last, on a control that is fully set up.
    for (const ObjectStep &bind : entry.bindings)
        bind(control);
    return control;
}

void BuildControls(QWidget *content, const std::vector<ControlEntry> &entries)
{
    // Entries are built in their given order and each result is dropped; an entry whose factory
    // makes nothing is left out.
    for (const ControlEntry &entry : entries)
        BuildControl(content, entry);
}

void InstallMouseDown(QWidget *control, std::function<bool(qint64, qint64)> handler)
{
    auto *filter = new MouseDownFilter(control, std::move(handler));
    // A scroll area receives presses on its viewport, not on itself, so the filter watches the
    // viewport there; it stays a child of the control either way.
    if (auto *scrollArea = qobject_cast<QAbstractScrollArea *>(control))
        scrollArea->viewport()->installEventFilter(filter);
    else
        control->installEventFilter(filter);
}

} // namespace ui
