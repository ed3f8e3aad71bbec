#include "presets/preset_files.h"

#include "presets/settings_file.h"
#include "presets/text_file.h"

PresetSaveResult SavePresetFile(const std::optional<QString> &file, const PresetInputs &inputs)
{
    PresetSaveResult result;
    const std::optional<QString> target = file ? file : GetSettingsFile();
    if (!target) {
        result.outcome = PresetSaveResult::Outcome::NoTarget;
        result.status = {QStringLiteral("Unable to save presets."), false};
        return result;
    }
    result.file = *target;
    const FileWriteResult written = SaveFileAtomically(*target, PresetJsonText(inputs).toUtf8());
    if (!written.ok) {
        result.outcome = PresetSaveResult::Outcome::Failed;
        result.status = {QStringLiteral("Unable to save settings: ") + written.error, true};
        return result;
    }
    result.outcome = PresetSaveResult::Outcome::Saved;
    result.status = {QStringLiteral("Presets saved."), false};
    return result;
}

PresetLoadResult LoadPresetFile(const std::optional<QString> &file, const PresetRowCounts &rows)
{
    PresetLoadResult result;
    const auto fail = [&result] {
        result.outcome = PresetLoadResult::Outcome::Failed;
        result.status = {QStringLiteral("Unable to load settings."), true};
    };

    const std::optional<QString> source = file ? file : GetSettingsFile();
    if (!source) {
        result.outcome = PresetLoadResult::Outcome::NoSettingsFile;
        result.status = {QStringLiteral("Unable to access presets file."), false};
        return result;
    }
    result.file = *source;

    const FileReadResult read = ReadRegularFile(*source, kMaxPresetFileBytes);
    if (read.status == FileReadResult::Status::Missing) {
        result.outcome = PresetLoadResult::Outcome::NotFound;
        result.status = {QStringLiteral("No presets file found."), false};
        return result;
    }
    if (read.status != FileReadResult::Status::Read) {
        fail();
        return result;
    }

    PresetParse parse = ParsePresetText(read.bytes, rows);
    result.steps = std::move(parse.steps);
    result.failedAt = parse.failedAt;
    switch (parse.outcome) {
    case PresetParse::Outcome::Empty:
        result.outcome = PresetLoadResult::Outcome::Empty;
        result.status = {QStringLiteral("Preset file is empty."), false};
        break;
    case PresetParse::Outcome::Failed:
        fail();
        break;
    case PresetParse::Outcome::Loaded:
        result.outcome = PresetLoadResult::Outcome::Loaded;
        result.status = {QStringLiteral("Presets loaded."), false};
        break;
    }
    return result;
}
