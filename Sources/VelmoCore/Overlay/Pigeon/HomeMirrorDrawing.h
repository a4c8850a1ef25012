#pragma once

#include "Overlay/Pigeon/QuilletDrawing.h"
#include "Overlay/SceneKit/GroupOpacity.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace velmo {

// The mirror break scene's picture, in a 560 x 270 box: a room corner with
// a long wooden shelf, a potted plant, a lamp with a pulsing glow and an
// oval standing mirror. Quillet flies from the plant to the mirror, lands
// and preens every few seconds (head turned back to nibble its wing while
// sparkles and a loose feather float up), its reflection in the glass.
// `arrived`: 0 by the plant, 1 at the mirror, above 1 flying away;
// `forcePreenPose`: the static preview's pose, preening whatever the time.
namespace HomeMirrorDrawing {

inline constexpr QSizeF kSize{560, 270};

// The values a frame is drawn from.
struct State {
    bool landed;
    double preen;  // P, 0 to 1
    double nibble; // N, within ±P
    bool sparkles;
    QPointF anchor; // the pigeon's
};
State state(double t, double arrived, bool forcePreenPose);
// The reflection's opacity; none while the pigeon is too far from the glass.
std::optional<double> reflectionOpacity(double arrived);
// The lamp glow's strength k.
double lampGlow(double t);
QuilletDrawing::Pose quilletPose(double t, bool flapping, double preen, double nibble);

// What never moves: shelf, lamp base, stem and shade, plant, mirror stand and frame.
void drawStill(QPainter &painter);
// What moves: the lamp's glow (behind the lamp, so drawn first, under the
// still parts) and, in front of them, the glass with its reflection, the
// pigeon, its sparkles and feather.
void drawGlow(QPainter &painter, double t);
// `reflection`: the layer the mirror image is faded in, as a whole.
void drawMoving(QPainter &painter, double t, double arrived, bool forcePreenPose, GroupOpacity &reflection);
// The pigeon alone at its anchor's frame, for the scene's shadow.
void drawQuillet(QPainter &painter, double t, const State &state);
// The whole picture scaled into `size`.
void draw(QPainter &painter, const QSizeF &size, double t, double arrived, bool forcePreenPose);

} // namespace HomeMirrorDrawing

} // namespace velmo
