/*
 * Paints a drawing once into a small transparent picture, blurs its alpha, tints it and keeps the
 * result for later calls. The offset is applied only when the kept picture is drawn, so it can
 * change from call to call without a new blur.
 */
#include "Overlay/SceneKit/SilhouetteShadow.h"

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/RotatedLayer.h"

#include <cmath>

namespace velmo {

void SilhouetteShadow::paint(QPainter &painter, const QRectF &bounds, std::size_t key, const QColor &color,
                             double blurRadius, QPointF offset, const std::function<void(QPainter &)> &draw,
                             double resolution)
{
    const qreal scale = resolution * (painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    // Only these values are compared, so a change in the bounds, the blur radius or what draw
    // paints needs a new key.
    if (m_shadow.isNull() || key != m_key || scale != m_scale || color != m_color) {
        m_key = key;
        m_scale = scale;
        m_color = color;
        // Room for the blur to fade out before the picture's edge.
        const double pad = std::ceil(BlurredShape::reach(blurRadius)) + 2;
        const QRectF area = bounds.adjusted(-pad, -pad, pad, pad);
        m_origin = area.topLeft();
        QImage picture((area.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            // Puts the corner of the padded area at pixel 0, 0.
            p.translate(-m_origin);
            draw(p);
        }
        QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        blurImage(alpha, sigmaForRadius(blurRadius) * scale);
        m_shadow = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        m_shadow.fill(color);
        QPainter p(&m_shadow);
        // Keeps the solid colour only as far as the blurred alpha covers it.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, alpha);
    }
    // Enlarged on the painter's thread: Qt would hand so large a draw to its pool.
    RotatedLayer::draw(painter, QRectF(m_origin + offset, QSizeF(m_shadow.size()) / scale), m_shadow);
}

} // namespace velmo
