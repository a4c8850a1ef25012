/*
 * Paints the bird back to front (legs, tail, body, scarf, wing, head), so that each later part
 * covers what it overlaps. Everything that moves comes in through the pose and nothing is kept
 * between calls, so equal poses and colours give equal pictures. The parts share one origin inside
 * the body, except the head, which is drawn round its own centre and then placed.
 */
#include "Overlay/Pigeon/QuilletDrawing.h"

#include "Overlay/Pigeon/PigeonInk.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <QLinearGradient>

namespace velmo::QuilletDrawing {

namespace {

using namespace PigeonInk;

// Takes the pen by value, so the caller's width, cap and join carry over while its own pen keeps
// its colour.
QPen coloured(QPen pen, const QColor &color)
{
    pen.setColor(color);
    return pen;
}

QPainterPath bodyPath()
{
    return PathBuilder()
        .move({-34, 16})
        .curve({32, -22}, {-28, -12}, {8, -22})
        .curve({40, 18}, {48, -16}, {50, 6})
        .curve({-34, 16}, {26, 44}, {-24, 42})
        .close();
}

void drawHead(QPainter &painter, const Pose &pose, const Colors &c, const QPen &ink, const QPen &thinInk)
{
    painter.save();
    painter.translate(pose.headAt);
    painter.rotate(pose.headDegrees);
    // Qt applies the transform set last to the points first: the head is mirrored about its own
    // centre, then turned, then moved to headAt. A positive headDegrees therefore turns it
    // clockwise on screen whichever way it faces.
    if (pose.headFacesBack)
        painter.scale(-1, 1);
    fillAndOutline(painter, ellipsePath({0, 0}, 20, 19), c.body, ink);
    const QPainterPath beak = PathBuilder().move({18, -3}).quad({34, 2}, {28, -5}).quad({17, 7}, {28, 8}).close();
    fillAndOutline(painter, beak, c.beak, thinInk);
    const QPainterPath cere = PathBuilder().ellipse(QRectF(16, -5, 7.5, 5.5));
    fillAndOutline(painter, cere, c.cere, strokePen(c.ink, 1.6));
    painter.fillPath(PathBuilder().ellipse(QRectF(3, 4, 10, 7)), c.cheek);
    if (pose.eyesClosed) {
        painter.strokePath(PathBuilder().move({3, -2}).quad({11, -2}, {7, -6}), strokePen(c.ink, 2.5, Qt::RoundCap));
    } else {
        painter.fillPath(PathBuilder().ellipse(QRectF(4, -6, 6.5, 7.2)), c.ink);
        painter.fillPath(PathBuilder().ellipse(QRectF(5.5, -4.7, 2.2, 2.2)), Qt::white);
    }
    painter.restore();
}

} // namespace

QPainterPath wingPath(const Pose &pose)
{
    if (pose.flapping) {
        // Only the tip and its neighbouring control points follow f; the two ends at the body stay
        // put. At f = -42 those controls stand at y = -50 and -14.
        const double f = pose.wingTipY;
        return PathBuilder()
            .move({-12, 6})
            .curve({-54, f}, {-24, -18}, {-44, f - 8})
            .curve({16, 14}, {-32, f + 28}, {0, 16})
            .close();
    }
    // The rear top corner takes the whole lift, the other two only 0.4 of it, so the wing tilts as
    // it rises. With l = 10 the corners go from y = 6, 10 and 26 to -4, 6 and 22.
    const double l = pose.wingLift;
    return PathBuilder()
        .move({-26, 6 - l})
        .curve({22, 10 - 0.4 * l}, {-12, -4 - l}, {14, -0.5 * l - 2})
        .curve({-34, 26 - 0.4 * l}, {14, 34}, {-18, 32})
        .close();
}

void draw(QPainter &painter, const Pose &pose, const Colors &c, const QPen &inkStyle, const QPen &thinStyle)
{
    const QPen ink = coloured(inkStyle, c.ink);
    const QPen thinInk = coloured(thinStyle, c.ink);

    // 1. Legs, the back one first.
    const QPen legPen = strokePen(c.feet, pose.legWidth, pose.legCap);
    // Leg and foot shift together: at -10 a leg runs from y = 26 to 46 with its foot at 47.
    const double e = pose.legLift;
    for (const double x : pose.legX)
        painter.strokePath(PathBuilder().move({x, 36 + e}).line({x, 56 + e}).move({x - 7, 57 + e}).line({x + 9, 57 + e}),
                           legPen);

    // 2. Tail.
    const QPainterPath tail =
        PathBuilder().move({-28, 14}).line({-64, 26}).quad({-55, 44}, {-66, 38}).line({-20, 32}).close();
    fillAndOutline(painter, tail, c.wingBar, ink);

    // 3. Body with its breast and neck band.
    painter.save();
    // Scales the body, breast and neck band about the origin; the other parts keep their size and
    // place.
    painter.scale(pose.bodyScale, pose.bodyScale);
    const QPainterPath body = bodyPath();
    QLinearGradient shade(QPointF(0, -20), QPointF(0, 42));
    shade.setColorAt(0, c.body);
    shade.setColorAt(1, c.bodyShade);
    painter.fillPath(body, shade);
    painter.save();
    // Intersecting keeps a clip the caller may have set. The clip must be gone again before the
    // outline is stroked, or the half of the line outside the path would be cut off.
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(PathBuilder().ellipse(QRectF(2, -8, 48, 50)), withOpacity(c.breast, 0.88));
    painter.strokePath(PathBuilder().move({6, -12}).quad({44, -10}, {25, -2}), strokePen(c.neckTeal, 9));
    painter.restore();
    painter.strokePath(body, ink);
    painter.restore();

    // 4-5. The scarf's loose end and its band round the neck.
    fillAndOutline(painter,
                   PathBuilder()
                       .move({12, -8})
                       .quad(pose.scarfTip, pose.scarfControl)
                       .line(pose.scarfInner)
                       .quad({14, -2}, {0, 0})
                       .close(),
                   c.scarf, thinInk);
    const QPainterPath band = PathBuilder().move({9, -10}).quad({41, -10}, {26, -4});
    // The same curve is stroked twice, so the thin ink line runs along the middle with 2.35 of
    // scarf showing on either side.
    painter.strokePath(band, strokePen(c.scarf, 6.5, Qt::RoundCap));
    painter.strokePath(band, strokePen(c.ink, 1.8, Qt::RoundCap));

    // 6. Wing: beating, or folded with its two bars.
    const QPainterPath wing = wingPath(pose);
    painter.fillPath(wing, c.wingLight);
    if (!pose.flapping) {
        painter.save();
        // The bars run past the wing's edges and are trimmed here; the outline comes after them
        // and covers their cut ends.
        painter.setClipPath(wing, Qt::IntersectClip);
        painter.strokePath(PathBuilder().move({-14, -6}).quad({-22, 34}, {-20, 14}), strokePen(c.wingBar, 4.5));
        painter.strokePath(PathBuilder().move({-2, -6}).quad({-10, 34}, {-8, 14}), strokePen(c.wingBar, 3.5));
        painter.restore();
    }
    painter.strokePath(wing, ink);

    // 7. Head.
    drawHead(painter, pose, c, ink, thinInk);
}

} // namespace velmo::QuilletDrawing
