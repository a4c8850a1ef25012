#include "Overlay/SceneKit/RotatedLayer.h"

#include "Overlay/SceneKit/OffscreenLayer.h"

#include <QThread>
#include <QThreadPool>

namespace velmo::RotatedLayer {

namespace {

// Qt hands a fill to its threads from 96 spans on; an antialiased edge
// gives a row several spans, and so may a clip of several rectangles, so a
// band is 16 rows.
constexpr int kBandRows = 16;

} // namespace

void inBands(QPainter &painter, const QRect &device, const std::function<void(QPainter &)> &draw)
{
    if (device.isEmpty())
        return;
    // On a thread of Qt's pool (the scene host's paint thread) Qt never
    // splits a draw: one pass is the cheapest there.
    if (device.height() <= kBandRows || QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        draw(painter);
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform world = painter.worldTransform();
    for (int top = device.top(); top <= device.bottom(); top += kBandRows) {
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(QRectF(device.left() / dpr, top / dpr, device.width() / dpr, kBandRows / dpr),
                            Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw(painter);
        painter.restore();
    }
}

void draw(QPainter &painter, const QRectF &target, const QImage &picture, double opacity)
{
    if (picture.isNull() || target.isEmpty() || opacity <= 0.001)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    inBands(painter, OffscreenLayer::deviceRect(painter, target),
            [&](QPainter &p) { p.drawImage(target, picture); });
    painter.restore();
}

} // namespace velmo::RotatedLayer
