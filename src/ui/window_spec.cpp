/*
 * Turns a WindowSpec into a window's title, frame buttons, size limits and background, and later
 * places and shows it. ApplyWindowSpec works on ContentWidget(window): it bounds either the main
 * window's central widget or the window itself, and it sizes the window to the content plus any
 * menu bar drawn inside it. ShowIfVisible calls PlaceWindow just before show, so the size that
 * ApplyWindowSpec set is the one that gets centred over the active window or the primary screen.
 */
#include "ui/window_spec.h"

#include "ui/anchoring.h"
#include "ui/control_table.h"
#include "ui/fixed_colors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace ui {
namespace {

// Height a QMainWindow adds above its central widget for a menu bar drawn inside the window.
int MenuBarHeight(QWidget *window)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    if (!mainWindow)
        return 0;
    QWidget *menu = mainWindow->menuWidget();
    if (!menu)
        return 0;
    // A native menu bar, such as the global one on macOS, is drawn outside the window and so adds
    // no height.
    if (auto *bar = qobject_cast<QMenuBar *>(menu); bar && bar->isNativeMenuBar())
        return 0;
    return menu->sizeHint().height();
}

} // namespace

void ApplyWindowSpec(QWidget *window, const WindowSpec &spec)
{
    QWidget *content = ContentWidget(window);
    Q_ASSERT_X(content, "ApplyWindowSpec", "a main window needs its central widget first");

    window->setWindowTitle(spec.title);
    // CustomizeWindowHint turns off the platform's default frame buttons, so only the hints added
    // below appear.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (spec.hasTitleBar)
        flags |= Qt::WindowTitleHint;
    if (spec.hasCloseButton)
        flags |= Qt::WindowCloseButtonHint;
    if (spec.hasMinimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // A window that cannot be resized gets no maximize button, whatever hasMaximizeButton says.
    if (spec.hasMaximizeButton && spec.resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);

    if (spec.hasBackgroundColor)
        SetFixedWindowBackgroundColor(window, spec.backgroundColor);
    window->setProperty("BackgroundColor", spec.backgroundColor);

    // A fixed window gets contentSize as both its minimum and its maximum, so the user cannot
    // resize it.
    const QSize minimum = spec.resizable ? spec.minimumSize : spec.contentSize;
    const QSize maximum = spec.resizable ? spec.maximumSize : spec.contentSize;
    const int extraHeight = MenuBarHeight(window);
    if (content != window) {
        // A QMainWindow keeps its central widget within these bounds.
        content->setMinimumSize(minimum);
        content->setMaximumSize(maximum);
    } else {
        window->setMinimumSize(minimum);
        window->setMaximumSize(maximum);
    }
    content->resize(spec.contentSize);
    // For example, contentSize 400x300 with a 22-pixel menu bar gives a 400x322 window, which
    // leaves the central widget exactly 400x300.
    window->resize(spec.contentSize + QSize(0, extraHeight));
    SetDesignSize(content, spec.contentSize);
}

void PlaceWindow(QWidget *window, const WindowSpec &spec)
{
    if (spec.placement == WindowPlacement::Default)
        return;
    QRect area;
    if (spec.placement == WindowPlacement::ParentWindow) {
        QWidget *active = QApplication::activeWindow();
        if (active && active != window)
            area = active->frameGeometry();
    }
    // This is reached with MainScreen, and also with ParentWindow when no other window is active.
    if (area.isNull()) {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    QRect frame(QPoint(), window->size());
    frame.moveCenter(area.center());
    // Only y is clamped, so a window taller than the area keeps its title bar on screen. For
    // example, with an area top of 0 and a height of 800, a 1000-high window centred at y 400
    // would start at -100; it is moved to 0.
    window->move(frame.topLeft().x(), std::max(area.top(), frame.topLeft().y()));
}

void ShowIfVisible(QWidget *window, const WindowSpec &spec)
{
    if (!spec.visible)
        return;
    PlaceWindow(window, spec);
    window->show();
}

} // namespace ui
