/*
 * Draws a cat in several poses from vector paths, with every movement computed from the time and
 * the amounts passed in. Each pose paints from back to front: the tail first, then the legs or the
 * body, and the head last, so that later fills hide the open ends of earlier parts. The poses
 * share the head, tail and leg helpers, which work in coordinates of their own or of the pose
 * around (0, 0), with y growing downwards. Callers may pass layers that hold the parts that stand
 * still; without them the same parts are drawn directly. No pose keeps state between frames, so
 * equal arguments describe the same picture.
 */
#include "Overlay/Cat/MirraCatArt.h"

#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velmo::MirraCatArt {

namespace {

using P = QPointF;
using Pal = MirraPalette;
constexpr double kPi = std::numbers::pi;

QLinearGradient twoStops(P from, const QColor &a, P to, const QColor &b)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// The cream of the body, snow-white at `from`.
QLinearGradient creamGradient(P from, P to) { return twoStops(from, Pal::ruffSnow, to, Pal::bodyCream); }

QPen roundPen(const QColor &color, double width) { return strokePen(color, width, Qt::RoundCap); }

// Takes the pen by value, so the caller's stays as it is. Width, cap and join are kept and the
// colour is replaced, which means that the colour of an ink pen passed to the pose functions has
// no effect on these outlines.
QPen inked(QPen pen)
{
    pen.setColor(Pal::inkBrown);
    return pen;
}

void strokeLine(QPainter &p, P from, P to, const QPen &pen) { p.strokePath(linePath(from, to), pen); }

// Paints `details` clipped to `shape`, which the caller has filled.
template <typename Draw>
void insideOf(QPainter &p, const QPainterPath &shape, Draw details)
{
    p.save();
    // Intersecting keeps a clip that the caller may have set; the restore below brings it back.
    // Since details are cut at the shape's edge, the callers stroke the outline afterwards, which
    // would otherwise lose its outer half.
    p.setClipPath(shape, Qt::IntersectClip);
    details();
    p.restore();
}

// Places one ear with its foot at `base`. `flipX` of -1 mirrors it for the other side.
void drawSiberianEar(QPainter &p, P base, double tilt, double flipX, const QPen &thinInk)
{
    p.save();
    p.translate(base);
    // Rotation comes before the scale in the code, so the mirroring acts on the ear first and the
    // tilt is not mirrored. A right ear therefore needs a positive tilt to lean outwards and a
    // left one a negative tilt.
    p.rotate(tilt);
    p.scale(flipX, 1);
    const QPainterPath outer = PathBuilder().move(P(-9.5, 4)).quad(P(-0.5, -16), P(-9.5, -8)).quad(P(10.5, 4), P(7.5, -9)).close();
    p.fillPath(outer, Pal::tabbyTaupe);
    p.strokePath(outer, inked(thinInk));
    p.fillPath(PathBuilder().move(P(-4, 2)).line(P(0, -9)).line(P(5, 2)).close(), withOpacity(Pal::earInnerPink, 0.65));
    const QPen tuft = roundPen(Pal::ruffSnow, 2.2);
    strokeLine(p, P(-2, 2), P(5, -4), tuft);
    strokeLine(p, P(-1, 3), P(7, 0), tuft);
    const QPen tip = roundPen(Pal::earTipDark, 2.2);
    strokeLine(p, P(-0.5, -15), P(-2.5, -22), tip);
    strokeLine(p, P(-0.5, -15), P(2, -21), tip);
    p.restore();
}

// Three stripes across a leg that the caller has just filled in `leg`.
void drawStripedLeg(QPainter &p, const QPainterPath &leg, P top, double bottomX, double bottomY)
{
    // The stripes are level and centred between the leg's top and foot, 24 wide so that they cross
    // the whole leg; the clip trims them. A leg from y = 18 to 44 gets them at about 27.1, 34.1
    // and 39.3.
    const double m = (top.x() + bottomX) / 2;
    const QPen stripe = strokePen(Pal::tabbyStripe, 2.2);
    insideOf(p, leg, [&] {
        for (const double f : {0.35, 0.62, 0.82}) {
            const double y = top.y() + f * (bottomY - top.y());
            strokeLine(p, P(m - 12, y), P(m + 12, y), stripe);
        }
    });
}

// Draws an arm from `shoulder` to `tip`, where `lift` runs from 0 for a resting paw to 1 for a
// raised one. The arm is built along the x axis and then turned, so the same path serves a hanging
// and a reaching arm.
void drawSittingStripedArm(QPainter &p, P shoulder, P tip, double lift, const QPen &thinInk)
{
    const P d = tip - shoulder;
    // At least 16, so that the curves don't collapse when the tip comes close to the shoulder. The
    // paw then reaches past the tip.
    const double length = std::max(16.0, std::hypot(d.x(), d.y()));
    const double angle = std::atan2(d.y(), d.x());
    // A resting paw is broader: its half height is 8.1 at lift 0 and 6.5 at lift 1.
    const double droop = (1 - lift) * 1.6;
    // Zero at rest, at its largest of 8 near lift 0.77 and still about 7.1 at lift 1, so a raised
    // arm stays bent. It weighs more on the lower edge than on the upper one, which makes the arm
    // sag.
    const double curl = 8 * std::sin(0.65 * kPi * lift);
    const double L = length;
    const double pawHalf = 6.5 + droop;
    p.save();
    p.translate(shoulder);
    p.rotate(angle * 180 / kPi);
    const QPainterPath arm = PathBuilder()
                                 .move(P(0, -8))
                                 .curve(P(L, -pawHalf), P(0.34 * L, 0.5 * curl - 8.5), P(0.72 * L, 0.3 * curl - 6.8))
                                 .quad(P(L + 5.5, 0), P(L + 5.5, -pawHalf))
                                 .quad(P(L, pawHalf), P(L + 5.5, pawHalf))
                                 .curve(P(0, 8), P(0.72 * L, 6.8 + curl), P(0.34 * L, 9 + curl))
                                 .quad(P(-6, 0), P(-6, 8))
                                 .quad(P(0, -8), P(-6, -8))
                                 .close();
    // The gradient runs along the arm in the turned frame, cream at the shoulder and taupe at the
    // paw, whichever way the arm points.
    p.fillPath(arm, twoStops(P(0, 0), Pal::bodyCream, P(L, 0), Pal::tabbyTaupe));
    insideOf(p, arm, [&] {
        const QPen stripe = roundPen(withOpacity(Pal::tabbyStripe, 0.82), 2.2);
        // Shares of the arm's length, so the stripes spread out as the arm reaches. They run past
        // both edges and are clipped.
        for (const double f : {0.42, 0.59, 0.75}) {
            const double x = L * f;
            p.strokePath(PathBuilder().move(P(x, -12)).quad(P(x - 1.5, 14), P(x + 2.5, 1)), stripe);
        }
        // The pad fades in over the rest of the lift: opacity 0 at 0.3, 0.425 at 0.65 and 0.85 at
        // 1.
        if (lift > 0.3)
            p.fillPath(ellipsePath(P(L - 1, 0.2), 3, 3), withOpacity(Pal::earInnerPink, 0.85 * (lift - 0.3) / 0.7));
    });
    p.strokePath(arm, inked(thinInk));
    // The toe lines fade the other way, from 0.75 at rest to 0 at lift 0.35, so toes and pad
    // overlap faintly between 0.3 and 0.35 instead of swapping at once.
    if (lift < 0.35) {
        const QPen toe = roundPen(withOpacity(Pal::inkBrown, 0.75 * (1 - lift / 0.35)), 1.5);
        strokeLine(p, P(L + 4.8, 2.6), P(L - 0.5, 2.6), toe);
        strokeLine(p, P(L + 4.8, -2.6), P(L - 0.5, -2.6), toe);
    }
    p.restore();
}

// The chest ruff and its fur line of the loaf, breathing by `b`.
void drawLoafBib(QPainter &p, double b)
{
    // Every point moves by the same `b`, so the bib rises and sinks without changing shape. It has
    // no ink outline; the faint fur line just inside its lower edge takes that place.
    const QPainterPath bib = PathBuilder()
                                 .move(P(-48, b - 8))
                                 .quad(P(-44, b + 14), P(-51, b + 4))
                                 .quad(P(-30, b + 26), P(-41, b + 24))
                                 .quad(P(-16, b + 30), P(-24, b + 31))
                                 .quad(P(0, b + 27), P(-8, b + 32))
                                 .quad(P(15, b + 18), P(9, b + 26))
                                 .quad(P(19, b - 8), P(22, b + 6))
                                 .close();
    p.fillPath(bib, Pal::ruffSnow);
    const QPainterPath ruff = PathBuilder()
                                  .move(P(-42, b + 15))
                                  .quad(P(-28, b + 26), P(-37, b + 23))
                                  .quad(P(-14, b + 29), P(-21, b + 30))
                                  .quad(P(2, b + 26), P(-5, b + 30))
                                  .quad(P(14, b + 17), P(10, b + 24));
    p.strokePath(ruff, roundPen(withOpacity(Pal::inkBrown, 0.38), 1.7));
}

} // namespace

