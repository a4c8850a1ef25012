#include "Overlay/SceneKit/OutlineProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmo {

OutlineProfile::OutlineProfile(const QPainterPath &shape)
{
    // Outlines inside the shape (overlapping lobes) change nothing as it moves.
    const QList<QPolygonF> outline = shape.simplified().toSubpathPolygons();
    const QRectF bounds = shape.boundingRect();
    if (outline.isEmpty() || bounds.isEmpty())
        return;
    m_left = std::floor(bounds.left());
    const auto columns = std::size_t(std::ceil(bounds.right()) - m_left) + 1;
    m_top.assign(columns, std::numeric_limits<double>::infinity());
    m_bottom.assign(columns, -std::numeric_limits<double>::infinity());
    const auto column = [&](double x) {
        return std::clamp<std::size_t>(std::size_t(std::max(0.0, std::floor(x - m_left))), 0, columns - 1);
    };
    for (const QPolygonF &polygon : outline) {
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[i + 1];
            const auto mark = [&](std::size_t c, double top, double bottom) {
                m_top[c] = std::min(m_top[c], top);
                m_bottom[c] = std::max(m_bottom[c], bottom);
            };
            // A level edge (the top of a floor between lobes, the bottom of
            // the shape) looks the same slid along itself: only its ends change.
            if (std::abs(a.y() - b.y()) < 1e-9) {
                mark(column(a.x()), a.y(), a.y());
                mark(column(b.x()), b.y(), b.y());
                continue;
            }
            // Every column the segment crosses takes the segment's whole
            // height: the polygon's steps are short.
            const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
            for (std::size_t c = column(std::min(a.x(), b.x())); c <= column(std::max(a.x(), b.x())); ++c)
                mark(c, top, bottom);
        }
    }
}

QList<QRectF> OutlineProfile::edges(double shift, double stripWidth, double margin) const
{
    QList<QRectF> boxes;
    if (m_top.empty() || stripWidth <= 0)
        return boxes;
    const double left = m_left + shift, right = left + double(m_top.size());
    for (double x = std::floor(left); x < right; x += stripWidth) {
        // The columns of the unmoved shape that land within the strip and its margin.
        const auto first = std::size_t(std::clamp(std::floor(x - margin - left), 0.0, double(m_top.size() - 1)));
        const auto last =
            std::size_t(std::clamp(std::ceil(x + stripWidth + margin - left), 0.0, double(m_top.size() - 1)));
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        for (std::size_t c = first; c <= last; ++c) {
            top = std::min(top, m_top[c]);
            bottom = std::max(bottom, m_bottom[c]);
        }
        if (top <= bottom)
            boxes.append(QRectF(x - margin, top - margin, stripWidth + 2 * margin, bottom - top + 2 * margin));
    }
    return boxes;
}

} // namespace velmo
