#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QSizeF>

namespace velmo {

// The cream clouds of the sky-banner scene: two swaying banks along the
// bottom edge and three puffs drifting to the right across the sky.
namespace SkyCloudsDrawing {

inline constexpr double kBankHeight = 150;
// The bank's canvas reaches this far past each side of the screen.
inline constexpr double kBankOverhang = 40;

// How far the front bank sways left (the back one 0.6 of it right) at time t.
double bankSway(double t);

// In the bank's canvas of width `screenWidth` + 80 and height 150: the back
// bank is filled `cloudShadow`, the front one over it `cloudCream`.
QPainterPath backBankPath(double screenWidth, double t);
QPainterPath frontBankPath(double screenWidth, double t);

// Where puff `index` (0 to 2) is centred at time t over a container of `size`.
QPointF puffPosition(int index, const QSizeF &size, double t);
// Puff `index`'s size unit: it reaches 1.4 of it left of its centre, 2.15
// right, 0.95 above and 0.6 below.
double puffScale(int index);
void drawDriftingPuffs(QPainter &painter, const QSizeF &size, double t);

} // namespace SkyCloudsDrawing

} // namespace velmo
