/*
 * Describes the style picker as data and wires it up. StyleDesign fills a PickerSpec; Design keeps
 * one built copy; the constructor passes that copy with MainField to PickerWindow, then calls
 * Build with one pressed handler per family. The ZOZADO_CONTROL_ACCESSOR lines give the named
 * controls. The ZOZADO_PICKER_USE_HANDLER lines tie each handler to a family number, from 0 for
 * btnUseiVocalStylesAndDelivery to 4 for btnUseFantasyAndRPG, which follows the order of
 * spec.families. winStyle() hands out the one shared window through sharedStyle.
 */
#include "pickers/win_style.h"

#include "ui/desktop_custom_button.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The open style picker. QPointer turns null when its window is destroyed, so after that
// SharedPicker is handed an empty pointer.
QPointer<PickerWindow> sharedStyle;

PickerSpec StyleDesign()
{
    PickerSpec spec;
    spec.title = u"Zerore Zozado - Style Heelper"_s;
    spec.size = QSize(685, 330);
    spec.captionName = u"lblStyle"_s;
    spec.captionText = u"Style:"_s;
    spec.areaName = u"txtStyle"_s;
    spec.areaTop = 6;
    spec.closeButtonsTop = 288;
    // Each family gives its button, combo box and label names, the label's caption, a number (from
    // 108 to 244, rising by 34) and the combo box's entries, in the order the handlers and handler
    // numbers follow.
    spec.families = {
        {u"btnUseiVocalStylesAndDelivery"_s,
         u"popVocalStylesAndDelivery"_s,
         u"lblVocalStylesAndDelivery"_s,
         u"Vocal Styles and Delivery:"_s,
         108,
         {u"A Cappella"_s, u"Choral / Choir"_s, u"Barbershop"_s, u"Scream / Growl"_s, u"Spoken Word"_s,
          u"Rap / Flow"_s, u"Falsetto"_s, u"Operatic"_s, u"Gang Vocals"_s, u"Autotuned"_s,
          u"Duet- Male/Female"_s, u"Duet- Male/Male"_s, u"Duet- Female/Female"_s}},
        {u"btnUseInstrumentalArrangement"_s,
         u"popInstrumentalArrangement"_s,
         u"lblInstrumentalArrangement"_s,
         u"Instrumental Arrangement:"_s,
         142,
         {u"Acoustic / Unplugged"_s, u"Orchestral / Symphonic"_s, u"Minimalist"_s, u"Maximalist"_s,
          u"Big Band"_s, u"Power Trio"_s, u"Piano Ballad"_s, u"Synth-Heavy"_s}},
        {u"btnUseAestheticsAndEras"_s,
         u"popAestheticsAndEras"_s,
         u"lblAestheticsAndEras"_s,
         u"Aesthetics and Eras:"_s,
         176,
         {u"Hi-Fi (High Fidelity)"_s, u"Lo-Fi (Low Fidelity)"_s, u"8-Bit / Chiptune"_s, u"VHS / Vaporwave"_s,
          u"Live Recording"_s, u"Studio Polished"_s, u"Reverb-Heavy"_s, u"Distorted / Fuzz"_s}},
        {u"btnUseRhythmAndGroove"_s,
         u"popRhythmAndGroove"_s,
         u"lblRhythmAndGroove"_s,
         u"Rhythm and Groove:"_s,
         210,
         {u"Up-tempo / Fast"_s, u"Downtempo / Slow"_s, u"Half-time"_s, u"Double-time"_s, u"Swing"_s,
          u"Four-on-the-Floor"_s, u"Breakbeat"_s}},
        {u"btnUseFantasyAndRPG"_s,
         u"popFantasyAndRPG"_s,
         u"lblFantasyAndRPG"_s,
         u"Fantasy and RPG:"_s,
         244,
         {u"Bardic"_s, u"Bardcore"_s, u"Tavern Music"_s, u"Battle Hymn"_s, u"Dungeon Synth"_s,
          u"Ethereal Elven"_s, u"Tribal"_s}},
    };
    // SAVE replaces only the text: a main area still grey from the example keeps its grey.
    spec.exampleStyleTextCountsAsEmpty = true;
    return spec;
}

} // namespace

