/*
 * Builds the bar's three menus from tables of EntrySpec rows, sends every triggered entry through
 * one slot, and enables entries again each time a menu opens. ChooseItem first asks the window's
 * ui::MenuHandlers to run the command by objectName. It falls back to RunOwnAction, which either
 * quits or runs a kEditCommands row on the focused QLineEdit or QPlainTextEdit.
 * UpdateAutomaticEnabling asks the same two sources, a bound handler or HasOwnAction. The
 * objectName set at build time is the key for choosing, enabling and Item().
 */
#include "main_window/main_menu_bar.h"

#include "core/debug_log.h"
#include "ui/menu_handlers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <exception>
#include <initializer_list>

namespace {

// A weak pointer: when the window holding the bar deletes it, this turns null and the next
// MainMenuBar() call builds a new bar.
QPointer<class MainMenuBar> sharedMenuBar;

struct EntrySpec
{
    const char *name;
    const char *text;
    const char *shortcut = ""; // "Cmd+" and a letter; Qt's "Ctrl" is the Command key on macOS
    bool quits = false;        // the dedicated quit item
};

// "Cmd+Q" becomes "Ctrl+Q", read as portable text; an empty spec gives an empty sequence, so the
// item has no shortcut.
QKeySequence Shortcut(const char *shortcut)
{
    QString text = QString::fromLatin1(shortcut);
    if (text.isEmpty())
        return QKeySequence();
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(text, QKeySequence::PortableText);
}

QAction *MakeItem(QMenu *menu, const EntrySpec &spec)
{
    // Only a row with quits set becomes a QuitMenuItem, which RunOwnAction and HasOwnAction then
    // recognise by type rather than by name.
    QAction *item = spec.quits ? new QuitMenuItem(menu) : new QAction(menu);
    item->setObjectName(QString::fromLatin1(spec.name));
    item->setVisible(true);
    // "-" names a separator line; Qt draws a separator's text beside the line, so it gets none.
    if (qstrcmp(spec.text, "-") == 0) {
        item->setSeparator(true);
    } else {
        item->setText(QString::fromLatin1(spec.text));
        item->setShortcut(Shortcut(spec.shortcut));
    }
    return item;
}

// The standard Edit commands, carried out on the text control that has the keyboard focus:
// one row per command, with what it does in a single-line field and in a text area.
struct EditCommand
{
    const char *name;
    void (*inField)(QLineEdit *);
    void (*inArea)(QPlainTextEdit *);
};

// Looked up by objectName; entries with no row here, such as EditClaerAll and every Help entry,
// have no own action.
const EditCommand kEditCommands[] = {
    {"EditUndo", [](QLineEdit *f) { f->undo(); }, [](QPlainTextEdit *a) { a->undo(); }},
    {"EditCut", [](QLineEdit *f) { f->cut(); }, [](QPlainTextEdit *a) { a->cut(); }},
    {"EditCopy", [](QLineEdit *f) { f->copy(); }, [](QPlainTextEdit *a) { a->copy(); }},
    {"EditPaste", [](QLineEdit *f) { f->paste(); }, [](QPlainTextEdit *a) { a->paste(); }},
    {"EditClear", [](QLineEdit *f) { f->del(); },
     [](QPlainTextEdit *a) { a->textCursor().removeSelectedText(); }},
    {"EditSelectAll", [](QLineEdit *f) { f->selectAll(); }, [](QPlainTextEdit *a) { a->selectAll(); }},
};

// A linear search over six rows; the pointer it returns refers to the static table, so it stays
// valid.
const EditCommand *EditCommandOf(const QString &name)
{
    for (const EditCommand &command : kEditCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Any other focused widget, or none, gives null, which disables the Edit items and makes
// RunEditCommand do nothing.
QWidget *FocusedTextControl()
{
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))
        return focus;
    return nullptr;
}

// Adds one menu with its entries, in order, each named by its objectName.
void AddMenu(QMenuBar *bar, const char *title, const char *name, std::initializer_list<EntrySpec> entries)
{
    QMenu *menu = bar->addMenu(QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(name));
    for (const EntrySpec &spec : entries)
        menu->addAction(MakeItem(menu, spec));
}

// The focus is read at the moment the command runs, not when the menu opened.
void RunEditCommand(const EditCommand &command)
{
    QWidget *focus = FocusedTextControl();
    if (auto *field = qobject_cast<QLineEdit *>(focus))
        command.inField(field);
    else if (auto *area = qobject_cast<QPlainTextEdit *>(focus))
        command.inArea(area);
}

} // namespace

// QuitRole lets Qt place the item where the platform expects quitting, such as the application
// menu on macOS.
QuitMenuItem::QuitMenuItem(QObject *parent) : QAction(parent)
{
    setMenuRole(QAction::QuitRole);
}

// The three builders must run before the loop, which connects only the menus that actions() lists
// at that point.
MainMenuBar::MainMenuBar(QWidget *parent) : QMenuBar(parent)
{
    Untitled0();
    Untitled1();
    Untitled2();
    for (QAction *menuAction : actions()) {
        if (QMenu *menu = menuAction->menu()) {
            // QMenu reports its entries' triggers, by mouse, shortcut or code alike.
            connect(menu, &QMenu::triggered, this, &MainMenuBar::ChooseItem);
            connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::UpdateAutomaticEnabling);
        }
    }
}

