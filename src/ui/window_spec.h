#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

// Where a window goes when it is first shown.
enum class WindowPlacement {
    Default = 0,      // wherever the platform puts it
    ParentWindow = 1, // centred over the active window of the program, else on the main screen
    MainScreen = 2,   // centred on the main screen
};

// A window's own design-time properties. Sizes are those of the content area.
struct WindowSpec
{
    QSize contentSize;
    QSize minimumSize{64, 64};
    QSize maximumSize{32000, 32000};
    QString title;
    bool hasTitleBar = true;
    bool hasCloseButton = true;
    bool hasMinimizeButton = true;
    bool hasMaximizeButton = true;
    bool resizable = true;
    WindowPlacement placement = WindowPlacement::MainScreen;
    bool visible = true;
    QColor backgroundColor{0xE9, 0xE9, 0xE9};
    bool hasBackgroundColor = true; // false: the platform's window background is drawn
};

// Applies the title, frame buttons, sizes and background of `spec`, and makes the content
// widget (ContentWidget(window); a QMainWindow needs its central widget and menu bar set
// first) anchor its controls against spec.contentSize. Call before the controls are built.
void ApplyWindowSpec(QWidget *window, const WindowSpec &spec);

// The last step of building a window: when spec.visible, places it and shows it (not modal).
void ShowIfVisible(QWidget *window, const WindowSpec &spec);

// Places the window by spec.placement; ShowIfVisible calls it before showing.
void PlaceWindow(QWidget *window, const WindowSpec &spec);

} // namespace ui
