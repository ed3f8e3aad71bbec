/*
 * Pins a colour into a widget's palette for the active, inactive and disabled groups alike, so the
 * colour stays the same when the window loses activation or the control is switched off. There are
 * helpers for text roles, for a control's background, and for a window's background.
 */
#include "ui/fixed_colors.h"

#include <QPalette>
#include <QWidget>

void SetFixedTextColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        // Setting all three roles covers labels (WindowText), editors (Text) and button-like
        // controls (ButtonText).
        palette.setColor(group, QPalette::ButtonText, color);
    }
    control->setPalette(palette);
}

void SetFixedBackgroundColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, color);
        palette.setColor(group, QPalette::Base, color);
    }
    control->setPalette(palette);
    // Without autoFillBackground a plain widget such as a label does not paint its Window colour.
    control->setAutoFillBackground(true);
}

void SetFixedWindowBackgroundColor(QWidget *window, const QColor &color)
{
    QPalette palette = window->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, color);
    window->setPalette(palette);
    // The window needs the same flag as a control, or its Window colour would not be painted.
    window->setAutoFillBackground(true);
}
