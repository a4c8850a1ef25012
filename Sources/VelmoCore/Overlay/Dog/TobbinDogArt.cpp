/*
 * Draws a cartoon dog from vector paths in four poses, each around its own origin with y growing
 * downwards. A pose first turns `time` into joint positions through its motion function, then
 * paints from back to front, tail first and head last. Nothing is stored here between calls. The
 * motion functions can also be called on their own to learn where the moving parts are. A head
 * painter passed in replaces only the head.
 */
#include "Overlay/Dog/TobbinDogArt.h"

#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace velmo::TobbinDogArt {

namespace {

using P = QPointF;
using Pal = TobbinPalette;

QLinearGradient gradient(P from, P to, std::initializer_list<QColor> colors)
{
    QLinearGradient g(from, to);
    const int n = int(colors.size());
    int i = 0;
    // Stops are spread evenly from 0 to 1: three colours land at 0, 0.5 and 1. A single colour
    // goes to 0, which also keeps the division by n - 1 away from zero.
    for (const QColor &c : colors)
        g.setColorAt(n > 1 ? double(i++) / (n - 1) : 0, c);
    return g;
}

QLinearGradient legGradient(P from, P to) { return gradient(from, to, {Pal::ruffSnow, Pal::ruffShade}); }
QLinearGradient sableGradient(P from, P to) { return gradient(from, to, {Pal::sableGold, Pal::sableMahogany}); }

void fillAndStroke(QPainter &p, const QPainterPath &path, const QBrush &fill, const QPen &pen)
{
    p.fillPath(path, fill);
    p.strokePath(path, pen);
}

// Fills `shape`, paints `detail` clipped to it, then strokes its outline.
template <typename Detail>
void fillClipStroke(QPainter &p, const QPainterPath &shape, const QBrush &fill, Detail detail, const QPen &pen)
{
    // The clip is undone before the stroke; left in place, it would cut off the outer half of the
    // outline. IntersectClip keeps whatever clip the caller had set.
    p.fillPath(shape, fill);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    detail();
    p.restore();
    p.strokePath(shape, pen);
}

void toeLines(QPainter &p, double x1, double x2, double fromY, double toY, double opacity = 0.65)
{
    const QPen pen = strokePen(withOpacity(Pal::inkBrown, opacity), 1.4, Qt::RoundCap);
    p.strokePath(PathBuilder().move(P(x1, fromY)).line(P(x1, toY)).path(), pen);
    p.strokePath(PathBuilder().move(P(x2, fromY)).line(P(x2, toY)).path(), pen);
}

// A leg: a flat top edge, sides down to the foot line and a rounded sole
// bulging to `sole`; filled white, outlined thin, with two toe lines.
struct Leg {
    double topLeft, topRight, top;
    double footLeft, footRight, footY;
    // The curve's control point, not a point on the sole: the outline reaches half way from the
    // foot line to it.
    P sole;
    P gradFrom, gradTo;
    double toe1, toe2, toesFrom, toesTo;
};

void drawLeg(QPainter &p, const Leg &l, const QPen &thinInk)
{
    const QPainterPath leg = PathBuilder()
                                 .move(P(l.topLeft, l.top))
                                 .line(P(l.topRight, l.top))
                                 .line(P(l.footRight, l.footY))
                                 .quad(P(l.footLeft, l.footY), l.sole)
                                 .close();
    fillAndStroke(p, leg, legGradient(l.gradFrom, l.gradTo), thinInk);
    toeLines(p, l.toe1, l.toe2, l.toesFrom, l.toesTo);
}

// A standing leg whose foot line runs from footX - 6 to footX + 8.5.
void standingLeg(QPainter &p, double left, double right, double top, double footX, double footY, P gradFrom, P gradTo,
                 double toesFrom, double toesTo, const QPen &thinInk)
{
    // With the control point 8 below the foot line the sole comes down by 4, so a foot at y 43
    // reaches 47. Only the lower end follows `footX`; the top stays put, so changing `footX`
    // swings the leg from the hip.
    drawLeg(p,
            {left, right, top, footX - 6, footX + 8.5, footY, P(footX + 1.5, footY + 8), gradFrom, gradTo, footX - 1.5,
             footX + 1.5, toesFrom, toesTo},
            thinInk);
}

QPainterPath ellipse(const QRectF &r)
{
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

void drawSableBody(QPainter &p, double y, const QPen &ink)
{
    const QPainterPath body = PathBuilder()
                                  .move(P(-44, 8 + y))
                                  .curve(P(38, 2 + y), P(-30, y - 20), P(18, y - 20))
                                  .curve(P(34, 24 + y), P(48, 6 + y), P(46, 20 + y))
                                  .quad(P(10, 28 + y), P(24, 29 + y))
                                  .quad(P(-16, 26 + y), P(-3, 31 + y))
                                  .curve(P(-44, 8 + y), P(-32, 24 + y), P(-47, 20 + y))
                                  .close();
    fillClipStroke(
        p, body, sableGradient(P(0, y - 18), P(0, y + 30)),
        [&] { p.fillPath(ellipse(QRectF(-48, y - 24, 64, 28)), withOpacity(Pal::sableDark, 0.26)); }, ink);
}

void drawSnowyChestMane(QPainter &p, P center, double scale, const QPen &thinInk)
{
    p.save();
    p.translate(center);
    p.scale(scale, scale);
    const QPainterPath bib = PathBuilder()
                                 .move(P(-24, -22))
                                 .quad(P(-24, 6), P(-34, -8))
                                 .quad(P(-10, 20), P(-22, 19))
                                 .quad(P(8, 21), P(0, 27))
                                 .quad(P(23, 9), P(20, 20))
                                 .quad(P(24, -22), P(34, -8))
                                 .close();
    p.fillPath(bib, gradient(P(0, -18), P(0, 25), {Pal::ruffSnow, Pal::ruffShade}));
    // Only the lower edge is outlined: the bib melts into the coat above.
    const QPainterPath edge = PathBuilder()
                                  .move(P(-24, -10))
                                  .quad(P(-24, 6), P(-28, -2))
                                  .quad(P(-10, 20), P(-22, 19))
                                  .quad(P(8, 21), P(0, 27))
                                  .quad(P(23, 9), P(20, 20))
                                  .quad(P(25, -10), P(28, 0))
                                  .path();
    p.strokePath(edge, thinInk);
    p.restore();
}

void drawFeatherySheltieTail(QPainter &p, P origin, double angleDegrees, double scale, const QPen &ink)
{
    p.save();
    p.translate(origin);
    // The root lies near the local origin and the feathers reach to the left, so the tail swings
    // about its root. With y downwards a positive angle turns clockwise and lifts the tip; a
    // negative one lowers it.
    p.rotate(angleDegrees);
    p.scale(scale, scale);
    const QPainterPath tail = PathBuilder()
                                  .move(P(4, -6))
                                  .curve(P(-28, -33), P(-6, -22), P(-16, -34))
                                  .curve(P(-50, -16), P(-40, -33), P(-54, -26))
                                  .quad(P(-44, -4), P(-52, -8))
                                  .quad(P(-30, 4), P(-40, 5))
                                  .quad(P(-14, 9), P(-22, 11))
                                  .quad(P(4, 8), P(-4, 10))
                                  .close();
    fillAndStroke(p, tail, gradient(P(-22, -32), P(-22, 10), {Pal::sableMahogany, Pal::sableGold, Pal::ruffSnow}), ink);
    p.restore();
}

void drawSheltieEar(QPainter &p, P base, double flipX, const QPen &thinInk)
{
    p.save();
    p.translate(base);
    // A `flipX` of -1 mirrors the ear about its base, so one shape serves both sides: the corner
    // at x -8 lands at -15 - 8 = -23 on the left ear and at 15 + 8 = 23 on the right.
    p.scale(flipX, 1);
    const QPainterPath ear = PathBuilder()
                                 .move(P(-8, 6))
                                 .quad(P(-10, -12), P(-12, -4))
                                 .quad(P(4, -11), P(-3, -17))
                                 .quad(P(8, 4), P(8, -4))
                                 .close();
    fillAndStroke(p, ear, gradient(P(-4, -14), P(0, 6), {Pal::sableDark, Pal::sableMahogany}), thinInk);
    const QPainterPath tip =
        PathBuilder().move(P(-10, -11)).quad(P(-15, -3), P(-15, -9)).quad(P(-4, -7), P(-10, -2)).close();
    fillAndStroke(p, tip, Pal::sableDark, strokePen(Pal::inkBrown, 1.6, Qt::FlatCap, Qt::RoundJoin));
    p.restore();
}

void drawNewspaperProp(QPainter &p, const QPen &thinInk)
{
    p.save();
    p.translate(6, 12);
    p.rotate(-10);
    fillAndStroke(p, continuousRoundedRect(QRectF(-24, -7.5, 48, 15), 7), Pal::newsprintLight, thinInk);
    fillAndStroke(p, ellipse(QRectF(15, -6.5, 9, 13)), Pal::newsprintDark, strokePen(Pal::inkBrown, 1.5));
    fillAndStroke(p, continuousRoundedRect(QRectF(-4, -7.5, 8, 15), 2), Pal::terracotta, strokePen(Pal::inkBrown, 1.4));
    p.restore();
}

void drawSmile(QPainter &p)
{
    const QPainterPath tongue =
        PathBuilder().move(P(-4.2, 11.2)).quad(P(0, 18.2), P(-4.5, 17.8)).quad(P(4.2, 11.2), P(4.5, 17.8)).close();
    fillAndStroke(p, tongue, Pal::tonguePink, strokePen(Pal::inkBrown, 1.5, Qt::FlatCap, Qt::RoundJoin));
    const QPainterPath smile =
        PathBuilder().move(P(-7.5, 9.2)).quad(P(0, 12.2), P(-4, 13)).quad(P(7.5, 9.2), P(4, 13)).path();
    p.strokePath(smile, strokePen(Pal::inkBrown, 1.9, Qt::RoundCap));
}

// The head's outline: flat on top, widest at y 4, the chin at y 22.
QPainterPath headContour()
{
    // Closed, because it serves as both the fill and the clip for the coat markings. headOutline
    // repeats these points, so a change to one has to be made in the other, or ink and fill part.
    return PathBuilder()
        .move(P(22, 16))
        .quad(P(-22, 16), P(0, 28))
        .quad(P(-31, 4), P(-29.5, 12.5))
        .curve(P(-14, -22), P(-32.5, -8), P(-26, -22))
        .line(P(14, -22))
        .curve(P(31, 4), P(26, -22), P(32.5, -8))
        .quad(P(22, 16), P(29.5, 12.5))
        .close();
}

// The same outline without the chin, which melts into the ruff.
QPainterPath headOutline()
{
    return PathBuilder()
        .move(P(-22, 16))
        .quad(P(-31, 4), P(-29.5, 12.5))
        .curve(P(-14, -22), P(-32.5, -8), P(-26, -22))
        .line(P(14, -22))
        .curve(P(31, 4), P(26, -22), P(32.5, -8))
        .quad(P(22, 16), P(29.5, 12.5))
        .path();
}

void paintHead(QPainter &p, const HeadPainter &head, QPointF center, double time, double tilt, TobbinMouthProp prop,
               const QPen &ink, const QPen &thinInk)
{
    // A given head painter gets no pens, so it has to bring its own ink. The prop is handed on to
    // it, since whatever the mouth holds is drawn as part of the head.
    if (head)
        head(p, center, time, tilt, prop);
    else
        drawSheltieHead(p, center, time, tilt, prop, ink, thinInk);
}

} // namespace

QRectF headBounds()
{
    // The ears rise to 35 above the centre, the prop reaches 30 right and
    // 25 below, the ruff band 28 below; and half the outline beyond.
    return QRectF(-36, -38, 72, 70);
}

QPen inkPen(double width) { return strokePen(Pal::inkBrown, width, Qt::RoundCap, Qt::RoundJoin); }

// A blink fills the last 0.18 of each 4.2: at time 8.3 the remainder is 4.1 and the eyes are shut,
// at 8.0 it is 3.8 and they are open. A negative time gives a remainder of zero or less, so the
// eyes stay open.
bool eyesClosed(double time) { return std::fmod(time, 4.2) > 4.02; }

FloatingMotion floatingMotion(double time)
{
    // The feet share one wave, the outer two moving against the inner two: at k = 1 they are at
    // -28, -20, 15 and 39. Their order is that of the leg table in drawFloating. The tail swings
    // between -20 and -4 degrees.
    const double k = std::sin(4.5 * time);
    return {8 * std::sin(5 * time) - 12, {4 * k - 32, -16 - 4 * k, 20 - 5 * k, 34 + 5 * k}, 3.5 * std::sin(2.2 * time)};
}

TrottingMotion trottingMotion(double time)
{
    // abs() makes the body rise twice per stride, once for each swing of the legs, and never sink
    // below its resting height, as -3 * |c| runs from -3 to 0 and up is negative. At c = 1 the bob
    // is -3, the feet are at -39.5, -4.5, 25.5 and 18.5, and the head is at y -25.
    const double c = std::sin(10.5 * time);
    const double bob = -3 * std::abs(c);
    const double swing = 9.5 * c;
    return {bob,
            swing,
            -14 + 11 * std::sin(7.5 * time),
            {-30 - swing, -14 + swing, 16 + swing, 28 - swing},
            P(34, bob - 22),
            2.5 * c};
}

SittingMotion sittingMotion(double time)
{
    const double breath = 1.4 * std::sin(2.4 * time);
    return {breath, 11 * std::sin(5.8 * time) - 18, P(6, 1.1 * breath - 32), 3.5 * std::sin(2 * time)};
}

PlayBowMotion playBowMotion(double time, double bowAmount)
{
    const double b = std::clamp(bowAmount, 0.0, 1.0);
    PlayBowMotion m;
    m.bow = b;
    m.breath = (1 - b) * 1.4 * std::sin(2.2 * time);
    // The wiggle starts from nothing at 0.7 and grows to 1.8 at a full bow, so it sets in without
    // a jump; at 0.85 its reach is 0.15 * 1.8 / 0.3 = 0.9. Tail, mane and head all add it and so
    // move together, while the legs and body don't.
    m.wiggle = b > 0.7 ? (b - 0.7) * 1.8 * std::sin(6.5 * time) / 0.3 : 0;
    // Over a full bow the tail's root rises from y 2 to -22 while the head drops from -20 to 2,
    // which is what tips the dog forward.
    m.tailOrigin = P(-42, 2 - 24 * b + m.breath + m.wiggle);
    m.tailAngle = -14 + 32 * b + (8.5 + 14 * b) * std::sin((4.2 + 7.5 * b) * time);
    m.farLegTop = 14 + 14 * b + m.breath;
    m.farPaw = P(24 + 40 * b, 46 - 3 * b);
    m.nearLegTop = 16 + 16 * b + m.breath;
    m.nearPawX = 31 + 43 * b;
    // The legs change to their bent shape almost at once, at 0.05, but the toe lines turn only at
    // 0.4, so in between a bent leg still carries upright toes.
    m.frontLegsStand = b < 0.05;
    m.verticalToeLines = b < 0.4;
    m.mane = P(27, 8 + 22 * b + m.breath + m.wiggle);
    m.head = P(36, 22 * b - 20 + m.breath + m.wiggle);
    m.headTilt = -5.5 * b + 2.4 * std::sin((2.2 + 1.8 * b) * time);
    return m;
}

void drawSheltieHead(QPainter &p, QPointF center, double time, double headTiltDegrees, TobbinMouthProp mouthProp,
                     const QPen &ink, const QPen &thinInk)
{
    p.save();
    p.translate(center);
    // Turning after the move to `center` tilts the head about its own middle. Everything below,
    // the mouth prop included, is in head coordinates.
    if (headTiltDegrees != 0)
        p.rotate(headTiltDegrees);

    drawSheltieEar(p, P(-15, -18), 1, thinInk);
    drawSheltieEar(p, P(15, -18), -1, thinInk);

    const QPainterPath head = headContour();
    p.fillPath(head, gradient(P(0, -22), P(0, 20), {Pal::sableGold, Pal::sableMuzzle}));
    // The markings are larger than the head and rely on the clip: the side patches reach x 38
    // where the head ends near 31, and the white band runs to y 28 where the chin ends at 22. The
    // clip has to go before the outline is stroked.
    p.save();
    p.setClipPath(head, Qt::IntersectClip);
    p.fillPath(ellipse(QRectF(-20, -28, 40, 18)), withOpacity(Pal::sableMahogany, 0.45));
    const QColor patch = withOpacity(Pal::sableDark, 0.88);
    p.fillPath(ellipse(QRectF(-38, -16, 19, 32)), patch);
    p.fillPath(ellipse(QRectF(19, -16, 19, 32)), patch);
    const QPainterPath band = PathBuilder()
                                  .move(P(-22, 14))
                                  .quad(P(0, 11), P(-10, 11))
                                  .quad(P(22, 14), P(10, 11))
                                  .line(P(26, 28))
                                  .line(P(-26, 28))
                                  .close();
    p.fillPath(band, Pal::ruffSnow);
    p.restore();
    p.strokePath(headOutline(), ink);

    const QColor cheek = withOpacity(Pal::cheekWarm, 0.68);
    p.fillPath(ellipse(QRectF(-19.5, 0.5, 8.5, 6)), cheek);
    p.fillPath(ellipse(QRectF(11, 0.5, 8.5, 6)), cheek);

    const bool closed = eyesClosed(time);
    // Both eyes come from one shape moved to x -9.5 and 9.5. When closed, the control point lies
    // above the ends, so the lid arches up to y -6.6.
    for (const double s : {-1.0, 1.0}) {
        const double x = 9.5 * s;
        if (closed) {
            p.strokePath(PathBuilder().move(P(x - 4, -4.5)).quad(P(x + 4, -4.5), P(x, -8.7)).path(),
                         strokePen(Pal::inkBrown, 2.2, Qt::RoundCap));
        } else {
            p.fillPath(ellipse(QRectF(x - 3.3, -9.4, 6.6, 7.8)), Pal::noseDark);
            p.fillPath(ellipse(QRectF(x - 1.2, -8.1, 2.2, 2.2)), Qt::white);
        }
    }

    p.fillPath(ellipse(QRectF(-11.5, 0.5, 23, 15.5)), Pal::ruffSnow);
    p.strokePath(
        PathBuilder().move(P(-10.5, 7.5)).quad(P(0, 15.8), P(-8.5, 15.5)).quad(P(10.5, 7.5), P(8.5, 15.5)).path(),
        strokePen(withOpacity(Pal::inkBrown, 0.32), 1.4, Qt::RoundCap));

    switch (mouthProp) {
    case TobbinMouthProp::none: drawSmile(p); break;
    case TobbinMouthProp::newspaper: drawNewspaperProp(p, thinInk); break;
    case TobbinMouthProp::ball: drawTennisBall(p, P(4, 14), 10.5, thinInk); break;
    }

    // The nose always sits over the mouth and whatever it holds.
    p.fillPath(ellipse(QRectF(-4.8, 2, 9.6, 6.8)), Pal::noseDark);
    p.fillPath(ellipse(QRectF(-2.2, 3.1, 3, 1.7)), QColor::fromRgbF(1, 1, 1, 0.45f));
    p.restore();
}

void drawTennisBall(QPainter &p, QPointF center, double radius, const QPen &thinInk)
{
    const double r = radius;
    const QPainterPath ball = ellipse(QRectF(center.x() - r, center.y() - r, 2 * r, 2 * r));
    QRadialGradient fill(center - P(0.25 * r, 0.25 * r), 1.2 * r);
    // The gradient runs from radius 1 out to 1.2 r.
    const double inner = std::clamp(1.0 / (1.2 * r), 0.0, 1.0);
    // The light spot sits a quarter radius up and to the left of the middle. For the mouth's ball,
    // radius 10.5, the gradient is 12.6 wide and its flat part ends at 1 / 12.6, about 0.08. The
    // clamp matters for a radius under about 0.83, where the stop would pass 1, which QGradient
    // rejects.
    fill.setColorAt(0, Pal::tennisBall);
    fill.setColorAt(inner, Pal::tennisBall);
    fill.setColorAt(1, Pal::tennisBallShade);
    p.fillPath(ball, fill);
    p.save();
    p.setClipPath(ball, Qt::IntersectClip);
    const QPen seam = strokePen(withOpacity(Pal::creamWhite, 0.9), 2, Qt::RoundCap);
    // The two seams are arcs centred 0.95 r to either side that bulge towards each other, each
    // stopping 0.95 r - 0.85 r = 0.1 r short of the middle. The left one's angles lie around 0,
    // the right one's around 180.
    p.strokePath(PathBuilder()
                     .arc(P(center.x() - 0.95 * r, center.y()), 0.85 * r, -55, 55, ArcDirection::clockwiseOnScreen)
                     .path(),
                 seam);
    p.strokePath(PathBuilder()
                     .arc(P(center.x() + 0.95 * r, center.y()), 0.85 * r, 125, 235, ArcDirection::clockwiseOnScreen)
                     .path(),
                 seam);
    p.restore();
    QPen outline = thinInk;
    outline.setColor(Pal::inkBrown);
    p.strokePath(ball, outline);
}

void drawFloating(QPainter &p, double time, const QPen &ink, const QPen &thinInk, const HeadPainter &head)
{
    const FloatingMotion m = floatingMotion(time);
    // The tail and legs are painted before the body, which then hides the tail's root and the tops
    // of the legs.
    drawFeatherySheltieTail(p, P(-40, 4), m.tailAngle, 0.95, ink);

    struct Leg {
        double left, right, top, footY, gradX;
    };
    // The rows are in the order of the motion's `footX`, read by index below; reordering one means
    // reordering the other.
    const Leg legs[] = {
        {-32.5, -19.5, 18, 40, -26}, {-20.5, -7.5, 20, 42, -14}, {9.5, 22.5, 18, 41, 16}, {21.5, 34.5, 16, 38, 28}};
    for (int i = 0; i < 4; ++i) {
        const Leg &l = legs[i];
        const double footX = m.footX[size_t(i)];
        standingLeg(p, l.left, l.right, l.top, footX, l.footY, P(l.gradX, l.top), P(footX, l.footY + 5), l.footY + 4.5,
                    l.footY + 0.5, thinInk);
    }

    drawSableBody(p, 0, ink);

    const QPainterPath strap =
        PathBuilder().move(P(-6, -17)).quad(P(-4, 26), P(-14, 5)).line(P(6, 26)).quad(P(8, -17), P(-2, 5)).close();
    // The strap lies on the body but under the mane, and the gold disc comes after it to overlap
    // its upper end.
    fillAndStroke(p, strap, Pal::terracotta, thinInk);
    fillAndStroke(p, ellipse(QRectF(-6, -27, 12, 11)), Pal::goldAccent, strokePen(Pal::inkBrown, 2.2));

    drawSnowyChestMane(p, P(24, 6), 1, thinInk);
    paintHead(p, head, P(34, -20), time, m.headTilt, TobbinMouthProp::none, ink, thinInk);
}

void drawTrotting(QPainter &p, double time, TobbinMouthProp mouthProp, const QPen &ink, const QPen &thinInk,
                  const HeadPainter &head)
{
    const TrottingMotion m = trottingMotion(time);
    drawFeatherySheltieTail(p, P(-40, 2 + m.bob), m.tailAngle, 1, ink);

    // Only the hips follow the bob: the foot line stays at 43, so the legs stretch and shrink
    // while the feet keep to the ground. At a bob of -3 the top is 15 and the leg is 28 long
    // instead of 25.
    const double top = 18 + m.bob;
    const double lefts[] = {-34.5, -20.5, 9.5, 21.5};
    const double gradX[] = {-28, -14, 16, 28};
    for (int i = 0; i < 4; ++i) {
        const double footX = m.footX[size_t(i)];
        standingLeg(p, lefts[i], lefts[i] + 13, top, footX, 43, P(gradX[i], top), P(footX, 48), 47.5, 43.5, thinInk);
    }

    drawSableBody(p, m.bob, ink);
    drawSnowyChestMane(p, P(26, 6 + m.bob), 1, thinInk);
    paintHead(p, head, m.head, time, m.headTilt, mouthProp, ink, thinInk);
}

void drawSittingProud(QPainter &p, double time, const QPen &ink, const QPen &thinInk, const HeadPainter &head)
{
    const SittingMotion m = sittingMotion(time);
    const double br = m.breath;
    drawFeatherySheltieTail(p, P(-34, 34), m.tailAngle, 1.02, ink);

    // The bottom of the body stays at y 46 while the upper points move with the breath, so the dog
    // swells and sinks without sliding on its seat.
    const QPainterPath body = PathBuilder()
                                  .move(P(-40, 46))
                                  .quad(P(-44, 18 + br), P(-50, 34 + br))
                                  .quad(P(-26, br - 12), P(-42, br - 4))
                                  .curve(P(26, br - 12), P(-14, br - 24), P(14, br - 24))
                                  .quad(P(38, 20 + br), P(38, br - 2))
                                  .quad(P(32, 46), P(40, 36))
                                  .quad(P(-40, 46), P(-4, 54))
                                  .close();
    fillClipStroke(
        p, body, sableGradient(P(0, -22), P(-18, 50)),
        [&] { p.fillPath(ellipse(QRectF(-54, br + 2, 52, 50)), withOpacity(Pal::sableDark, 0.28)); }, ink);

    const double top = 14 + br;
    // Both legs are painted after the body and stand in front of it; the feet stay at 45 while
    // their tops breathe with `top`.
    drawLeg(p, {-16.5, -3.5, top, -17, -2.5, 45, P(-9.5, 53), P(-10, top), P(-11, 50), -12.5, -8, 49.5, 45.5}, thinInk);
    drawLeg(p, {8.5, 21.5, top, 10, 24.5, 45, P(17.5, 53), P(15, top), P(16, 50), 14.5, 19, 49.5, 45.5}, thinInk);

    drawSnowyChestMane(p, P(4, 4 + br), 1.15, thinInk);
    paintHead(p, head, m.head, time, m.headTilt, TobbinMouthProp::none, ink, thinInk);
}

void drawPlayBow(QPainter &p, double time, double bowAmount, TobbinMouthProp mouthProp, const QPen &ink,
                 const QPen &thinInk, const HeadPainter &head)
{
    const PlayBowMotion m = playBowMotion(time, bowAmount);
    const double b = m.bow, br = m.breath;
    drawFeatherySheltieTail(p, m.tailOrigin, m.tailAngle, 1.04, ink);

    // Hind legs, the rump lifting as the bow deepens.
    const double hind1 = 14 - 16 * b + br;
    // The foot line stays at 43 while the two hind legs' tops rise at different rates: leaving
    // breath aside, a full bow takes this one from 14 to -2 and the next from 15 to 3.
    drawLeg(p, {-40.5, -27.5, hind1, -44, -29.5, 43, P(-36.5, 51), P(-34, hind1), P(-38, 48), -39.5, -35, 47.5, 43.5},
            thinInk);
    const double hind2 = 15 - 12 * b + br;
    drawLeg(p, {-26.5, -13.5, hind2, -29, -14.5, 43, P(-21.5, 51), P(-20, hind2), P(-23, 48), -24.5, -20, 47.5, 43.5},
            thinInk);

    // Upright toe lines run from `lowY` to `highY`; on a paw laid flat they become two level
    // strokes at `flatA` and `flatB`. Callers pass all four heights and the depth of the bow picks
    // the pair.
    auto frontToes = [&](double pawX, double lowY, double highY, double flatA, double flatB) {
        if (m.verticalToeLines) {
            toeLines(p, pawX - 1.5, pawX + 1.5, lowY, highY, 0.6);
        } else {
            const QPen pen = strokePen(withOpacity(Pal::inkBrown, 0.55), 1.4, Qt::RoundCap);
            p.strokePath(PathBuilder().move(P(pawX + 3.2, flatA)).line(P(pawX - 1.5, flatA)).path(), pen);
            p.strokePath(PathBuilder().move(P(pawX + 3.2, flatB)).line(P(pawX - 1.5, flatB)).path(), pen);
        }
    };

    // Far front leg.
    {
        const double top = m.farLegTop;
        const P paw = m.farPaw;
        QPainterPath leg;
        // Both shapes hang from the same shoulder, x 13.8 to 26.2, and end at the same paw, so the
        // switch between them at a shallow bow moves neither end far. The bent one curves through
        // control points that move with `b`.
        if (m.frontLegsStand) {
            leg = PathBuilder()
                      .move(P(13.8, top))
                      .line(P(paw.x() - 6.2, paw.y() - 5))
                      .quad(P(paw.x() + 8.7, paw.y() - 4), P(paw.x() + 1.5, paw.y() + 3))
                      .line(P(26.2, top))
                      .close();
        } else {
            leg =
                PathBuilder()
                    .move(P(26.2, top - 2))
                    .quad(P(paw.x() - 4.5, paw.y() - 9.5), P(26.5 + 14 * b, 25.8 + 11 * b))
                    .curve(P(paw.x() - 4, paw.y() + 0.8), P(paw.x() + 5.5, paw.y() - 9), P(paw.x() + 6, paw.y() + 0.5))
                    .quad(P(13.8, top + 2), P(18 + 14 * b, 36.2 + 11 * b))
                    .close();
        }
        fillAndStroke(p, leg, legGradient(P(20, top), P(paw.x(), paw.y())), thinInk);
        frontToes(paw.x(), paw.y() - 0.5, paw.y() - 4.2, paw.y() - 5.5, paw.y() - 2.5);
    }

    // Body: the back slopes down to the chest as the bow deepens.
    const QPainterPath body = PathBuilder()
                                  .move(P(-44, 10 - 8 * b + br))
                                  .curve(P(37, 4 + 16 * b + br), P(-48, -20 - 20 * b + br), P(10, -12 + 10 * b + br))
                                  .curve(P(34, 24 + 14 * b + br), P(47, 8 + 16 * b + br), P(45, 20 + 14 * b + br))
                                  .quad(P(0, 26 + 8 * b + br), P(14, 31 + 12 * b + br))
                                  .curve(P(-44, 10 - 8 * b + br), P(-26, 24 + 2 * b + br), P(-48, 24 - 6 * b + br))
                                  .close();
    fillClipStroke(
        p, body, sableGradient(P(-10, -26), P(-10, 36)),
        [&] { p.fillPath(ellipse(QRectF(-48, -14 * b - 32, 62, 30)), withOpacity(Pal::sableDark, 0.3)); }, ink);

    // Near front leg.
    {
        const double top = m.nearLegTop;
        // This paw only slides: its x goes from 31 to 74 and its heights are fixed, whereas the
        // far paw also rises by 3.
        const double px = m.nearPawX;
        QPainterPath leg;
        if (m.frontLegsStand) {
            leg = PathBuilder()
                      .move(P(19.8, top))
                      .line(P(px - 6.2, 43))
                      .quad(P(px + 8.7, 44), P(px + 1.5, 51))
                      .line(P(32.2, top))
                      .close();
        } else {
            leg = PathBuilder()
                      .move(P(32.2, top - 2))
                      .quad(P(px - 4.5, 38.5), P(32.5 + 15 * b, 27.8 + 12 * b))
                      .curve(P(px - 4, 48.8), P(px + 5.5, 39), P(px + 6, 48.5))
                      .quad(P(19.8, top + 2), P(24 + 15 * b, 38.2 + 12 * b))
                      .close();
        }
        fillAndStroke(p, leg, legGradient(P(26, top), P(px, 48)), thinInk);
        frontToes(px, 47.5, 43.8, 42.5, 45.5);
    }

    // Mane and head both end up 22 lower at a full bow, so they follow the chest down together.
    // The head comes last so that it covers the top of the mane.
    drawSnowyChestMane(p, m.mane, 1, thinInk);
    paintHead(p, head, m.head, time, m.headTilt, mouthProp, ink, thinInk);
}

} // namespace velmo::TobbinDogArt
