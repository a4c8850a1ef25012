#pragma once

#include "Overlay/SceneKit/PathBuilder.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velmo::PigeonInk {

// Fills a shape, then draws its outline over the fill.
inline void fillAndOutline(QPainter &painter, const QPainterPath &path, const QBrush &fill, const QPen &outline)
{
    painter.fillPath(path, fill);
    painter.strokePath(path, outline);
}

// A four-pointed sparkle of arm length `r` whose concave sides meet at its centre.
inline QPainterPath sparkleStar(QPointF c, double r)
{
    return PathBuilder()
        .move({c.x(), c.y() - r})
        .quad({c.x() + r, c.y()}, c)
        .quad({c.x(), c.y() + r}, c)
        .quad({c.x() - r, c.y()}, c)
        .quad({c.x(), c.y() - r}, c)
        .close();
}

inline QPainterPath ellipse(double x, double y, double w, double h) { return PathBuilder().ellipse(QRectF(x, y, w, h)); }

} // namespace velmo::PigeonInk
