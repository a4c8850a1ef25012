#pragma once

#include "Overlay/Dog/TobbinDogArt.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace velmo {

// The two bunches of five balloons of the floating scene: the one Tobbin
// hangs from (with the dog under it) and the canopy that carries the card.
// Each balloon sways on its string; the strings meet at the bunch's anchor.
namespace BalloonBunchDrawing {

enum class Rig {
    dog,    // 230 x 340, anchor (115, 226); the dog 30 below the anchor
    canopy, // 340 x 152, anchor (170, 146); out of step with the dog's by 1.8
};

struct Balloon {
    QColor color;
    QPointF offset; // from the anchor
    QSizeF radii;
    double phase;
};

QSizeF designSize(Rig rig);
QPointF anchor(Rig rig);
const std::array<Balloon, 5> &balloons(Rig rig);
// Where a balloon's centre is at timeline time `t`, and where its string ends.
QPointF balloonCentre(Rig rig, int index, double t);
QPointF stringEnd(Rig rig, int index, double t);

// The five strings from the anchor up to the balloons.
void drawStrings(QPainter &painter, Rig rig, double t);
// One balloon with its knot, centred at (0, 0): it only moves as it sways,
// so a scene may keep its picture. `balloonBounds` is where it paints.
void drawBalloon(QPainter &painter, const Balloon &balloon);
QRectF balloonBounds(const Balloon &balloon);
// The dog under its bunch, 30 below the anchor; `head` as the poses take it.
void drawDog(QPainter &painter, double t, const TobbinDogArt::HeadPainter &head = {});

// The strings, then the balloons, in the rig's design box at its own size.
void drawBalloons(QPainter &painter, Rig rig, double t);
// The dog's rig: its balloons and the floating dog.
void drawDogRig(QPainter &painter, double t);

} // namespace BalloonBunchDrawing

} // namespace velmo
