/*
 * Draws the storybook duck from vector paths as a pure function of time: the same time and flags
 * give the same picture. motion() turns the time into a few offsets and draw() adds them to fixed
 * design coordinates, so a caller can also compare two results of motion() to learn how far the
 * parts have moved. draw() paints from back to front, later parts hiding the joints of earlier
 * ones, and ends with the wing. The sparkle rays are a separate drawing that uses neither the
 * design box nor the time.
 */
#include "Overlay/Duck/StorybookDuckDrawing.h"

#include "Overlay/Duck/DuckPalette.h"
#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace velmo::StorybookDuckDrawing {

namespace {

using P = QPointF;
using namespace StorybookInk;

QLinearGradient vertical(QPointF from, const QColor &top, QPointF to, const QColor &bottom)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// One leg and its foot, lifted by `lift`; the foot starts at its heel `footX`.
void drawLegAndFoot(QPainter &p, double legX, double footX, double lift, const QPen &thin)
{
    // The leg ends at 164 - lift and the heel lies at 162 - lift, so the two overlap by 2 units
    // and rise together without a gap.
    const QPainterPath leg = continuousRoundedRect(QRectF(legX, 146 - lift, 7, 18), 3.5);
    fillAndStroke(p, leg, DuckPalette::duckFeet, thin);
    const double y = 162 - lift;
    const double x = footX;
    const QPainterPath foot = PathBuilder()
                                  .move(P(x, y))
                                  .quad(P(x + 22, y + 2), P(x + 12, y - 5))
                                  .quad(P(x + 20, y + 10), P(x + 26, y + 7))
                                  .quad(P(x - 2, y + 8), P(x + 9, y + 11))
                                  .close();
    fillAndStroke(p, foot, DuckPalette::duckFeet, thin);
}

} // namespace

// Waddling is tested first, so it wins when both flags are set. Values a branch leaves alone keep
// their zero defaults: no bob or blink while waddling, no lifted foot while standing.
Motion motion(double t, bool waddling, bool thinking)
{
    Motion m;
    if (waddling) {
        // One sine drives both feet, its positive half the left and its negative half the right,
        // so they are never up together. At f = 0.5 the left foot is 5.5 units up and the right 0;
        // at f = -1 the right is 11 up.
        const double f = std::sin(16 * t);
        m.leftLift = 11 * std::max(f, 0.0);
        m.rightLift = 11 * std::max(-f, 0.0);
        m.scarfFlutter = 4 * std::sin(5 * t);
        m.wingSwing = 6 * std::sin(16 * t);
        return m;
    }
    m.scarfFlutter = 1.5 * std::sin(5 * t);
    if (thinking) {
        // The head follows the body's sine at 1.1 times its size, 2.42 units against 2.2, so the
        // two never part by more than 0.22.
        m.bodyBob = 2.2 * std::sin(2.5 * t);
        m.headBob = 1.1 * m.bodyBob;
        // The eye is shut for the last 0.16 s of each 3.6 s: at t = 7.1 the remainder is 3.5 and
        // it is shut, at t = 7.3 it is 0.1 and open again.
        m.eyeClosed = std::fmod(t, 3.6) > 3.44;
        m.wingSwing = 2.5 * std::sin(2.5 * t);
    } else {
        m.wingSwing = 6 * std::sin(16 * t);
    }
    return m;
}

