#pragma once

#include "Overlay/Dog/TobbinDogArt.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace velmo {

// The play break's little meadow: a grassy mound with tufts and flowers, the
// dog trotting in with its ball, the ball arcing onto the grass, the play bow
// and the gold motion arcs that pulse beside it. Drawn in a 560 x 270 design
// box stretched to the size given.
namespace TobbinMeadowDrawing {

inline constexpr QSizeF kDesignSize{560, 270};

// The values the meadow is drawn from at one moment.
struct State {
    double time = 0; // timeline seconds: the tufts' sway, the dog's own motion
    bool isFetching = false;
    double trotProgress = 0;
    double ballDropped = 0;
    double bowAmount = 0;
};

// Where the dog stands: from 86 at the start of the trot to 228.
double dogX(double trotProgress);
// The ball on the grass once it has been let go (from 0.15 on), with how far
// it has flown (0 to 1); none while the dog still holds it.
struct Ball {
    QPointF centre;
    double flight;
};
std::optional<Ball> groundBall(double ballDropped);
// The motion arcs' opacity, 0 until the bow passes 0.65.
double motionArcsOpacity(double bowAmount, double time);

void draw(QPainter &painter, const QSizeF &size, const State &state);
// The parts that never move (the mound and its flowers), for a picture kept
// between frames.
void drawStill(QPainter &painter);
// Everything else, over them; `head` as the poses take it.
void drawMoving(QPainter &painter, const State &state, const TobbinDogArt::HeadPainter &head = {});
// The tufts, swaying, and the flowers (which no blade reaches).
void drawMeadowFlowersAndTufts(QPainter &painter, double time);
void drawTufts(QPainter &painter, double time);
void drawFlowers(QPainter &painter);

} // namespace TobbinMeadowDrawing

} // namespace velmo
