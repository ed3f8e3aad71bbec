// The main window's last 20 design-time instances: the command buttons, the minimum-lines
// choice, the section check boxes with their label, the persona field and the heading of the
// results area. Created after the first 30, in this order.
#include "main_window/win_main.h"

#include "presets/preset_format.h"
#include "ui/control_table.h"

#include <vector>

namespace {

using namespace ui;

// Own copies of the two colours, separate from the same-named ones in the other layout file; only
// the section labels and the persona field use them.
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The left column, the picker buttons for genre and mood, and the Include row use kLeftTop. Only
// the bottom command row uses kRightBottom.
constexpr Anchors kLeftTop = AnchorLeft | AnchorTop;
constexpr Anchors kTopRight = AnchorTop | AnchorRight;
constexpr Anchors kRightBottom = AnchorRight | AnchorBottom;

// Sets only style, font and caption. Every caller in this file adds its own anchoring, tab and
// pressed handler.
ControlEntry CommandButton(const QString &name, const QRect &geometry, ButtonStyle style,
                           const QString &caption)
{
    return CustomButton(name, geometry).Style(style).Font(Calibri(14, true)).Text(caption);
}

// Unlike the caption labels of the other layout file, the caller gives the whole rectangle and the
// alignment.
ControlEntry SectionLabel(const QString &name, const QRect &geometry, Qt::Alignment alignment,
                          const QString &text)
{
    // Anchoring is fixed at left and top here, so callers add only a tab.
    return Label(name, geometry)
        .TextColor(kBlack)
        .Font(Calibri(14, true))
        .Transparent(false)
        .Align(alignment)
        .Anchored(kLeftTop)
        .Text(text);
}

// Every section box starts checked, the same state _EditClaerAll_Action sets back. Its font is the
// system font rather than Calibri.
ControlEntry SectionBox(const QString &name, const QRect &geometry, const QString &caption)
{
    // For example, ckbIntro at QRect(556, 200, 78, 20) lies inside the recInclude frame built by
    // _CreateControls0, and lblInclude (x 481 to 533) sits just left of that frame.
    return CheckBox(name, geometry).Font(SystemFont(14, true)).Anchored(kLeftTop).Checked(true).Text(caption);
}

} // namespace

