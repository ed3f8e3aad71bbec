#pragma once

#include "presets/preset_format.h"

#include <QString>

#include <optional>

// Saving and loading preset files, with the status texts each outcome shows. A file of none
// means the fallback settings file (settings_file.h).

// Shown only when the caller asked for routine messages (`showStatus`), or always.
struct PresetStatus
{
    QString text;
    bool alwaysShown = false;

    // The text to show, or none.
    std::optional<QString> ToShow(bool showStatus) const
    {
        if (alwaysShown || showStatus)
            return text;
        return std::nullopt;
    }
};

// A preset file is a few kilobytes. A larger one is neither written nor read: its texts go
// into the window's fields and areas, where a text of this size lays out in well under a
// tenth of a second even as one unbroken line.
inline constexpr qint64 kMaxPresetFileBytes = 64 * 1024;

struct PresetSaveResult
{
    enum class Outcome {
        NoTarget, // no file given and no Documents folder: "Unable to save presets."
        Failed,   // "Unable to save settings: " and the reason; the earlier file is whole
        Saved,    // "Presets saved."; `file` becomes the last preset file
    };
    Outcome outcome = Outcome::NoTarget;
    QString file; // the target (the fallback settings file when none was given); empty for NoTarget
    PresetStatus status;
};

// Writes the compact preset text (UTF-8, no line end) atomically to `file`, or to the fallback
// settings file when `file` is none. What the loader would refuse is not written: a text larger
// than kMaxPresetFileBytes, or a value the window could not lay out in time (CheckTextLayout, as
// its control lays it out: PresetTextLines), with a status that names the field and says why.
PresetSaveResult SavePresetFile(const std::optional<QString> &file, const PresetInputs &inputs);

struct PresetLoadResult
{
    enum class Outcome {
        NoSettingsFile, // no file given and no Documents folder: "Unable to access presets file."
        NotFound,       // "No presets file found."
        Empty,          // "Preset file is empty."
        Failed,         // "Unable to load settings." (shown always; too large and a value that the
                        // window could not lay out in time say so); apply `steps` first
        Loaded,         // apply `steps`, make `file` the last preset file, then "Presets loaded."
    };
    Outcome outcome = Outcome::NoSettingsFile;
    QString file; // the file read (the fallback settings file when none was given)
    // Members to apply to the controls, in order; on Failed, those before the failure.
    QList<PresetStep> steps;
    std::optional<PresetMember> failedAt; // on Failed, the refused member if the text itself was JSON
    PresetStatus status;
};

// Reads `file` (or the fallback settings file when none). A path that is not a regular file
// (a folder, a device, a pipe) fails like a bad preset, without being opened; a file larger
// than kMaxPresetFileBytes fails with a status that says so. A value the window could not lay
// out in time (CheckTextLayout, a single-line field's text as one line: PresetTextLines) fails
// the whole preset with no steps, so that every control keeps its value: "Unable to load
// settings: the Track Description holds more than 30 combining marks in a row."
PresetLoadResult LoadPresetFile(const std::optional<QString> &file, const PresetRowCounts &rows = {});