Inks inks(double inkWidth)
{
    // The first pen follows the requested width, the second stays at 2.
    return {strokePen(Pal::inkBrown, inkWidth, Qt::RoundCap, Qt::RoundJoin),
            strokePen(Pal::inkBrown, 2, Qt::RoundCap, Qt::RoundJoin)};
}

// Closed for the last 0.22 seconds of every 4: at 7.9 the remainder is 3.9, so the eyes are shut.
// It depends on the time alone, so cats drawn with the same time blink together.
bool isBlinking(double time) { return std::fmod(time, 4.0) > 3.78; }

namespace {

// The face that neither blinks nor looks about: head, markings, muzzle,
// cheeks, nose, mouth and whiskers. None of it overlaps the eyes, which are
// drawn over it.
void drawStillFace(QPainter &p, const QPen &ink)
{
    // Must stay within the rectangle that drawMirraHead() gives the face layer, 44 points to
    // either side and 27 up and down. The head ends at 23.5, which leaves room for an ink up to 7
    // wide.
    const QPainterPath head = PathBuilder()
                                  .move(P(-17, -23))
                                  .line(P(17, -23))
                                  .curve(P(34, 4), P(28, -23), P(34.6, -10))
                                  .curve(P(0, 23.5), P(33.5, 17), P(18, 23.5))
                                  .curve(P(-34, 4), P(-18, 23.5), P(-33.5, 17))
                                  .curve(P(-17, -23), P(-34.6, -10), P(-28, -23))
                                  .close();
    p.fillPath(head, radialGradient(P(0, 6), 8, 34, {{0, Pal::ruffSnow}, {1, Pal::bodyCream}}));
    insideOf(p, head, [&] {
        p.fillPath(ellipsePath(P(0, -9), 22, 16), withOpacity(Pal::tabbyTaupe, 0.48));
        // The pale patches sit at the same 10.5 from the middle as the eyes in drawEyes(); moving
        // one means moving the other.
        for (const double s : {-1.0, 1.0})
            p.fillPath(ellipsePath(P(10.5 * s, -2.75), 7.5, 6.75), withOpacity(Pal::ruffSnow, 0.75));
        const QPen mark = roundPen(withOpacity(Pal::tabbyStripe, 0.78), 2);
        strokeLine(p, P(0, -22), P(0, -11), mark);
        p.strokePath(PathBuilder().move(P(-6.5, -21)).quad(P(-4.5, -11), P(-8, -16)), mark);
        p.strokePath(PathBuilder().move(P(6.5, -21)).quad(P(4.5, -11), P(8, -16)), mark);
        for (const double s : {-1.0, 1.0}) {
            strokeLine(p, P(-28 * s, -2), P(-17 * s, 0.5), roundPen(withOpacity(Pal::tabbyStripe, 0.58), 1.8));
            strokeLine(p, P(-29 * s, 4), P(-18 * s, 5.5), roundPen(withOpacity(Pal::tabbyStripe, 0.52), 1.8));
        }
    });
    // Stroked after the markings, whose clipped ends run up to the edge, and before the whiskers,
    // which cross it.
    p.strokePath(head, inked(ink));

    p.fillPath(ellipsePath(P(-5.25, 9.25), 6.25, 4.75), Pal::ruffSnow);
    p.fillPath(ellipsePath(P(5.25, 9.25), 6.25, 4.75), Pal::ruffSnow);
    p.fillPath(ellipsePath(P(-16.75, 7.75), 4.25, 2.75), withOpacity(Pal::cheekSoft, 0.6));
    p.fillPath(ellipsePath(P(16.75, 7.75), 4.25, 2.75), withOpacity(Pal::cheekSoft, 0.6));

    const QPainterPath nose = PathBuilder().move(P(-3.6, 3.8)).line(P(3.6, 3.8)).line(P(0, 7.8)).close();
    p.fillPath(nose, Pal::noseRose);
    p.strokePath(nose, strokePen(Pal::inkBrown, 1.4, Qt::FlatCap, Qt::RoundJoin));
    const QPen mouth = roundPen(Pal::inkBrown, 1.8);
    // Both halves of the mouth start at the nose's lower tip, (0, 7.8), so they move with it.
    p.strokePath(PathBuilder().move(P(0, 7.8)).quad(P(-5.8, 11.4), P(-2.4, 12.6)), mouth);
    p.strokePath(PathBuilder().move(P(0, 7.8)).quad(P(5.8, 11.4), P(2.4, 12.6)), mouth);

    for (const double s : {-1.0, 1.0}) {
        p.strokePath(PathBuilder().move(P(-14 * s, 6)).quad(P(-40 * s, 2), P(-28 * s, 3)),
                     roundPen(withOpacity(Pal::ruffSnow, 0.95), 1.35));
        p.strokePath(PathBuilder().move(P(-14 * s, 9.5)).quad(P(-41 * s, 11), P(-28 * s, 10)),
                     roundPen(withOpacity(Pal::ruffSnow, 0.95), 1.35));
        p.strokePath(PathBuilder().move(P(-13 * s, 12.5)).quad(P(-36 * s, 17), P(-25 * s, 15)),
                     roundPen(withOpacity(Pal::ruffSnow, 0.85), 1.35));
    }
}

void drawEyes(QPainter &p, bool closed, QPointF eyeLookOffset)
{
    // The limits keep the pupil inside the eye: 1.8 plus its half width of 2.6 makes 4.4, against
    // the eye's 5.4, and downwards it likewise stays within 5.1.
    const double lx = std::clamp(eyeLookOffset.x(), -1.8, 1.8);
    const double ly = std::clamp(eyeLookOffset.y(), -1.6, 1.6);
    for (const double s : {-1.0, 1.0}) {
        const double x = 10.5 * s;
        // A closed eye is one sagging line, and the look offset plays no part in it.
        if (closed) {
            p.strokePath(PathBuilder().move(P(x - 5.2, -1.5)).quad(P(x + 5.2, -1.5), P(x, 2.7)),
                         roundPen(Pal::inkBrown, 2.4));
            continue;
        }
        const QPainterPath eye = ellipsePath(P(x, -2.5), 5.4, 5.1);
        p.fillPath(eye, radialGradient(P(x, -1.3), 1, 6, {{0, Pal::eyeBlue}, {1, Pal::eyeBlueDeep}}));
        p.strokePath(eye, strokePen(Pal::inkBrown, 1.9));
        // The pupil moves by the full offset, the large highlight by half and the small one by
        // 0.4. A look of 5 to the right is limited to 1.8 and shifts them by 1.8, 0.9 and 0.72,
        // which makes the highlights seem to rest on the eye's surface.
        p.fillPath(ellipsePath(P(x + lx, ly - 2.45), 2.6, 2.75), Pal::inkBrown);
        p.fillPath(ellipsePath(P(x + 2.35 + 0.5 * lx, 0.5 * ly - 4.45), 1.35, 1.35), Qt::white);
        p.fillPath(ellipsePath(P(x - 2.1 + 0.4 * lx, 0.4 * ly - 0.6), 0.7, 0.7), withOpacity(Qt::white, 0.7));
    }
}

} // namespace

