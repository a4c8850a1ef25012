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

// Scales the painter from a drawing's design box to the size it is shown at,
// for the length of one layer.
class DesignBox {
public:
    DesignBox(QPainter &painter, const QSizeF &size, const QSizeF &design) : m_painter(painter)
    {
        m_painter.save();
        m_painter.scale(size.width() / design.width(), size.height() / design.height());
    }
    ~DesignBox() { m_painter.restore(); }
    DesignBox(const DesignBox &) = delete;
    DesignBox &operator=(const DesignBox &) = delete;

private:
    QPainter &m_painter;
};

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
