/*
 * Builds the towing ropes, the banner's outline and the sparkle rays from a box size plus, for the
 * moving parts, offsets and a wave phase. Nothing is stored between calls, so equal arguments give
 * equal shapes.
 */
#include "Overlay/Duck/SkyBannerDrawings.h"

#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/Duck/VelmoPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <cmath>

namespace velmo::SkyBannerDrawings {

namespace {
using P = QPointF;

Rope rope(QPointF start, QPointF end, double controlX, double controlLift)
{
    // The control point sits at the ends' mean height plus controlLift; y grows downwards, so a
    // positive lift makes the rope sag.
    return {start, P(controlX, (start.y() + end.y()) / 2 + controlLift), end};
}
} // namespace

// The start follows the plane's offset and the end the banner's. In a 34 x 220 canvas at rest it
// runs from (-64, 124) to (48, 64) with its control at (6.8, 98).
Rope upperRope(const QSizeF &size, double po, double bo, double wavePhase)
{
    const double W = size.width(), H = size.height(), sway = 3.5 * std::sin(wavePhase);
    return rope(P(-64, H / 2 + 14 + po), P(W + 14, H / 2 - 46 + bo), 0.2 * W, 4 + sway);
}

Rope lowerRope(const QSizeF &size, double po, double bo, double wavePhase)
{
    const double W = size.width(), H = size.height(), sway = 3.5 * std::sin(wavePhase);
    // Sways against the upper rope and 0.7 times as far, so the two do not move in parallel.
    return rope(P(-66, H / 2 + 30 + po), P(W + 14, H / 2 + 50 + bo), 0.2 * W, 6 - 0.7 * sway);
}

void drawTowingRopes(QPainter &painter, const QSizeF &size, double planeOffsetY, double bannerOffsetY,
                     double wavePhase)
{
    const QPen pen = strokePen(VelmoPalette::inkBrown, 3.2, Qt::RoundCap, Qt::MiterJoin);
    for (const Rope &r : {upperRope(size, planeOffsetY, bannerOffsetY, wavePhase),
                          lowerRope(size, planeOffsetY, bannerOffsetY, wavePhase)})
        painter.strokePath(PathBuilder().move(r.start).quad(r.end, r.control), pen);
}

QPointF wavingBannerNotch(const QSizeF &size, double p)
{
    // These two waves must stay equal to b and d in wavingBannerPath(), or the notch falls out of
    // step with the corners beside it.
    const double b = 7.5 * std::sin(p + 2.2), d = 7.5 * std::sin(p + 2.7);
    return P(size.width() - 26, 0.5 * size.height() + 0.15 * (b + d));
}

QPainterPath wavingBannerPath(const QSizeF &size, double p)
{
    const double W = size.width(), H = size.height();
    // Waves for the top left, top right, bottom left and bottom right corners, in that order.
    const double a = 7.5 * std::sin(p), b = 7.5 * std::sin(p + 2.2), c = 7.5 * std::sin(p + 0.5),
                 d = 7.5 * std::sin(p + 2.7);
    // SkyBannerOverlayView compares two phases of this path element by element, so the sequence of
    // curves must not depend on p. The last curve ends on the starting point, leaving close() no
    // gap to bridge.
    return PathBuilder()
        .move(P(10, 12 + 0.35 * a))
        .curve(P(W - 4, 12 + 0.45 * b), P(0.34 * W, 2 - a), P(0.68 * W, 22 + b))
        .quad(wavingBannerNotch(size, p), P(W - 14.3, 0.28 * H))
        .quad(P(W - 4, H - 12 + 0.45 * d), P(W - 14.3, 0.72 * H))
        .curve(P(4, H - 12 + 0.35 * c), P(0.68 * W, H - 2 + d), P(0.34 * W, H - 22 - c))
        .quad(P(10, 12 + 0.35 * a), P(14, 0.5 * H))
        .close();
}

void drawSparkleRays(QPainter &painter, const QSizeF &size)
{
    // Only the height is used: the lower ends follow it, while the upper ends and all x positions
    // are fixed.
    const double H = size.height();
    const QPen pen = strokePen(VelmoPalette::sparkleYellow, 5.2, Qt::RoundCap, Qt::MiterJoin);
    painter.strokePath(StorybookInk::line(P(12, H - 6), P(15, 8)), pen);
    painter.strokePath(StorybookInk::line(P(26, H - 4), P(34, 12)), pen);
    painter.strokePath(StorybookInk::line(P(34, H - 1), P(46, 24)), pen);
}

} // namespace velmo::SkyBannerDrawings
