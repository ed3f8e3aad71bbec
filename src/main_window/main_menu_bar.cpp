#include "main_window/main_menu_bar.h"

#include "core/debug_log.h"
#include "ui/menu_handlers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <exception>
#include <optional>

namespace {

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
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(text, QKeySequence::PortableText);
}

void SetUpItem(QAction *item, const EntrySpec &spec)
{
    item->setObjectName(QString::fromLatin1(spec.name));
    item->setVisible(true);
    // "-" names a separator line; Qt draws a separator's text beside the line, so it gets none.
    if (qstrcmp(spec.text, "-") == 0) {
        item->setSeparator(true);
    } else {
        item->setText(QString::fromLatin1(spec.text));
        item->setShortcut(Shortcut(spec.shortcut));
    }
}

// The standard Edit commands, carried out on the text control that has the keyboard focus.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

std::optional<EditCommand> EditCommandOf(const QString &name)
{
    static const struct
    {
        const char *name;
        EditCommand command;
    } commands[] = {
        {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},
        {"EditCopy", EditCommand::Copy},   {"EditPaste", EditCommand::Paste},
        {"EditClear", EditCommand::Delete}, {"EditSelectAll", EditCommand::SelectAll},
    };
    for (const auto &entry : commands) {
        if (name == QLatin1String(entry.name))
            return entry.command;
    }
    return std::nullopt;
}

QWidget *FocusedTextControl()
{
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))
        return focus;
    return nullptr;
}

void RunEditCommand(EditCommand command)
{
    QWidget *focus = FocusedTextControl();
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
    setMenuRole(QAction::QuitRole);
}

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
    if (!item || item->isSeparator() || item->menu())
        return;
    const QString name = item->objectName();
    // Nothing may leave this slot: a failing handler is logged and the program runs on.
    try {
        bool handled = false;
        if (ui::MenuHandlers *handlers = ui::MenuHandlers::Of(window()))
            handled = handlers->Run(name).value_or(false);
        if (!handled)
            RunOwnAction(item);
    } catch (const std::exception &error) {
        DebugLog(QStringLiteral("Menu command %1 failed: %2").arg(name, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugLog(QStringLiteral("Menu command %1 failed.").arg(name));
    }
}

bool MainMenuBar::RunOwnAction(QAction *item) const
{
    if (qobject_cast<QuitMenuItem *>(item)) {
        QCoreApplication::exit(0);
        return true;
    }
    if (const std::optional<EditCommand> command = EditCommandOf(item->objectName())) {
        RunEditCommand(*command);
        return true;
    }
    return false;
}

bool MainMenuBar::HasOwnAction(const QAction *item) const
{
    if (qobject_cast<const QuitMenuItem *>(item))
        return true;
    if (EditCommandOf(item->objectName()))
        return FocusedTextControl() != nullptr;
    return false;
}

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

QMenu *MainMenuBar::Menu(const QString &name) const
{
    return findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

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
    auto *quit = new QuitMenuItem(menu);
    SetUpItem(quit, {"FileQuit", "&Quit", "Cmd+Q"});
    Menu(QStringLiteral("FileMenu"))->addAction(quit);
}

void MainMenuBar::Untitled1()
{
    QMenu *menu = addMenu(QStringLiteral("&Edit"));
    menu->setObjectName(QStringLiteral("EditMenu"));
    // The standard items' commands are found by name when chosen (EditCommandOf).
    const EntrySpec entries[] = {
        {"EditUndo", "&Undo", "Cmd+Z"},
        {"EditSeparator1", "-", ""},
        {"EditCut", "Cu&t", "Cmd+X"},
        {"EditCopy", "&Copy", "Cmd+C"},
        {"EditPaste", "&Paste", "Cmd+V"},
        {"EditClear", "&Delete", ""},
        {"EditSeparator2", "-", ""},
        {"EditSelectAll", "Select &All", "Cmd+A"},
        {"UntitledSeparator", "-", ""},
        {"EditClaerAll", "Claer All", ""},
    };
    for (const EntrySpec &spec : entries) {
        auto *item = new QAction(menu);
        SetUpItem(item, spec);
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
