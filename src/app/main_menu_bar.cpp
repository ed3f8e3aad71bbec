/*
 * Builds the program's one menu bar from tables of named entries, and sends the standard Edit
 * commands to whichever text control has the keyboard focus. The constructor runs Untitled0,
 * Untitled1 and Untitled2 in turn, so the menus run File, Edit, Help. SetUpItem gives each entry
 * its objectName, text and shortcut, and Menu, Item and ItemNames find the entries again by those
 * names. The free MainMenuBar() keeps the one instance in sharedMenuBar.
 */
#include "app/main_menu_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <optional>

namespace {

// Guarded pointer: it turns null when the bar is deleted, so the next MainMenuBar() call builds
// another.
QPointer<class MainMenuBar> sharedMenuBar;

struct EntrySpec
{
    const char *name;
    const char *text;
    const char *shortcut; // "Cmd+" and a letter; Qt's "Ctrl" is the Command key on macOS
};

QKeySequence Shortcut(const char *shortcut)
{
    QString text = QString::fromLatin1(shortcut);
    if (text.isEmpty())
        return QKeySequence();
    // Example: "Cmd+Q" becomes "Ctrl+Q", which PortableText reads as Command+Q on macOS and Ctrl+Q
    // elsewhere.
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(text, QKeySequence::PortableText);
}

void SetUpItem(QAction *item, const EntrySpec &spec)
{
    item->setObjectName(QString::fromLatin1(spec.name));
    item->setText(QString::fromLatin1(spec.text));
    item->setVisible(true);
    // An entry whose text is exactly "-" becomes a separator and gets no shortcut, whatever its
    // spec says.
    if (qstrcmp(spec.text, "-") == 0)
        item->setSeparator(true);
    else
        item->setShortcut(Shortcut(spec.shortcut));
}

// The standard Edit commands, carried out on the text control that has the keyboard focus.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

void RunEditCommand(EditCommand command)
{
    // Only a focused QLineEdit or QPlainTextEdit is acted on; with any other widget focused, or
    // none, the command does nothing.
    QWidget *focus = QApplication::focusWidget();
    if (auto *field = qobject_cast<QLineEdit *>(focus)) {
        switch (command) {
        case EditCommand::Undo:
            field->undo();
            break;
        case EditCommand::Cut:
            field->cut();
            break;
        case EditCommand::Copy:
            field->copy();
            break;
        case EditCommand::Paste:
            field->paste();
            break;
        case EditCommand::Delete:
            field->del();
            break;
        case EditCommand::SelectAll:
            field->selectAll();
            break;
        }
    } else if (auto *area = qobject_cast<QPlainTextEdit *>(focus)) {
        switch (command) {
        case EditCommand::Undo:
            area->undo();
            break;
        case EditCommand::Cut:
            area->cut();
            break;
        case EditCommand::Copy:
            area->copy();
            break;
        case EditCommand::Paste:
            area->paste();
            break;
        case EditCommand::Delete:
            // The cursor copy edits the same document, so this removes the selection; with nothing
            // selected, nothing changes.
            area->textCursor().removeSelectedText();
            break;
        case EditCommand::SelectAll:
            area->selectAll();
            break;
        }
    }
}

} // namespace

