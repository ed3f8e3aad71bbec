/*
 * Defines the genre picker as data and wires it up. GenreDesign fills a PickerSpec with the frame,
 * the txtGenre area and seven family rows, and Design keeps one copy for the program's life. The
 * constructor passes that copy and MainField to PickerWindow, then Build binds one Use handler per
 * row. winGenre() hands out the one open window through SharedPicker and sharedGenre. Each Use
 * handler only forwards its row index to UseFamily, so the handler indices, the binding order and
 * the order of spec.families have to agree.
 */
#include "pickers/win_genre.h"

#include "ui/desktop_custom_button.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Holds the open genre picker; QPointer becomes null when the window is deleted, and
// ReleaseSharedInstance clears it as the window closes.
QPointer<PickerWindow> sharedGenre;

PickerSpec GenreDesign()
{
    // Rows are 34 pixels apart (110, 144 … 314) and 20 high, and the area spans 8 to 98 above the
    // first row. The close buttons at 360 + 22 leave 20 pixels above the 402-pixel bottom.
    PickerSpec spec;
    spec.title = u"Zerore Zozado - Genre Helper"_s;
    spec.size = QSize(685, 402);
    spec.captionName = u"lblGenre"_s;
    spec.captionText = u"Genre:"_s;
    spec.areaName = u"txtGenre"_s;
    spec.areaTop = 8;
    spec.closeButtonsTop = 360;
    // The order here is the family index: row i's Use button is bound to the i-th step the
    // constructor passes to Build, and its handler calls UseFamily(i).
    spec.families = {
        {u"btnUseRockMetal"_s,
         u"popRockMetal"_s,
         u"lblRockMetal"_s,
         u"Rock, Metal:"_s,
         110,
         {u"Rock"_s, u"Metal"_s, u"Classic Rock"_s, u"Alternative Rock"_s, u"Pop Punk"_s, u"Glam Metal"_s,
          u"Hair Metal"_s, u"Heavy Metal"_s, u"Shoegaze"_s, u"Math Rock"_s, u"Symphonic Metal"_s,
          u"Folk Metal"_s, u"Industrial"_s, u"Rockabilly"_s}},
        {u"btnUseElectronicDance"_s,
         u"popElectronicDance"_s,
         u"lblElectronicDance"_s,
         u"Electronic & Dance (EDM):"_s,
         144,
         {u"Electronic"_s, u"Dance"_s, u"Synthwave"_s, u"Retrowave"_s, u"House"_s, u"Techno"_s, u"Dubstep"_s,
          u"Drum & Bass (DnB)"_s, u"Chiptune"_s, u"8-Bit"_s, u"Trance"_s, u"IDM"_s, u"Hardstyle"_s}},
        {u"btnUsePopRnBSoul"_s,
         u"popPopRnBSoul"_s,
         u"lblPopRnBSoul"_s,
         u"Pop, RnB, Soul:"_s,
         178,
         {u"Pop"_s, u"R&B"_s, u"Soul"_s, u"Synth-Pop"_s, u"Hyperpop"_s, u"City Pop"_s, u"Neo-Soul"_s,
          u"Bubblegum Pop"_s, u"Art Pop"_s, u"Motown"_s, u"Bedroom Pop"_s}},
        {u"btnUseHipHopRap"_s,
         u"popHipHopRap"_s,
         u"lblHipHopRap"_s,
         u"Hip-Hop and Rap:"_s,
         212,
         {u"Hip-Hop"_s, u"Rap"_s, u"Boom Bap"_s, u"Trap"_s, u"Lo-Fi Hip Hop"_s, u"Grime"_s, u"Drill"_s,
          u"Old School"_s}},
        {u"btnUseCountryFolkAmericana"_s,
         u"popCountryFolkAmericana"_s,
         u"lblCountryFolkAmericana"_s,
         u"Country, Folk, Americana:"_s,
         246,
         {u"Country"_s, u"Folk"_s, u"Bluegrass"_s, u"Outlaw Country"_s, u"Americana"_s, u"Indie Folk"_s,
          u"Sea Shanties"_s, u"Western Swing"_s}},
        {u"btnUseJazzBlues"_s,
         u"popJazzBlues"_s,
         u"lblJazzBlues"_s,
         u"Jazz and Blues:"_s,
         280,
         {u"Jazz"_s, u"Blues"_s, u"Bebop"_s, u"Swing"_s, u"Big Band"_s, u"Electro Swing"_s, u"Delta Blues"_s,
          u"Fusion"_s, u"Smooth Jazz"_s}},
        {u"btnUseAtmosphericSoundtrack"_s,
         u"popAtmosphericSoundtrack"_s,
         u"lblAtmosphericSoundtrack"_s,
         u"Atmospheric & Soundtrack:"_s,
         314,
         {u"Atmospheric"_s, u"Soundtrack"_s, u"Ambient"_s, u"Dungeon Synth"_s, u"Epic"_s, u"Cinematic"_s,
          u"Dark Cabaret"_s, u"Gregorian Chant"_s}},
    };
    return spec;
}

} // namespace

