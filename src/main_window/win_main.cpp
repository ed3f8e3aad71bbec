/*
 * Builds the shared main window and manages its life. The constructor runs the layout, controls,
 * menu handlers, picker bindings and opening event in that order, then shows the window as
 * MainWindowSpec says. sharedMainWindow is a weak pointer cleared on close and on destruction, so
 * winMain() builds a fresh window after either. Closing the window quits the whole program.
 */
#include "main_window/win_main.h"

#include "core/debug_log.h"
#include "generation/generation_texts.h"
#include "main_window/main_menu_bar.h"
#include "ui/control_table.h"
#include "ui/fixed_colors.h"
#include "ui/plain_text.h"
#include "ui/window_spec.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QPointer<class winMain> sharedMainWindow;

// Built again on each call; _Layout applies it and the constructor shows the window by the same
// values.
ui::WindowSpec MainWindowSpec()
{
    ui::WindowSpec spec;
    spec.contentSize = winMain::DesignContentSize();
    spec.minimumSize = QSize(64, 64);
    spec.maximumSize = QSize(32000, 32000);
    spec.title = QStringLiteral("Zerore Zozado - Helper");
    spec.hasTitleBar = true;
    spec.hasCloseButton = true;
    spec.hasMinimizeButton = true;
    spec.hasMaximizeButton = true;
    spec.resizable = true;
    spec.placement = ui::WindowPlacement::MainScreen;
    spec.visible = true;
    spec.backgroundColor = QColor(0xE9, 0xE9, 0xE9);
    spec.hasBackgroundColor = true;
    return spec;
}

} // namespace

winMain::winMain()
{
    // The state members hold their initial values by now.
    setAttribute(Qt::WA_DeleteOnClose);
    // _Layout runs first so the menu bar and the central widget exist before any control;
    // AddMenuHandlers follows the controls it relies on.
    _Layout();
    CreateControls();
    AddMenuHandlers();
    BindPickerFields();
    Event_Opening();
    ui::ShowIfVisible(this, MainWindowSpec());
}

winMain::~winMain()
{
    // Compared with this window so that a newer shared window, made after this one closed, is left
    // in place.
    if (sharedMainWindow == this)
        sharedMainWindow = nullptr;
}

void winMain::_Layout()
{
    // setMenuBar takes ownership of the shared bar, so the bar is deleted along with this window.
    setMenuBar(::MainMenuBar());
    setCentralWidget(new QWidget(this));
    ui::ApplyWindowSpec(this, MainWindowSpec());
}

void winMain::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void winMain::Event_Opening()
{
    SetStatus(QStringLiteral("Ready. AI provider: Groq."));
}

void winMain::Event_Closing()
{
    // Ends the event loop whatever other windows (pickers, About) are still open.
    QCoreApplication::exit(0);
}

void winMain::closeEvent(QCloseEvent *event)
{
    // The shared entry goes at once, not when the window is deleted later.
    if (sharedMainWindow == this)
        sharedMainWindow = nullptr;
    Event_Closing();
    // Accepting lets the close go ahead; with WA_DeleteOnClose the window is then deleted.
    event->accept();
}

void winMain::SetStatus(const QString &text)
{
    lblStatus()->setText(StatusLineText(text));
    DebugLog(text);
}

class winMain *winMain()
{
    if (!sharedMainWindow)
        sharedMainWindow = new class winMain();
    return sharedMainWindow;
}

bool winMain::ClearExampleStyleText()
{
    QPlainTextEdit *style = txtStyle();
    if (ExactPlainText(style).compare(ExampleStyleText(), Qt::CaseInsensitive) != 0)
        return false;
    SetAreaText(style, QString());
    // Set back to black so that text typed next no longer shows in the example's grey.
    SetFixedTextColor(style, QColor(0x00, 0x00, 0x00));
    return true;
}
