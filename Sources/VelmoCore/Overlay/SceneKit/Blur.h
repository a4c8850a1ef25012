#pragma once

#include "Overlay/SceneKit/SmoothScaler.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>

namespace velmo {

// Blurs an image in place, close to a Gaussian of the given standard
// deviation in pixels (three box passes). Works on 8-bit alpha masks and on
// 32-bit premultiplied images.
void blurImage(QImage &image, double sigma);

// The standard deviation a drawing's "blur radius" stands for.
inline double sigmaForRadius(double radius) { return radius / 2.0; }

// What `draw` covers of `area` (in its own coordinates), painted at `scale`
// pixels a unit, blurred by `sigma` pixels and filled with `color`: the
// picture of a drawing's shadow, made once and drawn for many frames.
QImage blurredSilhouette(const QRectF &area, qreal scale, const QColor &color, double sigma,
                         const std::function<void(QPainter &)> &draw);

// A shape's blurred silhouette, drawn many frames in a row: it is made once
// and rebuilt only when the shape, the radius or the resolution change. Used
// for drop shadows and for glows whose colour is filled in every frame.
class BlurredShape {
public:
    // How far past the shape's bounds its blurred silhouette reaches, in the
    // shape's coordinates, at any resolution.
    static double reach(double blurRadius);

    // The blurred alpha mask of the shape; `origin` receives where its top
    // left corner lies in the shape's coordinates.
    const QImage &mask(const QPainterPath &shape, double blurRadius, qreal scale, QPointF *origin);

    // Draws the shape's shadow: the blurred silhouette in `color`, moved by
    // `offset`. `resolution`: the fraction of the device's resolution the
    // silhouette is blurred at; a wide blur loses nothing at half of it and
    // is made in a quarter of the time.
    void drawShadow(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius,
                    QPointF offset = {}, double resolution = 1.0);

private:
    QPainterPath m_shape;
    double m_radius = -1;
    qreal m_scale = 0;
    QImage m_mask;
    QPointF m_origin;
    QColor m_tintColor;
    QImage m_tinted;
    // The tinted silhouette at the device's resolution, for shadows only moved.
    QImage m_enlarged;
    qreal m_enlargedScale = 0;
    SmoothScaler m_scaler;
};

} // namespace velmo