// popMinimumLines starts at row 6, which in the list 2, 3, …, 10 is "8"; _EditClaerAll_Action
// restores the same index.
void winMain::_CreateControls1()
{
    // Shared caption of the three picker buttons. Each button sits just right of its input; for
    // example, btnGenre at x 462 follows txtGenre, which ends at 95 + 364 = 459.
    const QString bullets = QStringLiteral("\u2022\u2022\u2022");
    // The bottom row at y 650 is listed out of screen order. Left to right it runs TAGS ONLY
    // 481–577, Generate Suno 588–708, Generate MiniMax 720–854, COPY 866–946 and SAVE 958–1038, to
    // the right of lblStatus (9–469).
    const std::vector<ControlEntry> controls = {
        CommandButton(QStringLiteral("btnCopy"), QRect(866, 650, 80, 22), ButtonStyle::Standard,
                      QStringLiteral("COPY"))
            .Anchored(kRightBottom)
            .Tab(32)
            .Bind(OnPressed(this, &winMain::btnCopy_Pressed)),
        CommandButton(QStringLiteral("btnSave"), QRect(958, 650, 80, 22), ButtonStyle::Standard,
                      QStringLiteral("SAVE"))
            .Anchored(kRightBottom)
            .Tab(33)
            .Bind(OnPressed(this, &winMain::btnSave_Pressed)),
        CommandButton(QStringLiteral("btnGenerate"), QRect(588, 650, 120, 22), ButtonStyle::Go,
                      QStringLiteral("Generate Suno"))
            .Anchored(kRightBottom)
            .Tab(35)
            .Bind(OnPressed(this, &winMain::btnGenerate_Pressed)),
        CommandButton(QStringLiteral("btnTagsOnly"), QRect(481, 650, 96, 22), ButtonStyle::Tags,
                      QStringLiteral("TAGS ONLY"))
            .Anchored(kRightBottom)
            .Tab(34)
            .Bind(OnPressed(this, &winMain::btnTagsOnly_Pressed)),
        CommandButton(QStringLiteral("btnGenre"), QRect(462, 74, 42, 22), ButtonStyle::Pale, bullets)
            .Anchored(kLeftTop)
            .Tab(35)
            .Bind(OnPressed(this, &winMain::btnGenre_Pressed)),
        CommandButton(QStringLiteral("btnMood"), QRect(462, 140, 42, 22), ButtonStyle::Pale, bullets)
            .Anchored(kLeftTop)
            .Tab(36)
            .Bind(OnPressed(this, &winMain::btnMood_Pressed)),
        CommandButton(QStringLiteral("btnStyle"), QRect(996, 126, 42, 22), ButtonStyle::Pale, bullets)
            .Anchored(kTopRight)
            .Tab(37)
            .Bind(OnPressed(this, &winMain::btnStyle_Pressed)),
        SectionLabel(QStringLiteral("lblMinimumLines"), QRect(235, 210, 162, 20), Qt::AlignRight,
                     QStringLiteral("Minimum Line per verse:"))
            .Tab(38),
        Popup(QStringLiteral("popMinimumLines"), QRect(402, 211, 48, 22))
            .Font(Calibri(13))
            .Anchored(kLeftTop)
            .Tab(39)
            .Tooltip(
                QStringLiteral("This is the minimum number of line you would like in each of the verses"))
            .Rows({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                   QStringLiteral("10")},
                  6),
        SectionBox(QStringLiteral("ckbBridge"), QRect(844, 200, 74, 20), QStringLiteral("Bridge")).Tab(41),
        SectionBox(QStringLiteral("ckbOutro"), QRect(930, 200, 74, 20), QStringLiteral("Outro")).Tab(42),
        SectionBox(QStringLiteral("ckbChorus"), QRect(641, 200, 78, 20), QStringLiteral("Chorus")).Tab(43),
        SectionBox(QStringLiteral("ckbIntro"), QRect(556, 200, 78, 20), QStringLiteral("Intro")).Tab(44),
        SectionLabel(QStringLiteral("lblInclude"), QRect(481, 198, 52, 20), Qt::AlignRight,
                     QStringLiteral("Include:"))
            .Tab(45),
        SectionBox(QStringLiteral("ckbPreChorus"), QRect(726, 200, 100, 20), QStringLiteral("Pre-Chorus"))
            .Tab(40),
        SectionLabel(QStringLiteral("lblPersona"), QRect(9, 174, 83, 20), Qt::AlignRight,
                     PresetCaption(PresetMember::Persona) + u':')
            .Tab(47),
        TextField(QStringLiteral("txtPersona"), QRect(95, 174, 364, 22))
            .BackgroundColor(kWhite)
            .TextColor(kBlack)
            .Font(Calibri(13))
            .Align(Qt::AlignLeft)
            .Anchored(kLeftTop)
            .Tab(48)
            .Hint(QStringLiteral("Leave blank if you don't want a persona specified\r")),
        SectionLabel(QStringLiteral("lblZozado"), QRect(9, 383, 116, 20), Qt::AlignLeft,
                     QStringLiteral("Zozado"))
            .Tab(49),
        CommandButton(QStringLiteral("btnClearZozado"), QRect(921, 381, 97, 22), ButtonStyle::Pale,
                      QStringLiteral("Clear Zozado"))
            .Anchored(kTopRight)
            .Tab(50)
            .Bind(OnPressed(this, &winMain::btnClearZozado_Pressed)),
        CommandButton(QStringLiteral("btnGenerateMiniMax"), QRect(720, 650, 134, 22), ButtonStyle::Go,
                      QStringLiteral("Generate MiniMax"))
            .Anchored(kRightBottom)
            .Tab(51)
            .Bind(OnPressed(this, &winMain::btnGenerateMiniMax_Pressed)),
    };
    // These 20 go under the same central widget as the first 30, so name lookups under that widget
    // reach them too.
    BuildControls(centralWidget(), controls);
}
