// The main window's first 30 design-time instances: the frame rectangle, the results area, the
// status line, the chat clients, the song-description inputs with their labels and the preset
// buttons. Created in this order; each entry's colours come before its settings and its
// bindings after them.
#include "main_window/win_main.h"

#include "presets/preset_format.h"
#include "providers/client_layout_settings.h"
#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "ui/control_table.h"

#include <QPlainTextEdit>

#include <vector>

namespace {

using namespace ui;

// Each layout file keeps its own copies of these colours inside its anonymous namespace, so the
// same names in the other layout file do not clash at link time.
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
// Fill of recInclude, the frame at QRect(538, 191, 480, 37). It spans x 538 to 1018 and y 191 to
// 228, and the section check boxes built by _CreateControls1 sit inside it, running from x 556 to
// 1004 at y 200.
const QColor kWindowGrey(0xE9, 0xE9, 0xE9);
// Used only as the style area's starting text colour. SetAreaText keeps an area's current colour,
// so refilling the example text later does not recolour it.
const QColor kExampleGrey(0x55, 0x55, 0x55);

// Anchor sets are flags joined with |. This one is shared by the left-hand column of inputs, their
// captions, the headings and the recInclude frame.
constexpr Anchors kLeftTop = AnchorLeft | AnchorTop;
// Every control in this file placed at x 540 or beyond uses it: the author, tempo, verse, vocal
// and style rows, and the two preset buttons at the top.
constexpr Anchors kTopRight = AnchorTop | AnchorRight;
// Given only to the two controls along the bottom: the results area at y 405 and the status line
// at y 650.
constexpr Anchors kLeftRightBottom = AnchorLeft | AnchorRight | AnchorBottom;
// Only the track-description area uses this set; at 1029 wide it matches the results area below
// it.
constexpr Anchors kLeftTopRight = AnchorLeft | AnchorTop | AnchorRight;

// A caption label: black, Calibri 14 bold, 20 high, painting its window's background.
ControlEntry CaptionLabel(const QString &name, int left, int top, int width, const QString &text)
{
    // The label is always 20 high. For lblZozadoResults, CaptionLabel(…, 9, 351, 100, …) gives
    // QRect(9, 351, 100, 20); callers then add alignment, anchoring and tab onto the returned
    // entry.
    return Label(name, QRect(left, top, width, 20))
        .TextColor(kBlack)
        .Font(Calibri(14, true))
        .Transparent(false)
        .Text(text);
}

// The caption of a single-line field, as a preset's status names it, with its colon.
QString FieldCaption(PresetMember member)
{
    // For PresetMember::Author this is that member's preset caption followed by ':'. The
    // track-description label calls PresetCaption directly, so it has no colon.
    return PresetCaption(member) + u':';
}

// A single-line input: black Calibri 13 on white, 22 high.
ControlEntry InputField(const QString &name, int left, int top, int width)
{
    // The 22-high field shares its top with its 20-high caption label. For example, txtTempo at
    // (626, 75) with width 45 becomes QRect(626, 75, 45, 22); anchoring, tab, text and hint come
    // from the callers.
    return TextField(name, QRect(left, top, width, 22))
        .BackgroundColor(kWhite)
        .TextColor(kBlack)
        .Font(Calibri(13))
        .Align(Qt::AlignLeft);
}

} // namespace

