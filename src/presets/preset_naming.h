#pragma once

#include <QString>

#include <optional>

// File names and folders for the preset and lyric dialogs, and their fixed texts.

// Dialog titles and the open dialog's suggested name.
QString LoadPresetsDialogTitle();   // "Load Presets"
QString LoadPresetsSuggestedName(); // "*.preset"
QString SavePresetsDialogTitle();   // "Save Presets"
QString SaveZozadoDialogTitle();    // "Save Zozado"

// Makes a suggestion a bare file name, so that a song name (which may come from the model's
// answer) cannot point the dialog at another folder: path separators and control characters
// become "_", as do a leading "~" (home-folder shorthand) and a name of dots only ("." or "..").
QString BareFileName(const QString &name);

// The save-presets suggestion from the song name: trimmed; "Zozado - Preset.preset" when empty,
// unchanged when it holds a ".", else followed by " - Preset.preset"; then made bare.
QString SuggestedPresetFileName(const QString &songName);

// The save-zozado suggestion: the song name untrimmed, " - ", the active format, " - Zozado.txt";
// then made bare.
QString SuggestedLyricFileName(const QString &songName, const QString &activeFormat);

// The naming rule for a chosen preset file: none stays none; a name ending in ".json" or
// ".preset" (any letter case) is kept; otherwise the same folder's entry with ".json"
// appended, or none when that folder does not exist. Nothing on disk is created or changed.
std::optional<QString> NormalizePresetFile(const std::optional<QString> &file);

// True when the naming rule turned `chosen` into another file that already exists: the user
// chose (and the dialog confirmed) one name, so replacing the other must be asked first.
bool PresetFileNeedsReplaceQuestion(const QString &chosen, const std::optional<QString> &normalized);
// The question for that case, naming the file.
QString PresetReplaceQuestion(const QString &normalized);

// The folder a dialog opens in after `lastFile` was saved or loaded: its parent folder, or
// none when there is no last file (the platform then chooses).
std::optional<QString> LastFileFolder(const std::optional<QString> &lastFile);
