/*
 * Draws the meadow in fixed design coordinates, purely from the state handed in, keeping nothing
 * between calls. The full drawing scales the painter to the wanted size, then paints the still
 * mound and flowers before the tufts, dog, ball and arcs, which have to lie over them. Small
 * helpers work out the dog's place, the ball's flight and the arcs' strength without a painter.
 */
#include "Overlay/Dog/TobbinMeadowDrawing.h"

#include "Overlay/Dog/TobbinDogArt.h"
#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo::TobbinMeadowDrawing {

namespace {

using P = QPointF;
using Pal = TobbinPalette;

QPainterPath moundPath()
{
    return PathBuilder()
        .move(P(44, 214))
        .curve(P(280, 176), P(92, 174), P(188, 174))
        .curve(P(516, 216), P(382, 178), P(484, 182))
        .curve(P(280, 254), P(524, 246), P(406, 256))
        .curve(P(44, 214), P(150, 252), P(34, 244))
        .close();
}

} // namespace

// Clamped, so a progress outside 0 to 1 holds the dog at one end; halfway it stands at 86 + 71 =
// 157.
double dogX(double trotProgress) { return 86 + 142 * std::clamp(trotProgress, 0.0, 1.0); }

std::optional<Ball> groundBall(double ballDropped)
{
    // drawMoving takes the ball out of the bowing dog's mouth at the same 0.15. Change both
    // together, or the ball would show twice or vanish for a moment.
    if (ballDropped < 0.15)
        return std::nullopt;
    const double q = std::clamp((ballDropped - 0.15) / 0.85, 0.0, 1.0);
    // A straight line from (282, 166) to (370, 202), lifted by half a sine wave since y grows
    // downwards: at q = 0.5 the ball is at x = 326 and y = 166 + 18 - 28 = 156.
    return Ball{P(282 + 88 * q, 166 + 36 * q + 28 * std::sin(-std::numbers::pi * q)), q};
}

double motionArcsOpacity(double bowAmount, double time)
{
    if (bowAmount <= 0.65)
        return 0;
    // The pulse swings between 0.3 and 1 times k. A bow of 0.825 gives k = 0.5, so an opacity
    // between 0.15 and 0.5.
    const double k = std::min(1.0, (bowAmount - 0.65) / 0.35);
    return k * (0.65 + 0.35 * std::sin(5.2 * time));
}

namespace {

void drawMound(QPainter &p)
{
    const QPainterPath mound = moundPath();
    QLinearGradient grass(P(280, 174), P(280, 254));
    grass.setColorAt(0, Pal::grassLight);
    grass.setColorAt(1, Pal::grassWarm);
    p.fillPath(mound, grass);
    p.save();
    // The band runs past the mound at the sides and below, so it is clipped to it. The clip is
    // gone again before the outline is stroked, which would otherwise lose its outer half.
    p.setClipPath(mound, Qt::IntersectClip);
    const QPainterPath band =
        PathBuilder().move(P(20, 230)).quad(P(540, 230), P(280, 254)).line(P(540, 270)).line(P(20, 270)).close();
    p.fillPath(band, withOpacity(Pal::grassDeep, 0.45));
    p.restore();
    p.strokePath(mound, TobbinDogArt::inkPen(3.2));
}

} // namespace

void drawStill(QPainter &p)
{
    drawMound(p);
    drawFlowers(p);
}

void drawMeadowFlowersAndTufts(QPainter &p, double time)
{
    drawTufts(p, time);
    drawFlowers(p);
}