const PickerSpec &winStyle::Design()
{
    // Built on the first call only: a function-local static is initialised once, so every caller
    // gets the same PickerSpec.
    static const PickerSpec design = StyleDesign();
    return design;
}

// Default-constructed here; the main window fills it in, and each new window receives it through
// the constructor.
PickerField winStyle::MainField;

winStyle::winStyle() : PickerWindow(Design(), MainField)
{
    // One handler per family, listed in the same order as spec.families in StyleDesign.
    Build({
        ui::OnPressed(this, &winStyle::btnUseiVocalStylesAndDelivery_Pressed),
        ui::OnPressed(this, &winStyle::btnUseInstrumentalArrangement_Pressed),
        ui::OnPressed(this, &winStyle::btnUseAestheticsAndEras_Pressed),
        ui::OnPressed(this, &winStyle::btnUseRhythmAndGroove_Pressed),
        ui::OnPressed(this, &winStyle::btnUseFantasyAndRPG_Pressed),
    });
}

// The class keyword is needed here because this function has the class's name and hides it.
class winStyle *winStyle()
{
    // SharedPicker reuses the window held in sharedStyle, or builds and shows a new one when none
    // is open.
    return SharedPicker<class winStyle>(sharedStyle);
}

ZOZADO_CONTROL_ACCESSOR(winStyle, QLabel, lblStyle)
ZOZADO_CONTROL_ACCESSOR(winStyle, QPlainTextEdit, txtStyle)
ZOZADO_CONTROL_ACCESSOR(winStyle, DesktopCustomButton, btnUseiVocalStylesAndDelivery)
ZOZADO_CONTROL_ACCESSOR(winStyle, QComboBox, popVocalStylesAndDelivery)
ZOZADO_CONTROL_ACCESSOR(winStyle, QLabel, lblVocalStylesAndDelivery)
ZOZADO_CONTROL_ACCESSOR(winStyle, DesktopCustomButton, btnUseInstrumentalArrangement)
ZOZADO_CONTROL_ACCESSOR(winStyle, QComboBox, popInstrumentalArrangement)
ZOZADO_CONTROL_ACCESSOR(winStyle, QLabel, lblInstrumentalArrangement)
ZOZADO_CONTROL_ACCESSOR(winStyle, DesktopCustomButton, btnUseAestheticsAndEras)
ZOZADO_CONTROL_ACCESSOR(winStyle, QComboBox, popAestheticsAndEras)
ZOZADO_CONTROL_ACCESSOR(winStyle, QLabel, lblAestheticsAndEras)
ZOZADO_CONTROL_ACCESSOR(winStyle, DesktopCustomButton, btnUseRhythmAndGroove)
ZOZADO_CONTROL_ACCESSOR(winStyle, QComboBox, popRhythmAndGroove)
ZOZADO_CONTROL_ACCESSOR(winStyle, QLabel, lblRhythmAndGroove)
ZOZADO_CONTROL_ACCESSOR(winStyle, DesktopCustomButton, btnUseFantasyAndRPG)
ZOZADO_CONTROL_ACCESSOR(winStyle, QComboBox, popFantasyAndRPG)
ZOZADO_CONTROL_ACCESSOR(winStyle, QLabel, lblFantasyAndRPG)

ZOZADO_PICKER_USE_HANDLER(winStyle, btnUseiVocalStylesAndDelivery, 0)
ZOZADO_PICKER_USE_HANDLER(winStyle, btnUseInstrumentalArrangement, 1)
ZOZADO_PICKER_USE_HANDLER(winStyle, btnUseAestheticsAndEras, 2)
ZOZADO_PICKER_USE_HANDLER(winStyle, btnUseRhythmAndGroove, 3)
ZOZADO_PICKER_USE_HANDLER(winStyle, btnUseFantasyAndRPG, 4)
