// Starts the program as main.cpp does and ends it the way the first argument names:
// "close" closes the main window, "close-with-other-window" closes it while another window
// (standing in for a picker or About window) stays open, "close-with-program-windows" closes
// it while the three pickers, About and the licence window are open, "quit-item" chooses File > Quit,
// "file-types" prints the file types that start-up declared, then closes the main window.
#include "main_window/main_menu_bar.h"
#include "app/startup.h"
#include "main_window/win_main.h"
#include "presets/file_type_group.h"

#include <QString>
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
            winMain()->btnGenre_Pressed(winMain()->btnGenre());
            winMain()->btnMood_Pressed(winMain()->btnMood());
            winMain()->btnStyle_Pressed(winMain()->btnStyle());
            MainMenuBar()->Item(QStringLiteral("HelpAbout"))->trigger();
            MainMenuBar()->Item(QStringLiteral("HelpLicenseAgreement"))->trigger();
        }
        QTimer::singleShot(0, [mode] {
            if (mode == QLatin1String("quit-item"))
                MainMenuBar()->Item(QStringLiteral("FileQuit"))->trigger();
            else
                winMain()->close();
        });
    });
}
