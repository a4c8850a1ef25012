#include "Overlay/SceneKit/CachedLayer.h"

#include <algorithm>

namespace velmo {

namespace OffscreenLayer {

namespace {
qreal pixelRatio(const QPainter &painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }
} // namespace

QRect deviceRect(const QPainter &painter, const QRectF &bounds)
{
    // Pixels of the painter's own device, scaled by its pixel ratio; a
    // widget's offset inside its window stays Qt's business on both sides.
    const QRect device = painter.combinedTransform().mapRect(bounds).toAlignedRect();
    // A layer never needs to exceed the device itself.
    const QRect limit(QPoint(-256, -256), QSize(16384, 16384));
    return device.intersected(limit);
}

void render(QImage &buffer, const QPainter &painter, const QRect &device, const std::function<void(QPainter &)> &draw)
{
    const qreal dpr = pixelRatio(painter);
    if (buffer.width() < device.width() || buffer.height() < device.height()) {
        buffer = QImage(std::max(device.width(), buffer.width()), std::max(device.height(), buffer.height()),
                        QImage::Format_ARGB32_Premultiplied);
    }
    buffer.setDevicePixelRatio(dpr);
    QPainter layer(&buffer);
    layer.setCompositionMode(QPainter::CompositionMode_Source);
    layer.fillRect(QRectF(QPointF(0, 0), QSizeF(device.size()) / dpr), Qt::transparent);
    layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
    layer.setRenderHints(painter.renderHints());
    layer.setClipRect(QRectF(QPointF(0, 0), QSizeF(device.size()) / dpr));
    layer.setWorldTransform(painter.worldTransform() * QTransform::fromTranslate(-device.x() / dpr, -device.y() / dpr));
    draw(layer);
}

void composite(QPainter &painter, const QImage &buffer, const QRect &device, double opacity)
{
    const qreal dpr = pixelRatio(painter);
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(QRectF(QPointF(device.topLeft()) / dpr, QSizeF(device.size()) / dpr), buffer,
                      QRectF(QPointF(0, 0), QSizeF(device.size())));
    painter.restore();
}

} // namespace OffscreenLayer

void CachedLayer::paint(QPainter &painter, const QRectF &bounds, const std::function<void(QPainter &)> &draw)
{
    if (bounds.isEmpty())
        return;
    const QTransform transform = painter.combinedTransform();
    if (!m_valid || transform != m_transform || bounds != m_bounds) {
        m_device = OffscreenLayer::deviceRect(painter, bounds);
        if (m_device.isEmpty())
            return;
        OffscreenLayer::render(m_buffer, painter, m_device, draw);
        m_transform = transform;
        m_bounds = bounds;
        m_valid = true;
    }
    OffscreenLayer::composite(painter, m_buffer, m_device);
}

} // namespace velmo
