#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>

class QMenu;

// The dedicated quit item: choosing it quits the application with exit code 0, whatever
// handler a window binds to it as well.
class QuitMenuItem : public QAction
{
    Q_OBJECT
public:
    explicit QuitMenuItem(QObject *parent = nullptr);
};

// The program's only menu bar: File, Edit and Help with 20 entries among them, built once.
// Every menu and entry carries its name as objectName; Item() finds any of the 23 names.
// The six standard Edit items act on the text field or area that has the keyboard focus.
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

private:
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Help
};

// The shared menu bar, built on the first call. It is installed as the application's menu
// bar and as the main window's; it lives as long as the window that holds it.
MainMenuBar *MainMenuBar();
