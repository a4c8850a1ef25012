/*
 * Fades a group by rendering it into a reused buffer and compositing that once, with shortcuts for
 * nearly invisible and nearly opaque groups.
 */
#include "Overlay/SceneKit/GroupOpacity.h"

#include "Overlay/SceneKit/OffscreenLayer.h"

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
    const QRect device = OffscreenLayer::deviceRect(painter, bounds);
    // Limits the rendering to pixels that the bounds and the painter's clip share; if none are
    // left, the buffer stays untouched.
    QRegion visible(device);
    if (const std::optional<QRegion> clip = OffscreenLayer::deviceClip(painter))
        visible &= *clip;
    if (visible.isEmpty())
        return;
    OffscreenLayer::render(m_buffer, painter, device, visible, draw);
    OffscreenLayer::composite(painter, m_buffer, device, opacity);
}

} // namespace velmo
