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

void DesktopRectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border lies wholly inside the control's rectangle.
    const qreal half = mBorderWidth / 2.0;
    const QRectF frame = QRectF(rect()).adjusted(half, half, -half, -half);
    const qreal radius = std::min(mCornerSize / 2.0, std::min(frame.width(), frame.height()) / 2.0);
    painter.setPen(mBorderWidth > 0 ? QPen(mBorderColor, mBorderWidth) : QPen(Qt::NoPen));
    painter.setBrush(mFillColor);
    painter.drawRoundedRect(frame, radius, radius);
}
