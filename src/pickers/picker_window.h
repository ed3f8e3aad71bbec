#pragma once

// What the genre, mood and style picker windows share. Each picker is a window of its own class
// (winGenre, winMood, winStyle) holding only data that differs: its frame, its caption and text
// area and its family rows with their terms; the main window binds the field it edits.
// PickerWindow builds a window from that data and serves every handler:
//
//   - opening copies the main window's field into the picker's text area;
//   - a family row's "Use" appends the term its popup shows, with ", " between terms;
//   - SAVE writes the area's text into the main window's field and closes the picker;
//   - CANCEL, and any other close (the window manager's too), closes it writing nothing.
//
// A picker is never modal and has no parent window; it stays usable while a generation run has
// switched the main window's controls off. One shared instance per class: a picker that
// closes stops being the shared one at once, so the next request builds a new window.

#include "ui/control_table.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class DesktopCustomButton;
class QComboBox;
class QPlainTextEdit;

// One family row: a right-aligned label, a popup of terms (row 0 selected when built) and a
// "Use" button, all sharing the row's top edge.
struct PickerFamily
{
    QString buttonName; // the "Use" button, e.g. "btnUseRockMetal"
    QString popupName;  // e.g. "popRockMetal"
    QString labelName;  // e.g. "lblRockMetal"
    QString labelText;  // e.g. "Rock, Metal:"
    int top = 0;
    QStringList terms;
    int labelLeft = 20;
    int labelWidth = 171;
};

// A picker window as data.
struct PickerSpec
{
    QString title;
    QSize size;              // content size; the window cannot be resized
    QString captionName;     // the label left of the text area, e.g. "lblGenre"
    QString captionText;     // e.g. "Genre:"
    QString areaName;        // the text area, e.g. "txtGenre"
    int areaTop = 0;         // top edge of the caption and the text area
    int closeButtonsTop = 0; // top edge of SAVE and CANCEL
    std::vector<PickerFamily> families;
    // The style picker takes the example style text for an empty area.
    bool exampleStyleTextCountsAsEmpty = false;
};

// The main window's field that a picker edits: its whole text, read when the picker opens and
// written on SAVE. The main window binds each picker class's field when it is built, so the
// pickers need to know nothing of the main window. Unbound, a picker opens empty and SAVE
// writes nowhere.
struct PickerField
{
    QString (*read)() = nullptr;
    void (*write)(const QString &text) = nullptr;
};

class PickerWindow : public QWidget
{
    Q_OBJECT
public:
    ~PickerWindow() override;

    const PickerSpec &Spec() const { return mSpec; }

    // ---- Controls every picker has; each looks its control up by name on every call ----
    DesktopCustomButton *btnCancel() const;
    DesktopCustomButton *btnSave() const;
    QPlainTextEdit *Area() const;                        // its own txtGenre / txtMood / txtStyle
    QComboBox *FamilyPopup(int family) const;            // family rows count from 0 at the top
    DesktopCustomButton *FamilyButton(int family) const; // the row's "Use" button

protected:
    PickerWindow(const PickerSpec &spec, const PickerField &field);

    // Builds the window: its frame, its controls in creation order (CANCEL, SAVE, caption, text
    // area, then each family row's "Use" button, popup and label), binding each family's "Use"
    // button with the step at the same index; then the opening, then it shows the window.
    // Called once by each picker class's constructor.
    void Build(const std::vector<ui::ObjectStep> &useBindings);

    // The body of every "Use" handler: appends the term that family row `family` shows.
    void UseFamily(int family);

    void closeEvent(QCloseEvent *event) override;

private:
    // ---- Handlers every picker has; only its own buttons and its building call them ----
    void btnCancel_Pressed(DesktopCustomButton *button);
    void btnSave_Pressed(DesktopCustomButton *button);
    void Event_Opening();

    void _Layout();
    void CreateControls(const std::vector<ui::ObjectStep> &useBindings);
    void _CreateControls0(const std::vector<ui::ObjectStep> &useBindings);
    void ReleaseSharedInstance();
    // The area's text as the program put it there, or as the user has since changed it: a
    // plain-text area turns carriage returns and paragraph separators into line feeds, yet a
    // text that went in and was left alone must come out as it was.
    QString GatheredText(const QPlainTextEdit *area) const;
    void SetGatheredText(QPlainTextEdit *area, const QString &text);

    template <class W> friend W *SharedPicker(QPointer<PickerWindow> &slot);

    const PickerSpec &mSpec;
    const PickerField &mField;
    QPointer<PickerWindow> *mSharedSlot = nullptr;
    QString mGatheredText; // the text last put into the area
    QString mShownText;    // what the area showed right after
};

// The shared-instance accessor behind winGenre(), winMood() and winStyle(): the open picker of
// class W kept in `slot`, or a new one built, shown and kept there when none is open.
template <class W> W *SharedPicker(QPointer<PickerWindow> &slot)
{
    if (!slot) {
        W *window = new W();
        window->mSharedSlot = &slot;
        slot = window;
    }
    return static_cast<W *>(slot.data());
}

// Defines the Pressed handler of a family row's "Use" button (family rows count from 0 at the top).
#define ZOZADO_PICKER_USE_HANDLER(Window, button, family)                                                    \
    void Window::button##_Pressed(DesktopCustomButton *)                                                     \
    {                                                                                                        \
        UseFamily(family);                                                                                   \
    }
