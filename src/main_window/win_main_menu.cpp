// The menu side of the main window: its menu-bar entries by name, the binding of the nine
// commands it carries out, and those commands (presets, About and licence live elsewhere).
#include "main_window/win_main.h"

#include "main_window/main_menu_bar.h"
#include "ui/chooser.h"
#include "ui/menu_handlers.h"
#include "ui/plain_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

QAction *MenuEntry(const QMainWindow *window, const QString &name)
{
    // menuWidget(), unlike menuBar(), never makes a bar where there is none.
    auto *bar = qobject_cast<class MainMenuBar *>(window->menuWidget());
    return bar ? bar->Item(name) : nullptr;
}

// Hands the file URL of a guide beside the executable to the browser; whether the file is
// there is the browser's business.
void OpenGuide(const QString &fileName)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    CurrentChooser().OpenUrl(QUrl::fromLocalFile(path));
}

} // namespace

#define ZOZADO_MENU_ACCESSOR(name)                                                                           \
    QAction *winMain::name() const                                                                           \
    {                                                                                                        \
        return MenuEntry(this, QStringLiteral(#name));                                                       \
    }

ZOZADO_MENU_ACCESSOR(HelpMenu)
ZOZADO_MENU_ACCESSOR(HelpLicenseAgreement)
ZOZADO_MENU_ACCESSOR(HelpAbout)
ZOZADO_MENU_ACCESSOR(UntitledSeparator0)
ZOZADO_MENU_ACCESSOR(HelpHowtoUseSuno)
ZOZADO_MENU_ACCESSOR(HelpHowtoUseAILyricMetatagsMasterGuide)
ZOZADO_MENU_ACCESSOR(HelpUserDocumentation)
ZOZADO_MENU_ACCESSOR(EditMenu)
ZOZADO_MENU_ACCESSOR(EditClaerAll)
ZOZADO_MENU_ACCESSOR(UntitledSeparator)
ZOZADO_MENU_ACCESSOR(EditSelectAll)
ZOZADO_MENU_ACCESSOR(EditSeparator2)
ZOZADO_MENU_ACCESSOR(EditClear)
ZOZADO_MENU_ACCESSOR(EditPaste)
ZOZADO_MENU_ACCESSOR(EditCopy)
ZOZADO_MENU_ACCESSOR(EditCut)
ZOZADO_MENU_ACCESSOR(EditSeparator1)
ZOZADO_MENU_ACCESSOR(EditUndo)
ZOZADO_MENU_ACCESSOR(FileMenu)
ZOZADO_MENU_ACCESSOR(FileSeparatorPresets)
ZOZADO_MENU_ACCESSOR(FileSavePresets)
ZOZADO_MENU_ACCESSOR(FileLoadPresets)

#undef ZOZADO_MENU_ACCESSOR

QuitMenuItem *winMain::FileQuit() const
{
    return qobject_cast<QuitMenuItem *>(MenuEntry(this, QStringLiteral("FileQuit")));
}

void winMain::AddMenuHandlers()
{
    // By name alone, in this order; the bar enables each entry while its handler is bound.
    const struct
    {
        const char *name;
        bool (winMain::*action)();
    } bindings[] = {
        {"EditClaerAll", &winMain::_EditClaerAll_Action},
        {"FileLoadPresets", &winMain::_FileLoadPresets_Action},
        {"FileQuit", &winMain::_FileQuit_Action},
        {"FileSavePresets", &winMain::_FileSavePresets_Action},
        {"HelpAbout", &winMain::_HelpAbout_Action},
        {"HelpHowtoUseAILyricMetatagsMasterGuide", &winMain::_HelpHowtoUseAILyricMetatagsMasterGuide_Action},
        {"HelpHowtoUseSuno", &winMain::_HelpHowtoUseSuno_Action},
        {"HelpLicenseAgreement", &winMain::_HelpLicenseAgreement_Action},
        {"HelpUserDocumentation", &winMain::_HelpUserDocumentation_Action},
    };
    for (const auto &binding : bindings) {
        const auto action = binding.action;
        ui::MenuHandlers::Bind(this, QString::fromLatin1(binding.name),
                               [this, action] { return (this->*action)(); });
    }
}

bool winMain::_EditClaerAll_Action()
{
    if (!CurrentChooser().Confirm(QStringLiteral("Are you sure you want to clear the data?"),
                                  QStringLiteral("Yes, Clear")))
        return true;
    txtAtmosphere()->setText(QString());
    txtAuthor()->setText(QString());
    txtGenre()->setText(QString());
    SetAreaText(txtZozadoResults(), QString());
    txtMood()->setText(QString());
    txtPersona()->setText(QString());
    txtSongName()->setText(QString());
    SetAreaText(txtStyle(), ExampleStyleText()); // the area keeps its current text colour
    txtTempo()->setText(QStringLiteral("100"));
    SetAreaText(txtTrackDescription(), QString());
    txtVerseCount()->setText(QStringLiteral("2"));
    popMinimumLines()->setCurrentIndex(6); // "8"
    popVocal()->setCurrentIndex(0);        // "Male"
    ckbBridge()->setChecked(true);
    ckbChorus()->setChecked(true);
    ckbIntro()->setChecked(true);
    ckbOutro()->setChecked(true);
    ckbPreChorus()->setChecked(true);
    return true;
}

bool winMain::_FileLoadPresets_Action()
{
    PromptLoadPresets();
    return true;
}

bool winMain::_FileSavePresets_Action()
{
    // Unlike the SAVE PRESETS button, the menu command saves the style area as it stands.
    PromptSavePresets();
    return true;
}

bool winMain::_FileQuit_Action()
{
    // Handled here, so the quit item's own action does not run as well.
    QCoreApplication::exit(0);
    return true;
}

bool winMain::_HelpUserDocumentation_Action()
{
    OpenGuide(QStringLiteral("User_Documentation.html"));
    return true;
}

bool winMain::_HelpHowtoUseAILyricMetatagsMasterGuide_Action()
{
    OpenGuide(QStringLiteral("How_to_Use_AI_Lyric_Metatags.html"));
    return true;
}

bool winMain::_HelpHowtoUseSuno_Action()
{
    OpenGuide(QStringLiteral("How_to_Use_Suno.html"));
    return true;
}