// Draws the head around `center`, turned by `headTiltDegrees` about that point. The order is
// fixed: the ears go behind the face and the eyes on top of it. `layers` may be null.
void drawMirraHead(QPainter &p, QPointF center, double time, bool isSleeping, double earTwitch, QPointF eyeLookOffset,
                   double headTiltDegrees, const QPen &ink, const QPen &thinInk, HeadLayers *layers)
{
    p.save();
    p.translate(center);
    if (headTiltDegrees != 0)
        p.rotate(headTiltDegrees);

    const auto drawEars = [&](QPainter &painter) {
        // The two ears answer a twitch unequally, this one fully and the other by half. A twitch
        // of 5 turns them from -15 and 15 degrees to -10 and 12.5, both towards upright.
        drawSiberianEar(painter, P(-19, -15), earTwitch - 15, 1, thinInk);
        drawSiberianEar(painter, P(19, -15), 15 - 0.5 * earTwitch, -1, thinInk);
    };
    // Without layers the parts are drawn straight into `p`. The drawing functions are the same in
    // both branches, so a change to the ears or face reaches both.
    if (!layers) {
        drawEars(p);
        drawStillFace(p, ink);
    } else {
        // The ears stand still but for a twitch now and then, when they are
        // drawn in place behind the face; the face is always the kept one,
        // so that it never sharpens or shifts by a shade for the twitch.
        if (earTwitch == 0) {
            // Their tufts reach some 40 points up; their feet lie behind the face.
            layers->ears.paint(p, QRectF(-40, -56, 80, 50), std::hash<double>{}(thinInk.widthF()), drawEars, false);
        } else {
            drawEars(p);
        }
        // Whiskers reach 41 points out, the head's outline 23.5 down.
        layers->face.paint(p, QRectF(-44, -27, 88, 54), std::hash<double>{}(ink.widthF()),
                           [&](QPainter &face) { drawStillFace(face, ink); }, false);
    }
    // Outside the layers, because blinking and the direction of the look change while the face
    // stands still. Sleep closes the eyes whatever the blink says.
    drawEyes(p, isSleeping || isBlinking(time), eyeLookOffset);
    p.restore();
}

