#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPen>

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
// a hundred device pixels cut into pieces that are stroked on their own.
// The cuts lie inside segments, where the outline runs smoothly on, and
// neighbouring pieces overlap by a pixel or so, so joins and ends are drawn
// as the pen draws them. Where two pieces overlap, a pixel of the ink's
// fringe is inked twice, which would show for ink that is not opaque:
// dashed or translucent pens, and painters that are not opaque, stroke the
// path whole.
void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen);

} // namespace InkedOutline

} // namespace velmo
