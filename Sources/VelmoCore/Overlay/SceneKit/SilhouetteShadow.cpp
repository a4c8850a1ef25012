#include "Overlay/SceneKit/SilhouetteShadow.h"

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/OffscreenLayer.h"

#include <cmath>

namespace velmo {

void SilhouetteShadow::draw(QPainter &painter, const QRectF &bounds, std::size_t key, const QColor &color,
                            double blurRadius, QPointF offset, double resolution,
                            const std::function<void(QPainter &)> &drawing)
{
    if (bounds.isEmpty())
        return;
    const qreal scale = resolution * (painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    if (m_shadow.isNull() || key != m_key || scale != m_scale || color != m_color || blurRadius != m_radius
        || bounds != m_bounds) {
        m_key = key;
        m_scale = scale;
        m_color = color;
        m_radius = blurRadius;
        m_bounds = bounds;
        const double pad = std::ceil(3.5 * sigmaForRadius(blurRadius)) + 2;
        const QRectF area = bounds.adjusted(-pad, -pad, pad, pad);
        m_origin = area.topLeft();
        QImage picture((area.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            p.translate(-m_origin);
            drawing(p);
        }
        QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        blurImage(alpha, sigmaForRadius(blurRadius) * scale);
        m_shadow = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        m_shadow.fill(color);
        QPainter p(&m_shadow);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, alpha);
        p.end();
        m_enlarged = QImage();
    }
    const QRectF target(m_origin + offset, QSizeF(m_shadow.size()) / scale);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform transform = painter.combinedTransform();
    const bool onlyMoved = transform.type() <= QTransform::TxScale && std::abs(transform.m11() - dpr) < 1e-9
        && std::abs(transform.m22() - dpr) < 1e-9;
    if (!onlyMoved) {
        m_scaler.draw(painter, target, m_shadow);
        return;
    }
    if (m_enlarged.isNull() || dpr != m_devicePixelRatio) {
        m_devicePixelRatio = dpr;
        const QSize size = (target.size() * dpr).toSize().expandedTo(QSize(1, 1));
        m_enlarged = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_enlarged.fill(Qt::transparent);
        QPainter p(&m_enlarged);
        m_scaler.draw(p, QRectF(QPointF(0, 0), QSizeF(size)), m_shadow);
    }
    const QPointF corner = transform.map(target.topLeft());
    OffscreenLayer::composite(painter, m_enlarged,
                              QRect(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))),
                                    m_enlarged.size()));
}

} // namespace velmo
