/*
 * Paints the island scene in design units, split by what moves: still scenery, swaying palm crown,
 * unfolding chair and the duck with its sunglasses. The public functions each set up a DesignBox
 * for the given size and then call a private painter that works in plain design coordinates.
 * chair() and duckTransform() hold the geometry apart from the painting and clamp their progress
 * to 0 to 1. Nothing is stored between calls, so the same time and progress values give the same
 * picture. Within each painter the order of calls decides what covers what.
 */
#include "Overlay/Duck/BeachIslandDrawing.h"

#include "Overlay/Duck/BeachPalette.h"
#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <QLinearGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmo::BeachIslandDrawing {

namespace {

using P = QPointF;
using Pal = BeachPalette;
using namespace StorybookInk;

// Keeps a progress that overshoots, as a spring's can, from bending the chair or the duck's path
// beyond its end pose.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

QLinearGradient gradient(QPointF from, const QColor &a, QPointF to, const QColor &b)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A wooden bar: a wide wood-coloured stroke with a thin ink line along it.
void woodBar(QPainter &p, const QPainterPath &path, double woodWidth, double inkWidth, Qt::PenJoinStyle join)
{
    stroke(p, path, strokePen(Pal::woodBrown, woodWidth, Qt::RoundCap, join));
    stroke(p, path, strokePen(Pal::inkBrown, inkWidth, Qt::RoundCap, join));
}

// Sand first, then the shaded band and pebbles inside a clip, then the ink line outside it, so the
// line keeps its full width.
void drawIsland(QPainter &p, const QPen &ink)
{
    const QPainterPath island = islandPath();
    fill(p, island, gradient(P(300, 212), Pal::sandLight, P(300, 298), Pal::sandWarm));
    p.save();
    p.setClipPath(island, Qt::IntersectClip);
    // The band reaches down to y = 315, past the island's lower edge at about 298, and relies on
    // the clip to follow the shore.
    const QPainterPath band =
        PathBuilder().move(P(20, 274)).quad(P(580, 274), P(300, 298)).line(P(580, 315)).line(P(20, 315)).close();
    fill(p, band, withOpacity(Pal::sandShadow, 0.45));
    // Each entry is x, y and r. The ellipse is 2r wide but 1.4r high, so the first pebble measures
    // 6 by 4.2 and looks flat on the sand.
    constexpr std::array<std::array<double, 3>, 5> pebbles{
        {{156, 276, 3}, {172, 270, 2.2}, {424, 276, 2.8}, {446, 268, 2}, {304, 282, 2.4}}};
    for (const auto &[x, y, r] : pebbles)
        fill(p, ellipse(QRectF(x - r, y - r, 2 * r, 1.4 * r)), withOpacity(Pal::inkBrown, 0.18));
    p.restore();
    stroke(p, island, ink);
}

void drawTrunk(QPainter &p, const QPen &ink)
{
    fill(p, ellipse(QRectF(78, 244, 52, 14)), withOpacity(Pal::inkBrown, 0.18));
    const QPainterPath trunk =
        PathBuilder().move(P(92, 252)).quad(P(114, 94), P(82, 170)).line(P(127, 96)).quad(P(116, 252), P(102, 174)).close();
    fill(p, trunk, gradient(P(92, 170), Pal::palmTrunk, P(124, 170), Pal::woodBrown));
    p.save();
    p.setClipPath(trunk, Qt::IntersectClip);
    const QPen ring = strokePen(withOpacity(Pal::inkBrown, 0.32), 2, Qt::RoundCap);
    // Draws six rings, at y = 120, 142, 164, 186, 208 and 230. Each runs from x = 82 to 132, wider
    // than the trunk, and the clip cuts it to the bark.
    for (double y = 120; y <= 232; y += 22)
        stroke(p, PathBuilder().move(P(82, y)).quad(P(132, y + 4), P(106, y + 10)), ring);
    p.restore();
    stroke(p, trunk, ink);
}

void drawCrown(QPainter &p, double t, const QPen &thin)
{
    // The crown sways ±2.4° about the top of the trunk.
    p.save();
    // The pivot lies in the middle of the trunk's top edge, which runs from (114, 94) to (127,
    // 96), so the crown stays attached while it turns. One sway takes 2π / 1.6, about 3.9 seconds.
    p.translate(121, 95);
    p.rotate(2.4 * std::sin(1.6 * t));
    struct Frond {
        double angle, length, droop;
        QColor colour;
    };
    // Later fronds cover earlier ones where they meet. An angle of 0 points right and negative
    // angles turn upwards, because y grows downwards: -60 leans up to the right and 18 slightly
    // below the horizontal.
    const std::array<Frond, 5> fronds{{{-156, 74, 24, Pal::palmLeafDeep},
                                       {-115, 76, 18, Pal::palmLeaf},
                                       {-60, 78, 22, Pal::palmLeaf},
                                       {-18, 82, 26, Pal::palmLeafDeep},
                                       {18, 66, 22, Pal::palmLeaf}}};
    const QPen midrib = strokePen(withOpacity(Pal::inkBrown, 0.35), 1.5, Qt::RoundCap);
    for (const Frond &f : fronds) {
        p.save();
        p.rotate(f.angle);
        const double l = f.length, k = f.droop;
        // The leaf is drawn along the x axis and turned by the rotation above. Its tip lies l
        // along and k across, so the first frond ends at (74, 24) before turning; the midrib stops
        // short of it at about (61, 19).
        const QPainterPath leaf =
            PathBuilder().move(P(0, 0)).quad(P(l, k), P(0.55 * l, -18)).quad(P(0, 0), P(0.45 * l, 12)).close();
        fillAndStroke(p, leaf, f.colour, thin);
        stroke(p, PathBuilder().move(P(0, 0)).quad(P(0.82 * l, 0.78 * k), P(0.48 * l, -4)), midrib);
        p.restore();
    }
    // The nuts come after the fronds to hide the point where the stems meet, and stay inside the
    // sway transform so they swing along.
    for (const P c : {P(-9, 6), P(8, 7), P(0, 14)}) {
        fillAndStroke(p, ellipse(QRectF(c.x() - 8.5, c.y() - 8.5, 17, 17)), Pal::woodBrown, thin);
        fill(p, ellipse(QRectF(c.x() - 3.5, c.y() - 4.5, 4.5, 3.5)), withOpacity(Pal::goldAccent, 0.38));
    }
    p.restore();
}

void drawUmbrella(QPainter &p, const QPen &ink, const QPen &thin)
{
    fill(p, ellipse(QRectF(448, 244, 44, 12)), withOpacity(Pal::inkBrown, 0.16));
    // The pole goes before the canopy, which hides its upper end. Its foot at (470, 250) is the
    // centre of the shadow ellipse above.
    woodBar(p, line(P(492, 96), P(470, 250)), 6.5, 2, Qt::MiterJoin);

    p.save();
    p.translate(492, 104);
    p.rotate(10);
    // In canopy coordinates, with the 10° tilt already applied. The lower edge is made of four
    // scallops, each 43 wide; their ends are at y = 14 and their middles rise to 8.
    const QPainterPath canopy = PathBuilder()
                                    .move(P(-86, 14))
                                    .quad(P(86, 14), P(0, -68))
                                    .quad(P(43, 14), P(64, 2))
                                    .quad(P(0, 14), P(21, 2))
                                    .quad(P(-43, 14), P(-21, 2))
                                    .quad(P(-86, 14), P(-64, 2))
                                    .close();
    fill(p, canopy, Pal::terracotta);
    p.save();
    p.setClipPath(canopy, Qt::IntersectClip);
    // The panel runs down to y = 22, below the scalloped edge, so the clip gives it the same
    // scallops.
    const QPainterPath panel =
        PathBuilder().move(P(0, -38)).quad(P(-28, 22), P(-22, -10)).line(P(28, 22)).quad(P(0, -38), P(22, -10)).close();
    fill(p, panel, Pal::creamWhite);
    p.restore();
    stroke(p, canopy, ink);
    // The knob is centred on the canopy's peak: the upper curve's middle is at 14 / 2 - 68 / 2 =
    // -27, and -32 + 5 gives the same height. A change to the curve has to move the knob as well.
    fillAndStroke(p, ellipse(QRectF(-5, -32, 10, 10)), Pal::sunYellow, thin);
    p.restore();
}

void drawDeckChair(QPainter &p, double c)
{
    // The raw progress may lie outside 0 to 1 because chair() clamps it.
    const Chair ch = chair(c);
    const double bx = ch.backTop.x(), by = ch.backTop.y();
    fill(p, ellipse(QRectF(170, 244, ch.shadowWidth, 22)), withOpacity(Pal::inkBrown, 0.18));
    woodBar(p, line(ch.legAStart, ch.legAEnd), 6, 2, Qt::MiterJoin);
    woodBar(p, line(ch.legBStart, ch.legBEnd), 6, 2, Qt::MiterJoin);
    // Back and seat meet at the fixed hinge (260, 232); opening the chair moves the two outer ends
    // around it.
    const QPainterPath frame = PathBuilder().move(ch.backTop).line(P(260, 232)).line(ch.seatEnd);
    woodBar(p, frame, 10.5, 2.6, Qt::RoundJoin);
    // The cloth runs 5 units inside the frame and sags between the back's top and the hinge. Fully
    // open, the control point is at (210, 214), while the straight line's middle would be at (217,
    // 205).
    const QPainterPath sling = PathBuilder()
                                   .move(P(bx + 5, by + 5))
                                   .quad(P(260, 227), P((bx + 260) / 2 - 7, (by + 232) / 2 + 9))
                                   .line(ch.seatEnd - P(5, 5));
    stroke(p, sling, strokePen(Pal::terracotta, 8, Qt::RoundCap, Qt::RoundJoin));
    stroke(p, sling, dashedPen(Pal::goldAccent, 3.4, {11, 11}, 0, Qt::RoundCap));
}

// Draws around the duck's own origin, so the caller must have applied duckTransform(). Feet come
// before the body and the tuft before the head, so that the joints are covered.
void drawLoungingDuck(QPainter &p, double t, double g, const QPen &ink, const QPen &thin)
{
    for (const P f : {P(36, 18), P(48, 24)}) {
        const double fx = f.x(), fy = f.y();
        const QPainterPath foot = PathBuilder()
                                      .move(P(fx - 12, fy))
                                      .quad(P(fx + 10, fy - 12), P(fx + 4, fy - 10))
                                      .quad(P(fx + 12, fy + 2), P(fx + 16, fy - 4))
                                      .quad(P(fx - 12, fy), P(fx, fy + 6))
                                      .close();
        fillAndStroke(p, foot, Pal::duckFeet, thin);
    }
    fillAndStroke(p, ellipse(QRectF(-36, -12, 74, 48)),
                  gradient(P(0, -12), Pal::duckCream, P(0, 36), Pal::duckButter), ink);
    const QPainterPath wing = PathBuilder()
                                  .move(P(-14, 4))
                                  .curve(P(24, 14), P(2, -2), P(20, 2))
                                  .curve(P(-14, 4), P(16, 26), P(-8, 22))
                                  .close();
    fillAndStroke(p, wing, Pal::duckButter, thin);
    const QPainterPath tuft = PathBuilder()
                                  .move(P(-22, -48))
                                  .quad(P(-32, -60), P(-33, -52))
                                  .quad(P(-16, -50), P(-22, -62))
                                  .quad(P(-10, -46), P(-10, -58))
                                  .close();
    fillAndStroke(p, tuft, Pal::duckCream, thin);
    fillAndStroke(p, ellipse(QRectF(-44, -50, 46, 44)), Pal::duckCream, ink);
    const QPainterPath bill = PathBuilder()
                                  .move(P(-2, -30))
                                  .curve(P(22, -26), P(8, -35), P(20, -32))
                                  .curve(P(-4, -18), P(22, -18), P(8, -16))
                                  .close();
    fillAndStroke(p, bill, Pal::duckBill, thin);
    fill(p, ellipse(QRectF(-16, -22, 10, 7)), Pal::cheekPink);
    fill(p, ellipse(QRectF(-14, -34, 6, 7)), Pal::inkBrown);

    // Glasses that have barely begun to appear are skipped, which also spares the painter changes
    // below.
    if (g <= 0.02)
        return;
    p.save();
    // setOpacity() replaces the current value, so it is multiplied in to keep a fade set by the
    // caller. At g = 0.5 the glasses have 0.7 opacity and hang 21 units above their place; they
    // are opaque from about 0.71 on, before they land.
    p.setOpacity(p.opacity() * std::min(1.4 * g, 1.0));
    p.translate(0, -42 * (1 - g));
    stroke(p, line(P(-38, -34), P(-22, -34)), strokePen(Pal::inkBrown, 2.8, Qt::RoundCap));
    fillAndStroke(p, continuousRoundedRect(QRectF(-4, -39, 13, 11), 3.5), Pal::lensDark, strokePen(Pal::inkBrown, 2));
    // The near lens comes after the far one and covers the eye, which was painted with the face.
    fillAndStroke(p, continuousRoundedRect(QRectF(-22, -39, 16, 12), 4), Pal::lensDark,
                  strokePen(Pal::inkBrown, 2.2));
    stroke(p, line(P(-7, -35), P(-3, -35)), strokePen(Pal::inkBrown, 2.4));
    stroke(p, line(P(-18, -37), P(-13, -30)), strokePen(QColor::fromRgbF(1, 1, 1, float(glintOpacity(t))), 2.2,
                                                        Qt::RoundCap));
    p.restore();
}

void drawBeachDrink(QPainter &p, QPointF base, const QPen &thin)
{
    const double bx = base.x(), by = base.y();
    fill(p, ellipse(QRectF(bx - 14, by - 3, 28, 8)), withOpacity(Pal::inkBrown, 0.16));
    // The straw is drawn before the shell, which then hides its lower end; the pale opening goes
    // on top.
    stroke(p, PathBuilder().move(P(bx + 2, by - 18)).line(P(bx + 8, by - 40)).line(P(bx + 18, by - 42)),
           strokePen(Pal::terracotta, 3, Qt::RoundCap, Qt::RoundJoin));
    fillAndStroke(p, ellipse(QRectF(bx - 13, by - 24, 26, 26)), Pal::woodBrown, thin);
    fillAndStroke(p, ellipse(QRectF(bx - 9.5, by - 22.5, 19, 7)), Pal::creamWhite, strokePen(Pal::inkBrown, 1.6));
}

} // namespace

