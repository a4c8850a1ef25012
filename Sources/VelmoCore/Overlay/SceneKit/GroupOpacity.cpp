#include "Overlay/SceneKit/GroupOpacity.h"

#include <algorithm>

namespace velmo {

void GroupOpacity::paint(QPainter &painter, double opacity, const QRectF &bounds,
                         const std::function<void(QPainter &)> &draw)
{
    if (opacity <= 0.001 || bounds.isEmpty())
        return;
    if (opacity >= 0.999) {
        painter.save();
        draw(painter);
        painter.restore();
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Pixels of the painter's own device, scaled by its pixel ratio; a
    // widget's offset inside its window stays Qt's business on both sides.
    QRect device = painter.combinedTransform().mapRect(bounds).toAlignedRect();
    // A layer never needs to exceed the device itself.
    const QRect limit(QPoint(-256, -256), QSize(16384, 16384));
    device = device.intersected(limit);
    if (device.isEmpty())
        return;
    if (m_buffer.width() < device.width() || m_buffer.height() < device.height()) {
        m_buffer = QImage(std::max(device.width(), m_buffer.width()), std::max(device.height(), m_buffer.height()),
                          QImage::Format_ARGB32_Premultiplied);
    }
    m_buffer.setDevicePixelRatio(dpr);
    {
        QPainter layer(&m_buffer);
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.fillRect(QRectF(QPointF(0, 0), QSizeF(device.size()) / dpr), Qt::transparent);
        layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
        layer.setRenderHints(painter.renderHints());
        layer.setClipRect(QRectF(QPointF(0, 0), QSizeF(device.size()) / dpr));
        layer.setWorldTransform(painter.worldTransform()
                                * QTransform::fromTranslate(-device.x() / dpr, -device.y() / dpr));
        draw(layer);
    }
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(QRectF(QPointF(device.topLeft()) / dpr, QSizeF(device.size()) / dpr), m_buffer,
                      QRectF(QPointF(0, 0), QSizeF(device.size())));
    painter.restore();
}

} // namespace velmo
