#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

#include <optional>

namespace velmo {

// A shape drawn as scenes draw their paper: clipped to an outline that a
// stroke of ink then covers. The cost of Qt's antialiased rasterizer grows
// with the square of a long, nearly level edge's length, so a banner's wide
// outline cost several times what its length would suggest, once for the
// clip and again for the stroke.
namespace InkedOutline {

// Clips to `path` along whole device pixels, a pixel at most from its
// outline. Where the outline's stroke inks a pixel and a half or more
// either side of it, the steps never show, and Qt sets such a clip for a
// fraction of an antialiased one.
void clip(QPainter &painter, const QPainterPath &path);

// Strokes `path` as the pen would, but with each segment wider than about
// a hundred device pixels cut into stretches that are stroked on their
// own. The cuts lie inside segments, where the outline runs smoothly on,
// and a flat-ended stretch runs a pixel and a half past its cut, so joins
// and the path's own ends are drawn as the pen draws them. Where two
// stretches meet, a few pixels of the ink's antialiased fringe are inked
// twice and come out a shade darker. Translucent ink would show that across
// its whole width, so dashed or translucent pens, and painters that are not
// opaque, stroke the path whole. Given the device pixels a frame repaints
// (`shown`), stretches that ink none of them are left out.
void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen,
            const std::optional<QRegion> &shown = std::nullopt);

} // namespace InkedOutline

} // namespace velmo