// Draws the upright tail with its root at `origin`. `flipX` of -1 sends it to the left and mirrors
// the sway as well.
void drawFluffySiberianTail(QPainter &p, QPointF origin, double flipX, double sway, double scale, const QPen &ink)
{
    const double s = sway;
    p.save();
    p.translate(origin);
    p.scale(flipX * scale, scale);
    // The sway grows along the tail: the root points don't move, the middle shifts by about half
    // and the tip by all of it. With a sway of 5 the point at x = 30 goes to 32.5 and the tip from
    // 62 to 67, so the tail bends rather than slides.
    const QPainterPath tail = PathBuilder()
                                  .move(P(-2, -7))
                                  .curve(P(30 + 0.5 * s, -50), P(12, -10), P(20 + 0.2 * s, -36))
                                  .curve(P(62 + s, -60), P(40 + 0.7 * s, -66), P(56 + 0.9 * s, -72))
                                  .curve(P(46 + 0.6 * s, -26), P(70 + s, -48), P(60 + 0.8 * s, -34))
                                  .curve(P(-2, 11), P(34 + 0.4 * s, -14), P(16, 14))
                                  .close();
    p.fillPath(tail, twoStops(P(30, -70), Pal::darkTailHighlight, P(26, 12), Pal::darkTail));
    p.strokePath(tail, inked(ink));
    p.restore();
}

