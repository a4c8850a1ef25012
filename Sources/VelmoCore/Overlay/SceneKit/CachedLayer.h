#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QRectF>

#include <cstddef>
#include <functional>
#include <optional>

namespace velmo {

// Part of a drawing that stays the same from frame to frame (outlines,
// clipped details, text), painted once into an image at the device's
// resolution and drawn from it after that. It is painted again when the
// caller's key changes or the drawing is shown at another scale. Drawn only
// moved, it lands on whole device pixels, so it stays as sharp as the
// drawing itself; turned, scaled or moved by a fraction, it is resampled
// smoothly on the painter's thread (RotatedLayer), never painted again for it,
// and only where it holds ink.
class CachedLayer {
public:
    // `bounds`: where `draw` paints, in the painter's current coordinates.
    // `snapToPixels`: a layer only moved is placed on whole device pixels
    // (sharp); off for layers that glide slowly, which would step.
    void paint(QPainter &painter, const QRectF &bounds, std::size_t key, const std::function<void(QPainter &)> &draw,
               bool snapToPixels = true);
    void invalidate()
    {
        m_image = QImage();
        m_parts.reset();
    }
    bool isCached() const { return !m_image.isNull(); }

private:
    QImage m_image;
    // Where the picture holds ink, found the first time it is drawn turned.
    std::optional<QList<QRect>> m_parts;
    QRectF m_bounds;
    std::size_t m_key = 0;
    qreal m_scale = 0;
};

} // namespace velmo
