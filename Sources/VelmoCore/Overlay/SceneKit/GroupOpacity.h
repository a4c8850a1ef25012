#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <functional>

namespace velmo {

// Draws a group of shapes at one opacity, as a whole: overlapping parts do not
// show through each other. The group is painted into an offscreen layer at
// device resolution and composited once. Fully opaque groups are painted
// directly and invisible ones not at all. The layer's buffer is kept for the
// next frame.
class GroupOpacity {
public:
    // `bounds`: where the group draws, in the painter's current coordinates.
    void paint(QPainter &painter, double opacity, const QRectF &bounds, const std::function<void(QPainter &)> &draw);

private:
    QImage m_buffer;
};

} // namespace velmo
