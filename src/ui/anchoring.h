#pragma once

#include <QFlags>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The window edges whose distance a control keeps when its window is resized.
enum Anchor {
    AnchorLeft = 0x1,
    AnchorTop = 0x2,
    AnchorRight = 0x4,
    AnchorBottom = 0x8,
};
Q_DECLARE_FLAGS(Anchors, Anchor)

// Where a control of design rectangle `designRect` goes in a content area of `currentSize`
// that was laid out at `designSize`: locked to one edge it keeps its distance to that edge
// (right or bottom alone: it moves with the edge, keeping its size); locked to two opposite
// edges it stretches; locked to neither it stays where it was put. Sizes never go below 0.
QRect AnchoredRect(const QRect &designRect, Anchors anchors, const QSize &designSize,
                   const QSize &currentSize);

// Marks `content` as laid out at `designSize` and re-applies the anchors of its direct
// children whenever it is resized. Called once per window, before its controls are built.
void SetDesignSize(QWidget *content, const QSize &designSize);

// Records the control's design rectangle and anchors, and places it for the content's
// current size. The control must be a direct child of a content area given a design size.
void AnchorControl(QWidget *control, const QRect &designRect, Anchors anchors);

// The anchors recorded for a control (left and top when none were recorded).
Anchors ControlAnchors(const QWidget *control);

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::Anchors)
