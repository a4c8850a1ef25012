/*
 * Paints a blurred, tinted silhouette of a drawing from a cached image. When an input that shapes
 * the image changes, paint renders a small silhouette, enlarges it into m_shadow and remembers the
 * inputs; otherwise it goes straight to the blit.
 */
#include "Overlay/SceneKit/DrawingShadow.h"

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/SmoothScaler.h"

#include <cmath>

namespace velmo {

void DrawingShadow::paint(QPainter &painter, const QRectF &bounds, std::size_t key, const QColor &color,
                          double blurRadius, QPointF offset, const std::function<void(QPainter &)> &draw,
                          double resolution)
{
    if (bounds.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal scale = resolution * dpr;
    // Neither offset nor draw is compared: a moved shadow reuses the image, but a changed drawing
    // shows only once the caller changes key.
    if (m_shadow.isNull() || key != m_key || scale != m_scale || bounds != m_bounds || color != m_color
        || blurRadius != m_radius) {
        m_key = key;
        m_scale = scale;
        m_bounds = bounds;
        m_color = color;
        m_radius = blurRadius;
        // Leaves room for the blur to fade out: a sigma of 10 pads each side by 37.
        const double pad = std::ceil(3.5 * sigmaForRadius(blurRadius)) + 2;
        const QRectF area = bounds.adjusted(-pad, -pad, pad, pad);
        m_origin = area.topLeft();
        const QImage tinted = blurredSilhouette(area, scale, color, sigmaForRadius(blurRadius) * scale, draw);
        // Enlarged on the painting thread.
        m_shadow = QImage((area.size() * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_shadow.fill(Qt::transparent);
        QPainter enlarge(&m_shadow);
        SmoothScaler scaler;
        scaler.draw(enlarge, QRectF(QPointF(0, 0), QSizeF(m_shadow.size())), tinted);
        enlarge.end();
        // Set only after the enlarging, which works in raw pixels; from here the image covers
        // area's size in painter units.
        m_shadow.setDevicePixelRatio(dpr);
    }
    // A blur has no edges for filtering to smooth: a shadow drawn scaled (a
    // growing card's) takes the plain, fast copy.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(m_origin + offset, m_shadow);
    painter.restore();
}

} // namespace velmo
