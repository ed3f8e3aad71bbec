#pragma once

#include <QColor>

class QWidget;

// Colours fixed by a window's layout: set on the control's own palette so that
// light and dark appearance draw the control alike.
void SetFixedTextColor(QWidget *control, const QColor &color);
void SetFixedBackgroundColor(QWidget *control, const QColor &color);

// A window's own background colour, fixed for light and dark appearance. Only the window role
// is set, so that fields, lists and check boxes inside keep their own base colours.
void SetFixedWindowBackgroundColor(QWidget *window, const QColor &color);
