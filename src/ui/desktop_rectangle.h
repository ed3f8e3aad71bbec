#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// Paints a rounded rectangle filling `area`: a border of `borderWidth` (none when 0) lying wholly
// inside the area, over a fill; `cornerSize` is the diameter of the corner arcs, at most the
// area's shorter side. The rectangle and the custom button are drawn by it.
void PaintRoundedFrame(QPainter &painter, const QRect &area, qreal borderWidth, const QColor &border,
                       const QColor &fill, qreal cornerSize);

// A drawn frame without text: a rounded rectangle with a border of its own width and colour
// over a fill. Its colours are fixed; light and dark appearance draw it alike.
class DesktopRectangle : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopRectangle(QWidget *parent = nullptr);

    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color);
    QColor fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color);
    qreal borderWidth() const { return mBorderWidth; }
    void setBorderWidth(qreal width);
    // The diameter of the corner arcs, in logical pixels.
    qreal cornerSize() const { return mCornerSize; }
    void setCornerSize(qreal size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mBorderColor = Qt::black;
    QColor mFillColor = Qt::white;
    qreal mBorderWidth = 1.0;
    qreal mCornerSize = 0.0;
};
