#pragma once

#include "Overlay/SceneKit/SmoothScaler.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <functional>

namespace velmo {

// The drop shadow a whole picture casts (its blurred silhouette in one
// colour), for pictures too intricate for one outline: the picture is drawn
// once into an alpha mask at a fraction of the device's resolution (a wide
// blur has no detail to lose), blurred, tinted and kept; it is made again
// only when the caller's key changes (a pose that moved on by a visible
// step), the resolution or the look change. Enlarged once to the device's
// resolution, it is then only copied into place frame after frame while the
// painter just moves it (a blur has no edge to show a whole-pixel step).
class SilhouetteShadow {
public:
    // `bounds`: where `draw` paints, in the painter's current coordinates.
    void draw(QPainter &painter, const QRectF &bounds, std::size_t key, const QColor &color, double blurRadius,
              QPointF offset, double resolution, const std::function<void(QPainter &)> &drawing);
    bool isMade() const { return !m_shadow.isNull(); }

private:
    QImage m_shadow;
    QImage m_enlarged; // at the device's resolution
    qreal m_devicePixelRatio = 0;
    QPointF m_origin;
    std::size_t m_key = 0;
    qreal m_scale = 0;
    QColor m_color;
    double m_radius = -1;
    QRectF m_bounds;
    SmoothScaler m_scaler;
};

} // namespace velmo
