#pragma once

#include "Overlay/SceneKit/Pens.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velmo::StorybookInk {

// The storybook outline: round caps and joins, in logical pixels.
inline QPen roundPen(const QColor &color, double width)
{
    return strokePen(color, width, Qt::RoundCap, Qt::RoundJoin);
}

inline void fill(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    painter.fillPath(path, brush);
}

inline void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    painter.strokePath(path, pen);
}

// Fills a shape, then draws its outline over the fill.
inline void fillAndStroke(QPainter &painter, const QPainterPath &path, const QBrush &brush, const QPen &pen)
{
    painter.fillPath(path, brush);
    painter.strokePath(path, pen);
}

inline QPainterPath ellipse(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

inline QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

} // namespace velmo::StorybookInk
