/*
 * Draws a shelf scene in which a bird flies to a mirror, lands, preens in front of it and can fly
 * on past it. Every pose comes from the clock t and the progress value arrived (0 at the start, 1
 * at the perch, more when leaving), so the same inputs give the same pose. state() turns them into
 * one State, which drives both the bird and its reflection. Layers go down as glow, still
 * furniture, then moving parts, because each paints over the one before; draw() runs that order
 * after scaling the scene's fixed units to the requested size.
 */
#include "Overlay/Pigeon/HomeMirrorDrawing.h"

#include "Overlay/Pigeon/HomePalette.h"
#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/Pigeon/PigeonInk.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo::HomeMirrorDrawing {

namespace {

using namespace PigeonInk;

using Pal = HomePalette;
constexpr double kPi = std::numbers::pi;
const QRectF kFrame(288, 46, 136, 154);
const QRectF kGlass = kFrame.adjusted(10, 10, -10, -10);

// Built on the first call and shared afterwards, so the palette colour is read when drawing starts
// and not while statics are being initialised.
const QPen &ink()
{
    static const QPen pen = strokePen(Pal::inkBrown, 3.2, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

const QPen &thinInk()
{
    static const QPen pen = strokePen(Pal::inkBrown, 2.1, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}



// The parts overlap by 2 units so no gap shows: the pole runs from y 158 to 176, over the base's
// top at 174, and the shade, painted last, hides the pole's upper end down to 160.
void drawLamp(QPainter &painter)
{
    fillAndOutline(painter, continuousRoundedRect(QRectF(469, 174, 36, 42), 12), Pal::pigeonNeckTeal, thinInk());
    painter.strokePath(linePath({487, 158}, {487, 176}), strokePen(Pal::inkBrown, 3.5));
    fillAndOutline(painter, PathBuilder().move({461, 108}).line({513, 108}).line({527, 160}).line({447, 160}).close(),
                   Pal::lampShade, ink());
}

void drawPottedPlant(QPainter &painter, QPointF base)
{
    struct Leaf {
        double dx, dy, degrees;
        const QColor *color;
    };
    static const Leaf leaves[] = {
        {-14, -44, -32, &Pal::leafGreen},     {14, -42, 30, &Pal::leafGreen},
        {0, -52, 0, &Pal::leafGreenDeep},     {-22, -32, -55, &Pal::leafGreenDeep},
        {22, -32, 52, &Pal::leafGreenDeep},
    };
    // Centred on the origin, so each leaf turns about its own middle once the painter has moved
    // there. The pot and its rim are painted after the leaves and cover the lower ones.
    const QPainterPath leafShape = PathBuilder().ellipse(QRectF(-7, -16, 14, 32));
    for (const Leaf &leaf : leaves) {
        painter.save();
        painter.translate(base + QPointF(leaf.dx, leaf.dy));
        painter.rotate(leaf.degrees);
        fillAndOutline(painter, leafShape, *leaf.color, thinInk());
        painter.restore();
    }
    const double bx = base.x(), by = base.y();
    fillAndOutline(painter,
                   PathBuilder()
                       .move({bx - 20, by - 30})
                       .line({bx + 20, by - 30})
                       .line({bx + 14, by})
                       .line({bx - 14, by})
                       .close(),
                   Pal::terracotta, thinInk());
    fillAndOutline(painter, continuousRoundedRect(QRectF(bx - 23, by - 35, 46, 8), 3), Pal::terracotta, thinInk());
}

} // namespace

State state(double t, double arrived, bool forcePreenPose)
{
    State s{};
    // Progress may run past 1, so landing is a band of 0.08 either side of it. Outside the band
    // the wings flap and the floor shadow is absent, even in the forced preening pose.
    s.landed = std::abs(arrived - 1) < 0.08;
    if (forcePreenPose) {
        s.preen = 0.85;
    } else if (s.landed) {
        // One preen per 3.4 seconds: a half sine over the first 1.55, peaking at 0.775, then rest.
        // fmod keeps the sign of t, so the u >= 0 test gives a negative clock no preen.
        const double u = std::fmod(t, 3.4);
        s.preen = u >= 0 && u < 1.55 ? std::sin(kPi * u / 1.55) : 0;
    }
    s.sparkles = s.preen > 0.25;
    s.nibble = s.sparkles ? s.preen * std::sin(20 * t) : 0;
    // Splits progress into approach p and departure e. The approach goes from (64, 156) to (230,
    // 156) along an arc 36 units high; at arrived = 1.5, e is 0.5 and the anchor is (400, 86), up
    // and to the right.
    const double p = std::clamp(arrived, 0.0, 1.0), e = std::max(arrived - 1, 0.0);
    s.anchor = QPointF(64 + 166 * p + 340 * e, 156 - 36 * std::sin(kPi * p) - 140 * e);
    return s;
}

std::optional<double> reflectionOpacity(double arrived)
{
    if (arrived <= 0.3)
        return std::nullopt;
    // The cap of 0.75 is reached at about arrived = 0.98, so the perched bird has a steady
    // reflection. Past 1.05 the factor shrinks with distance and is zero from 1.5 on.
    const double f = arrived <= 1.05 ? 1 : std::max(0.0, 1.5 - arrived);
    return std::min(0.75, 1.1 * (arrived - 0.3) * f);
}

double lampGlow(double t) { return 0.24 + 0.06 * std::sin(2.2 * t); }

QuilletDrawing::Pose quilletPose(double t, bool flapping, double preen, double nibble)
{
    QuilletDrawing::Pose pose;
    pose.legX = {-10, 10};
    pose.legWidth = 4.2;
    pose.legLift = flapping ? -10 : 0;
    pose.scarfControl = {-4, -14};
    pose.scarfTip = {-16, -10};
    pose.scarfInner = {-12, -1};
    pose.bodyScale = 1 + 0.05 * preen;
    pose.flapping = flapping;
    pose.wingTipY = 32 * std::sin(-20 * t) - 42;
    pose.wingLift = 7 * preen + 2.5 * nibble;
    pose.headAt = QPointF(26 - 22 * preen, -30 + 14 * preen + 2.5 * nibble);
    // Past this threshold the head faces backwards with eyes shut, and nibble rocks it by up to 6
    // degrees. Below it the head only sways by 3 degrees.
    const bool turned = preen > 0.45;
    pose.headDegrees = turned ? 6 * nibble - 26 * preen : 3 * std::sin(2 * t);
    pose.headFacesBack = turned;
    // Blinks for the last 0.16 seconds of each 3.6, but not in flight or once a preen is under
    // way.
    const bool blinking = !flapping && preen < 0.2 && std::fmod(t, 3.6) > 3.44;
    pose.eyesClosed = blinking || turned;
    return pose;
}

void drawQuillet(QPainter &painter, double t, const State &s)
{
    QuilletDrawing::draw(painter, quilletPose(t, !s.landed, s.preen, s.nibble), QuilletDrawing::colorsFrom<Pal>(),
                         ink(), thinInk());
}

void drawGlow(QPainter &painter, double t)
{
    const double k = lampGlow(t);
    painter.fillPath(PathBuilder().ellipse(QRectF(424, 76, 126, 126)),
                     radialGradient({487, 139}, 8, 64,
                                    {{0, withOpacity(Pal::lampGlow, 2 * k)}, {1, withOpacity(Pal::lampGlow, 0)}}));
}

void drawStill(QPainter &painter)
{
    // 1. Shelf.
    const QPainterPath shelf = continuousRoundedRect(QRectF(28, 214, 504, 34), 12);
    QLinearGradient wood(QPointF(280, 214), QPointF(280, 248));
    wood.setColorAt(0, Pal::woodLight);
    wood.setColorAt(1, Pal::woodDeep);
    painter.fillPath(shelf, wood);
    painter.fillPath(continuousRoundedRect(QRectF(36, 217, 488, 6), 3), withOpacity(Pal::goldAccent, 0.32));
    painter.strokePath(shelf, ink());
    fillAndOutline(painter, PathBuilder().ellipse(QRectF(272, 229, 16, 11)), Pal::goldAccent, thinInk());

    // 2. Lamp (its glow lies under it, drawn with what moves).
    drawLamp(painter);

    // 3. Plant.
    drawPottedPlant(painter, {92, 216});

    // 4. Mirror stand.
    fillAndOutline(painter, continuousRoundedRect(QRectF(308, 204, 96, 14), 7), Pal::woodDeep, thinInk());
    // The legs start at y 164, behind the frame painted next, which hides their upper ends; their
    // feet overlap the stand by 2 units.
    for (const double x : {320.0, 392.0}) {
        const QPainterPath leg = linePath({x, 164}, {x, 206});
        painter.strokePath(leg, strokePen(Pal::woodDeep, 6.5, Qt::RoundCap));
        painter.strokePath(leg, thinInk());
    }

    // 5-6. Frame and glass, with the glare across it.
    fillAndOutline(painter, PathBuilder().ellipse(kFrame), Pal::woodLight, ink());
    const QPainterPath glass = PathBuilder().ellipse(kGlass);
    QLinearGradient glassShade(kGlass.topLeft(), kGlass.bottomRight());
    glassShade.setColorAt(0, Pal::mirrorGlassTop);
    glassShade.setColorAt(1, Pal::mirrorGlassBottom);
    painter.fillPath(glass, glassShade);
    painter.save();
    // The glare band starts and ends outside the glass, so the clip gives it its curved ends.
    // Intersecting keeps any clip the caller has set.
    painter.setClipPath(glass, Qt::IntersectClip);
    const double mx = kGlass.left(), my = kGlass.top();
    painter.fillPath(
        PathBuilder()
            .move({mx - 10, my + 46})
            .line({mx + 56, my - 10})
            .line({mx + 76, my - 10})
            .line({mx - 10, my + 66})
            .close(),
        QColor::fromRgbF(1, 1, 1, 0.32f));
    painter.restore();
}

void drawMoving(QPainter &painter, double t, double arrived, bool forcePreenPose, GroupOpacity &reflection)
{
    const State s = state(t, arrived, forcePreenPose);
    const QPainterPath glass = PathBuilder().ellipse(kGlass);

    // 7. The reflection in the glass, mirrored at 78 %.
    if (const std::optional<double> opacity = reflectionOpacity(arrived)) {
        reflection.paint(painter, *opacity, kGlass.adjusted(-2, -2, 2, 2), [&](QPainter &p) {
            // Clip before moving and flipping: the glass path is in scene units and would be
            // mirrored and shrunk with the bird if set later. The reflection stays at (352, 150)
            // and shares the bird's pose, not its flight path.
            p.setClipPath(glass, Qt::IntersectClip);
            p.translate(352, 150);
            p.scale(-0.78, 0.78);
            drawQuillet(p, t, s);
        });
    }

    // 8. The glass rim, over the reflection.
    painter.strokePath(glass, strokePen(withOpacity(Pal::inkBrown, 0.75), 2.1, Qt::RoundCap, Qt::RoundJoin));

    // 9. Floor shadow.
    if (s.landed)
        painter.fillPath(PathBuilder().ellipse(QRectF(s.anchor.x() - 36, 211, 72, 12)), withOpacity(Pal::inkBrown, 0.22));

    // 10. The pigeon.
    painter.save();
    painter.translate(s.anchor);
    drawQuillet(painter, t, s);
    painter.restore();

    if (!s.sparkles)
        return;
    // 11. Sparkles.
    const double strength = std::min(1.4 * (s.preen - 0.25), 1.0);
    const double x = s.anchor.x(), y = s.anchor.y(), p = s.preen;
    painter.fillPath(sparkleStar({x - 24, y - 30 - 8 * p}, 9.5), withOpacity(Pal::sparkleYellow, strength));
    painter.fillPath(sparkleStar({x + 46, y - 46 - 6 * p}, 7.5), withOpacity(Pal::sparkleYellow, 0.9 * strength));
    painter.fillPath(sparkleStar({378, 74}, 8.5), withOpacity(Pal::sparkleYellow, 0.85 * strength));

    // 12. The loose feather.
    painter.save();
    // setOpacity replaces the current value, so the painter's own opacity is multiplied in to keep
    // a fade set by the caller.
    painter.setOpacity(painter.opacity() * 0.88 * strength);
    painter.translate(x - 34 + 6 * std::sin(5 * t), y - 12 - 22 * p);
    painter.rotate(12 * std::sin(4 * t) - 24);
    fillAndOutline(painter, PathBuilder().ellipse(QRectF(-7, -3, 14, 6)), Pal::pigeonWingLight,
                   strokePen(Pal::inkBrown, 1.5));
    painter.restore();
}

void draw(QPainter &painter, const QSizeF &size, double t, double arrived, bool forcePreenPose)
{
    painter.save();
    painter.scale(size.width() / kSize.width(), size.height() / kSize.height());
    drawGlow(painter, t);
    drawStill(painter);
    // Lives for this call only. A caller that draws repeatedly can hold its own and call the three
    // steps itself, in the same order and with the same scaling.
    GroupOpacity reflection;
    drawMoving(painter, t, arrived, forcePreenPose, reflection);
    painter.restore();
}

} // namespace velmo::HomeMirrorDrawing
