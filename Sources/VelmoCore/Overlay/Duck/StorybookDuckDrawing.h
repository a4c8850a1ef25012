#pragma once

#include <QPainter>
#include <QSizeF>

namespace velmo {

// The cream duck with the orange bill and the blue scarf, seen from the side
// and facing right, drawn in a 196 x 190 design box stretched to `size`.
namespace StorybookDuckDrawing {

inline constexpr QSizeF kDesignSize{196, 190};

// The values that move the duck at scene time t.
struct Motion {
    double leftLift = 0;  // L
    double rightLift = 0; // R
    double bodyBob = 0;   // b
    double headBob = 0;   // hb
    bool eyeClosed = false;
    double scarfFlutter = 0; // s
    double wingSwing = 0;    // a
};
Motion motion(double t, bool waddling, bool thinking);

void draw(QPainter &painter, const QSizeF &size, double t, bool waddling, bool thinking);

// Three short yellow rays fanning up and to the right, for the corner of the
// thought cloud (58 x 48 in the scene).
void drawSparkleRays(QPainter &painter, const QSizeF &size);

} // namespace StorybookDuckDrawing

} // namespace velmo
