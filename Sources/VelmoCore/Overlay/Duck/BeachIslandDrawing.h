#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace velmo {

// The beach break's picture: a sand island with a swaying coconut palm, a
// beach umbrella, a folding deck chair, the duck that hops onto it, drops
// its sunglasses on and lounges, and a coconut drink. Designed in a 600 x 315
// box and stretched to `size`.
namespace BeachIslandDrawing {

inline constexpr QSizeF kDesignSize{600, 315};

// The deck chair at openness c (clamped to 0…1).
struct Chair {
    QPointF backTop;  // (bx, by)
    QPointF seatEnd;  // (fx, fy)
    QPointF legAStart, legAEnd, legBStart, legBEnd;
    double shadowWidth = 0;
};
Chair chair(double chairOpen);

// Where the duck's own frame sits at seat progress d (clamped) and time t:
// translated, then rotated, then scaled by 1.12.
QTransform duckTransform(double duckSeated, double t);

// The sunglasses' glint opacity at time t.
double glintOpacity(double t);

QPainterPath islandPath();

void draw(QPainter &painter, const QSizeF &size, double t, double chairOpen, double duckSeated,
          double glassesProgress);
// The same in layers, back to front: what never moves (island, trunk,
// umbrella, drink, which overlap none of the rest), the swaying crown, the
// chair and the duck.
void drawStill(QPainter &painter, const QSizeF &size);
void drawPalmCrown(QPainter &painter, const QSizeF &size, double t);
void drawChair(QPainter &painter, const QSizeF &size, double chairOpen);
void drawDuck(QPainter &painter, const QSizeF &size, double t, double duckSeated, double glassesProgress);

} // namespace BeachIslandDrawing

} // namespace velmo
