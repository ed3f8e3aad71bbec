// Handlers that the window binds now and whose work is built elsewhere: generation control,
// the input filters and small actions, the preset and lyric files, the picker windows, and
// the menu-handler binding. Each one replaces its body here (or moves to its own file).
#include "main_window/win_main.h"

void winMain::Groq_ErrorReceived(GroqAPI *, const QString &, qint64, const QString &)
{
}

void winMain::Groq_ResponseReceived(GroqAPI *, const QString &, const QJsonValue &)
{
}

void winMain::txtTempo_TextChanged(QLineEdit *)
{
}

void winMain::txtVerseCount_TextChanged(QLineEdit *)
{
}

bool winMain::txtStyle_MouseDown(QPlainTextEdit *, qint64, qint64)
{
    return false;
}

void winMain::btnSavePresets_Pressed(DesktopCustomButton *)
{
}

void winMain::btnLoadPresets_Pressed(DesktopCustomButton *)
{
}

void winMain::btnCopy_Pressed(DesktopCustomButton *)
{
}

void winMain::btnSave_Pressed(DesktopCustomButton *)
{
}

void winMain::btnGenerate_Pressed(DesktopCustomButton *)
{
}

void winMain::btnTagsOnly_Pressed(DesktopCustomButton *)
{
}

void winMain::btnClearZozado_Pressed(DesktopCustomButton *)
{
}

void winMain::btnGenerateMiniMax_Pressed(DesktopCustomButton *)
{
}

void winMain::AddMenuHandlers()
{
}

bool winMain::_EditClaerAll_Action()
{
    return true;
}

bool winMain::_FileLoadPresets_Action()
{
    return true;
}

bool winMain::_FileQuit_Action()
{
    return true;
}

bool winMain::_FileSavePresets_Action()
{
    return true;
}

bool winMain::_HelpAbout_Action()
{
    return true;
}

bool winMain::_HelpHowtoUseAILyricMetatagsMasterGuide_Action()
{
    return true;
}

bool winMain::_HelpHowtoUseSuno_Action()
{
    return true;
}

bool winMain::_HelpLicenseAgreement_Action()
{
    return true;
}

bool winMain::_HelpUserDocumentation_Action()
{
    return true;
}

void winMain::PromptLoadPresets()
{
}

void winMain::PromptSavePresets()
{
}
