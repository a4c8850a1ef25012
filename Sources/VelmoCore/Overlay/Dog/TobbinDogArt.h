#pragma once

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <array>
#include <functional>

namespace velmo {

// What Tobbin carries in its mouth.
enum class TobbinMouthProp {
    none,      // open smiling mouth with its tongue
    newspaper, // a rolled newspaper across the mouth
    ball,      // a tennis ball
};

// Tobbin, the sable-and-white long-coated herding dog, facing right, drawn
// around its own origin (near the middle of the body; y grows downwards) in
// points. The scenes translate and scale the painter first and hand in the
// two outline pens they build: `ink` for body, head and tail, `thinInk` for
// legs, ears, ruff and props. Every routine reads only its arguments: the
// scenes call them on every frame with the timeline's time.
namespace TobbinDogArt {

// An outline pen of the scenes: the dog's brown ink, round caps and joins.
// The scenes pass one 3 to 3.2 wide as `ink` and one 2 wide as `thinInk`.
QPen inkPen(double width);

// The eyes close for 0.18 s every 4.2 s.
bool eyesClosed(double time);

// The values each pose moves by at `time`: what the drawing places, so tests
// can read the motion without looking at pixels.
struct FloatingMotion {
    double tailAngle;
    std::array<double, 4> footX; // the four dangling paws, back to front
    double headTilt;
};
FloatingMotion floatingMotion(double time);

struct TrottingMotion {
    double bob;   // the body's lift, 0 to -3
    double swing; // the legs' stride
    double tailAngle;
    std::array<double, 4> footX;
    QPointF head;
    double headTilt;
};
TrottingMotion trottingMotion(double time);

struct SittingMotion {
    double breath;
    double tailAngle;
    QPointF head;
    double headTilt;
};
SittingMotion sittingMotion(double time);

struct PlayBowMotion {
    double bow; // bowAmount clamped to 0...1
    double breath;
    double wiggle;
    QPointF tailOrigin;
    double tailAngle;
    double farLegTop;
    QPointF farPaw;
    double nearLegTop;
    double nearPawX;
    bool frontLegsStand;   // below 0.05 the front legs stand
    bool verticalToeLines; // below 0.4 the toes are drawn upright
    QPointF mane;
    QPointF head;
    double headTilt;
};
PlayBowMotion playBowMotion(double time, double bowAmount);

// How a pose paints its head at `center`, tilted by `tiltDegrees`: by
// drawSheltieHead unless a scene hands in its own (one that keeps the
// head's picture between frames).
using HeadPainter =
    std::function<void(QPainter &, QPointF center, double time, double tiltDegrees, TobbinMouthProp mouthProp)>;

// The dog hanging under its balloons, paws dangling.
void drawFloating(QPainter &painter, double time, const QPen &ink, const QPen &thinInk, const HeadPainter &head = {});
// Trotting to the right, carrying `mouthProp`.
void drawTrotting(QPainter &painter, double time, TobbinMouthProp mouthProp, const QPen &ink, const QPen &thinInk,
                  const HeadPainter &head = {});
// Sitting up proudly, breathing.
void drawSittingProud(QPainter &painter, double time, const QPen &ink, const QPen &thinInk,
                      const HeadPainter &head = {});
// From standing (0) into a full play bow (1): rump up, forearms flat.
void drawPlayBow(QPainter &painter, double time, double bowAmount, TobbinMouthProp mouthProp, const QPen &ink,
                 const QPen &thinInk, const HeadPainter &head = {});

// The head with its ears, tilted by `headTiltDegrees` about `center`.
void drawSheltieHead(QPainter &painter, QPointF center, double time, double headTiltDegrees, TobbinMouthProp mouthProp,
                     const QPen &ink, const QPen &thinInk);
void drawTennisBall(QPainter &painter, QPointF center, double radius, const QPen &thinInk);
// Where the head, its ears and any prop paint, about its centre, untilted.
QRectF headBounds();

} // namespace TobbinDogArt

} // namespace velmo