// Tab numbers are given explicitly and do not follow list position. For example, txtMood (13) is
// listed before lblAtmosphere (14), while lblMood (12) comes further down.
void winMain::_CreateControls0()
{
    // Starting values match what _EditClaerAll_Action restores: tempo "100", verse count "2",
    // vocal row 0 ("Male") and the example style text, so a cleared window reads like a new one.
    // txtAuthor, by contrast, starts with text that the clear empties.
    const std::vector<ControlEntry> controls = {
        Rectangle(QStringLiteral("recInclude"), QRect(538, 191, 480, 37))
            .BorderColor(kBlack)
            .FillColor(kWindowGrey)
            .Anchored(kLeftTop)
            .Frame(2.0, 30.0)
            .Tab(46),
        TextArea(QStringLiteral("txtZozadoResults"), QRect(9, 405, 1029, 233))
            .BackgroundColor(kWhite)
            .TextColor(kBlack)
            .Anchored(kLeftRightBottom)
            .Font(Calibri(14))
            .Tab(0),
        CaptionLabel(QStringLiteral("lblZozadoResults"), 9, 351, 100, QStringLiteral("Zozado Results"))
            .Anchored(kLeftTop)
            .Tab(1),
        Label(QStringLiteral("lblStatus"), QRect(9, 650, 460, 20))
            .TextColor(kBlack)
            .Font(FontSpec{QStringLiteral("Calibri"), 14, false, false, true})
            .Transparent(false)
            .Align(Qt::AlignLeft)
            .Anchored(kLeftRightBottom)
            .Tab(2)
            .Text(QStringLiteral("Status")),
        Instance(QStringLiteral("Groq"), [](QWidget *content) { return new GroqAPI(content); })
            .Settings([](QObject *client) { ApplyGroqLayoutSettings(*static_cast<GroqAPI *>(client)); })
            .Bind([this](QObject *client) {
                // Bind callbacks capture this and receive the client the factory made, as a
                // QObject, hence the static_cast back to GroqAPI; each cast must name the type its
                // own entry's factory creates. Qt::DirectConnection calls the window's slot at
                // once in the emitting thread rather than queuing it.
                connect(static_cast<GroqAPI *>(client), &GroqAPI::ErrorReceived, this,
                        &winMain::Groq_ErrorReceived, Qt::DirectConnection);
            })
            .Bind([this](QObject *client) {
                // Error and response each get their own Bind. The Gemini entry is given settings
                // but no binding in this list, so none of its signals reach a handler from here.
                connect(static_cast<GroqAPI *>(client), &GroqAPI::ResponseReceived, this,
                        &winMain::Groq_ResponseReceived, Qt::DirectConnection);
            }),
        Instance(QStringLiteral("Gemini"), [](QWidget *content) { return new GeminiAPI(content); })
            .Settings([](QObject *client) { ApplyGeminiLayoutSettings(*static_cast<GeminiAPI *>(client)); }),
        Label(QStringLiteral("lblHeading"), QRect(9, 9, 358, 28))
            .TextColor(kBlack)
            .Font(Calibri(24, true))
            .Transparent(true)
            .Anchored(kLeftTop)
            .Tab(5)
            .Text(QStringLiteral("Zidor Urededi")),
        CaptionLabel(QStringLiteral("lblZozadoResults1"), 9, 42, 83, QStringLiteral("Song Name:"))
            .Align(Qt::AlignRight)
            .Anchored(kLeftTop)
            .Tab(6),
        InputField(QStringLiteral("txtSongName"), 95, 42, 364)
            .Anchored(kLeftTop)
            .Tab(7)
            .Hint(QStringLiteral("Enter your song name here")),
        CaptionLabel(QStringLiteral("lblAuthor"), 540, 42, 83, FieldCaption(PresetMember::Author))
            .Align(Qt::AlignRight)
            .Anchored(kTopRight)
            .Tab(8),
        InputField(QStringLiteral("txtAuthor"), 626, 42, 364)
            .Anchored(kTopRight)
            .Tab(9)
            .Text(QStringLiteral("Pellinor"))
            .Hint(QStringLiteral("Enter your name here")),
        CaptionLabel(QStringLiteral("lblGenre"), 9, 74, 83, FieldCaption(PresetMember::Genre))
            .Align(Qt::AlignRight)
            .Anchored(kLeftTop)
            .Tab(10),
        InputField(QStringLiteral("txtGenre"), 95, 74, 364)
            .Anchored(kLeftTop)
            .Tab(11)
            .Hint(QStringLiteral("Enter your songs genre(s). Seperate them with commas.")),
        InputField(QStringLiteral("txtMood"), 95, 140, 364)
            .Anchored(kLeftTop)
            .Tab(13)
            .Hint(QStringLiteral("Enter your songs mood. ie. whimsical/mischievous")),
        CaptionLabel(QStringLiteral("lblAtmosphere"), 9, 106, 83, FieldCaption(PresetMember::Atmosphere))
            .Align(Qt::AlignRight)
            .Anchored(kLeftTop)
            .Tab(14),
        InputField(QStringLiteral("txtAtmosphere"), 95, 106, 364)
            .Anchored(kLeftTop)
            .Tab(15)
            .Hint(QStringLiteral("Enter your songs atmosphere. ie. Whimsical Tavern Pop\r")),
        CaptionLabel(QStringLiteral("lblTempo"), 540, 75, 83, FieldCaption(PresetMember::Tempo))
            .Align(Qt::AlignRight)
            .Anchored(kTopRight)
            .Tab(16),
        InputField(QStringLiteral("txtTempo"), 626, 75, 45)
            .Anchored(kTopRight)
            .Tab(17)
            .Text(QStringLiteral("100"))
            .Bind(OnTextChanged(this, &winMain::txtTempo_TextChanged)),
        CaptionLabel(QStringLiteral("lblBPM"), 675, 75, 39, QStringLiteral("BPM"))
            .Align(Qt::AlignLeft)
            .Anchored(kTopRight)
            .Tab(18),
        CaptionLabel(QStringLiteral("lblVerseCount"), 720, 75, 60, FieldCaption(PresetMember::VerseCount))
            .Align(Qt::AlignRight)
            .Anchored(kTopRight)
            .Tab(19),
        InputField(QStringLiteral("txtVerseCount"), 786, 75, 40)
            .Anchored(kTopRight)
            .Tab(19)
            .Text(QStringLiteral("2"))
            .Hint(QStringLiteral("2"))
            .Tooltip(QStringLiteral(
                "Verse count can not be less than 1 or greater than 4. The verse count does not "
                "include choruses, intros, or the outro."))
            .Bind(OnTextChanged(this, &winMain::txtVerseCount_TextChanged)),
        CaptionLabel(QStringLiteral("lblBPM1"), 833, 75, 50, QStringLiteral("Vocals:"))
            .Align(Qt::AlignRight)
            .Anchored(kTopRight)
            .Tab(19),
        Popup(QStringLiteral("popVocal"), QRect(888, 75, 102, 22))
            .Anchored(kTopRight)
            .Font(Calibri(13))
            .Tab(20)
            .Rows({QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Male/Female"),
                   QStringLiteral("Male Choir"), QStringLiteral("Female Choir"),
                   QStringLiteral("Full Choir")},
                  0),
        CaptionLabel(QStringLiteral("lblMood"), 9, 140, 83, FieldCaption(PresetMember::Mood))
            .Align(Qt::AlignRight)
            .Anchored(kLeftTop)
            .Tab(12),
        CaptionLabel(QStringLiteral("lblStyle"), 540, 107, 83, FieldCaption(PresetMember::Style))
            .Align(Qt::AlignRight)
            .Anchored(kTopRight)
            .Tab(23),
        TextArea(QStringLiteral("txtStyle"), QRect(626, 107, 364, 65))
            .BackgroundColor(kWhite)
            .TextColor(kExampleGrey)
            .Anchored(kTopRight)
            .Font(Calibri(13))
            .Align(Qt::AlignLeft)
            .Tab(24)
            .Text(ExampleStyleText())
            .Bind(OnMouseDown(this, &winMain::txtStyle_MouseDown)),
        TextArea(QStringLiteral("txtTrackDescription"), QRect(9, 252, 1029, 119))
            .BackgroundColor(kWhite)
            .TextColor(kBlack)
            .Anchored(kLeftTopRight)
            .Font(Calibri(14))
            .Tab(25),
        CaptionLabel(QStringLiteral("lblTrackDescription"), 9, 230, 116,
                     PresetCaption(PresetMember::TrackDescription))
            .Anchored(kLeftTop)
            .Tab(26),
        CustomButton(QStringLiteral("btnSavePresets"), QRect(768, 7, 102, 22))
            .Style(ButtonStyle::Standard)
            .Font(Calibri(14, true))
            .Anchored(kTopRight)
            .Tab(30)
            .Text(QStringLiteral("SAVE PRESETS"))
            .Bind(OnPressed(this, &winMain::btnSavePresets_Pressed)),
        CustomButton(QStringLiteral("btnLoadPresets"), QRect(882, 7, 102, 22))
            .Style(ButtonStyle::Standard)
            .Font(Calibri(14, true))
            .Anchored(kTopRight)
            .Tab(31)
            .Text(QStringLiteral("LOAD PRESETS"))
            .Bind(OnPressed(this, &winMain::btnLoadPresets_Pressed)),
    };
    // Every entry is built under the central widget, the same parent _CreateControls1 uses. The
    // presets code, which looks controls up by name under centralWidget(), therefore finds both
    // halves.
    BuildControls(centralWidget(), controls);
}