void MainMenuBar::ChooseItem(QAction *item)
{
    // Separators and submenu actions carry no command, and a null item is ignored.
    if (!item || item->isSeparator() || item->menu())
        return;
    const QString name = item->objectName();
    // Nothing may leave this slot: a failing handler is logged and the program runs on.
    try {
        bool handled = false;
        // With no handlers on the window, or a Run that declines or gives no value, the entry's
        // own action runs.
        if (ui::MenuHandlers *handlers = ui::MenuHandlers::Of(window()))
            handled = handlers->Run(name).value_or(false);
        if (!handled)
            RunOwnAction(item);
    } catch (const std::exception &error) {
        DebugLog(
            QStringLiteral("Menu command %1 failed: %2").arg(name, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugLog(QStringLiteral("Menu command %1 failed.").arg(name));
    }
}

// ChooseItem ignores the result; false means the entry has no own action, so choosing it did
// nothing.
bool MainMenuBar::RunOwnAction(QAction *item) const
{
    if (qobject_cast<QuitMenuItem *>(item)) {
        QCoreApplication::exit(0);
        return true;
    }
    if (const EditCommand *command = EditCommandOf(item->objectName())) {
        RunEditCommand(*command);
        return true;
    }
    return false;
}

// Answers what RunOwnAction would do without doing it: Quit is always available, and an Edit
// command only while a text control has the focus.
bool MainMenuBar::HasOwnAction(const QAction *item) const
{
    if (qobject_cast<const QuitMenuItem *>(item))
        return true;
    if (EditCommandOf(item->objectName()))
        return FocusedTextControl() != nullptr;
    return false;
}

// The handlers are looked up once per opening, and every menu's entries are updated, not only
// those of the menu that opens.
void MainMenuBar::UpdateAutomaticEnabling()
{
    const ui::MenuHandlers *handlers = ui::MenuHandlers::Of(window());
    for (QAction *menuAction : actions()) {
        QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        for (QAction *item : menu->actions()) {
            if (item->isSeparator() || item->menu())
                continue;
            const bool bound = handlers && handlers->Has(item->objectName());
            item->setEnabled(bound || HasOwnAction(item));
        }
    }
}

// FindDirectChildrenOnly keeps the search to the menus that addMenu made children of the bar.
QMenu *MainMenuBar::Menu(const QString &name) const
{
    return findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

// Menu names are tried first, so "EditMenu" gives that menu's menuAction. Otherwise the menus'
// direct children are searched, and MakeItem made every entry, separators included, a child of its
// menu.
QAction *MainMenuBar::Item(const QString &name) const
{
    if (QMenu *menu = Menu(name))
        return menu->menuAction();
    for (QAction *menuAction : actions()) {
        if (QMenu *menu = menuAction->menu()) {
            if (auto *item = menu->findChild<QAction *>(name, Qt::FindDirectChildrenOnly))
                return item;
        }
    }
    return nullptr;
}

// Each menu's name comes before its entries, in File, Edit, Help order: 3 menus plus 4, 10 and 6
// entries makes 23 names.
QStringList MainMenuBar::ItemNames() const
{
    QStringList names;
    for (QAction *menuAction : actions()) {
        QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        names << menu->objectName();
        for (QAction *item : menu->actions())
            names << item->objectName();
    }
    return names;
}

void MainMenuBar::Untitled0()
{
    // FileQuit is the only row with quits set, so it is the bar's only QuitMenuItem.
    AddMenu(this, "&File", "FileMenu",
            {
                {"FileLoadPresets", "Load Presets..."},
                {"FileSavePresets", "Save Presets..."},
                {"FileSeparatorPresets", "-"},
                {"FileQuit", "&Quit", "Cmd+Q", true},
            });
}

// EditClaerAll has no kEditCommands row, so it is enabled, and does anything, only through a bound
// handler.
void MainMenuBar::Untitled1()
{
    // The standard items' commands are found by name when chosen (EditCommandOf).
    AddMenu(this, "&Edit", "EditMenu",
            {
                {"EditUndo", "&Undo", "Cmd+Z"},
                {"EditSeparator1", "-"},
                {"EditCut", "Cu&t", "Cmd+X"},
                {"EditCopy", "&Copy", "Cmd+C"},
                {"EditPaste", "&Paste", "Cmd+V"},
                {"EditClear", "&Delete"},
                {"EditSeparator2", "-"},
                {"EditSelectAll", "Select &All", "Cmd+A"},
                {"UntitledSeparator", "-"},
                {"EditClaerAll", "Claer All"},
            });
}

void MainMenuBar::Untitled2()
{
    // No Help entry has an own action, so each is enabled only while the window binds a handler
    // under its name.
    AddMenu(this, "&Help", "HelpMenu",
            {
                {"HelpUserDocumentation", "User Documentation"},
                {"HelpHowtoUseAILyricMetatagsMasterGuide", "How to Use AI Lyric Metatags (Master Guide)"},
                {"HelpHowtoUseSuno", "How to Use Suno"},
                {"UntitledSeparator0", "-"},
                {"HelpAbout", "About"},
                {"HelpLicenseAgreement", "License Agreement"},
            });
}

// Built without a parent; winMain::_Layout hands it to setMenuBar, which takes ownership, so the
// bar lives as long as that window.
class MainMenuBar *MainMenuBar()
{
    if (!sharedMenuBar)
        sharedMenuBar = new class MainMenuBar();
    return sharedMenuBar;
}
