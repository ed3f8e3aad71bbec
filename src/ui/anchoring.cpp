/*
 * Keeps controls at fixed distances from chosen edges of their content area as it resizes, storing
 * all state as dynamic properties on the widgets: the area holds its design size, each control its
 * design rectangle and anchors. SetDesignSize installs one shared event filter on the area;
 * AnchorControl records a control's values and places it at once; on every later resize the filter
 * re-places each direct child that carries a design rectangle through AnchoredRect. The design
 * size must be set before controls are anchored, or they are placed at their bare design
 * rectangles.
 */
#include "ui/anchoring.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

// Kept on the widgets themselves, so that the content area holds nothing but its controls.
constexpr char kDesignSize[] = "ui_designSize";
constexpr char kDesignRect[] = "ui_designRect";
constexpr char kAnchors[] = "ui_anchors";

void PlaceControl(QWidget *control, const QSize &designSize, const QSize &currentSize)
{
    const QRect rect = control->property(kDesignRect).toRect();
    control->setGeometry(AnchoredRect(rect, ControlAnchors(control), designSize, currentSize));
}

// One filter for every content area: on a resize it re-places that area's anchored children.
class AnchorFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched->isWidgetType()) {
            auto *content = static_cast<QWidget *>(watched);
            const QSize designSize = content->property(kDesignSize).toSize();
            for (QObject *child : content->children()) {
                auto *control = qobject_cast<QWidget *>(child);
                if (control && control->property(kDesignRect).isValid())
                    PlaceControl(control, designSize, content->size());
            }
        }
        // The filter only watches: returning false lets the resize reach the content area as
        // usual.
        return false;
    }
};

AnchorFilter *Filter()
{
    // Parented to the application object; the QPointer turns null if the filter is deleted, and
    // the next call then makes a new one.
    static QPointer<AnchorFilter> filter;
    if (!filter)
        filter = new AnchorFilter(QCoreApplication::instance());
    return filter;
}

} // namespace

QRect AnchoredRect(const QRect &designRect, Anchors anchors, const QSize &designSize,
                   const QSize &currentSize)
{
    // A design of 400x300 shown at 500x350 gives dx 100 and dy 50: a rectangle (10,250,80,20)
    // anchored left and bottom moves to top 300 at 80x20, while one anchored left and right widens
    // to 180.
    const int dx = currentSize.width() - designSize.width();
    const int dy = currentSize.height() - designSize.height();
    int left = designRect.left();
    int top = designRect.top();
    int width = designRect.width();
    int height = designRect.height();
    if (anchors.testFlag(AnchorRight)) {
        if (anchors.testFlag(AnchorLeft))
            width += dx;
        else
            left += dx;
    }
    if (anchors.testFlag(AnchorBottom)) {
        if (anchors.testFlag(AnchorTop))
            height += dy;
        else
            top += dy;
    }
    return QRect(left, top, std::max(0, width), std::max(0, height));
}

void SetDesignSize(QWidget *content, const QSize &designSize)
{
    content->setProperty(kDesignSize, designSize);
    // Removing first leaves the filter installed once when the size is set again on the same area.
    content->removeEventFilter(Filter());
    content->installEventFilter(Filter());
}

void AnchorControl(QWidget *control, const QRect &designRect, Anchors anchors)
{
    control->setProperty(kDesignRect, designRect);
    control->setProperty(kAnchors, int(anchors));
    QWidget *content = control->parentWidget();
    // A control with no parent, or whose parent was never given a design size, gets its design
    // rectangle unchanged.
    const QVariant designSize = content ? content->property(kDesignSize) : QVariant();
    if (designSize.isValid())
        PlaceControl(control, designSize.toSize(), content->size());
    else
        control->setGeometry(designRect);
}

Anchors ControlAnchors(const QWidget *control)
{
    const QVariant value = control->property(kAnchors);
    return value.isValid() ? Anchors(value.toInt()) : Anchors(AnchorLeft | AnchorTop);
}

} // namespace ui
