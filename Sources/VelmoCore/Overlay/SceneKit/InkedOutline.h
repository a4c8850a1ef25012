#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velmo {

// A shape drawn as scenes draw their paper: clipped to an outline that a
// stroke of ink then covers. Qt's antialiased rasterizer slows down sharply
// on long, nearly level edges (each cell of a row is sorted in among the
// others), so a banner's wide outline cost several times what its length
// would suggest, once for the clip and again for the stroke.
namespace InkedOutline {

// Clips to `path` along whole device pixels. A clip's edge that the
// outline's stroke covers (ink of two device pixels or more either side of
// it) never shows, and Qt sets such a clip for a fraction of an antialiased
// one.
void clip(QPainter &painter, const QPainterPath &path);

// Strokes `path` in pieces at most a little over a hundred device pixels
// across, each on its own: a segment wider than that is cut where it runs
// smoothly on, and its pieces overlap by a pixel or so, so joins and ends
// are drawn as the pen draws them. Where two pieces overlap, a pixel of the
// ink's fringe is inked twice, which would show for ink that is not opaque:
// dashed or translucent pens, and painters that are not opaque, stroke the
// path whole.
void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen);

} // namespace InkedOutline

} // namespace velmo
