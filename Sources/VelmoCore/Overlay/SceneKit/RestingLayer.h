#pragma once

#include "Overlay/SceneKit/SmoothScaler.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <functional>

namespace velmo {

// A group of shapes that stays the same for many frames (a card's body, its
// texts and buttons) and comes to rest where it must look exactly as drawn in
// place: drawn once into a picture for the sub-pixel grid of its resting
// place, then copied frame after frame; while the group rises or grows into
// place the same picture is resampled (on the painting thread) rather than
// drawn again. It is drawn again after invalidate() and when the resting
// grid or the device's pixel ratio changes.
class RestingLayer {
public:
    // `bounds`: where the group draws, in the painter's current coordinates;
    // `restPhase`: the sub-pixel phase of the device position of `bounds`'
    // top left corner where the group rests.
    void paint(QPainter &painter, const QRectF &bounds, QPointF restPhase,
               const std::function<void(QPainter &)> &draw);
    void invalidate() { m_valid = false; }

private:
    QImage m_picture;
    QRectF m_bounds;
    QPointF m_phase;
    qreal m_dpr = 0;
    bool m_valid = false;
    SmoothScaler m_scaler;
};

} // namespace velmo
