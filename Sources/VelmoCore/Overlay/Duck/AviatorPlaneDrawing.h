#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QSizeF>

namespace velmo {

// The red propeller plane flying left, with the duck in the cockpit in a
// leather helmet, goggles and a fluttering scarf; designed in a 224 x 176 box
// and stretched to `size`.
namespace AviatorPlaneDrawing {

inline constexpr QSizeF kDesignSize{224, 176};

struct Motion {
    double flutterF = 0;      // f
    double flutterG = 0;      // g
    double bladeLength = 0;   // L
    double blurOpacity = 0;   // a
};
Motion motion(double t);

void draw(QPainter &painter, const QSizeF &size, double t);
// The same in three layers: the scarf behind, the airframe with the pilot
// (which never moves) and the spinning propeller in front.
void drawScarf(QPainter &painter, const QSizeF &size, double t);
void drawAirframe(QPainter &painter, const QSizeF &size);
void drawPropeller(QPainter &painter, const QSizeF &size, double t);

// The plane's outline at rest, scaled to `size`: what casts its shadow.
QPainterPath silhouette(const QSizeF &size);

} // namespace AviatorPlaneDrawing

} // namespace velmo