// The tail of the sleeping loaf, in the loaf's own coordinates.
void drawCurledSiberianTail(QPainter &p, double sway, const QPen &ink)
{
    const double s = sway;
    // The root at x = 34 to 36 and the underside at (58, 40) stay put; just the outer bend follows
    // the sway, by less than half its amount at the tip.
    const QPainterPath tail = PathBuilder()
                                  .move(P(36, 16))
                                  .curve(P(84 + 0.4 * s, 10 + 0.5 * s), P(50, 2 + 0.3 * s), P(74 + 0.3 * s, -8 + s))
                                  .curve(P(58, 40), P(92 + 0.4 * s, 26 + 0.3 * s), P(78, 42))
                                  .quad(P(34, 38), P(46, 42))
                                  .quad(P(36, 16), P(28, 28))
                                  .close();
    p.fillPath(tail, twoStops(P(62, -6), Pal::darkTailHighlight, P(56, 40), Pal::darkTail));
    p.strokePath(tail, inked(ink));
}

void drawStripedPaw(QPainter &p, const QRectF &rect, const QPen &thinInk)
{
    // The corner radius is nearly half the height, which makes the ends almost round.
    const QPainterPath paw = continuousRoundedRect(rect, 0.48 * rect.height());
    p.fillPath(paw, Pal::tabbyTaupe);
    insideOf(p, paw, [&] {
        const QPen toe = strokePen(Pal::tabbyStripe, 2);
        // The toe lines lie at fixed distances of 4 and 8.5 from the top and don't scale with the
        // rectangle, so a paw lower than 8.5 would lose the second one to the clip.
        strokeLine(p, P(rect.left(), rect.top() + 4), P(rect.right(), rect.top() + 4), toe);
        strokeLine(p, P(rect.left(), rect.top() + 8.5), P(rect.right(), rect.top() + 8.5), toe);
    });
    p.strokePath(paw, inked(thinInk));
}