void draw(QPainter &painter, const QSizeF &size, double t, bool waddling, bool thinking)
{
    const Motion m = motion(t, waddling, thinking);
    const double b = m.bodyBob, hb = m.headBob, s = m.scarfFlutter, a = m.wingSwing;
    const QPen ink = roundPen(DuckPalette::inkBrown, 3.4);
    const QPen thin = roundPen(DuckPalette::inkBrown, 2.3);

    // Coordinates below are design units until this object goes out of scope and restores the
    // painter. A size of 98 x 95 would halve them all.
    const DesignBox box(painter, size, kDesignSize);

    // Legs and feet.
    drawLegAndFoot(painter, 72.5, 70, m.leftLift, thin);
    // The legs take their lift but not the body's bob, so the feet stay planted while the body,
    // painted next over the tops of the legs, moves.
    drawLegAndFoot(painter, 108.5, 106, m.rightLift, thin);

    // Body: a teardrop with the tail tip at the left.
    const QPainterPath body = PathBuilder()
                                  .move(P(42, 120 + b))
                                  .quad(P(24, 104 + b), P(28, 118 + b))
                                  .quad(P(50, 102 + b), P(36, 95 + b))
                                  .curve(P(114, 84 + b), P(64, 92 + b), P(94, 84 + b))
                                  .curve(P(142, 128 + b), P(136, 92 + b), P(146, 110 + b))
                                  .curve(P(42, 120 + b), P(134, 164 + b), P(54, 162 + b))
                                  .close();
    // Unlike those of the head and bill, this gradient's ends leave out the bob, so the shading
    // stays put while the body moves.
    fillAndStroke(painter, body, vertical(P(92, 84), DuckPalette::duckCream, P(92, 162), DuckPalette::duckButter),
                  ink);

    // Scarf tail behind the neck, then the band.
    const QPainterPath tail = PathBuilder()
                                  .move(P(84, 91 + b))
                                  .quad(P(58, 100 + b + s), P(68, 90 + b))
                                  .line(P(66, 109 + b))
                                  .quad(P(89, 98 + b), P(78, 106 + b))
                                  .close();
    // Only one corner of the tail takes the flutter; the points at the neck follow the body alone
    // and keep the tail attached.
    fillAndStroke(painter, tail, DuckPalette::scarfBlue, thin);
    const QPainterPath band = PathBuilder().move(P(78, 89 + b)).quad(P(124, 89 + b), P(102, 99 + b));
    stroke(painter, band, strokePen(DuckPalette::scarfBlue, 9, Qt::RoundCap, Qt::MiterJoin));
    stroke(painter, band, strokePen(DuckPalette::inkBrown, 2.2, Qt::RoundCap, Qt::MiterJoin));

    // Head tuft, head, bill.
    const QPainterPath tuft = PathBuilder()
                                  .move(P(96, 36 + hb))
                                  .quad(P(86, 20 + hb), P(84, 28 + hb))
                                  .quad(P(102, 32 + hb), P(96, 18 + hb))
                                  .quad(P(112, 22 + hb), P(106, 18 + hb))
                                  .quad(P(108, 36 + hb), P(115, 28 + hb))
                                  .close();
    fillAndStroke(painter, tuft, DuckPalette::duckCream, thin);
    fillAndStroke(painter, ellipse(QRectF(72, 32 + hb, 58, 55)),
                  vertical(P(100, 34 + hb), DuckPalette::duckCream, P(100, 88 + hb), DuckPalette::duckButter), ink);
    const QPainterPath bill = PathBuilder()
                                  .move(P(124, 57 + hb))
                                  .curve(P(155, 61 + hb), P(136, 52 + hb), P(152, 54 + hb))
                                  .curve(P(122, 73 + hb), P(156, 72 + hb), P(138, 75 + hb))
                                  .close();
    fillAndStroke(painter, bill,
                  vertical(P(138, 54 + hb), DuckPalette::duckBill, P(138, 74 + hb), DuckPalette::duckBillShade), thin);
    stroke(painter, PathBuilder().move(P(128, 66 + hb)).quad(P(149, 64 + hb), P(139, 68 + hb)),
           strokePen(withOpacity(DuckPalette::inkBrown, 0.65), 1.8, Qt::RoundCap, Qt::MiterJoin));

    // Cheek and eye.
    fill(painter, ellipse(QRectF(106, 65 + hb, 13, 9)), DuckPalette::cheekPink);
    if (m.eyeClosed) {
        stroke(painter, PathBuilder().move(P(105, 55 + hb)).quad(P(115, 55 + hb), P(110, 59 + hb)),
               strokePen(DuckPalette::inkBrown, 2.8, Qt::RoundCap, Qt::MiterJoin));
    } else {
        fill(painter, ellipse(QRectF(106, 49 + hb, 8.5, 9.5)), DuckPalette::inkBrown);
        fill(painter, ellipse(QRectF(110.2, 50.5 + hb, 3, 3)), QColor(Qt::white));
    }

    // Wing: raised to the chin while thinking, else folded at the side.
    QPainterPath wing;
    // In both shapes the root takes only the bob, while the far points add the swing, so the wing
    // turns about its root instead of sliding. The raised tip lies at 92, 30 units above the
    // folded one at 122.
    if (thinking) {
        wing = PathBuilder()
                   .move(P(84, 120 + b))
                   .curve(P(132, 92 + b + a), P(106, 124 + b), P(128, 108 + b + a))
                   .curve(P(84, 120 + b), P(134, 80 + b + a), P(100, 98 + b))
                   .close();
    } else {
        wing = PathBuilder()
                   .move(P(64, 114 + b))
                   .curve(P(112, 122 + b + a), P(84, 106 + b), P(108, 110 + b + a))
                   .curve(P(64, 114 + b), P(102, 142 + b + a), P(70, 136 + b))
                   .close();
    }
    fillAndStroke(painter, wing, DuckPalette::duckWing, ink);
}

void drawSparkleRays(QPainter &painter, const QSizeF &size)
{
    // Only the lower ends follow the height; the upper ends and the x values are fixed. At a
    // height of 48 the first ray runs from (12, 40) to (15, 8).
    const double h = size.height();
    const QPen pen = strokePen(DuckPalette::sparkleYellow, 4.8, Qt::RoundCap, Qt::MiterJoin);
    stroke(painter, line(P(12, h - 8), P(15, 8)), pen);
    stroke(painter, line(P(26, h - 6), P(35, 12)), pen);
    stroke(painter, line(P(36, h - 2), P(49, 24)), pen);
}

} // namespace velmo::StorybookDuckDrawing
