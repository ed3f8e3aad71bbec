#pragma once

#include "pickers/picker_window.h"
#include "ui/shared_instance.h"

class DesktopCustomButton;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// The genre picker: seven genre families gathered in its text area and saved into the main
// window's genre field. Reached only through winGenre(); see PickerWindow for the behaviour.
class winGenre : public PickerWindow
{
    Q_OBJECT
public:
    // Builds and shows a complete window. The program makes one only through ::winGenre().
    winGenre();

    // The window as data.
    static const PickerSpec &Design();
    // The main window's field this picker edits, as the main window binds it.
    static PickerField MainField;

    // ---- Control accessors, in creation order (btnCancel and btnSave come from PickerWindow) ----
    QLabel *lblGenre() const;
    QPlainTextEdit *txtGenre() const;
    DesktopCustomButton *btnUseRockMetal() const;
    QComboBox *popRockMetal() const;
    QLabel *lblRockMetal() const;
    DesktopCustomButton *btnUseElectronicDance() const;
    QComboBox *popElectronicDance() const;
    QLabel *lblElectronicDance() const;
    DesktopCustomButton *btnUsePopRnBSoul() const;
    QComboBox *popPopRnBSoul() const;
    QLabel *lblPopRnBSoul() const;
    DesktopCustomButton *btnUseHipHopRap() const;
    QComboBox *popHipHopRap() const;
    QLabel *lblHipHopRap() const;
    DesktopCustomButton *btnUseCountryFolkAmericana() const;
    QComboBox *popCountryFolkAmericana() const;
    QLabel *lblCountryFolkAmericana() const;
    DesktopCustomButton *btnUseJazzBlues() const;
    QComboBox *popJazzBlues() const;
    QLabel *lblJazzBlues() const;
    DesktopCustomButton *btnUseAtmosphericSoundtrack() const;
    QComboBox *popAtmosphericSoundtrack() const;
    QLabel *lblAtmosphericSoundtrack() const;

private:
    // ---- "Use" handlers, in family order; only the "Use" buttons call them (CANCEL, SAVE and the
    // opening come from PickerWindow) ----
    void btnUseRockMetal_Pressed(DesktopCustomButton *button);
    void btnUseElectronicDance_Pressed(DesktopCustomButton *button);
    void btnUsePopRnBSoul_Pressed(DesktopCustomButton *button);
    void btnUseHipHopRap_Pressed(DesktopCustomButton *button);
    void btnUseCountryFolkAmericana_Pressed(DesktopCustomButton *button);
    void btnUseJazzBlues_Pressed(DesktopCustomButton *button);
    void btnUseAtmosphericSoundtrack_Pressed(DesktopCustomButton *button);
};

// The open genre picker, or a new one built and shown when none is open.
ZOZADO_SHARED_INSTANCE_ACCESSOR(winGenre)
