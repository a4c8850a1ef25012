/*
 * Draws the mailbox picture from three numbers: the scene time, how far the pigeon has arrived and
 * how far the flag is up. Small functions without state first turn these into angles, positions
 * and opacities, which the drawing functions then paint back to front. The fixed parts and the
 * moving parts are separate calls; the fixed ones must be painted first, since letter, flag and
 * bird lie over them. Pens and the note's shape are built on first use and kept.
 */
#include "Overlay/Pigeon/MailboxSceneDrawing.h"

#include "Overlay/Pigeon/MailboxPalette.h"
#include "Overlay/Pigeon/PigeonInk.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo::MailboxSceneDrawing {

namespace {

using namespace PigeonInk;

using Pal = MailboxPalette;
constexpr double kPi = std::numbers::pi;

const QPen &ink()
{
    static const QPen pen = strokePen(Pal::inkBrown, 3.1, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

const QPen &thinInk()
{
    static const QPen pen = strokePen(Pal::inkBrown, 2, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}



// Each blade runs from its foot to the tip and back to a second foot 7 units away on the side it
// leans to. The first one leans left, from x 96 to 74, so its second foot is at x 89.
void drawGrassTufts(QPainter &painter, const QPen &thin)
{
    struct Tuft {
        QPointF base, tip, control;
        const QColor *shade;
    };
    static const Tuft tufts[] = {
        {{96, 274}, {74, 256}, {86, 260}, &Pal::grassGreen},
        {{100, 274}, {86, 248}, {92, 258}, &Pal::grassDeep},
        {{124, 274}, {146, 256}, {136, 260}, &Pal::grassGreen},
        {{120, 274}, {134, 250}, {128, 259}, &Pal::grassDeep},
    };
    for (const Tuft &tuft : tufts) {
        const double side = tuft.tip.x() > tuft.base.x() ? 7 : -7;
        // The way back bends around a control point 8 lower than the way out; with the same one
        // for both, the blade would lose most of its width above the foot.
        const QPainterPath path = PathBuilder()
                                      .move(tuft.base)
                                      .quad(tuft.tip, tuft.control)
                                      .quad({tuft.base.x() + side, tuft.base.y()}, tuft.control + QPointF(0, 8))
                                      .close();
        fillAndOutline(painter, path, *tuft.shade, thin);
    }
}

// The eighth note, as a shape made once: none of the rounded faces has the
// musical symbols, so it comes from the face that does.
const QPainterPath &noteGlyph()
{
    static const QPainterPath glyph = [] {
        QFont font = SceneFonts::system(16, SceneFonts::Weight::bold);
        font.setFamilies({QStringLiteral("DejaVu Sans")});
        QPainterPath path;
        path.addText(0, 0, font, QStringLiteral("\u266A"));
        // Centring the outline on the origin lets drawMoving place the note by its middle with a
        // plain translation, whatever the font's baseline and side bearings are.
        return path.translated(-path.boundingRect().center());
    }();
    return glyph;
}

} // namespace

double flagAngle(double flagUp)
{
    // Falls evenly from 86 at 0 through 43 at 0.5 to 0 at 1. An overshoot tips the flag past
    // upright until 1.25, where the slope has reached 86 - 107.5 = -21.5, so holding that value
    // causes no jump. Values below 0 count as 0.
    return flagUp < 1.25 ? 86 - 86 * std::max(flagUp, 0.0) : -21.5;
}

std::optional<double> sparkleOpacity(double flagUp, double t)
{
    if (flagUp <= 0.7)
        return std::nullopt;
    // The first factor fades the sparkle in between 0.7 and 1, the second twinkles between 0.3 and
    // 1. At flagUp 0.85 the fade is 0.5, so the opacity moves between 0.15 and 0.5.
    return std::min((flagUp - 0.7) / 0.3, 1.0) * (0.65 + 0.35 * std::sin(3.4 * t));
}

Flight quilletFlight(double arrived, double t)
{
    // p covers the flight in and d the flight away, and each stays put while the other runs. The
    // path goes from (-44, 66) over (40, 34) at half way to (124, 66) on the roof; at 1.65 the
    // bird is at (241, -12).
    const double p = std::clamp(arrived, 0.0, 1.0);
    const double d = std::max(arrived - 1, 0.0);
    // The margin of 0.08 keeps the bird perched while the arrival settles around 1, so its wings
    // don't start beating again at a small overshoot.
    const bool perched = std::abs(arrived - 1) < 0.08;
    const double bob = perched ? 1.4 * std::sin(2.4 * t) : 0;
    return {{-44 + 168 * p + 180 * d, 66 - 32 * std::sin(kPi * p) - 120 * d + bob}, perched};
}

QuilletDrawing::Pose quilletPose(double t, bool flapping)
{
    QuilletDrawing::Pose pose;
    pose.legX = {-9, 10};
    pose.legWidth = 4;
    pose.legLift = flapping ? -10 : 0;
    const double s = 3 * std::sin(4.2 * t);
    pose.scarfControl = {-4, -15};
    pose.scarfTip = {-18, -11 + s};
    pose.scarfInner = {-14, -1 + s};
    pose.flapping = flapping;
    // The wing tip swings between -74 and -10, about 3.5 beats a second. It is set for a perched
    // bird too; the flapping flag tells the two poses apart.
    pose.wingTipY = -42 - 32 * std::sin(22 * t);
    pose.headDegrees = flapping ? 4 : 4.5 * std::sin(1.8 * t);
    // A perched bird blinks for the last 0.18 seconds of every 3.8.
    pose.eyesClosed = !flapping && std::fmod(t, 3.8) > 3.62;
    return pose;
}

Note note(double t)
{
    // One note takes 1 / 0.45, about 2.2 seconds, to rise from y 34 to 12. Its opacity is 0 at
    // both ends of the cycle, which hides the jump back to the start.
    const double u = std::fmod(0.45 * t, 1.0);
    return {{170 + 4 * std::sin(2 * kPi * u), 34 - 22 * u}, 0.85 * std::sin(kPi * u)};
}

double letterDegrees(double t) { return 1.5 * std::sin(2.2 * t) - 8; }

void drawFlag(QPainter &painter, double flagUp)
{
    painter.save();
    painter.translate(64, 168);
    // The flag is built upright around the origin, so turning the painter swings pole, cloth and
    // hub together about the pivot at (64, 168).
    painter.rotate(flagAngle(flagUp));
    const QPainterPath pole = linePath({0, 0}, {0, -66});
    painter.strokePath(pole, strokePen(Pal::terracotta, 6, Qt::RoundCap));
    // The thin dark line over the wide red one leaves a red rim on both sides. The hub comes last
    // and covers the pole's lower end.
    painter.strokePath(pole, strokePen(Pal::inkBrown, 2, Qt::RoundCap));
    fillAndOutline(painter, continuousRoundedRect(QRectF(-20, -72, 22, 15), 3), Pal::terracotta, thinInk());
    fillAndOutline(painter, PathBuilder().ellipse(QRectF(-5.5, -5.5, 11, 11)), Pal::goldAccent,
                   strokePen(Pal::inkBrown, 1.8));
    painter.restore();
}

void drawQuillet(QPainter &painter, double t, bool flapping)
{
    QuilletDrawing::draw(painter, quilletPose(t, flapping), QuilletDrawing::colorsFrom<Pal>(), ink(), thinInk());
}

void drawStill(QPainter &painter)
{
    // 1. Ground shadow.
    painter.fillPath(PathBuilder().ellipse(QRectF(56, 264, 112, 18)), withOpacity(Pal::inkBrown, 0.24));

    // 2. Post with its grain.
    const QPainterPath post = continuousRoundedRect(QRectF(98, 196, 28, 78), 6);
    QLinearGradient wood(QPointF(98, 230), QPointF(126, 230));
    wood.setColorAt(0, Pal::woodLight);
    wood.setColorAt(1, Pal::woodDeep);
    painter.fillPath(post, wood);
    painter.strokePath(linePath({109, 210}, {109, 266}),
                       strokePen(withOpacity(Pal::inkBrown, 0.22), 1.6, Qt::RoundCap, Qt::MiterJoin));
    painter.strokePath(post, ink());

    // 3. Plank under the mailbox.
    fillAndOutline(painter, continuousRoundedRect(QRectF(68, 196, 88, 14), 5), Pal::woodLight, thinInk());

    // 4. Grass.
    drawGrassTufts(painter, thinInk());

    // 5. Mailbox body with a highlight along its roof.
    const QPainterPath body = PathBuilder()
                                  .move({42, 198})
                                  .line({42, 150})
                                  .curve({78, 120}, {42, 130}, {56, 120})
                                  .line({154, 120})
                                  .curve({184, 152}, {172, 120}, {184, 132})
                                  .line({184, 198})
                                  .close();
    QLinearGradient blue(QPointF(112, 120), QPointF(112, 198));
    blue.setColorAt(0, Pal::mailboxBody);
    blue.setColorAt(1, Pal::mailboxShade);
    painter.fillPath(body, blue);
    painter.save();
    // The highlight's left end reaches past the curved roof corner, so it is cut to the body.
    // Intersecting keeps a clip the caller has set, and the restore comes before the outline,
    // whose outer half would otherwise be cut away.
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(continuousRoundedRect(QRectF(50, 124, 114, 12), 6), QColor::fromRgbF(1, 1, 1, 0.22f));
    painter.restore();
    painter.strokePath(body, ink());

    // 6. Door.
    const QPainterPath door = PathBuilder()
                                  .move({140, 198})
                                  .line({140, 152})
                                  .curve({184, 152}, {140, 124}, {184, 124})
                                  .line({184, 198})
                                  .close();
    fillAndOutline(painter, door, Pal::mailboxDoor, ink());
}

void drawMoving(QPainter &painter, double t, double arrived, double flagUp)
{
    // 7. The letter peeking out of the door.
    painter.save();
    painter.translate(174, 174);
    // Seal and fold lines are drawn in the turned frame too, so they sway with the letter.
    painter.rotate(letterDegrees(t));
    fillAndOutline(painter, continuousRoundedRect(QRectF(-18, -12, 34, 22), 3), Pal::cardLight, thinInk());
    painter.strokePath(PathBuilder().move({-17, -11}).line({-1, 1}).line({15, -11}),
                       strokePen(withOpacity(Pal::inkBrown, 0.55), 1.5, Qt::RoundCap, Qt::MiterJoin));
    painter.fillPath(PathBuilder().ellipse(QRectF(-4.5, -2.5, 7, 7)), Pal::terracotta);
    painter.restore();

    // 8. The flag on its pivot.
    drawFlag(painter, flagUp);

    // 9. The sparkle beside the raised flag.
    if (const std::optional<double> s = sparkleOpacity(flagUp, t))
        painter.fillPath(sparkleStar({42, 86}, 7.5), withOpacity(Pal::sparkleYellow, *s));

    // 10. Quillet.
    const Flight flight = quilletFlight(arrived, t);
    painter.save();
    painter.translate(flight.centre);
    // Scaling after the move shrinks the bird about its flight point, which itself stays where
    // quilletFlight put it.
    painter.scale(0.96, 0.96);
    drawQuillet(painter, t, !flight.perched);
    painter.restore();

    // 11. The note it hums while perched.
    if (flight.perched) {
        const Note n = note(t);
        if (n.opacity > 0.001)
            painter.fillPath(noteGlyph().translated(n.centre), withOpacity(Pal::goldAccent, n.opacity));
    }
}

void draw(QPainter &painter, const QSizeF &size, double t, double arrived, double flagUp)
{
    painter.save();
    // Width and height scale separately, so a size of another ratio than 236 to 292 stretches the
    // picture.
    painter.scale(size.width() / kSize.width(), size.height() / kSize.height());
    drawStill(painter);
    drawMoving(painter, t, arrived, flagUp);
    painter.restore();
}

} // namespace velmo::MailboxSceneDrawing
