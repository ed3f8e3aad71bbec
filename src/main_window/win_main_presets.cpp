// The main window's preset and lyric-file commands: the dialogs, the naming of the chosen
// file, and the thin wrappers that move the inputs between the controls and the files.
#include "main_window/win_main.h"

#include "presets/file_type_group.h"
#include "presets/lyric_file.h"
#include "presets/preset_files.h"
#include "presets/preset_format.h"
#include "presets/preset_naming.h"
#include "presets/settings_file.h"
#include "ui/chooser.h"
#include "ui/control_table.h"
#include "ui/plain_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

std::optional<QString> PathOf(const std::optional<QFileInfo> &file)
{
    if (!file)
        return std::nullopt;
    return file->filePath();
}

QString DialogFolder(const std::optional<QFileInfo> &lastFile)
{
    return LastFileFolder(PathOf(lastFile)).value_or(QString());
}

// The dialogs leave replacing to the program (they do not ask themselves): a regular file
// already at the target is replaced only when the user agrees. Anything else there is left to
// the save, which refuses it with its own message.
bool MayReplace(const QString &target)
{
    if (!QFileInfo(target).isFile())
        return true;
    return CurrentChooser().Confirm(PresetReplaceQuestion(target), QStringLiteral("Replace"));
}

// One preset member read out of its control, in the form the loader hands back.
PresetStep ReadMember(const QWidget *content, PresetMember member)
{
    PresetStep step;
    step.member = member;
    step.key = PresetKey(member);
    QWidget *control = ui::FindControl<QWidget>(content, PresetControlName(member));
    if (auto *field = qobject_cast<QLineEdit *>(control))
        step.text = field->text();
    else if (auto *area = qobject_cast<QPlainTextEdit *>(control))
        step.text = ExactPlainText(area); // no-break spaces and line separators as typed
    else if (auto *popup = qobject_cast<QComboBox *>(control))
        step.rowIndex = popup->currentIndex();
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        step.checked = box->isChecked();
    return step;
}

// Sets one member on its control. Setting a field's text runs its own filter; the style
// area's colour is left as it is.
void ApplyMember(const QWidget *content, const PresetStep &step)
{
    QWidget *control = ui::FindControl<QWidget>(content, PresetControlName(step.member));
    switch (PresetKind(step.member)) {
    case PresetMemberKind::Text:
        if (auto *field = qobject_cast<QLineEdit *>(control))
            field->setText(step.text);
        else if (auto *area = qobject_cast<QPlainTextEdit *>(control))
            SetAreaText(area, step.text);
        break;
    case PresetMemberKind::RowIndex:
        if (auto *popup = qobject_cast<QComboBox *>(control))
            popup->setCurrentIndex(step.rowIndex);
        break;
    case PresetMemberKind::Checked:
        if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(step.checked);
        break;
    }
}

} // namespace

void winMain::SaveUserSettings(bool showStatus, const std::optional<QString> &file)
{
    QList<PresetStep> read;
    for (const PresetMember member : kPresetMembers)
        read.append(ReadMember(centralWidget(), member));
    const PresetSaveResult result = SavePresetFile(file, ApplyPresetSteps(PresetInputs(), read));
    if (result.outcome == PresetSaveResult::Outcome::Saved)
        mPresetFile = QFileInfo(result.file);
    if (const std::optional<QString> status = result.status.ToShow(showStatus))
        SetStatus(*status);
}

void winMain::LoadUserSettings(bool showStatus, const std::optional<QString> &file)
{
    const PresetLoadResult result =
        LoadPresetFile(file, PresetRowCounts{popMinimumLines()->count(), popVocal()->count()});
    // On a failure the members before it stay applied, as the user saw them change.
    for (const PresetStep &step : result.steps)
        ApplyMember(centralWidget(), step);
    if (result.outcome == PresetLoadResult::Outcome::Loaded)
        mPresetFile = QFileInfo(result.file);
    if (const std::optional<QString> status = result.status.ToShow(showStatus))
        SetStatus(*status);
}

void winMain::SaveLyricFile(const std::optional<QString> &file)
{
    const LyricSaveResult result = SaveLyricText(file, ExactPlainText(txtZozadoResults()));
    if (result.outcome == LyricSaveResult::Outcome::Skipped)
        return;
    if (result.outcome == LyricSaveResult::Outcome::Saved)
        mLyricFile = QFileInfo(result.file);
    SetStatus(result.status);
}

std::optional<QString> winMain::GetSettingsFile()
{
    return ::GetSettingsFile();
}

std::optional<QString> winMain::NormalizePresetFile(const std::optional<QString> &file)
{
    return ::NormalizePresetFile(file);
}

void winMain::PromptLoadPresets()
{
    FileDialogRequest request;
    request.title = LoadPresetsDialogTitle();
    request.filter = FileTypeGroup1::LoadPresetsFilter();
    request.suggestedName = LoadPresetsSuggestedName();
    request.folder = DialogFolder(mPresetFile);
    const std::optional<QString> chosen = CurrentChooser().OpenFile(nullptr, request);
    if (!chosen)
        return;
    LoadUserSettings(true, *chosen);
}

void winMain::PromptSavePresets()
{
    FileDialogRequest request;
    request.title = SavePresetsDialogTitle();
    request.filter = FileTypeGroup1::SavePresetsFilter();
    request.suggestedName = SuggestedPresetFileName(txtSongName()->text());
    request.folder = DialogFolder(mPresetFile);
    const std::optional<QString> chosen = CurrentChooser().SaveFile(nullptr, request);
    if (!chosen)
        return;
    // The naming rule may turn the chosen name into another file, or into none (then the
    // fallback settings file): whichever it is, an existing file is replaced only on a "yes".
    const std::optional<QString> target = NormalizePresetFile(chosen);
    const std::optional<QString> written = target ? target : GetSettingsFile();
    if (written && !MayReplace(*written))
        return;
    SaveUserSettings(true, target);
}

void winMain::btnSavePresets_Pressed(DesktopCustomButton *)
{
    ClearExampleStyleText();
    PromptSavePresets();
}

void winMain::btnLoadPresets_Pressed(DesktopCustomButton *)
{
    PromptLoadPresets();
}

void winMain::btnSave_Pressed(DesktopCustomButton *)
{
    FileDialogRequest request;
    request.title = SaveZozadoDialogTitle();
    request.filter = FileTypeGroup1::SaveZozadoFilter();
    request.suggestedName = SuggestedLyricFileName(txtSongName()->text(), mActiveFormat);
    request.folder = DialogFolder(mLyricFile);
    std::optional<QString> chosen = CurrentChooser().SaveFile(nullptr, request);
    if (chosen && !MayReplace(*chosen))
        chosen.reset(); // a "no" counts as a cancelled dialog
    // Whatever the answer, the example style text goes now.
    ClearExampleStyleText();
    SaveLyricFile(chosen);
}
