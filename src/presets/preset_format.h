#pragma once

#include "core/text_layout_check.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The preset file format: one compact JSON object of sixteen text members, written in a
// fixed member order, read back member by member.

// The sixteen members, in the order in which they are written and applied.
enum class PresetMember {
    Author,
    Persona,
    Genre,
    Atmosphere,
    Mood,
    Tempo,
    Style,
    TrackDescription,
    VerseCount,
    MinLineCount,
    Vocals,
    Intro,
    Chorus,
    PreChorus,
    Bridge,
    Outro,
};

inline constexpr std::array<PresetMember, 16> kPresetMembers = {
    PresetMember::Author,     PresetMember::Persona,
    PresetMember::Genre,      PresetMember::Atmosphere,
    PresetMember::Mood,       PresetMember::Tempo,
    PresetMember::Style,      PresetMember::TrackDescription,
    PresetMember::VerseCount, PresetMember::MinLineCount,
    PresetMember::Vocals,     PresetMember::Intro,
    PresetMember::Chorus,     PresetMember::PreChorus,
    PresetMember::Bridge,     PresetMember::Outro,
};

// How a member's text maps onto its control.
enum class PresetMemberKind {
    Text,     // the control's whole text
    RowIndex, // a popup's selected row index, as decimal text
    Checked,  // a check box's state, "True" or "False"
};

PresetMemberKind PresetKind(PresetMember member);
// The JSON key the writer uses ("author", "minLineCount", "PreChorus"...).
QString PresetKey(PresetMember member);
// The main window control the member belongs to ("txtAuthor", "popMinimumLines", "ckbPreChorus"...).
QString PresetControlName(PresetMember member);
// The caption the main window shows beside a text member's control ("Author", "Verses", "Track
// Description"; its labels add the colon); the key for the others.
QString PresetCaption(PresetMember member);
// How a text member's control lays its text out: the style and the track description are
// multi-line areas, the others single-line fields.
TextLayoutLines PresetTextLines(PresetMember member);

// The sixteen inputs a preset holds, read out of the main window's controls.
struct PresetInputs
{
    QString author;           // txtAuthor
    QString persona;          // txtPersona
    QString genre;            // txtGenre
    QString atmosphere;       // txtAtmosphere
    QString mood;             // txtMood
    QString tempo;            // txtTempo
    QString style;            // txtStyle (plain text)
    QString trackDescription; // txtTrackDescription (plain text)
    QString verseCount;       // txtVerseCount
    int minLineCount = -1;    // popMinimumLines selected row index, -1 for no selection
    int vocals = -1;          // popVocal selected row index, -1 for no selection
    bool intro = false;       // ckbIntro
    bool chorus = false;      // ckbChorus
    bool preChorus = false;   // ckbPreChorus
    bool bridge = false;      // ckbBridge
    bool outro = false;       // ckbOutro

    bool operator==(const PresetInputs &) const = default;
};

// The inputs as the main window holds them when it opens: author "Pellinor", tempo "100",
// the grey example style text, two verses, row 6 ("8") of the minimum lines, row 0 ("Male")
// of the vocals, every section box checked, everything else empty.
PresetInputs StartingPresetInputs();

// A member's value in `inputs` as the preset text writes it: a text as it is, a row index in
// decimal digits, a check box as "True" or "False".
QString PresetMemberText(const PresetInputs &inputs, PresetMember member);

// One JSON string literal, quotes included. What JSON requires is escaped (the quote, the
// backslash and U+0000..U+001F), and so are lone surrogates and U+FEFF, which would not read
// back (JsonStringText); everything else, non-ASCII included, stays as it is.
QString JsonStringLiteral(const QString &text);

// The compact preset text: {"author":"...",...,"Outro":"True"} with the sixteen members in
// member order, no blanks between tokens and no line end. Files hold it in UTF-8.
QString PresetJsonText(const PresetInputs &inputs);

// Row counts of the two popups, against which a loaded row index is checked.
struct PresetRowCounts
{
    int minimumLines = 9; // popMinimumLines: "2" .. "10"
    int vocals = 6;       // popVocal: "Male" .. "Full Choir"
};

// One member to apply to its control. Which field holds the value follows from the member's kind.
struct PresetStep
{
    PresetMember member = PresetMember::Author;
    QString key;          // the key read: "minLinesCount" when that stood in for "minLineCount"
    QString text;         // Text members
    int rowIndex = -1;    // RowIndex members: an existing row, or -1 for no selection
    bool checked = false; // Checked members

    bool operator==(const PresetStep &) const = default;
};

// What a preset text holds, member by member.
struct PresetParse
{
    enum class Outcome {
        Loaded, // every present member is in `steps`
        Empty,  // the text is empty or white space only: nothing to apply
        Failed, // `steps` holds the members before the failure; apply them, then report the failure
    };
    Outcome outcome = Outcome::Failed;
    // Present members in member order; absent members are left out (their controls keep their value).
    QList<PresetStep> steps;
    // Where the load stopped: the member whose value was refused, or none when the text as a
    // whole was refused (not JSON, not an object).
    std::optional<PresetMember> failedAt;
};

// Parses a preset file's bytes (UTF-8; a leading byte-order mark is skipped). Every member is
// optional, other members are ignored, "minLinesCount" stands in for an absent "minLineCount".
// Values may be JSON strings, numbers or booleans (read as their text: 2 -> "2", true -> "True");
// null, arrays and objects fail. A row index must be a whole number (blanks around it and a
// sign allowed) naming an existing row or -1; a check box is checked when its trimmed text
// equals "True" in any letter case.
PresetParse ParsePresetText(const QByteArray &bytes, const PresetRowCounts &rows = {});

// Applies steps to a copy of `inputs`, as the window applies them to its controls (without the
// controls' own filters). Lets tests and the window compare what a load does.
PresetInputs ApplyPresetSteps(PresetInputs inputs, const QList<PresetStep> &steps);