void drawTufts(QPainter &p, double time)
{
    struct Tuft {
        P base;
        bool mirrored;
    };
    const Tuft tufts[] = {{P(92, 204), false}, {P(454, 202), true}, {P(416, 226), false}};
    const double s = 2.2 * std::sin(1.8 * time);
    const QPen blade = strokePen(Pal::grassDeep, 2.6, Qt::RoundCap);
    for (const Tuft &tuft : tufts) {
        // Mirroring flips the blades' own offsets but not the sway, so the tufts all lean the same
        // way at once; only the tips move.
        const double d = tuft.mirrored ? -1 : 1;
        const double x = tuft.base.x(), y = tuft.base.y();
        const QPainterPath path = PathBuilder()
                                      .move(tuft.base)
                                      .quad(P(x - 10 * d + s, y - 20), P(x - 4 * d, y - 12))
                                      .move(tuft.base)
                                      .quad(P(x + 2 * d + s, y - 24), P(x + d, y - 14))
                                      .move(tuft.base)
                                      .quad(P(x + 12 * d + s, y - 16), P(x + 8 * d, y - 10))
                                      .path();
        p.strokePath(path, blade);
    }
}

void drawFlowers(QPainter &p)
{
    const QPen heart = strokePen(withOpacity(Pal::inkBrown, 0.6), 1);
    for (const P c : {P(112, 214), P(440, 212), P(472, 222)}) {
        for (int i = 0; i < 5; ++i) {
            const double a = i * 72 * std::numbers::pi / 180;
            // The petals go first, so that the gold middle covers their inner ends.
            p.fillPath(circlePath(P(c.x() + 5 * std::cos(a), c.y() + 5 * std::sin(a)), 3.2), Pal::creamWhite);
        }
        const QPainterPath middle = circlePath(c, 3);
        p.fillPath(middle, Pal::balloonGold);
        p.strokePath(middle, heart);
    }
}

void drawMoving(QPainter &p, const State &s, const TobbinDogArt::HeadPainter &head)
{
    const QPen ink = TobbinDogArt::inkPen(3.2), thin = TobbinDogArt::inkPen(2);
    drawTufts(p, s.time);

    const double x = dogX(s.trotProgress);
    // The shadow follows dogX alone and lies outside the dog's transform, so the trot's bob does
    // not move it.
    p.fillPath(ellipsePath(P(x - 66 + 79, 204 + 9), 79, 9), withOpacity(Pal::inkBrown, 0.2));
    p.save();
    p.translate(x, 152);
    p.scale(1.18, 1.18);
    if (s.isFetching)
        TobbinDogArt::drawTrotting(p, s.time, TobbinMouthProp::ball, ink, thin, head);
    else
        TobbinDogArt::drawPlayBow(p, s.time, s.bowAmount,
                                  s.ballDropped < 0.15 ? TobbinMouthProp::ball : TobbinMouthProp::none, ink, thin,
                                  head);
    p.restore();

    if (const std::optional<Ball> ball = groundBall(s.ballDropped)) {
        const P c = ball->centre;
        // The shadow stays on the ground at y = 214 below the ball and darkens as it flies: 0.11
        // halfway, 0.22 once landed.
        p.fillPath(ellipsePath(P(c.x(), 214), 15, 4), withOpacity(Pal::inkBrown, 0.22 * ball->flight));
        TobbinDogArt::drawTennisBall(p, c, 14.5, thin);
    }

    const double arcs = motionArcsOpacity(s.bowAmount, s.time);
    if (arcs > 0.001) {
        p.save();
        // Multiplied into the painter's opacity, so that a fade set by the caller still counts.
        p.setOpacity(p.opacity() * std::min(1.0, arcs));
        const QPen gold = strokePen(Pal::goldAccent, 2.5, Qt::RoundCap);
        p.strokePath(PathBuilder().arc(P(136, 84), 22, 195, 240, PathBuilder::fromYUpClockwise(false)).path(), gold);
        const QPen pale = strokePen(withOpacity(Pal::goldAccent, 0.75), 2.5, Qt::RoundCap);
        p.strokePath(PathBuilder().arc(P(136, 84), 30, 202, 235, PathBuilder::fromYUpClockwise(false)).path(), pale);
        p.restore();
    }
}

void draw(QPainter &p, const QSizeF &size, const State &state)
{
    p.save();
    p.scale(size.width() / kDesignSize.width(), size.height() / kDesignSize.height());
    drawStill(p);
    drawMoving(p, state);
    p.restore();
}

} // namespace velmo::TobbinMeadowDrawing
