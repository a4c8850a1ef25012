#pragma once

#include "Overlay/SceneKit/CachedLayer.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

namespace velmo {

// Mirra, the long-haired tabby, drawn in her own coordinates (points, y down,
// the origin near the middle of her body); the scenes move and scale the
// painter first. Every routine reads only its arguments and the palette and
// is called on every frame with the timeline's time in seconds. `ink` strokes
// the outlines of body, head and tail, `thinInk` the legs, paws, arms and
// ears; both are round-capped brown pens from the scene.
namespace MirraCatArt {

// The two strokes a scene hands to every routine: brown, round caps and
// joins, `inkWidth` (3.1 or 3.2) and 2 points wide.
struct Inks {
    QPen ink;
    QPen thinInk;
};
Inks inks(double inkWidth);

// Walking, legs swinging, for the keyboard scene's walk in and out.
void drawTrotting(QPainter &p, double time, const QPen &ink, const QPen &thinInk);
// Pictures of the head's still parts that a caller keeps from frame to
// frame: the face but for the eyes, and the ears while they do not twitch.
// Drawn once and then only placed; meant for a head that is always tilted
// or drawn scaled. Drawn only moved, Qt places a picture on whole pixels,
// where it would step against the parts drawn in place around it.
struct HeadLayers {
    CachedLayer face;
    CachedLayer ears;
};
// The parts of a loaf that its breathing only moves: its paws and its
// head's still parts; meant for a loaf drawn scaled, as for the head.
struct LoafLayers {
    CachedLayer paws;
    HeadLayers head;
};

// Lying as a loaf: awake with a swaying plume of a tail, or asleep with
// closed eyes and the tail curled round her (its sway reduced further).
// With `layers` its still parts are drawn from them.
void drawLoaf(QPainter &p, double time, bool isSleeping, double tailWagScale, const QPen &ink, const QPen &thinInk,
              LoafLayers *layers = nullptr);
// Stretching on the shelf: 0 standing, 1 fully stretched (clamped).
void drawStretching(QPainter &p, double time, double stretchAmount, const QPen &ink, const QPen &thinInk);

// Sitting, the right paw raised by `pawLift` (0 down, 1 up; clamped);
// `eyeLookOffset` moves the pupils. `headLayers` as for the head.
void drawSittingPawTap(QPainter &p, double time, double pawLift, QPointF eyeLookOffset, const QPen &ink,
                       const QPen &thinInk, HeadLayers *headLayers = nullptr);
// The head about `center`, tilted by `headTiltDegrees`; `earTwitch` adds to
// the ears' tilt. Awake, the eyes blink for 0.22 s every 4 s. With `layers`
// its still parts are drawn from them.
void drawMirraHead(QPainter &p, QPointF center, double time, bool isSleeping, double earTwitch, QPointF eyeLookOffset,
                   double headTiltDegrees, const QPen &ink, const QPen &thinInk, HeadLayers *layers = nullptr);

// True while an awake cat's eyes are shut at `time`.
bool isBlinking(double time);

// The parts the poses share.
void drawFluffySiberianTail(QPainter &p, QPointF origin, double flipX, double sway, double scale, const QPen &ink);
void drawCurledSiberianTail(QPainter &p, double sway, const QPen &ink);
void drawStripedPaw(QPainter &p, const QRectF &rect, const QPen &thinInk);

} // namespace MirraCatArt

} // namespace velmo
