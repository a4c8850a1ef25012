#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace velmo {

// The envelope in the middle of the air-mail scene: its back panel, the top
// flap that swings open in perspective about its upper edge, the front
// pocket that hides the letter's lower edge, the red wax seals, and the
// burst of yellow strokes that flashes where the seal breaks. Stage
// coordinates: the envelope is 556 x 296 and stands at the bottom of its
// stage, whose height `stageHeight` a tall letter can raise above 296.
namespace EnvelopeDrawing {

inline constexpr double kWidth = 556;
inline constexpr double kHeight = 296;
inline constexpr double kFlapHeight = 152;
inline constexpr double kPocketHeight = 68;
inline constexpr QSizeF kBurstSize{110, 80};

// Past 90 degrees the flap shows its inside, has lost its seal and lies
// behind the letter; at 90 exactly it still counts as closed.
inline bool isFlapOpen(double flapAngle) { return flapAngle > 90; }

QPainterPath topFlapPath(double w, double h);
QPainterPath bottomPocketPath(double w, double h);

QRectF backPanelRect(double stageHeight);
QRectF flapRect(double stageHeight);
QRectF pocketRect(double stageHeight);
// The flap turned by `degrees` about its upper edge, seen in perspective:
// maps the flap's own frame (origin at its top left) into the stage.
QTransform flapTransform(double degrees, double stageHeight);

// Each in stage coordinates, without their drop shadows (the scene keeps
// those, blurred once).
void drawBackPanel(QPainter &painter, double stageHeight);
QPainterPath backPanelShape(double stageHeight);
// The flap in its own frame (apply flapTransform first): its outer side
// while closed, its inside once open.
void drawFlap(QPainter &painter, bool open);
void drawPocket(QPainter &painter, double stageHeight);
// The seals: 46 across near the closed flap's tip (in the flap's frame),
// 30 across on the pocket (in the stage).
inline constexpr double kFlapSealDiameter = 46;
inline constexpr double kPocketSealDiameter = 30;
inline constexpr QPointF kFlapSealCentre{kWidth / 2, kFlapHeight + 16 - kFlapSealDiameter / 2};
QPointF pocketSealCentre(double stageHeight);

// A red wax seal of diameter `d` centred on `centre`, without its shadow.
void drawWaxSeal(QPainter &painter, QPointF centre, double d);

// The five strokes of the burst, in a box of `size`.
void drawSealBurst(QPainter &painter, const QSizeF &size);

} // namespace EnvelopeDrawing

} // namespace velmo
