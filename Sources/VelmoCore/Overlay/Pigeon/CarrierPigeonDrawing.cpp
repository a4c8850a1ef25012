/*
 * Draws the pigeon from nothing but time and pose. motion() turns the time into wing, breathing,
 * blink and scarf values, and the layer functions feed these into the control points of vector
 * paths. draw() runs the layers from back to front for one whole bird; a caller may also run them
 * itself and keep drawBack() and drawFront() as pictures, since these take flags rather than a
 * Motion. Coordinates have y pointing down, so a smaller y is higher.
 */
#include "Overlay/Pigeon/CarrierPigeonDrawing.h"

#include "Overlay/Pigeon/PigeonPalette.h"
#include "Overlay/Pigeon/PigeonInk.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

#include <cmath>

namespace velmo::CarrierPigeonDrawing {

namespace {

using namespace PigeonInk;

using Pal = PigeonPalette;

const QPen &ink()
{
    static const QPen pen = strokePen(Pal::inkBrown, 3.2, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

const QPen &thinInk()
{
    static const QPen pen = strokePen(Pal::inkBrown, 2.2, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

void drawBody(QPainter &painter)
{
    // The first point given to curve() is where the segment ends, the other two are its controls;
    // the last curve thus comes back to the start at (46, 94).
    const QPainterPath body = PathBuilder()
                                  .move({46, 94})
                                  .curve({112, 54}, {52, 66}, {88, 54})
                                  .curve({120, 96}, {128, 60}, {130, 84})
                                  .curve({46, 94}, {106, 122}, {56, 120})
                                  .close();
    QLinearGradient shade(QPointF(84, 56), QPointF(84, 120));
    shade.setColorAt(0, Pal::pigeonBody);
    shade.setColorAt(1, Pal::pigeonBodyShade);
    painter.fillPath(body, shade);
    // The breast and the neck band may run past the body, so they are cut to its shape. The
    // outline waits for restore(), so that it covers their cut edges and keeps its full width.
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(ellipse(82, 68, 48, 50), withOpacity(Pal::pigeonBreast, 0.88));
    painter.strokePath(PathBuilder().move({86, 64}).quad({124, 66}, {105, 74}), strokePen(Pal::pigeonNeckTeal, 9));
    painter.restore();
    painter.strokePath(body, ink());
}

void drawHead(QPainter &painter, bool blinking)
{
    fillAndOutline(painter, ellipse(86, 28, 40, 38), Pal::pigeonBody, ink());
    fillAndOutline(painter, PathBuilder().move({124, 44}).quad({141, 48}, {134, 42}).quad({123, 54}, {134, 55}).close(),
                   Pal::pigeonBeak, thinInk());
    fillAndOutline(painter, ellipse(122, 42, 7.5, 5.5), Pal::creamWhite, strokePen(Pal::inkBrown, 1.6));
    painter.fillPath(ellipse(109, 51, 10, 7), Pal::cheekPink);
    // A blink swaps the whole eye, highlight included, for one curved line.
    if (blinking) {
        painter.strokePath(PathBuilder().move({109, 45}).quad({117, 45}, {113, 48.5}),
                           strokePen(Pal::inkBrown, 2.5, Qt::RoundCap));
    } else {
        painter.fillPath(ellipse(110, 41, 6.5, 7.2), Pal::inkBrown);
        painter.fillPath(ellipse(111.5, 42.3, 2.2, 2.2), Qt::white);
    }
}


void drawMiniLetter(QPainter &painter)
{
    fillAndOutline(painter, continuousRoundedRect(QRectF(132, 49, 38, 26), 4), Pal::letterLight, thinInk());
    painter.strokePath(PathBuilder().move({134, 51}).line({151, 64}).line({168, 51}),
                       strokePen(Pal::inkBrown, 1.8, Qt::FlatCap, Qt::RoundJoin));
    fillAndOutline(painter, ellipse(146.5, 60, 9, 9), Pal::waxRed, strokePen(Pal::inkBrown, 1.4));
}

} // namespace

Motion motion(double t, bool flapping)
{
    // The fields start at zero or false and a pose sets just its own: a flying bird neither
    // breathes nor blinks, and a resting one has a wing phase of 0.
    Motion m{};
    m.scarfFlutter = std::sin(7 * t);
    if (flapping) {
        m.wingPhase = std::sin(22 * t);
        // The tips move against each other: at phase 1 the far one is at 58 and the near one at
        // -8, at phase -1 they are at -10 and 76. A raised tip therefore leaves the top of the
        // design box, which bounds around the bird have to allow for. One beat takes about 0.29 s
        // (2 pi / 22).
        m.farWingTipY = 24 + 34 * m.wingPhase;
        m.nearWingTipY = 34 - 42 * m.wingPhase;
        m.legLift = -10;
        m.scarfAmplitude1 = 6;
        m.scarfAmplitude2 = 5;
    } else {
        m.breathing = 0.96 * std::sin(2.4 * t);
        // The eye is shut for the last 0.18 s of a 3.8 s cycle: t = 3.7 blinks, while t = 3.9
        // leaves 0.1 and does not.
        m.blinking = std::fmod(t, 3.8) > 3.62;
        m.scarfAmplitude1 = 2;
        m.scarfAmplitude2 = 1.5;
    }
    return m;
}

void drawFarWing(QPainter &painter, const Motion &m, bool flapping)
{
    if (!flapping)
        return;
    // The root points (78, 74) and (98, 76) stay fixed while the tip and most controls follow the
    // beat, so the wing swings without leaving the body.
    const double y = m.farWingTipY, s = m.wingPhase;
    fillAndOutline(painter,
                   PathBuilder()
                       .move({78, 74})
                       .curve({34, y}, {68, 42 + 16 * s}, {48, y - 8})
                       .curve({98, 76}, {56, y + 28}, {84, 66})
                       .close(),
                   Pal::pigeonBodyShade, ink());
}

void drawBack(QPainter &painter, bool flapping)
{
    // Legs (tucked up in flight), tail and body.
    const double l = flapping ? -10 : 0;
    const QPen legs = strokePen(Pal::pigeonFeet, 4, Qt::RoundCap);
    painter.strokePath(PathBuilder().move({74, 112 + l}).line({70, 132 + l}).move({64, 133 + l}).line({79, 133 + l}),
                       legs);
    painter.strokePath(PathBuilder().move({92, 112 + l}).line({92, 132 + l}).move({86, 133 + l}).line({101, 133 + l}),
                       legs);
    const QPainterPath tail =
        PathBuilder().move({52, 92}).line({16, 104}).quad({24, 122}, {14, 116}).line({58, 110}).close();
    fillAndOutline(painter, tail, Pal::pigeonWingBar, ink());
    drawBody(painter);
}

void drawScarfTail(QPainter &painter, const Motion &m)
{
    // Two corners flutter, by 6 and 5 points in flight and by 2 and 1.5 at rest. The edge at the
    // neck, (92, 68) to (94, 74), stays put, so the tail does not part from the band.
    const double g = m.scarfFlutter;
    fillAndOutline(painter,
                   PathBuilder()
                       .move({92, 68})
                       .quad({64, 64 + m.scarfAmplitude1 * g}, {76, 60})
                       .line({68, 74 + m.scarfAmplitude2 * g})
                       .quad({94, 74}, {80, 75})
                       .close(),
                   Pal::waxRed, thinInk());
}

void drawFront(QPainter &painter, bool blinking, bool carryingMiniLetter)
{
    // The scarf's band, the head, and the mini letter in front of the beak
    // (which the near wing never reaches).
    const QPainterPath band = PathBuilder().move({89, 67}).quad({121, 67}, {106, 73});
    painter.strokePath(band, strokePen(Pal::waxRed, 6.5, Qt::RoundCap));
    // Runs along the middle of the band and leaves 2.35 points of red on either side.
    painter.strokePath(band, strokePen(Pal::inkBrown, 1.8, Qt::RoundCap));
    drawHead(painter, blinking);
    if (carryingMiniLetter)
        drawMiniLetter(painter);
}

void drawNearWing(QPainter &painter, const Motion &m, bool flapping)
{
    if (flapping) {
        const double y = m.nearWingTipY, s = m.wingPhase;
        fillAndOutline(painter,
                       PathBuilder()
                           .move({68, 84})
                           .curve({18, y}, {56, 58 - 24 * s}, {32, y - 10})
                           .curve({96, 94}, {42, y + 34}, {78, 96})
                           .close(),
                       Pal::pigeonWingLight, ink());
        return;
    }
    // Breathing shifts the wing's start by up to 0.96 either way and its rear end by half of that,
    // while (102, 88) stays fixed.
    const double k = m.breathing;
    const QPainterPath wing = PathBuilder()
                                  .move({54, 84 - k})
                                  .curve({102, 88}, {68, 74 - k}, {94, 76})
                                  .curve({46, 104 - 0.5 * k}, {94, 112}, {62, 110})
                                  .close();
    painter.fillPath(wing, Pal::pigeonWingLight);
    painter.save();
    // The bars are drawn longer than the wing is high and trimmed by this clip; the outline is
    // stroked after restore() so that it stays whole.
    painter.setClipPath(wing, Qt::IntersectClip);
    painter.strokePath(PathBuilder().move({66, 74}).quad({58, 112}, {60, 93}), strokePen(Pal::pigeonWingBar, 4.5));
    painter.strokePath(PathBuilder().move({78, 74}).quad({70, 112}, {72, 93}), strokePen(Pal::pigeonWingBar, 3.5));
    painter.restore();
    painter.strokePath(wing, ink());
}

void draw(QPainter &painter, const QSizeF &size, double t, bool flapping, bool carryingMiniLetter)
{
    // One Motion serves all the layers, so wings, scarf and eye show the same instant.
    const Motion m = motion(t, flapping);
    painter.save();
    // Each axis has its own factor, so a `size` of other proportions stretches the bird; 88 x 73
    // gives 0.5 for both.
    painter.scale(size.width() / kSize.width(), size.height() / kSize.height());
    drawFarWing(painter, m, flapping);
    drawBack(painter, flapping);
    drawScarfTail(painter, m);
    drawFront(painter, m.blinking, carryingMiniLetter);
    drawNearWing(painter, m, flapping);
    painter.restore();
}

} // namespace velmo::CarrierPigeonDrawing