Chair chair(double chairOpen)
{
    const double c = clamp01(chairOpen);
    Chair ch;
    // The back swings from (246, 162) when folded to (174, 178) when open, and the seat's end from
    // (268, 228) to (358, 226).
    ch.backTop = P(246 - 72 * c, 162 + 16 * c);
    ch.seatEnd = P(268 + 90 * c, 228 - 2 * c);
    // The upper leg ends are offsets from the frame, so they move with it, while the feet slide
    // along the ground at y = 258: one from x = 208 to 286, the other from 234 to 196.
    ch.legAStart = ch.backTop + P(30, 40);
    ch.legAEnd = P(208 + 78 * c, 258);
    ch.legBStart = ch.seatEnd + P(-20, 4);
    ch.legBEnd = P(234 - 38 * c, 258);
    ch.shadowWidth = 90 + 134 * c;
    return ch;
}

QTransform duckTransform(double duckSeated, double t)
{
    const double d = clamp01(duckSeated);
    QTransform transform;
    // The duck travels from (116, 216) to (260, 196), above the chair's hinge. The sine of -πd
    // adds a hop that is 0 at both ends and 38 units high halfway, where the duck is at (188,
    // 168). The last term is a gentle bob that goes on in every pose.
    transform.translate(116 + 144 * d, 216 - 20 * d + 38 * std::sin(-std::numbers::pi * d) + 1.8 * std::sin(2.2 * t));
    // Qt applies the latest call first, so a point is scaled, then leaned back about the duck's
    // origin, then moved; another order would shift the seat.
    transform.rotate(-24 * d);
    transform.scale(1.12, 1.12);
    return transform;
}

