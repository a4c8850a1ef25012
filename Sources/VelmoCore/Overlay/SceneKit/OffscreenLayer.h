#pragma once

#include "Overlay/SceneKit/SmoothScaler.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>

namespace velmo {

// An offscreen layer at the painter's device resolution: where it lies, how a
// group is painted into it exactly as it would be painted in place, and how
// it is composited back. Shared by group opacity and cached layers.
namespace OffscreenLayer {

// The painter's device's pixel ratio; 1 without a device.
qreal pixelRatio(const QPainter &painter);
// The device pixels `bounds` (in the painter's current coordinates) cover.
QRect deviceRect(const QPainter &painter, const QRectF &bounds);
// The device pixels the painter's clip lets through, a little generously
// (whole pixels around whatever it cuts, the box around a turned clip);
// none when it has no clip.
std::optional<QRegion> deviceClip(const QPainter &painter);
// Paints `draw` into `buffer` (grown when too small) as `painter` would
// paint it over `device`, but only over `visible` (device pixels within
// `device`): what lies outside the painter's clip is never shown, so a
// resting frame that repaints a sliver of a large group pays for the sliver.
void render(QImage &buffer, const QPainter &painter, const QRect &device, const QRegion &visible,
            const std::function<void(QPainter &)> &draw);
// Composites the layer's pixels back over `device`.
void composite(QPainter &painter, const QImage &buffer, const QRect &device, double opacity = 1.0);

// The fractional part of a device position: which of the sub-pixel grids a
// drawing lies on.
QPointF subpixelPhase(QPointF devicePosition);

// A picture of `bounds` at a device resolution of `dpr`, whose pixel (0, 0)
// holds the bounds' top left corner at sub-pixel `phase`: its size in pixels,
// and the transform (in logical pixels) that paints the bounds into it.
QSize pictureSize(const QRectF &bounds, QPointF phase, qreal dpr);
QTransform pictureTransform(const QRectF &bounds, QPointF phase, qreal dpr);

// Draws a picture made at the device's resolution (its own pixel ratio 1)
// with its top left on the device pixel nearest to `topLeft` (painter
// coordinates): a plain copy, for pictures whose step of a fraction of a
// pixel does not show.
void placeOnWholePixels(QPainter &painter, const QImage &picture, QPointF topLeft);

// Draws a picture made at the device's resolution whose pixel (0, 0) has
// its corner at `topLeft` (painter coordinates). Where the painter puts it
// on whole device pixels at its own size it is copied pixel for pixel;
// moved by a fraction or scaled, it is resampled smoothly.
void drawPicture(QPainter &painter, const QImage &picture, QPointF topLeft, SmoothScaler &scaler);

} // namespace OffscreenLayer

} // namespace velmo
