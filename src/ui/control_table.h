#pragma once

// A window's design-time state as data. Each window lists its controls as ControlEntry values
// in creation order and hands them to BuildControls, which creates each by kind on the
// window's content widget, registers it under its name (objectName), sets the colours that
// the layout fixes in code, applies the entry's settings, places and anchors it, and binds its
// events, one control at a time. No code computes a layout.
//
//     const std::vector<ui::ControlEntry> controls = {
//         ui::Label("lblStatus", {9, 650, 460, 20})
//             .Anchored(ui::AnchorLeft | ui::AnchorRight | ui::AnchorBottom)
//             .TextColor(QColor(0x000000)).Font(ui::Calibri(14)).Text("Status"),
//         ui::CustomButton("btnSave", {958, 650, 80, 22})
//             .Style(ButtonStyle::Standard).Font(ui::Calibri(14, true)).Text("SAVE")
//             .Bind(ui::OnPressed(this, &MyWindow::btnSave_Pressed)),
//     };
//     ui::BuildControls(ui::ContentWidget(this), controls);
//
// Controls are found again with FindControl(content, name), which looks only at the content
// widget's direct children: windows share control names, and a look-up never crosses them.

#include "ui/anchoring.h"
#include "ui/desktop_custom_button.h"

#include <QColor>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ui {

enum class ControlKind {
    Label,        // QLabel showing plain text
    TextField,    // QLineEdit without a length limit
    TextArea,     // PlainTextArea (a QPlainTextEdit), wrapping at its width
    Popup,        // non-editable QComboBox
    CheckBox,     // QCheckBox
    Rectangle,    // DesktopRectangle
    CustomButton, // DesktopCustomButton
    ImageView,    // QLabel scaling a picture to its size
    Instance,     // a non-visual object made by the entry's factory (a chat client)
    Custom,       // a widget made by the entry's factory
};

// A font as the layouts give it: a family ("Calibri", or "System" for the platform's general
// font) and a size in points of a 72-dpi desktop, applied as pixels; 0 keeps the default size.
struct FontSpec
{
    QString family;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

FontSpec Calibri(int size, bool bold = false);
FontSpec SystemFont(int size, bool bold = false);

// Resolves a FontSpec; "Calibri" falls back to the metric-compatible "Carlito".
QFont DesignFont(const FontSpec &spec);

// A colour that the layout sets in code just before the entry's settings, in the order listed.
enum class ColorRole {
    Text,       // text of labels, fields, areas (SetFixedTextColor)
    Background, // background of fields and areas (SetFixedBackgroundColor)
    Border,     // border of a rectangle
    Fill,       // fill of a rectangle
};

struct CodeColor
{
    ColorRole role;
    QColor color;
};

using ObjectStep = std::function<void(QObject *)>;
using Factory = std::function<QObject *(QWidget *content)>;

struct ControlEntry
{
    QString name;
    ControlKind kind = ControlKind::Label;
    QRect geometry;
    Anchors anchors = Anchors(AnchorLeft | AnchorTop);
    std::optional<FontSpec> font;
    std::vector<CodeColor> colors;
    QString text; // label text, field or area text, caption of a check box or button
    QString hint; // placeholder shown while a field or area is empty
    QString tooltip;
    QStringList rows; // popup rows
    int selectedRow = 0;
    bool checked = false;
    Qt::Alignment alignment = {}; // 0: the natural alignment (left for these texts)
    bool tabStop = false;         // whether the Tab key moves the focus into the control
    int tabIndex = 0;             // kept as the "TabIndex" property; Qt's tab order is creation order
    bool enabled = true;
    bool visible = true;
    bool transparent = true; // a label that is not transparent paints its window's background
    bool readOnly = false;
    bool multiline = false; // a label that wraps its text
    ButtonStyle buttonStyle = ButtonStyle::Standard;
    qreal arcSize = 8.0;              // custom button corner arc
    bool hasBorder = true;            // custom button border
    qreal borderWidth = 1.0;          // rectangle border
    qreal cornerSize = 0.0;           // rectangle corner arc
    Factory factory;                  // Instance and Custom kinds
    std::vector<ObjectStep> settings; // further settings, after the common ones of the kind
    std::vector<ObjectStep> bindings; // event bindings, made last

