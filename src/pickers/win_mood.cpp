/*
 * Defines the mood picker the same way the genre picker is defined. MoodDesign describes the
 * frame, the txtMood area and six family rows, and Design keeps one copy for the program's life.
 * The constructor hands that copy and MainField to PickerWindow, then binds one Use handler per
 * row. winMood() returns the open window through SharedPicker and sharedMood. The handler indices
 * 0 to 5, the binding order and the order of spec.families must stay in step.
 */
#include "pickers/win_mood.h"

#include "ui/desktop_custom_button.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Holds the open mood picker for SharedPicker, just as sharedGenre does for genres.
QPointer<PickerWindow> sharedMood;

PickerSpec MoodDesign()
{
    // Rows keep the 34-pixel spacing from 108, under an area spanning 6 to 96. SAVE and CANCEL at
    // 320 + 22 leave 20 pixels to the 362-pixel bottom.
    PickerSpec spec;
    spec.title = u"Zerore Zozado - Mood"_s;
    spec.size = QSize(685, 362);
    spec.captionName = u"lblMood"_s;
    spec.captionText = u"Mood:"_s;
    spec.areaName = u"txtMood"_s;
    spec.areaTop = 6;
    spec.closeButtonsTop = 320;
    // Six families, given indices 0 to 5 in this order by the constructor's bindings and the Use
    // handlers.
    spec.families = {
        {u"btnUseighEnergyIntense"_s,
         u"popHighEnergyIntense"_s,
         u"lblHighEnergyIntense"_s,
         u"High Energy & Intense:"_s,
         108,
         {u"High Energy"_s, u"Intense"_s, u"Anthemic"_s, u"Aggressive"_s, u"Chaotic"_s, u"Euphoric"_s,
          u"Frenetic"_s, u"Driving"_s, u"Bombastic"_s}},
        {u"btnUseDarkAndSerious"_s,
         u"popDarkAndSerious"_s,
         u"lblDarkAndSerious"_s,
         u"Dark and Serious:"_s,
         142,
         {u"Dark"_s, u"Serious"_s, u"Ominous"_s, u"Melancholic"_s, u"Gritty"_s, u"Visceral"_s, u"Brooding"_s,
          u"Nihilistic"_s, u"Eerie"_s}},
        {u"btnUsePositiveAndPlayful"_s,
         u"popPositiveAndPlayful"_s,
         u"lblPositiveAndPlayful"_s,
         u"Positive and Playful:"_s,
         176,
         {u"Positive"_s, u"Playful"_s, u"Whimsical"_s, u"Optimistic"_s, u"Groovy"_s, u"Sentimental"_s,
          u"Cheesy"_s, u"Bouncy"_s, u"Sassy"_s}},
        {u"btnUseAtmosphericAndSpatial"_s,
         u"popAtmosphericAndSpatial"_s,
         u"lblAtmosphericAndSpatial"_s,
         u"Atmospheric and Spatial:"_s,
         210,
         {u"Atmospheric"_s, u"Spatial"_s, u"Ethereal"_s, u"Cinematic"_s, u"Hypnotic"_s, u"Industrial"_s,
          u"Psychedelic"_s, u"Sparse"_s, u"Lo-fi"_s}},
        // The longest label starts further left so that it still ends where the others do.
        {u"btnUseCharacterDriven"_s,
         u"popCharacterDriven"_s,
         u"lblCharacterDriven"_s,
         u"Character-Driven (Narrative):"_s,
         244,
         {u"Heroic"_s, u"Villainous"_s, u"Tragic"_s, u"Mysterious"_s, u"Rebellious"_s, u"Romantic"_s,
          u"Humorous"_s, u"Snarky"_s, u"Introverted"_s},
         8,
         183},
        {u"btnUseUsefulModifiers"_s,
         u"popUsefulModifiers"_s,
         u"lblUsefulModifiers"_s,
         u"Useful Modifiers:"_s,
         278,
         {u"Slow-burn"_s, u"High-octane"_s, u"Bittersweet"_s, u"Futuristic"_s}},
    };
    return spec;
}

} // namespace