const PickerSpec &winGenre::Design()
{
    // This function-local static is built once, on first use. PickerWindow keeps a reference to
    // it, which stays valid because the object lives until the program ends.
    static const PickerSpec design = GenreDesign();
    return design;
}

// Both pointers start null until the main window binds them. Each window keeps a reference rather
// than a copy, so a binding made later still reaches a window that is already open.
PickerField winGenre::MainField;

winGenre::winGenre() : PickerWindow(Design(), MainField)
{
    // Seven steps for seven families, in the same order as spec.families.
    Build({
        ui::OnPressed(this, &winGenre::btnUseRockMetal_Pressed),
        ui::OnPressed(this, &winGenre::btnUseElectronicDance_Pressed),
        ui::OnPressed(this, &winGenre::btnUsePopRnBSoul_Pressed),
        ui::OnPressed(this, &winGenre::btnUseHipHopRap_Pressed),
        ui::OnPressed(this, &winGenre::btnUseCountryFolkAmericana_Pressed),
        ui::OnPressed(this, &winGenre::btnUseJazzBlues_Pressed),
        ui::OnPressed(this, &winGenre::btnUseAtmosphericSoundtrack_Pressed),
    });
}

// The class keyword is needed here because this function of the same name hides the class name.
class winGenre *winGenre()
{
    return SharedPicker<class winGenre>(sharedGenre);
}

// Each accessor's name is a control name given in GenreDesign: the caption and area names, then
// each family's button, popup and label names.
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblGenre)
ZOZADO_CONTROL_ACCESSOR(winGenre, QPlainTextEdit, txtGenre)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUseRockMetal)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popRockMetal)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblRockMetal)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUseElectronicDance)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popElectronicDance)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblElectronicDance)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUsePopRnBSoul)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popPopRnBSoul)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblPopRnBSoul)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUseHipHopRap)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popHipHopRap)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblHipHopRap)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUseCountryFolkAmericana)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popCountryFolkAmericana)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblCountryFolkAmericana)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUseJazzBlues)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popJazzBlues)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblJazzBlues)
ZOZADO_CONTROL_ACCESSOR(winGenre, DesktopCustomButton, btnUseAtmosphericSoundtrack)
ZOZADO_CONTROL_ACCESSOR(winGenre, QComboBox, popAtmosphericSoundtrack)
ZOZADO_CONTROL_ACCESSOR(winGenre, QLabel, lblAtmosphericSoundtrack)

ZOZADO_PICKER_USE_HANDLER(winGenre, btnUseRockMetal, 0)
ZOZADO_PICKER_USE_HANDLER(winGenre, btnUseElectronicDance, 1)
ZOZADO_PICKER_USE_HANDLER(winGenre, btnUsePopRnBSoul, 2)
ZOZADO_PICKER_USE_HANDLER(winGenre, btnUseHipHopRap, 3)
ZOZADO_PICKER_USE_HANDLER(winGenre, btnUseCountryFolkAmericana, 4)
ZOZADO_PICKER_USE_HANDLER(winGenre, btnUseJazzBlues, 5)
ZOZADO_PICKER_USE_HANDLER(winGenre, btnUseAtmosphericSoundtrack, 6)
