#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The colours a custom push button draws with. The hover and focus colours are kept with the
// style but never drawn: buttons show no hover change and never take the focus.
struct ButtonColors
{
    QColor fill;
    QColor downFill;
    QColor hover;
    QColor text;
    QColor border;
    QColor splitLine;
    QColor focus;
};

// The four fixed button styles shared by every window of the program.
enum class ButtonStyle {
    Standard, // blue fill, white caption; the only style with a pressed fill of its own
    Go,       // green fill, white caption
    Tags,     // cyan fill, black caption
    Pale,     // pale yellow fill, black caption, red border
};

// The colours of a style; light and dark appearance draw alike.
const ButtonColors &ButtonStyleColors(ButtonStyle style);

// What every style shows while the button is switched off.
struct DisabledButtonColors
{
    static QColor fill() { return QColor(0xB0, 0xB0, 0xB0); }
    static QColor text() { return QColor(0xE0, 0xE0, 0xE0); }
    static QColor border() { return QColor(0x00, 0x00, 0x00); }
};

// A push button that draws itself: a bordered rounded rectangle in its style's fill with the
// caption centred in the button's font. It never takes the keyboard focus, shows no hover
// change, and raises Pressed with itself when a mouse press is released over it.
class DesktopCustomButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    explicit DesktopCustomButton(QWidget *parent = nullptr);

    QString caption() const { return mCaption; }
    void setCaption(const QString &caption);

    ButtonStyle buttonStyle() const { return mStyle; }
    void setButtonStyle(ButtonStyle style);
    const ButtonColors &colors() const { return mColors; }

    // The diameter of the corner arcs, in logical pixels.
    qreal arcSize() const { return mArcSize; }
    void setArcSize(qreal arcSize);

    bool hasBorder() const { return mHasBorder; }
    void setHasBorder(bool hasBorder);

    // True while a press is held over the button.
    bool isDown() const { return mDown; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void Pressed(DesktopCustomButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setDown(bool down);

    QString mCaption;
    ButtonStyle mStyle = ButtonStyle::Standard;
    ButtonColors mColors;
    qreal mArcSize = 8.0;
    bool mHasBorder = true;
    bool mDown = false;
    bool mTracking = false;
};