double glintOpacity(double t)
{
    double p = std::fmod(t, 3.2);
    // fmod() keeps the sign of t, so a negative time is moved into the cycle; -0.3 would otherwise
    // give an opacity of -0.85.
    if (p < 0)
        p += 3.2;
    // In each 3.2-second cycle the glint swells to 0.85 at 0.3 and is gone at 0.6, then holds a
    // steady 0.2125, a quarter of the peak.
    return p < 0.6 ? 0.85 * std::sin(std::numbers::pi * p / 0.6) : 0.2125;
}

QPainterPath islandPath()
{
    // At (300, 214) and (300, 298) the control points on both sides lie nearly in one line, which
    // keeps the shore free of kinks; move one and its partner has to follow.
    return PathBuilder()
        .move(P(34, 256))
        .curve(P(300, 214), P(84, 210), P(196, 212))
        .curve(P(566, 258), P(416, 216), P(530, 218))
        .curve(P(300, 298), P(576, 290), P(446, 300))
        .curve(P(34, 256), P(152, 296), P(24, 286))
        .close();
}

namespace {

QPen ink() { return roundPen(Pal::inkBrown, 3.4); }
QPen thinInk() { return roundPen(Pal::inkBrown, 2.2); }

} // namespace

// Takes neither time nor progress, so its picture depends on the size alone and can be reused
// between frames.
void drawStill(QPainter &painter, const QSizeF &size)
{
    const DesignBox box(painter, size, kDesignSize);
    drawIsland(painter, ink());
    drawTrunk(painter, ink());
    drawUmbrella(painter, ink(), thinInk());
    drawBeachDrink(painter, P(396, 262), thinInk());
}

