/*
 * Draws the two balloon bunches and the floating dog from fixed tables and from sines of the time
 * passed in, keeping no state that changes between calls. Balloons and string ends share one sway,
 * so they stay together only when both are drawn for the same time. The strings go down first, so
 * that the balloons cover those passing behind them.
 */
#include "Overlay/Dog/BalloonBunchDrawing.h"

#include "Overlay/Dog/TobbinDogArt.h"
#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <cmath>

namespace velmo::BalloonBunchDrawing {

namespace {

using Pal = TobbinPalette;
using P = QPointF;

double phaseShift(Rig rig) { return rig == Rig::canopy ? 1.8 : 0; }

// Sideways and up and down run at different rates, so a balloon wanders instead of circling. At t
// = 0 the first balloon of the dog's bunch is (0, 2.5) from its place and the canopy's about (3.4,
// -0.6).
QPointF sway(Rig rig, int index, double t)
{
    const Balloon &b = balloons(rig)[size_t(index)];
    const double p = b.phase + phaseShift(rig);
    return {std::sin(1.9 * t + p) * 3.5, std::cos(1.5 * t + p) * 2.5};
}

} // namespace

QSizeF designSize(Rig rig) { return rig == Rig::dog ? QSizeF(230, 340) : QSizeF(340, 152); }

QPointF anchor(Rig rig) { return rig == Rig::dog ? QPointF(115, 226) : QPointF(170, 146); }

// The order is also the painting order, so the last balloon lies in front. Indices into the table
// are not checked and must be 0 to 4.
const std::array<Balloon, 5> &balloons(Rig rig)
{
    static const std::array<Balloon, 5> dog{{
        {Pal::balloonSky, P(-55.68, -125.28), QSizeF(22, 27), 0},
        {Pal::balloonMint, P(55.68, -121.8), QSizeF(22, 27), 1.4},
        {Pal::balloonGold, P(-25.52, -160.08), QSizeF(24, 29), 2.3},
        {Pal::balloonLavender, P(27.84, -156.6), QSizeF(23, 28), 0.8},
        {Pal::balloonCoral, P(0, -135.72), QSizeF(25, 31), 3.1},
    }};
    static const std::array<Balloon, 5> canopy{{
        {Pal::balloonSky, P(-77.76, -82.08), QSizeF(22, 27), 0},
        {Pal::balloonMint, P(77.76, -79.8), QSizeF(22, 27), 1.4},
        {Pal::balloonGold, P(-35.64, -104.88), QSizeF(24, 29), 2.3},
        {Pal::balloonLavender, P(38.88, -102.6), QSizeF(23, 28), 0.8},
        {Pal::balloonCoral, P(0, -88.92), QSizeF(25, 31), 3.1},
    }};
    return rig == Rig::dog ? dog : canopy;
}

QPointF balloonCentre(Rig rig, int index, double t)
{
    // For the dog's first balloon at t = 0 this is (115 - 55.68 + 0, 226 - 125.28 + 2.5), or
    // (59.32, 103.22).
    return anchor(rig) + balloons(rig)[size_t(index)].offset + sway(rig, index, t);
}

QPointF stringEnd(Rig rig, int index, double t)
{
    // The string ends under the balloon's sway, not its bob.
    const Balloon &b = balloons(rig)[size_t(index)];
    return anchor(rig) + b.offset + QPointF(sway(rig, index, t).x(), b.radii.height() + 4);
}

void drawStrings(QPainter &p, Rig rig, double t)
{
    const QPointF a = anchor(rig);
    const QPen string = strokePen(withOpacity(Pal::inkBrown, 0.72), 1.8, Qt::RoundCap);
    for (int i = 0; i < 5; ++i) {
        const QPointF end = stringEnd(rig, i, t);
        // The curve's control point sits 8 below the middle, which makes the string sag, and leans
        // against the sway: a balloon 3.5 to the right moves it 2.1 to the left.
        const QPointF control((end.x() + a.x()) / 2 - 0.6 * sway(rig, i, t).x(), (end.y() + a.y()) / 2 + 8);
        p.strokePath(PathBuilder().move(a).quad(end, control).path(), string);
    }
}

QRectF balloonBounds(const Balloon &b)
{
    const double rx = b.radii.width(), ry = b.radii.height();
    // The extra 8 at the bottom is for the knot. With a vertical radius of 27 the box runs from
    // -30 to 38, and the knot's base is at 32.5 before its outline.
    return QRectF(-rx - 3, -ry - 3, 2 * rx + 6, 2 * ry + 6 + 8);
}

void drawBalloon(QPainter &p, const Balloon &b)
{
    const double rx = b.radii.width(), ry = b.radii.height();
    // The knot's tip starts 1 inside the body, which is painted over it, so no gap shows between
    // them.
    const QPainterPath knot = PathBuilder().move(P(0, ry - 1)).line(P(-4.5, ry + 5.5)).line(P(4.5, ry + 5.5)).close();
    p.fillPath(knot, b.color);
    p.strokePath(knot, strokePen(Pal::inkBrown, 1.6, Qt::FlatCap, Qt::RoundJoin));
    const QPainterPath body = ellipsePath(P(0, 0), rx, ry);
    p.fillPath(body, b.color);
    QPainterPath highlight;
    highlight.addEllipse(QRectF(-0.58 * rx, -0.6 * ry, 0.36 * rx, 0.42 * ry));
    p.fillPath(highlight, QColor::fromRgbF(1, 1, 1, 0.36f));
    p.strokePath(body, TobbinDogArt::inkPen(3));
}

void drawBalloons(QPainter &p, Rig rig, double t)
{
    drawStrings(p, rig, t);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(balloonCentre(rig, i, t));
        drawBalloon(p, balloons(rig)[size_t(i)]);
        p.restore();
    }
}

void drawDog(QPainter &p, double t, const TobbinDogArt::HeadPainter &head)
{
    p.save();
    // Moved before it is scaled, so the dog grows about this point and its place under the anchor
    // stays put.
    p.translate(115, 256);
    p.scale(1.08, 1.08);
    TobbinDogArt::drawFloating(p, t, TobbinDogArt::inkPen(3), TobbinDogArt::inkPen(2), head);
    p.restore();
}

void drawDogRig(QPainter &p, double t)
{
    drawBalloons(p, Rig::dog, t);
    drawDog(p, t);
}

} // namespace velmo::BalloonBunchDrawing