void drawTrotting(QPainter &p, double time, const QPen &ink, const QPen &thinInk)
{
    // One stride takes about 0.74 seconds.
    const double k = std::sin(8.5 * time);
    const double legSwing = 7.5 * k;
    // Never positive, so the body only rises from its rest height. The absolute value makes it
    // rise twice per stride, by 2 points when the legs are spread furthest.
    const double bob = -2 * std::abs(k);
    drawFluffySiberianTail(p, P(-42, 2 + bob), -1, 5 * std::sin(2.4 * time), 0.96, ink);

    struct Leg {
        double left, top, foot, stripeX;
    };
    // The outer two legs swing against the inner two. At full swing, with legSwing 7.5, the feet
    // go from -28, -12, 16 and 28 to -35.5, -4.5, 23.5 and 20.5.
    const Leg legs[] = {{-32.5, bob + 18, -28 - legSwing, -26},
                        {-20.5, bob + 18, -12 + legSwing, -14},
                        {9.5, bob + 16, 16 + legSwing, 16},
                        {21.5, bob + 16, 28 - legSwing, 28}};
    for (const Leg &leg : legs) {
        // The top follows the bob but the foot stays at y = 40, so the legs stretch a little while
        // the paws keep to the ground.
        const QPainterPath shape = PathBuilder()
                                       .move(P(leg.left, leg.top))
                                       .line(P(leg.foot - 6, 40))
                                       .quad(P(leg.foot + 8, 40), P(leg.foot + 1, 47))
                                       .line(P(leg.left + 13, leg.top))
                                       .close();
        p.fillPath(shape, Pal::tabbyTaupe);
        drawStripedLeg(p, shape, P(leg.stripeX, leg.top), leg.foot, 44);
        p.strokePath(shape, inked(thinInk));
    }

    const double b = bob;
    // Drawn after the legs, whose open tops end inside it and are hidden by its fill.
    const QPainterPath body = PathBuilder()
                                  .move(P(-44, 8 + b))
                                  .curve(P(-10, b - 18), P(-46, b - 10), P(-30, b - 18))
                                  .curve(P(40, 4 + b), P(16, b - 18), P(34, b - 12))
                                  .curve(P(30, 30 + b), P(50, 14 + b), P(47, 28 + b))
                                  .curve(P(-30, 30 + b), P(10, 33 + b), P(-14, 33 + b))
                                  .curve(P(-44, 8 + b), P(-44, 28 + b), P(-48, 16 + b))
                                  .close();
    p.fillPath(body, creamGradient(P(0, b - 14), P(0, b + 30)));
    p.strokePath(body, inked(ink));
    // Painted after the outline and reaching x = 48, past the body's edge near 40, so the chest
    // fur covers the ink there.
    p.fillPath(ellipsePath(P(29, b + 6), 19, 18), Pal::ruffSnow);
    drawMirraHead(p, P(32, b - 25), time, false, 0, P(0, 0), 0, ink, thinInk);
}

