#include "Overlay/SceneKit/OffscreenLayer.h"

#include "Overlay/SceneKit/RotatedLayer.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace OffscreenLayer {

qreal pixelRatio(const QPainter &painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

namespace {
bool isWhole(double v) { return std::abs(v - std::round(v)) < 1e-4; }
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

std::optional<QRegion> deviceClip(const QPainter &painter)
{
    if (!painter.hasClipping())
        return std::nullopt;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return QRegion(toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1));
    const QRegion clip = painter.clipRegion();
    // The clip comes back in the painter's coordinates, rounded there: a
    // pixel more on each side covers what the rounding may cut. Under a
    // whole ratio and an offset of whole pixels it maps over in one pass and
    // is grown by that pixel in four (a region built a rectangle at a time
    // costs more with every rectangle).
    if (isWhole(toDevice.m11()) && isWhole(toDevice.m22()) && toDevice.m11() > 0 && toDevice.m22() > 0
        && isWhole(toDevice.dx()) && isWhole(toDevice.dy())) {
        QRegion device = toDevice.map(clip);
        device |= device.translated(-1, 0) | device.translated(1, 0);
        return device | device.translated(0, -1) | device.translated(0, 1);
    }
    QRegion device;
    for (const QRect &part : clip)
        device += toDevice.mapRect(QRectF(part)).toAlignedRect().adjusted(-1, -1, 1, 1);
    return device;
}

void render(QImage &buffer, const QPainter &painter, const QRect &device, const QRegion &visible,
            const std::function<void(QPainter &)> &draw)
{
    const qreal dpr = pixelRatio(painter);
    if (buffer.width() < device.width() || buffer.height() < device.height()) {
        buffer = QImage(std::max(device.width(), buffer.width()), std::max(device.height(), buffer.height()),
                        QImage::Format_ARGB32_Premultiplied);
    }
    buffer.setDevicePixelRatio(dpr);
    // The visible pixels in the layer's own logical coordinates, whole ones
    // around any that a pixel ratio splits.
    QRegion shown;
    for (const QRect &part : visible.translated(-device.topLeft()) & QRect(QPoint(0, 0), device.size()))
        shown += QRectF(QPointF(part.topLeft()) / dpr, QSizeF(part.size()) / dpr).toAlignedRect();
    QPainter layer(&buffer);
    layer.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &part : shown)
        layer.fillRect(part, Qt::transparent);
    layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
    layer.setRenderHints(painter.renderHints());
    layer.setClipRegion(shown);
    layer.setWorldTransform(painter.worldTransform() * QTransform::fromTranslate(-device.x() / dpr, -device.y() / dpr));
    draw(layer);
}

void composite(QPainter &painter, const QImage &buffer, const QRect &device, double opacity)
{
    const qreal dpr = pixelRatio(painter);
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setOpacity(painter.opacity() * opacity);
    // Pixel for pixel: without smoothing Qt copies the rows directly instead
    // of sampling them; in bands, since under a clip of several rectangles
    // it would still hand the rows to its threads.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    RotatedLayer::inBands(painter, device, [&](QPainter &p) {
        p.drawImage(QPointF(device.topLeft()) / dpr, buffer, QRect(QPoint(0, 0), device.size()));
    });
    painter.restore();
}

QPointF subpixelPhase(QPointF devicePosition)
{
    return {devicePosition.x() - std::floor(devicePosition.x()), devicePosition.y() - std::floor(devicePosition.y())};
}

QSize pictureSize(const QRectF &bounds, QPointF phase, qreal dpr)
{
    return (bounds.size() * dpr + QSizeF(phase.x(), phase.y())).toSize() + QSize(1, 1);
}

QTransform pictureTransform(const QRectF &bounds, QPointF phase, qreal dpr)
{
    return QTransform::fromTranslate(-bounds.left() + phase.x() / dpr, -bounds.top() + phase.y() / dpr);
}

void placeOnWholePixels(QPainter &painter, const QImage &picture, QPointF topLeft)
{
    const QPointF device = painter.deviceTransform().map(topLeft);
    const qreal ratio = pixelRatio(painter);
    painter.save();
    // Drawn in device pixels: undo the device's own pixel ratio.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPointF(std::round(device.x()), std::round(device.y())), picture);
    painter.restore();
}

void drawPicture(QPainter &painter, const QImage &picture, QPointF topLeft, SmoothScaler &scaler)
{
    const qreal dpr = pixelRatio(painter);
    const QRectF target(topLeft, QSizeF(picture.size()) / dpr);
    const QTransform transform = painter.combinedTransform();
    const QPointF corner = transform.map(topLeft);
    const bool onGrid = transform.type() <= QTransform::TxScale && std::abs(transform.m11() - dpr) < 1e-9
                        && std::abs(transform.m22() - dpr) < 1e-9 && isWhole(corner.x()) && isWhole(corner.y());
    if (onGrid) {
        composite(painter, picture, QRect(QPoint(int(std::round(corner.x())), int(std::round(corner.y()))),
                                          picture.size()));
        return;
    }
    scaler.draw(painter, target, picture);
}

} // namespace OffscreenLayer

} // namespace velmo
