/*
 * Draws a push button itself and turns a left-button press and release into the Pressed signal.
 * The style's colour table is copied into mColors when the button is built and whenever the style
 * changes. paintEvent takes fill, text and border from mColors, or from the disabled set when the
 * button is switched off. The mouse handlers and changeEvent share mTracking and mDown: a press
 * starts tracking, a move updates the down state, and a release over the button emits. Disabling
 * the button clears both flags.
 */
#include "ui/desktop_custom_button.h"

#include "ui/desktop_rectangle.h"

#include <QMouseEvent>
#include <QPainter>

// Each table gives its colours in the order of ButtonColors' fields: fill, downFill, hover, text,
// border, splitLine, focus. The tables are statics built on the first call, so the returned
// reference stays valid for the life of the program.
const ButtonColors &ButtonStyleColors(ButtonStyle style)
{
    // Channel bytes are read red, green, blue.
    static const ButtonColors standard{QColor(0x3A, 0x6B, 0xF2), QColor(0x62, 0x89, 0xF6),
                                       QColor(0x24, 0x5C, 0xF8), QColor(0xFF, 0xFF, 0xFF),
                                       QColor(0x00, 0x00, 0x00), QColor(0x20, 0x65, 0xDC),
                                       QColor(0x20, 0x28, 0xFF)};
    static const ButtonColors go{QColor(0x00, 0x80, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0x80, 0x00),
                                 QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00),
                                 QColor(0x00, 0x80, 0x00)};
    static const ButtonColors tags{QColor(0x00, 0xFF, 0xFF), QColor(0x00, 0xFF, 0xFF),
                                   QColor(0x00, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00),
                                   QColor(0x00, 0x00, 0x00), QColor(0x00, 0xAE, 0xAE),
                                   QColor(0x00, 0xFF, 0xFF)};
    static const ButtonColors pale{QColor(0xFF, 0xFF, 0xDD), QColor(0xFF, 0xFF, 0xDD),
                                   QColor(0xFF, 0xFF, 0xDD), QColor(0x00, 0x00, 0x00),
                                   QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0x00, 0x00),
                                   QColor(0xFF, 0xFF, 0xDD)};
    switch (style) {
    case ButtonStyle::Go:
        return go;
    case ButtonStyle::Tags:
        return tags;
    case ButtonStyle::Pale:
        return pale;
    // Standard breaks out to the final return, so a value outside the four listed styles also gets
    // the standard table.
    case ButtonStyle::Standard:
        break;
    }
    return standard;
}

// mStyle is declared before mColors, so it already holds its default Standard when mColors is
// filled from it here.
DesktopCustomButton::DesktopCustomButton(QWidget *parent)
    : QWidget(parent), mColors(ButtonStyleColors(mStyle))
{
    // The button answers only the mouse; it never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void DesktopCustomButton::setCaption(const QString &caption)
{
    mCaption = caption;
    // The accessible name follows the caption, so an assistive tool reads what is drawn.
    setAccessibleName(caption);
    update();
}

void DesktopCustomButton::setButtonStyle(ButtonStyle style)
{
    mStyle = style;
    mColors = ButtonStyleColors(style);
    update();
}

void DesktopCustomButton::setArcSize(qreal arcSize)
{
    mArcSize = arcSize;
    update();
}

void DesktopCustomButton::setHasBorder(bool hasBorder)
{
    mHasBorder = hasBorder;
    update();
}

QSize DesktopCustomButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The width is the caption's advance plus 16 and the height is fixed at 22. For example, a
    // caption 40 pixels wide gives 56×22.
    return QSize(metrics.horizontalAdvance(mCaption) + 16, 22);
}

void DesktopCustomButton::paintEvent(QPaintEvent *)
{
    const bool enabled = isEnabled();
    // Being disabled outranks being pressed: downFill shows only while the button is enabled and
    // down.
    const QColor fill = !enabled ? DisabledButtonColors::fill() : (mDown ? mColors.downFill : mColors.fill);
    const QColor text = enabled ? mColors.text : DisabledButtonColors::text();
    const QColor border = enabled ? mColors.border : DisabledButtonColors::border();

    QPainter painter(this);
    // A width of 0 draws no border, so the fill reaches the edge.
    PaintRoundedFrame(painter, rect(), mHasBorder ? 1.0 : 0.0, border, fill, mArcSize);
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, mCaption);
}

void DesktopCustomButton::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored so the press passes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    mTracking = true;
    setDown(true);
}

void DesktopCustomButton::mouseMoveEvent(QMouseEvent *event)
{
    // While a press is tracked, dragging off the button lifts it and dragging back presses it
    // again.
    if (mTracking)
        setDown(rect().contains(event->position().toPoint()));
}

void DesktopCustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no tracked press is ignored, for example after disabling cancelled the press.
    if (event->button() != Qt::LeftButton || !mTracking) {
        event->ignore();
        return;
    }
    mTracking = false;
    // The position is tested before the state is reset, and the signal goes out after it, so a
    // handler sees isDown() false.
    const bool inside = rect().contains(event->position().toPoint());
    setDown(false);
    if (inside && isEnabled())
        Q_EMIT Pressed(this);
}

void DesktopCustomButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Switching the button off in the middle of a press drops the press, so the later release
        // emits nothing.
        if (!isEnabled()) {
            mTracking = false;
            mDown = false;
        }
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void DesktopCustomButton::setDown(bool down)
{
    // If the state has not changed, there is no repaint.
    if (mDown == down)
        return;
    mDown = down;
    update();
}