void drawLoaf(QPainter &p, double time, bool isSleeping, double tailWagScale, const QPen &ink, const QPen &thinInk,
              LoafLayers *layers)
{
    // The breath: 1.8 points up and down about every 3 seconds.
    const double b = 1.8 * std::sin(2.1 * time);
    // Asleep, the tail curls round and sways by 0.3 of its waking amount: at most 1.95 instead of
    // 6.5 with a wag scale of 1. Either tail comes before the body so that its root disappears
    // behind it.
    if (isSleeping)
        drawCurledSiberianTail(p, 6.5 * tailWagScale * 0.3 * std::sin(1.45 * time), ink);
    else
        drawFluffySiberianTail(p, P(42, 24), 1, 6.5 * std::sin(1.45 * time) * tailWagScale, 1, ink);

    // The points on the ground at y = 34 carry no `b` while those above do, so the body swells
    // from a resting base instead of floating.
    const QPainterPath body = PathBuilder()
                                  .move(P(-54, 34))
                                  .quad(P(-60, 12 + b), P(-61, 26 + b))
                                  .quad(P(-48, b - 12), P(-60, b - 2))
                                  .curve(P(40, b - 12), P(-24, b - 28), P(20, b - 26))
                                  .quad(P(58, 12 + b), P(55, b - 3))
                                  .quad(P(52, 34), P(61, 26 + b))
                                  .quad(P(-54, 34), P(0, 45))
                                  .close();
    p.fillPath(body, creamGradient(P(-14, -24), P(20, 44)));
    insideOf(p, body, [&] { p.fillPath(ellipsePath(P(35, b + 1), 33, 27), withOpacity(Pal::tabbyTaupe, 0.32)); });
    p.strokePath(body, inked(ink));

    drawLoafBib(p, b);
    // The paws don't use `b`, which is what allows them to be kept in a layer while the body
    // behind them breathes.
    const auto drawPaws = [&](QPainter &painter) {
        drawStripedPaw(painter, QRectF(-41, 29, 23, 15), thinInk);
        drawStripedPaw(painter, QRectF(-11, 30, 23, 15), thinInk);
    };
    if (layers)
        layers->paws.paint(p, QRectF(-44, 26, 59, 22), std::hash<double>{}(thinInk.widthF()), drawPaws, false);
    else
        drawPaws(p);
    // During the last 0.25 seconds of every 5.2 an awake cat flicks its ears by up to 5 degrees.
    // Otherwise the value is exactly 0, which is what lets drawMirraHead() use the kept ears.
    const double twitch = !isSleeping && std::fmod(time, 5.2) > 4.95 ? 5 * std::sin(36 * time) : 0;
    // The head moves by 1.15 times the breath, slightly more than the body under it.
    drawMirraHead(p, P(-16, 1.15 * b - 27), time, isSleeping, twitch, P(0, 0), 0, ink, thinInk,
                  layers ? &layers->head : nullptr);
}

// Draws the bow from standing, at `stretchAmount` 0, to fully stretched, at 1; values outside are
// clamped.
void drawStretching(QPainter &p, double time, double stretchAmount, const QPen &ink, const QPen &thinInk)
{
    const double s = std::clamp(stretchAmount, 0.0, 1.0);
    // The tail's root rises by 10 with the rump, so it has to keep pace with the body's back edge
    // below.
    drawFluffySiberianTail(p, P(-42, -10 - 10 * s), -1, 3.5 * std::sin(2 * time), 1.04 + 0.08 * s, ink);

    struct BackLeg {
        double left, top, foot, right, stripeX, stripeBottomX;
    };
    // Just the tops depend on the stretch: they rise by 8 and 6 as the rump goes up, while the
    // feet stay at y = 40.
    const BackLeg backLegs[] = {{-42.5, 4 - 8 * s, -44, -29.5, -36, -38}, {-28.5, 6 - 6 * s, -30, -15.5, -22, -24}};
    for (const BackLeg &leg : backLegs) {
        const QPainterPath shape = PathBuilder()
                                       .move(P(leg.left, leg.top))
                                       .line(P(leg.foot, 40))
                                       .quad(P(leg.foot + 14, 40), P(leg.foot + 7, 47))
                                       .line(P(leg.right, leg.top))
                                       .close();
        p.fillPath(shape, Pal::tabbyTaupe);
        drawStripedLeg(p, shape, P(leg.stripeX, leg.top), leg.stripeBottomX, 44);
        p.strokePath(shape, inked(thinInk));
    }

    // The front legs reach further forward as the chest sinks: the wrist at x = 68 moves to 76 at
    // half stretch and 84 at full.
    const QPainterPath front = PathBuilder()
                                   .move(P(18, 20 + 8 * s))
                                   .line(P(68 + 16 * s, 34))
                                   .quad(P(72 + 18 * s, 44), P(78 + 18 * s, 38))
                                   .line(P(16, 36))
                                   .close();
    p.fillPath(front, Pal::tabbyTaupe);
    insideOf(p, front, [&] {
        const QPen stripe = strokePen(Pal::tabbyStripe, 2.6);
        // At fixed places, so the stripes don't slide along while the leg grows longer.
        for (const double x : {34.0, 44.0, 54.0, 64.0})
            strokeLine(p, P(x, 22), P(x - 4, 46), stripe);
    });
    p.strokePath(front, inked(thinInk));

    // The two ends move against each other: the rump rises by 10 and the shoulders drop by 12,
    // while the belly's lower edge keeps its place.
    const QPainterPath body = PathBuilder()
                                  .move(P(-48, 16))
                                  .curve(P(-44, -26 - 10 * s), P(-58, 2), P(-56, -20 - 10 * s))
                                  .curve(P(24, 6 + 12 * s), P(-24, -30 - 10 * s), P(8, -6 + 6 * s))
                                  .quad(P(34, 34), P(38, 14 + 12 * s))
                                  .curve(P(-48, 16), P(8, 40), P(-36, 38))
                                  .close();
    p.fillPath(body, creamGradient(P(0, -26), P(0, 36)));
    p.strokePath(body, inked(ink));
    // The eyes are shut for the whole stretch by passing true for sleeping. The head sinks by 8,
    // less than the shoulders.
    drawMirraHead(p, P(34, 4 + 8 * s), time, true, 0, P(0, 0), 0, ink, thinInk);
}

