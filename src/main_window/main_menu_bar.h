#pragma once

#include "ui/shared_instance.h"

#include <QAction>
#include <QMenuBar>
#include <QString>

class QMenu;

// The dedicated quit item. Its own action quits the application with exit code 0; it runs
// when the window showing the bar has no handler that handles the command (so a bound quit
// handler is the one that runs, and the application is not asked to quit twice).
class QuitMenuItem : public QAction
{
    Q_OBJECT
public:
    explicit QuitMenuItem(QObject *parent = nullptr);
};

// The program's only menu bar: File, Edit and Help with 20 entries among them, built once.
// Every menu and entry carries its name as objectName; Item() finds any of the 23 names.
//
// Choosing an entry runs the handler that the bar's window binds under the entry's name
// (ui::MenuHandlers); when none is bound, or it does not handle the command, the entry's own
// action runs: Quit quits, the six standard Edit items act on the text field or area that
// has the keyboard focus, the others do nothing. Every entry enables itself automatically
// each time its menu opens: an entry with a bound handler is enabled, the standard Edit
// items while a text control has the focus, Quit always; menus and separators stay as built.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget *parent = nullptr);

    // A menu of the bar by its name ("FileMenu", "EditMenu", "HelpMenu"), or null.
    QMenu *Menu(const QString &name) const;
    // Any entry by its name: a menu's own action for the three menus, else the entry; or null.
    QAction *Item(const QString &name) const;
    // All 23 names, menus and entries, in the bar's order.
    QStringList ItemNames() const;

    // Enables or disables each entry by the rule above; runs whenever one of the menus opens.
    void UpdateAutomaticEnabling();

private:
    void ChooseItem(QAction *item);
    bool RunOwnAction(QAction *item) const;
    bool HasOwnAction(const QAction *item) const;

    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Help
};

// The shared menu bar, built on the first call. It is installed as the application's menu
// bar and as the main window's; it lives as long as the window that holds it.
ZOZADO_SHARED_INSTANCE_ACCESSOR(MainMenuBar)
