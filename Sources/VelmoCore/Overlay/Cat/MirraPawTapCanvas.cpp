/*
 * Draws the seated cat in three layers, back to front: floor shadow, cat, sparkle. All motion
 * comes from the fields the caller sets before paint().
 */
#include "Overlay/Cat/MirraPawTapCanvas.h"

#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

namespace velmo {

void MirraPawTapCanvas::paint(QPainter &p, const QSizeF &size) const
{
    using Pal = MirraPalette;
    using P = QPointF;
    p.save();
    p.scale(size.width() / kDesignSize.width(), size.height() / kDesignSize.height());
    const MirraCatArt::Inks inks = MirraCatArt::inks(3.1);

    p.fillPath(ellipsePath(P(130, 237), 68, 11), withOpacity(Pal::inkBrown, 0.28));

    p.save();
    // Shares its x of 130 with the shadow's centre; move both together.
    p.translate(130, 178);
    p.scale(1.16, 1.16);
    MirraCatArt::drawSittingPawTap(p, time, pawLift, eyeLookOffset, inks.ink, inks.thinInk, headLayers);
    p.restore();

    if (tapSparkle > 0.04) {
        const double x = kSparkleAnchor.x(), y = kSparkleAnchor.y();
        p.save();
        // Multiplies the opacity already set, so an outer fade still holds; values above 1 are
        // capped.
        p.setOpacity(p.opacity() * std::min(1.0, tapSparkle));
        const QPen ray = strokePen(Pal::goldAccent, 2.5, Qt::RoundCap);
        p.strokePath(linePath(P(x - 10, y - 16), P(x - 16, y - 26)), ray);
        p.strokePath(linePath(P(x + 2, y - 18), P(x + 6, y - 29)), ray);
        p.strokePath(linePath(P(x + 12, y - 8), P(x + 22, y - 13)), ray);
        const P c(x + 14, y - 24);
        // Each curve bends toward the centre `c`, which pinches the sides in and leaves four
        // points 6.5 away from it.
        const QPainterPath star = PathBuilder()
                                      .move(c + P(0, -6.5))
                                      .quad(c + P(6.5, 0), c)
                                      .quad(c + P(0, 6.5), c)
                                      .quad(c + P(-6.5, 0), c)
                                      .quad(c + P(0, -6.5), c)
                                      .close();
        p.fillPath(star, Pal::sunbeamYellow);
        p.restore();
    }
    p.restore();
}

} // namespace velmo
