#pragma once

#include <QPainterPath>
#include <QRectF>

namespace velmo {

// A gift tag: the two top corners cut off straight, the two bottom ones
// rounded. The bevel and the radius shrink on a small tag so the cuts never
// overlap.
struct StorybookTagShape {
    double bevel = 0;
    double cornerRadius = 0;

    QPainterPath path(const QRectF &rect) const;
};

} // namespace velmo
