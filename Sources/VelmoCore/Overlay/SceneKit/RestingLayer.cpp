/*
 * Keeps one rendering of a group and copies it to the painter, drawing the group again once the
 * stored bounds, phase or pixel ratio differ or the picture was invalidated.
 */
#include "Overlay/SceneKit/RestingLayer.h"

#include "Overlay/SceneKit/OffscreenLayer.h"

namespace velmo {

void RestingLayer::paint(QPainter &painter, const QRectF &bounds, QPointF restPhase,
                        const std::function<void(QPainter &)> &draw)
{
    if (bounds.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (!m_valid || bounds != m_bounds || restPhase != m_phase || dpr != m_dpr) {
        m_picture = QImage(OffscreenLayer::pictureSize(bounds, restPhase, dpr), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        m_picture.setDevicePixelRatio(dpr);
        {
            // This scope ends the painter on the picture before the picture itself is drawn below.
            QPainter layer(&m_picture);
            layer.setRenderHints(painter.renderHints());
            layer.setWorldTransform(OffscreenLayer::pictureTransform(bounds, restPhase, dpr));
            draw(layer);
        }
        m_bounds = bounds;
        m_phase = restPhase;
        m_dpr = dpr;
        m_valid = true;
    }
    // The phase counts device pixels: 0.5 at a ratio of 2 shifts by 0.25.
    OffscreenLayer::drawPicture(painter, m_picture, bounds.topLeft() - restPhase / dpr, m_scaler);
}

} // namespace velmo
