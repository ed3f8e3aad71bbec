#include "presets/preset_files.h"

#include "core/text_layout_check.h"
#include "presets/settings_file.h"
#include "presets/text_file.h"

#include <utility>
#include <vector>

namespace {

QString TooLargeText(const QString &beginning)
{
    return beginning + QString::number(kMaxPresetFileBytes / 1024) + QStringLiteral(" KB.");
}

// Why the window could not lay out the preset's texts in time, with the member where they pass
// the bound, or none. Loading a preset fills every field at once, so its texts are checked
// together: "the Track Description holds more than 30 combining marks in a row", "the presets
// hold more than 200 emoji".
std::optional<std::pair<PresetMember, QString>> TextTooCostly(const QList<PresetStep> &steps)
{
    QList<PresetMember> members;
    std::vector<LaidOutText> texts;
    for (const PresetStep &step : steps) {
        if (PresetKind(step.member) != PresetMemberKind::Text)
            continue;
        members.append(step.member);
        texts.push_back({step.text, PresetTextLines(step.member)});
    }
    const TextLayoutCheck check = CheckTextLayouts(texts);
    if (check.fits())
        return std::nullopt;
    const PresetMember member = members.at(check.text);
    const QString holder = TextLayoutProblemSpansTexts(check.problem)
                               ? QStringLiteral("the presets hold ")
                               : QStringLiteral("the ") + PresetCaption(member) + QStringLiteral(" holds ");
    return std::make_pair(member, holder + TextLayoutProblemText(check.problem));
}

// The text members of `inputs` as the steps that loading them back would give.
QList<PresetStep> TextSteps(const PresetInputs &inputs)
{
    QList<PresetStep> steps;
    for (const PresetMember member : kPresetMembers) {
        if (PresetKind(member) != PresetMemberKind::Text)
            continue;
        PresetStep step;
        step.member = member;
        step.text = PresetMemberText(inputs, member);
        steps.append(step);
    }
    return steps;
}

} // namespace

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
    const QByteArray text = PresetJsonText(inputs).toUtf8();
    // A preset the reader would refuse is never written: it could not be loaded back.
    if (text.size() > kMaxPresetFileBytes) {
        result.outcome = PresetSaveResult::Outcome::Failed;
        result.status = {
            TooLargeText(QStringLiteral("Unable to save settings: the presets are larger than ")), true};
        return result;
    }
    // Nor is one whose text the window could not show when it is loaded back.
    if (const auto costly = TextTooCostly(TextSteps(inputs))) {
        result.outcome = PresetSaveResult::Outcome::Failed;
        result.status = {QStringLiteral("Unable to save settings: ") + costly->second + u'.', true};
        return result;
    }
    const FileWriteResult written = SaveFileAtomically(*target, text);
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
    if (read.status == FileReadResult::Status::TooLarge) {
        result.outcome = PresetLoadResult::Outcome::Failed;
        result.status = {TooLargeText(QStringLiteral("Unable to load settings: the file is larger than ")),
                         true};
        return result;
    }
    if (read.status != FileReadResult::Status::Read) {
        fail();
        return result;
    }

    PresetParse parse = ParsePresetText(read.bytes, rows);
    // A text the window could not lay out in time (a line field lays out its whole text at once)
    // refuses the whole preset: no member is applied, the controls stay as they were.
    if (const auto costly = TextTooCostly(parse.steps)) {
        result.outcome = PresetLoadResult::Outcome::Failed;
        result.failedAt = costly->first;
        result.status = {QStringLiteral("Unable to load settings: ") + costly->second + u'.', true};
        return result;
    }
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