// Draws the cat sitting upright with one paw raised by `pawLift`, clamped to 0 to 1, and the eyes
// turned by `eyeLookOffset`.
void drawSittingPawTap(QPainter &p, double time, double pawLift, QPointF eyeLookOffset, const QPen &ink,
                       const QPen &thinInk, HeadLayers *headLayers)
{
    const double lift = std::clamp(pawLift, 0.0, 1.0);
    const double b = 1.4 * std::sin(2.1 * time);
    drawFluffySiberianTail(p, P(-36, 34), -1, 6 * std::sin(1.65 * time), 1.02, ink);

    // As in the loaf, the ground points at y = 46 stand still and the upper ones breathe.
    const QPainterPath body = PathBuilder()
                                  .move(P(-44, 46))
                                  .quad(P(-48, 20 + b), P(-54, 34 + b))
                                  .quad(P(-32, b - 8), P(-47, b + 2))
                                  .curve(P(28, b - 10), P(-18, b - 25), P(14, b - 25))
                                  .quad(P(40, 22 + b), P(42, b + 2))
                                  .quad(P(34, 46), P(44, 38 + b))
                                  .quad(P(-44, 46), P(-5, 54))
                                  .close();
    p.fillPath(body, creamGradient(P(4, -22), P(-16, 52)));
    insideOf(p, body, [&] { p.fillPath(ellipsePath(P(-30, b + 31), 26, 25), withOpacity(Pal::tabbyTaupe, 0.32)); });
    p.strokePath(body, inked(ink));

    drawSittingStripedArm(p, P(-11, 8 + b), P(-11, 47), 0, thinInk);
    // The paw swings outwards on its way up: the sine adds 12 at half lift and nothing at either
    // end. The tip goes from (16, 47) through (55, 17.5) to (70, -12).
    drawSittingStripedArm(p, P(16, 8 + b), P(16 + 54 * lift + 12 * std::sin(kPi * lift), 47 - 59 * lift), lift, thinInk);

    // Comes after the arms so that the fur covers the shoulders, where both arms begin.
    const QPainterPath bib = PathBuilder()
                                 .move(P(-28, b - 14))
                                 .quad(P(-26, 11 + b), P(-31, b))
                                 .quad(P(-8, 24 + b), P(-19, 21 + b))
                                 .quad(P(10, 25 + b), P(1, 28 + b))
                                 .quad(P(27, 13 + b), P(21, 22 + b))
                                 .quad(P(30, b - 14), P(32, b))
                                 .close();
    p.fillPath(bib, Pal::ruffSnow);
    p.strokePath(PathBuilder()
                     .move(P(-24, 11 + b))
                     .quad(P(-8, 23 + b), P(-17, 20 + b))
                     .quad(P(10, 24 + b), P(1, 27 + b))
                     .quad(P(25, 12 + b), P(19, 21 + b)),
                 roundPen(withOpacity(Pal::inkBrown, 0.38), 1.7));

    // The same flick as in the loaf but on a cycle of 4.8 seconds, for its last 0.25.
    const double twitch = std::fmod(time, 4.8) > 4.55 ? 5 * std::sin(34 * time) : 0;
    // The head leans left, away from the raised paw, and further as the paw goes up: about -4.5
    // degrees at rest and -9 at full lift, with a slow sway of 1.4 either way.
    drawMirraHead(p, P(4, -34 + 1.1 * b), time, false, twitch, eyeLookOffset,
                  -4.5 - 4.5 * lift + 1.4 * std::sin(1.6 * time), ink, thinInk, headLayers);
}

} // namespace velmo::MirraCatArt
