#pragma once

#include <QPainter>
#include <QSizeF>

namespace velmo {

// The carrier pigeon of the air-mail scene in a 176 x 146 box: a blue-grey
// pigeon in profile facing right with a red scarf and a teal neck band,
// beating both wings and holding a small sealed letter in front of its beak
// while it flies in, resting with its wing folded once it has delivered.
namespace CarrierPigeonDrawing {

inline constexpr QSizeF kSize{176, 146};

// The time-driven values of one frame.
struct Motion {
    double wingPhase;   // flapping: sin(22 t)
    double farWingTipY; // flapping
    double nearWingTipY;
    double breathing; // folded wing's rise
    double legLift;
    bool blinking;
    double scarfFlutter;
    double scarfAmplitude1, scarfAmplitude2;
};
Motion motion(double t, bool flapping);

// Its layers, back to front, in its design box: the far wing (only in
// flight), the legs, tail and body, the fluttering scarf tail, the scarf's
// band with the head (and the mini letter), the near wing. The second and
// the fourth stay the same while the pose does.
void drawFarWing(QPainter &painter, const Motion &m, bool flapping);
void drawBack(QPainter &painter, bool flapping);
void drawScarfTail(QPainter &painter, const Motion &m);
void drawFront(QPainter &painter, bool blinking, bool carryingMiniLetter);
void drawNearWing(QPainter &painter, const Motion &m, bool flapping);

// All of it, scaled from its design box into `size`.
void draw(QPainter &painter, const QSizeF &size, double t, bool flapping, bool carryingMiniLetter);

} // namespace CarrierPigeonDrawing

} // namespace velmo