    ControlEntry &Anchored(Anchors value)
    {
        anchors = value;
        return *this;
    }
    ControlEntry &Font(const FontSpec &value)
    {
        font = value;
        return *this;
    }
    ControlEntry &TextColor(const QColor &color)
    {
        colors.push_back({ColorRole::Text, color});
        return *this;
    }
    ControlEntry &BackgroundColor(const QColor &color)
    {
        colors.push_back({ColorRole::Background, color});
        return *this;
    }
    ControlEntry &BorderColor(const QColor &color)
    {
        colors.push_back({ColorRole::Border, color});
        return *this;
    }
    ControlEntry &FillColor(const QColor &color)
    {
        colors.push_back({ColorRole::Fill, color});
        return *this;
    }
    ControlEntry &Text(const QString &value)
    {
        text = value;
        return *this;
    }
    ControlEntry &Hint(const QString &value)
    {
        hint = value;
        return *this;
    }
    ControlEntry &Tooltip(const QString &value)
    {
        tooltip = value;
        return *this;
    }
    ControlEntry &Rows(const QStringList &value, int selected = 0)
    {
        rows = value;
        selectedRow = selected;
        return *this;
    }
    ControlEntry &Checked(bool value)
    {
        checked = value;
        return *this;
    }
    ControlEntry &Align(Qt::Alignment value)
    {
        alignment = value;
        return *this;
    }
    ControlEntry &TabStop(bool value)
    {
        tabStop = value;
        return *this;
    }
    ControlEntry &Tab(int value)
    {
        tabIndex = value;
        return *this;
    }
    ControlEntry &Transparent(bool value)
    {
        transparent = value;
        return *this;
    }
    ControlEntry &ReadOnly(bool value)
    {
        readOnly = value;
        return *this;
    }
    ControlEntry &Multiline(bool value)
    {
        multiline = value;
        return *this;
    }
    ControlEntry &Style(ButtonStyle value)
    {
        buttonStyle = value;
        return *this;
    }
    ControlEntry &Frame(qreal width, qreal corner)
    {
        borderWidth = width;
        cornerSize = corner;
        return *this;
    }
    ControlEntry &Settings(ObjectStep step)
    {
        settings.push_back(std::move(step));
        return *this;
    }
    ControlEntry &Bind(ObjectStep step)
    {
        bindings.push_back(std::move(step));
        return *this;
    }
};

// One constructor per kind.
ControlEntry Label(const QString &name, const QRect &geometry);
ControlEntry TextField(const QString &name, const QRect &geometry);
ControlEntry TextArea(const QString &name, const QRect &geometry);
ControlEntry Popup(const QString &name, const QRect &geometry);
ControlEntry CheckBox(const QString &name, const QRect &geometry);
ControlEntry Rectangle(const QString &name, const QRect &geometry);
ControlEntry CustomButton(const QString &name, const QRect &geometry);
ControlEntry ImageView(const QString &name, const QRect &geometry);
// A non-visual member: `factory` makes it with the content widget as its parent.
ControlEntry Instance(const QString &name, Factory factory);
// A widget of a class of the window's own choice, made by `factory` on the content widget.
ControlEntry Custom(const QString &name, const QRect &geometry, Factory factory);

// The widget that holds a window's controls: a QMainWindow's central widget, else the window.
QWidget *ContentWidget(QWidget *window);
const QWidget *ContentWidget(const QWidget *window);

// Creates one control by the steps above and returns it.
QObject *BuildControl(QWidget *content, const ControlEntry &entry);
// Creates every entry, in order.
void BuildControls(QWidget *content, const std::vector<ControlEntry> &entries);

// Look-up by name among the content widget's own controls; null when absent or of another class.
template <typename T> T *FindControl(const QWidget *content, const QString &name)
{
    return content ? content->findChild<T *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// Defines the control accessor `name` of window class `Window`: the window's own control of that
// name and class, looked up on every call; null only if the name were missing. Every window's
// accessors are made this one way.
#define ZOZADO_CONTROL_ACCESSOR(Window, Type, name)                                                          \
    Type *Window::name() const                                                                               \
    {                                                                                                        \
        return ui::FindControl<Type>(ui::ContentWidget(this), QStringLiteral(#name));                        \
    }

// Event bindings. Each connects the control's event to a method of the receiver with a direct
// connection; the handler gets the sending control first.

// A custom button's Pressed.
template <typename R> ObjectStep OnPressed(R *receiver, void (R::*handler)(DesktopCustomButton *))
{
    return [receiver, handler](QObject *object) {
        QObject::connect(static_cast<DesktopCustomButton *>(object), &DesktopCustomButton::Pressed, receiver,
                         handler, Qt::DirectConnection);
    };
}

// A single-line field's TextChanged: raised for every change, typed, pasted or written by code.
template <typename R> ObjectStep OnTextChanged(R *receiver, void (R::*handler)(QLineEdit *))
{
    return [receiver, handler](QObject *object) {
        auto *field = static_cast<QLineEdit *>(object);
        QObject::connect(
            field, &QLineEdit::textChanged, receiver,
            [receiver, handler, field] { (receiver->*handler)(field); }, Qt::DirectConnection);
    };
}

// Installs a mouse-down handler on a control (on a scroll area's viewport for text areas);
// the handler gets the x and y of the press in the control and returns true to consume it.
void InstallMouseDown(QWidget *control, std::function<bool(qint64, qint64)> handler);

// A mouse-down on a control of type C, handled by a method of the receiver.
template <typename R, typename C> ObjectStep OnMouseDown(R *receiver, bool (R::*handler)(C *, qint64, qint64))
{
    return [receiver, handler](QObject *object) {
        auto *control = static_cast<C *>(object);
        QPointer<R> guard(receiver);
        InstallMouseDown(control, [guard, handler, control](qint64 x, qint64 y) {
            return guard ? (guard.data()->*handler)(control, x, y) : false;
        });
    };
}

} // namespace ui
