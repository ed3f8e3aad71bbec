#pragma once

#include "pickers/picker_window.h"
#include "ui/shared_instance.h"

class DesktopCustomButton;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// The mood picker: six mood families gathered in its text area and saved into the main
// window's mood field. Reached only through winMood(); see PickerWindow for the behaviour.
// The first family's button keeps its historical name, btnUseighEnergyIntense.
class winMood : public PickerWindow
{
    Q_OBJECT
public:
    // Builds and shows a complete window. The program makes one only through ::winMood().
    winMood();

    // The window as data.
    static const PickerSpec &Design();
    // The main window's field this picker edits, as the main window binds it.
    static PickerField MainField;

    // ---- Control accessors, in creation order (btnCancel and btnSave come from PickerWindow) ----
    QLabel *lblMood() const;
    QPlainTextEdit *txtMood() const;
    DesktopCustomButton *btnUseighEnergyIntense() const;
    QComboBox *popHighEnergyIntense() const;
    QLabel *lblHighEnergyIntense() const;
    DesktopCustomButton *btnUseDarkAndSerious() const;
    QComboBox *popDarkAndSerious() const;
    QLabel *lblDarkAndSerious() const;
    DesktopCustomButton *btnUsePositiveAndPlayful() const;
    QComboBox *popPositiveAndPlayful() const;
    QLabel *lblPositiveAndPlayful() const;
    DesktopCustomButton *btnUseAtmosphericAndSpatial() const;
    QComboBox *popAtmosphericAndSpatial() const;
    QLabel *lblAtmosphericAndSpatial() const;
    DesktopCustomButton *btnUseCharacterDriven() const;
    QComboBox *popCharacterDriven() const;
    QLabel *lblCharacterDriven() const;
    DesktopCustomButton *btnUseUsefulModifiers() const;
    QComboBox *popUsefulModifiers() const;
    QLabel *lblUsefulModifiers() const;

private:
    // ---- "Use" handlers, in family order; only the "Use" buttons call them (CANCEL, SAVE and the
    // opening come from PickerWindow) ----
    void btnUseighEnergyIntense_Pressed(DesktopCustomButton *button);
    void btnUseDarkAndSerious_Pressed(DesktopCustomButton *button);
    void btnUsePositiveAndPlayful_Pressed(DesktopCustomButton *button);
    void btnUseAtmosphericAndSpatial_Pressed(DesktopCustomButton *button);
    void btnUseCharacterDriven_Pressed(DesktopCustomButton *button);
    void btnUseUsefulModifiers_Pressed(DesktopCustomButton *button);
};

// The open mood picker, or a new one built and shown when none is open.
ZOZADO_SHARED_INSTANCE_ACCESSOR(winMood)
