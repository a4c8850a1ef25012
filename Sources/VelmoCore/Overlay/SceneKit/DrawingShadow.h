#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <functional>

namespace velmo {

// The drop shadow of a whole drawing (every shape of it, as its outline
// would cast it): the drawing's coverage, blurred and tinted, made at a
// fraction of the device's resolution (a wide blur keeps no detail worth
// the pixels), enlarged once to the device's resolution, and made again
// only when the caller's key changes, so a still shadow costs one blend a
// frame. Small
// motions inside the drawing vanish in a wide blur, so callers key it on
// their pose in coarse steps.
class DrawingShadow {
public:
    // `bounds`: where `draw` paints, in the painter's current coordinates;
    // the shadow reaches past them by the blur.
    void paint(QPainter &painter, const QRectF &bounds, std::size_t key, const QColor &color, double blurRadius,
               QPointF offset, const std::function<void(QPainter &)> &draw, double resolution = 0.25);

private:
    QImage m_shadow; // at the device's resolution
    QPointF m_origin;
    std::size_t m_key = 0;
    qreal m_scale = 0;
    QRectF m_bounds;
    QColor m_color;
    double m_radius = -1;
};

} // namespace velmo
