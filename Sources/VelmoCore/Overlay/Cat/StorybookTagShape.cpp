/*
 * Traces the tag's closed outline clockwise from the top left, once the bevel and the radius have
 * been held to a share of the rectangle's sides.
 */
#include "Overlay/Cat/StorybookTagShape.h"

#include <algorithm>

namespace velmo {

QPainterPath StorybookTagShape::path(const QRectF &rect) const
{
    const double w = rect.width(), h = rect.height();
    // On a 40 by 20 tag a bevel of 12 becomes 5, a quarter of the height.
    const double b = std::min({bevel, 0.2 * w, 0.25 * h});
    const double r = std::min({cornerRadius, 0.2 * w, 0.2 * h});
    QPainterPath p;
    p.moveTo(rect.left() + b, rect.top());
    p.lineTo(rect.right() - b, rect.top());
    p.lineTo(rect.right(), rect.top() + b);
    p.lineTo(rect.right(), rect.bottom() - r);
    p.quadTo(rect.bottomRight(), QPointF(rect.right() - r, rect.bottom()));
    p.lineTo(rect.left() + r, rect.bottom());
    p.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - r));
    p.lineTo(rect.left(), rect.top() + b);
    p.closeSubpath();
    return p;
}

} // namespace velmo
