#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <functional>

namespace velmo {

// The drop shadow of a whole drawing, as a layer's shadow follows everything
// painted in it: the drawing's silhouette, blurred and tinted. Small motion
// (breathing, swaying) does not show through a wide blur, so the silhouette
// is drawn once per pose (the caller's key) at a fraction of the device's
// resolution and made again only when the key or the resolution change.
class SilhouetteShadow {
public:
    // `bounds`: where `draw` paints, in the painter's current coordinates;
    // `resolution`: the fraction of the device's pixel ratio it is made at.
    void paint(QPainter &painter, const QRectF &bounds, std::size_t key, const QColor &color, double blurRadius,
               QPointF offset, const std::function<void(QPainter &)> &draw, double resolution = 0.25);

private:
    QImage m_shadow;
    QPointF m_origin;
    std::size_t m_key = 0;
    qreal m_scale = 0;
    QColor m_color;
};

} // namespace velmo