const PickerSpec &winMood::Design()
{
    // This function-local static is built on first use and outlives every window that refers to
    // it.
    static const PickerSpec design = MoodDesign();
    return design;
}

// This field is separate from winGenre::MainField, so each picker class edits its own main-window
// input.
PickerField winMood::MainField;

winMood::winMood() : PickerWindow(Design(), MainField)
{
    // Six steps in family order, matching the six rows the debug assert in PickerWindow counts.
    Build({
        ui::OnPressed(this, &winMood::btnUseighEnergyIntense_Pressed),
        ui::OnPressed(this, &winMood::btnUseDarkAndSerious_Pressed),
        ui::OnPressed(this, &winMood::btnUsePositiveAndPlayful_Pressed),
        ui::OnPressed(this, &winMood::btnUseAtmosphericAndSpatial_Pressed),
        ui::OnPressed(this, &winMood::btnUseCharacterDriven_Pressed),
        ui::OnPressed(this, &winMood::btnUseUsefulModifiers_Pressed),
    });
}

// The class keyword is needed because this function of the same name hides the class name.
class winMood *winMood()
{
    return SharedPicker<class winMood>(sharedMood);
}

// Each accessor uses a control name given in MoodDesign: the caption and area names, then each
// family's button, popup and label names.
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblMood)
ZOZADO_CONTROL_ACCESSOR(winMood, QPlainTextEdit, txtMood)
ZOZADO_CONTROL_ACCESSOR(winMood, DesktopCustomButton, btnUseighEnergyIntense)
ZOZADO_CONTROL_ACCESSOR(winMood, QComboBox, popHighEnergyIntense)
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblHighEnergyIntense)
ZOZADO_CONTROL_ACCESSOR(winMood, DesktopCustomButton, btnUseDarkAndSerious)
ZOZADO_CONTROL_ACCESSOR(winMood, QComboBox, popDarkAndSerious)
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblDarkAndSerious)
ZOZADO_CONTROL_ACCESSOR(winMood, DesktopCustomButton, btnUsePositiveAndPlayful)
ZOZADO_CONTROL_ACCESSOR(winMood, QComboBox, popPositiveAndPlayful)
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblPositiveAndPlayful)
ZOZADO_CONTROL_ACCESSOR(winMood, DesktopCustomButton, btnUseAtmosphericAndSpatial)
ZOZADO_CONTROL_ACCESSOR(winMood, QComboBox, popAtmosphericAndSpatial)
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblAtmosphericAndSpatial)
ZOZADO_CONTROL_ACCESSOR(winMood, DesktopCustomButton, btnUseCharacterDriven)
ZOZADO_CONTROL_ACCESSOR(winMood, QComboBox, popCharacterDriven)
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblCharacterDriven)
ZOZADO_CONTROL_ACCESSOR(winMood, DesktopCustomButton, btnUseUsefulModifiers)
ZOZADO_CONTROL_ACCESSOR(winMood, QComboBox, popUsefulModifiers)
ZOZADO_CONTROL_ACCESSOR(winMood, QLabel, lblUsefulModifiers)

ZOZADO_PICKER_USE_HANDLER(winMood, btnUseighEnergyIntense, 0)
ZOZADO_PICKER_USE_HANDLER(winMood, btnUseDarkAndSerious, 1)
ZOZADO_PICKER_USE_HANDLER(winMood, btnUsePositiveAndPlayful, 2)
ZOZADO_PICKER_USE_HANDLER(winMood, btnUseAtmosphericAndSpatial, 3)
ZOZADO_PICKER_USE_HANDLER(winMood, btnUseCharacterDriven, 4)
ZOZADO_PICKER_USE_HANDLER(winMood, btnUseUsefulModifiers, 5)
