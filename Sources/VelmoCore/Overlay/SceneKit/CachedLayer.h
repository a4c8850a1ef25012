#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <functional>

namespace velmo {

// An offscreen layer at the painter's device resolution: where it lies, how a
// group is painted into it exactly as it would be painted in place, and how
// it is composited back. Shared by group opacity and cached layers.
namespace OffscreenLayer {

// The device pixels `bounds` (in the painter's current coordinates) cover.
QRect deviceRect(const QPainter &painter, const QRectF &bounds);
// Paints `draw` into `buffer` (grown when too small) as `painter` would
// paint it over `device`.
void render(QImage &buffer, const QPainter &painter, const QRect &device,
            const std::function<void(QPainter &)> &draw);
// Composites the layer's pixels back over `device`.
void composite(QPainter &painter, const QImage &buffer, const QRect &device, double opacity = 1.0);

} // namespace OffscreenLayer

// A group of shapes that stays the same for many frames (a card's body, its
// texts and buttons): drawn once into a layer, then composited frame after
// frame. It is drawn again after invalidate() and whenever the painter's
// transform differs from the one it was drawn with, so a moving or scaling
// group is always drawn afresh, never stretched.
class CachedLayer {
public:
    // `bounds`: where the group draws, in the painter's current coordinates.
    void paint(QPainter &painter, const QRectF &bounds, const std::function<void(QPainter &)> &draw);
    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }

private:
    QImage m_buffer;
    QTransform m_transform;
    QRectF m_bounds;
    QRect m_device;
    bool m_valid = false;
};

} // namespace velmo
