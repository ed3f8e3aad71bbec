/*
 * Provides a plain frame widget and the rounded-frame painting routine that it shares with the
 * custom button. Each setter stores its value and schedules a repaint. paintEvent hands the four
 * stored values to PaintRoundedFrame.
 */
#include "ui/desktop_rectangle.h"

#include <QPainter>

#include <algorithm>

DesktopRectangle::DesktopRectangle(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void DesktopRectangle::setBorderColor(const QColor &color)
{
    mBorderColor = color;
    update();
}

void DesktopRectangle::setFillColor(const QColor &color)
{
    mFillColor = color;
    update();
}

void DesktopRectangle::setBorderWidth(qreal width)
{
    mBorderWidth = width;
    update();
}

void DesktopRectangle::setCornerSize(qreal size)
{
    mCornerSize = size;
    update();
}

void PaintRoundedFrame(QPainter &painter, const QRect &area, qreal borderWidth, const QColor &border,
                       const QColor &fill, qreal cornerSize)
{
    // Saving and restoring the painter keeps this pen, brush and antialiasing from reaching the
    // caller's later drawing, such as the button's caption.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen: a 1-pixel border then lies on the half-pixel grid and stays crisp.
    const qreal half = borderWidth / 2.0;
    const QRectF frame = QRectF(area).adjusted(half, half, -half, -half);
    // For example, an 80×22 area with a border of 1 gives a 79×21 frame. A cornerSize of 8 gives a
    // radius of 4, while 40 is capped at min(20, 10.5) = 10.5.
    const qreal radius = std::min(cornerSize / 2.0, std::min(frame.width(), frame.height()) / 2.0);
    painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, radius, radius);
    painter.restore();
}

void DesktopRectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintRoundedFrame(painter, rect(), mBorderWidth, mBorderColor, mFillColor, mCornerSize);
}
