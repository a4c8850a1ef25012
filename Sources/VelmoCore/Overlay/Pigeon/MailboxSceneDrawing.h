#pragma once

#include "Overlay/Pigeon/QuilletDrawing.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace velmo {

// The mailbox scene's picture, in a 236 x 292 box: a blue mailbox with a
// rounded roof on a wooden post in a patch of grass, a letter peeking out
// of its door, the red flag on its side with a twinkling sparkle once it
// stands up, and Quillet flying in along an arc, perching on the roof
// (bobbing, blinking and humming a note) and flying off to the upper right.
// `arrived`: 0 before the flight in, 1 perched, above 1 flying away;
// `flagUp`: 0 lying along the mailbox, 1 upright. `t`: scene time.
namespace MailboxSceneDrawing {

inline constexpr QSizeF kSize{236, 292};

// The flag's turn in degrees, clockwise on screen.
double flagAngle(double flagUp);
// The sparkle's opacity beside the raised flag; none while the flag is low.
std::optional<double> sparkleOpacity(double flagUp, double t);

struct Flight {
    QPointF centre;
    bool perched;
};
Flight quilletFlight(double arrived, double t);
QuilletDrawing::Pose quilletPose(double t, bool flapping);

struct Note {
    QPointF centre;
    double opacity;
};
// The musical note Quillet hums while perched.
Note note(double t);
// The letter in the door sways about -8 degrees.
double letterDegrees(double t);

// What never moves: ground shadow, post, plank, grass, mailbox and door.
void drawStill(QPainter &painter);
// What moves, in front of it: letter, flag, sparkle, Quillet and the note.
void drawMoving(QPainter &painter, double t, double arrived, double flagUp);
// Parts of it, for the scene's shadow: the flag on its pivot, and Quillet
// in its own frame (centred on its flight's point, before its 0.96 scale).
void drawFlag(QPainter &painter, double flagUp);
void drawQuillet(QPainter &painter, double t, bool flapping);
// The whole picture scaled into `size`.
void draw(QPainter &painter, const QSizeF &size, double t, double arrived, double flagUp);

} // namespace MailboxSceneDrawing

} // namespace velmo