void drawPalmCrown(QPainter &painter, const QSizeF &size, double t)
{
    const DesignBox box(painter, size, kDesignSize);
    drawCrown(painter, t, thinInk());
}

void drawChair(QPainter &painter, const QSizeF &size, double chairOpen)
{
    const DesignBox box(painter, size, kDesignSize);
    drawDeckChair(painter, chairOpen);
}

void drawDuck(QPainter &painter, const QSizeF &size, double t, double duckSeated, double glassesProgress)
{
    const DesignBox box(painter, size, kDesignSize);
    // The true combines this with the box's scaling; without it the duck would be placed in
    // unscaled painter coordinates.
    painter.setTransform(duckTransform(duckSeated, t), true);
    drawLoungingDuck(painter, t, glassesProgress, ink(), thinInk());
}

void draw(QPainter &painter, const QSizeF &size, double t, double chairOpen, double duckSeated,
          double glassesProgress)
{
    // The drink stands clear of the duck and the chair, and the palm of the
    // umbrella, so the still parts can go first.
    drawStill(painter, size);
    drawPalmCrown(painter, size, t);
    // The chair goes before the duck so that the duck ends up sitting on top of it.
    drawChair(painter, size, chairOpen);
    drawDuck(painter, size, t, duckSeated, glassesProgress);
}

} // namespace velmo::BeachIslandDrawing
