#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QRectF>

#include <functional>

namespace velmo {

// Drawing a picture made once (a cached card, an airframe, a cloud bank)
// turned, scaled or moved by a fraction of a pixel, with the same bilinear
// filtering as drawImage() with smooth transformation, on the painter's own
// thread. Qt splits a draw of more than about a hundred rows into bands for
// its worker threads and waits for them; on a busy desktop the waking and
// the waiting cost more than the pixels, every frame. Drawn in bands short
// enough for Qt to keep each on the caller's thread, the picture comes out
// the same (where a band ends on an antialiased edge, a pixel may round a
// step apart).
namespace RotatedLayer {

// `picture` over `target`, in the painter's current coordinates.
void draw(QPainter &painter, const QRectF &target, const QImage &picture, double opacity = 1.0);

// The parts of `picture` that hold ink, as rectangles of its pixels, with a
// border of a few transparent pixels inside each (but where the picture
// itself ends) and none touching. Drawn one by one, turned or moved by a
// fraction, they give the pixels the whole picture gives, but the empty
// stretches between them (the space between a card's lines, say) are
// neither resampled nor blended. The whole picture when its parts would
// cover most of it.
QList<QRect> inkedParts(const QImage &picture);

// `parts` of `picture` (from inkedParts()) where draw() would put them.
void draw(QPainter &painter, const QRectF &target, const QImage &picture, const QList<QRect> &parts,
          double opacity = 1.0);

// Runs `draw` once for each band of device rows of `device` (pixels of the
// painter's device, as OffscreenLayer counts them), clipped to the band.
void inBands(QPainter &painter, const QRect &device, const std::function<void(QPainter &)> &draw);

} // namespace RotatedLayer

} // namespace velmo