QuitMenuItem::QuitMenuItem(QObject *parent) : QAction(parent)
{
    // QuitRole lets Qt move the item into the application menu on macOS.
    setMenuRole(QAction::QuitRole);
    connect(this, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
}

MainMenuBar::MainMenuBar(QWidget *parent) : QMenuBar(parent)
{
    Untitled0();
    Untitled1();
    Untitled2();
}

QMenu *MainMenuBar::Menu(const QString &name) const
{
    // Searches direct children only: addMenu gives each menu the bar as its parent, so the three
    // menus are found and nothing nested deeper is.
    return findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

QAction *MainMenuBar::Item(const QString &name) const
{
    // Menu names are tried first, so a name is matched as a menu before it is matched as an entry.
    if (QMenu *menu = Menu(name))
        return menu->menuAction();
    for (QAction *menuAction : actions()) {
        if (QMenu *menu = menuAction->menu()) {
            // Entries are created with their menu as parent, so a direct-child search of each menu
            // finds them.
            if (auto *item = menu->findChild<QAction *>(name, Qt::FindDirectChildrenOnly))
                return item;
        }
    }
    return nullptr;
}

QStringList MainMenuBar::ItemNames() const
{
    QStringList names;
    for (QAction *menuAction : actions()) {
        QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        // Each menu's name comes before its entries, giving File, its 4 entries, Edit, its 10,
        // Help and its 6.
        names << menu->objectName();
        for (QAction *item : menu->actions())
            names << item->objectName();
    }
    return names;
}

void MainMenuBar::Untitled0()
{
    QMenu *menu = addMenu(QStringLiteral("&File"));
    menu->setObjectName(QStringLiteral("FileMenu"));
    const EntrySpec entries[] = {
        {"FileLoadPresets", "Load Presets...", ""},
        {"FileSavePresets", "Save Presets...", ""},
        {"FileSeparatorPresets", "-", ""},
    };
    for (const EntrySpec &spec : entries) {
        auto *item = new QAction(menu);
        SetUpItem(item, spec);
        Menu(QStringLiteral("FileMenu"))->addAction(item);
    }
    // Built outside the table because it must be a QuitMenuItem rather than a plain QAction; it
    // stays last in the File menu.
    auto *quit = new QuitMenuItem(menu);
    SetUpItem(quit, {"FileQuit", "&Quit", "Cmd+Q"});
    Menu(QStringLiteral("FileMenu"))->addAction(quit);
}

void MainMenuBar::Untitled1()
{
    QMenu *menu = addMenu(QStringLiteral("&Edit"));
    menu->setObjectName(QStringLiteral("EditMenu"));
    struct EditEntry
    {
        EntrySpec spec;
        std::optional<EditCommand> command;
    };
    const EditEntry entries[] = {
        {{"EditUndo", "&Undo", "Cmd+Z"}, EditCommand::Undo},
        {{"EditSeparator1", "-", ""}, std::nullopt},
        {{"EditCut", "Cu&t", "Cmd+X"}, EditCommand::Cut},
        {{"EditCopy", "&Copy", "Cmd+C"}, EditCommand::Copy},
        {{"EditPaste", "&Paste", "Cmd+V"}, EditCommand::Paste},
        {{"EditClear", "&Delete", ""}, EditCommand::Delete},
        {{"EditSeparator2", "-", ""}, std::nullopt},
        {{"EditSelectAll", "Select &All", "Cmd+A"}, EditCommand::SelectAll},
        {{"UntitledSeparator", "-", ""}, std::nullopt},
        {{"EditClaerAll", "Claer All", ""}, std::nullopt},
    };
    for (const EditEntry &entry : entries) {
        auto *item = new QAction(menu);
        SetUpItem(item, entry.spec);
        // Separators and EditClaerAll have no command, so nothing is connected to them here.
        if (entry.command) {
            const EditCommand command = *entry.command;
            connect(item, &QAction::triggered, item, [command] { RunEditCommand(command); });
        }
        Menu(QStringLiteral("EditMenu"))->addAction(item);
    }
}

void MainMenuBar::Untitled2()
{
    QMenu *menu = addMenu(QStringLiteral("&Help"));
    menu->setObjectName(QStringLiteral("HelpMenu"));
    const EntrySpec entries[] = {
        {"HelpUserDocumentation", "User Documentation", ""},
        {"HelpHowtoUseAILyricMetatagsMasterGuide", "How to Use AI Lyric Metatags (Master Guide)", ""},
        {"HelpHowtoUseSuno", "How to Use Suno", ""},
        {"UntitledSeparator0", "-", ""},
        {"HelpAbout", "About", ""},
        {"HelpLicenseAgreement", "License Agreement", ""},
    };
    for (const EntrySpec &spec : entries) {
        auto *item = new QAction(menu);
        SetUpItem(item, spec);
        Menu(QStringLiteral("HelpMenu"))->addAction(item);
    }
}

class MainMenuBar *MainMenuBar()
{
    if (!sharedMenuBar)
        sharedMenuBar = new class MainMenuBar();
    return sharedMenuBar;
}
