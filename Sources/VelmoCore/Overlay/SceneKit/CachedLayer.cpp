#include "Overlay/SceneKit/CachedLayer.h"

#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/RotatedLayer.h"

#include <cmath>

namespace velmo {

namespace {

// The painter's scale onto the device; in steps of a quarter, so a drawing
// that grows or shrinks a little is not painted anew on every frame. A
// spring that overshoots its full size by a few percent keeps the picture
// made at full size (enlarged by at most 2.5 %) rather than painting it
// once larger and once more on the way back.
qreal deviceScale(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    const qreal s = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    return std::max<qreal>(0.25, std::ceil(s * 4 - 0.1) / 4);
}

} // namespace

void CachedLayer::paint(QPainter &painter, const QRectF &bounds, std::size_t key,
                        const std::function<void(QPainter &)> &draw, bool snapToPixels)
{
    if (bounds.isEmpty())
        return;
    const qreal scale = deviceScale(painter);
    if (m_image.isNull() || key != m_key || scale != m_scale || bounds != m_bounds) {
        m_key = key;
        m_scale = scale;
        m_bounds = bounds;
        m_image = QImage((bounds.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        m_parts.reset();
        QPainter p(&m_image);
        p.setRenderHints(painter.renderHints() | QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-bounds.topLeft());
        draw(p);
    }
    const QTransform device = painter.deviceTransform();
    const bool onlyMoved = snapToPixels && device.type() <= QTransform::TxScale && std::abs(device.m11() - scale) < 1e-9
        && std::abs(device.m22() - scale) < 1e-9;
    if (!onlyMoved) {
        if (!m_parts)
            m_parts = RotatedLayer::inkedParts(m_image);
        RotatedLayer::draw(painter, bounds, m_image, *m_parts);
        return;
    }
    OffscreenLayer::placeOnWholePixels(painter, m_image, bounds.topLeft());
}

} // namespace velmo
