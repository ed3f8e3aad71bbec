#pragma once

#include "pickers/picker_window.h"
#include "ui/shared_instance.h"

class DesktopCustomButton;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// The style picker: five style families gathered in its text area and saved into the main
// window's style area. It opens empty while the main area still holds the example style text,
// and SAVE changes only the main area's text, never its colour. Reached only through
// winStyle(); see PickerWindow for the behaviour. The first family's button keeps its
// historical name, btnUseiVocalStylesAndDelivery.
class winStyle : public PickerWindow
{
    Q_OBJECT
public:
    // Builds and shows a complete window. The program makes one only through ::winStyle().
    winStyle();

    // The window as data.
    static const PickerSpec &Design();
    // The main window's field this picker edits, as the main window binds it.
    static PickerField MainField;

    // ---- Control accessors, in creation order (btnCancel and btnSave come from PickerWindow) ----
    QLabel *lblStyle() const;
    QPlainTextEdit *txtStyle() const;
    DesktopCustomButton *btnUseiVocalStylesAndDelivery() const;
    QComboBox *popVocalStylesAndDelivery() const;
    QLabel *lblVocalStylesAndDelivery() const;
    DesktopCustomButton *btnUseInstrumentalArrangement() const;
    QComboBox *popInstrumentalArrangement() const;
    QLabel *lblInstrumentalArrangement() const;
    DesktopCustomButton *btnUseAestheticsAndEras() const;
    QComboBox *popAestheticsAndEras() const;
    QLabel *lblAestheticsAndEras() const;
    DesktopCustomButton *btnUseRhythmAndGroove() const;
    QComboBox *popRhythmAndGroove() const;
    QLabel *lblRhythmAndGroove() const;
    DesktopCustomButton *btnUseFantasyAndRPG() const;
    QComboBox *popFantasyAndRPG() const;
    QLabel *lblFantasyAndRPG() const;

private:
    // ---- "Use" handlers, in family order; only the "Use" buttons call them (CANCEL, SAVE and the
    // opening come from PickerWindow) ----
    void btnUseiVocalStylesAndDelivery_Pressed(DesktopCustomButton *button);
    void btnUseInstrumentalArrangement_Pressed(DesktopCustomButton *button);
    void btnUseAestheticsAndEras_Pressed(DesktopCustomButton *button);
    void btnUseRhythmAndGroove_Pressed(DesktopCustomButton *button);
    void btnUseFantasyAndRPG_Pressed(DesktopCustomButton *button);
};

// The open style picker, or a new one built and shown when none is open.
ZOZADO_SHARED_INSTANCE_ACCESSOR(winStyle)
