// Starts the program as main.cpp does and ends it the way the first argument names:
// "close" closes the main window, "close-with-other-window" closes it while another window
// (standing in for a picker or About window) stays open, "close-with-program-windows" closes
// it while the three pickers, About and the licence window are open (and prints how many windows
// besides the main window it sees open), "quit-item" chooses File > Quit, "file-types" prints the
// file types that start-up declared, then closes the main window.
#include "app/startup.h"
#include "main_window/main_menu_bar.h"
#include "main_window/win_main.h"
#include "presets/file_type_group.h"
#include "ui/desktop_custom_button.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return RunZozado(argc, argv, [mode] {
        if (mode == QLatin1String("file-types")) {
            for (const auto &type : FileTypeGroup1::AllFileTypes())
                qInfo("file type: %s %s", qUtf8Printable(type->name),
                      type->registered ? "registered" : "unregistered");
        }
        if (mode == QLatin1String("close-with-other-window")) {
            auto *other = new QWidget;
            other->setWindowTitle(QStringLiteral("Zerore Zozado - Genre Helper"));
            other->show();
        }
        if (mode == QLatin1String("close-with-program-windows")) {
            // The program's own secondary windows, opened as the user opens them.
            QTest::mouseClick(winMain()->btnGenre(), Qt::LeftButton);
            QTest::mouseClick(winMain()->btnMood(), Qt::LeftButton);
            QTest::mouseClick(winMain()->btnStyle(), Qt::LeftButton);
            MainMenuBar()->Item(QStringLiteral("HelpAbout"))->trigger();
            MainMenuBar()->Item(QStringLiteral("HelpLicenseAgreement"))->trigger();
            int open = 0;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window != winMain())
                    ++open;
            }
            qInfo("other windows open: %d", open);
        }
        QTimer::singleShot(0, [mode] {
            if (mode == QLatin1String("quit-item"))
                MainMenuBar()->Item(QStringLiteral("FileQuit"))->trigger();
            else
                winMain()->close();
        });
    });
}
