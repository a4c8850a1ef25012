#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

namespace velmo {

// The small drawings that go with the aviator plane: the two towing ropes, the
// waving outline of the banner and the sparkle at its corner.
namespace SkyBannerDrawings {

struct Rope {
    QPointF start, control, end;
};
// The upper and lower rope in a canvas of `size`; they reach 64 to 66 points
// left of it (into the plane) and 14 right of it (into the banner).
Rope upperRope(const QSizeF &size, double planeOffsetY, double bannerOffsetY, double wavePhase);
Rope lowerRope(const QSizeF &size, double planeOffsetY, double bannerOffsetY, double wavePhase);
void drawTowingRopes(QPainter &painter, const QSizeF &size, double planeOffsetY, double bannerOffsetY,
                     double wavePhase);

// The banner's cloth outline in a frame of `size` (origin at its top left),
// with rippling top and bottom edges and a notch at the trailing end.
QPainterPath wavingBannerPath(const QSizeF &size, double wavePhase);
// The notch's innermost point.
QPointF wavingBannerNotch(const QSizeF &size, double wavePhase);

// Three yellow rays fanning up to the right (60 x 48 in the scene).
void drawSparkleRays(QPainter &painter, const QSizeF &size);

} // namespace SkyBannerDrawings

} // namespace velmo
