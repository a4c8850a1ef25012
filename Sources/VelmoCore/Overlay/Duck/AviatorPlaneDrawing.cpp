/*
 * Paints the plane from fixed paths in design units, with the time changing just the scarf and the
 * propeller. motion() turns a time into four numbers, and the layer functions use those they need
 * without keeping state between frames. Each layer sets up its own DesignBox from the size, so
 * callers pass an unscaled painter and may cache the airframe apart from the moving layers. draw()
 * stacks them from back to front, while silhouette() reuses the same paths for the shadow.
 */
#include "Overlay/Duck/AviatorPlaneDrawing.h"

#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/Duck/VelmoPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <QLinearGradient>

#include <cmath>

namespace velmo::AviatorPlaneDrawing {

namespace {
using P = QPointF;
using namespace StorybookInk;
using Pal = VelmoPalette;

// The two ends at the neck stay fixed while the corners at x = 196 and 198 move by f and g. The
// notch follows the upper corner at 0.85 f, and one control point goes the other way, which makes
// the cloth ripple instead of tilting. With f = 6.5 the upper corner drops from 50 to 56.5. The
// builder takes a curve's end point first, then its control points.
QPainterPath scarfPath(double f, double g)
{
    return PathBuilder()
        .move(P(118, 69))
        .curve(P(196, 50 + f), P(146, 55 - 0.5 * f), P(170, 40 + 0.6 * g))
        .line(P(186, 61 + 0.85 * f))
        .line(P(198, 71 + g))
        .curve(P(120, 80), P(168, 78 + 0.4 * f), P(144, 76))
        .close();
}

QPainterPath finPath()
{
    return PathBuilder().move(P(148, 92)).quad(P(178, 86), P(168, 76)).quad(P(170, 124), P(186, 108)).line(P(146, 118)).close();
}

// Nose at (42, 104), tail at (166, 108). The second curve returns to the nose, so closing the path
// adds no straight edge.
QPainterPath fuselagePath()
{
    return PathBuilder()
        .move(P(42, 104))
        .curve(P(166, 108), P(44, 68), P(132, 78))
        .curve(P(42, 104), P(146, 148), P(42, 144))
        .close();
}

QPainterPath wingPath()
{
    return PathBuilder()
        .move(P(88, 112))
        .curve(P(144, 148), P(116, 108), P(154, 132))
        .curve(P(88, 112), P(122, 158), P(92, 132))
        .close();
}

// Shared by drawAirframe() and silhouette(), so the shadow follows when the duck is resized.
const QRectF kHead(84, 34, 52, 46);
const QRectF kBody(92, 68, 48, 34);
} // namespace

Motion motion(double t)
{
    Motion m;
    // Both corners swing at the same rate but 8 cos(9t - 0.8) isn't in step with 6.5 sin(9t): at t
    // = 0 the upper corner is at rest while the lower one is already about 5.6 units down.
    m.flutterF = 6.5 * std::sin(9 * t);
    m.flutterG = 8 * std::cos(9 * t - 0.8);
    // The absolute value keeps the length between 28 and 42 and gives two pulses for each turn of
    // the sine.
    m.bladeLength = 28 + 14 * std::abs(std::sin(28 * t));
    // Swings between 0.44 and 1, so it can be used directly as an opacity.
    m.blurOpacity = 0.72 + 0.28 * std::sin(18 * t);
    return m;
}

namespace {

QPen outline() { return roundPen(Pal::inkBrown, 3.4); }
QPen detailLine() { return roundPen(Pal::inkBrown, 2.4); }

} // namespace

void draw(QPainter &painter, const QSizeF &size, double t)
{
    // The scarf goes first so that its neck end disappears behind the duck, and the propeller last
    // so that it passes in front of the nose.
    drawScarf(painter, size, t);
    drawAirframe(painter, size);
    drawPropeller(painter, size, t);
}

void drawScarf(QPainter &painter, const QSizeF &size, double t)
{
    const DesignBox box(painter, size, kDesignSize);
    const Motion m = motion(t);
    // 1. Scarf, its two free corners out of step.
    fillAndStroke(painter, scarfPath(m.flutterF, m.flutterG), Pal::planeRed, outline());
}

void drawAirframe(QPainter &painter, const QSizeF &size)
{
    const DesignBox box(painter, size, kDesignSize);
    const QPen ink = outline();
    const QPen detail = detailLine();

    // 2. Tail fin.
    fillAndStroke(painter, finPath(), Pal::planeRed, ink);

    // 3-6. The duck: body, head, flying helmet, head outline.
    fillAndStroke(painter, ellipse(kBody), Pal::birdWhite, detail);
    const QPainterPath head = ellipse(kHead);
    // The head is filled here but outlined after the helmet, so the ink line also runs over the
    // helmet's edge.
    fill(painter, head, Pal::birdWhite);
    const QPainterPath helmet = PathBuilder()
                                    .move(P(87, 50))
                                    .curve(P(136, 54), P(92, 28), P(132, 28))
                                    .quad(P(132, 74), P(141, 66))
                                    .quad(P(122, 68), P(126, 74))
                                    .quad(P(118, 48), P(122, 56))
                                    .quad(P(87, 50), P(103, 44))
                                    .close();
    fillAndStroke(painter, helmet, Pal::leatherBrown, detail);
    stroke(painter, head, ink);

    // 7-9. Beak pointing left, eye, cheek.
    const QPainterPath beak =
        PathBuilder().move(P(86, 53)).quad(P(69, 56), P(75, 51)).quad(P(86, 62), P(75, 64)).close();
    fillAndStroke(painter, beak, Pal::beakYellow, detail);
    fill(painter, ellipse(QRectF(98, 52, 6.5, 7.5)), Pal::inkBrown);
    fill(painter, ellipse(QRectF(105, 60, 11, 8)), Pal::cheekPink);

    // 10. Goggles pushed up on the helmet.
    fillAndStroke(painter, ellipse(QRectF(88, 31, 17, 14)), Pal::leatherHighlight, detail);
    fillAndStroke(painter, ellipse(QRectF(102, 31, 22, 16)), Pal::leatherHighlight, detail);
    fillAndStroke(painter, ellipse(QRectF(106, 34.5, 14, 9)), Pal::goggleGlass, roundPen(Pal::inkBrown, 1.8));

    // 11. Cockpit rim.
    fillAndStroke(painter, continuousRoundedRect(QRectF(88, 71, 42, 11), 5.5), Pal::planeRedDeep, detail);

    // 12. Fuselage with its stripes and nose cowling.
    const QPainterPath fuselage = fuselagePath();
    QLinearGradient body(P(100, 76), P(100, 142));
    body.setColorAt(0, Pal::planeRed);
    body.setColorAt(1, Pal::planeRedDeep);
    fill(painter, fuselage, body);
    // The stripes and the cowling overshoot the hull on purpose, the cowling starting at x = 34
    // before the nose at 42, and the clip trims them. Intersecting keeps a clip that the caller
    // has set.
    painter.save();
    painter.setClipPath(fuselage, Qt::IntersectClip);
    stroke(painter, PathBuilder().move(P(68, 68)).quad(P(64, 146), P(56, 107)), strokePen(Pal::wingStripe, 6.5));
    stroke(painter, PathBuilder().move(P(80, 68)).quad(P(76, 146), P(68, 107)), strokePen(Pal::wingStripe, 3.5));
    fill(painter, ellipse(QRectF(34, 84, 28, 42)), Pal::leatherBrown);
    painter.restore();
    // Stroked after the clip is lifted; inside it the outer half of the line would be missing.
    stroke(painter, fuselage, ink);

    // 13. Wing with its stripe.
    const QPainterPath wing = wingPath();
    fill(painter, wing, Pal::planeRed);
    painter.save();
    painter.setClipPath(wing, Qt::IntersectClip);
    stroke(painter, line(P(92, 118), P(148, 132)), strokePen(Pal::wingStripe, 5.5));
    painter.restore();
    stroke(painter, wing, ink);
}

void drawPropeller(QPainter &painter, const QSizeF &size, double t)
{
    const DesignBox box(painter, size, kDesignSize);
    const Motion m = motion(t);
    const double L = m.bladeLength, a = m.blurOpacity;
    // 14. Propeller blur arcs, clockwise on screen.
    const QPainterPath blur1 = PathBuilder().arc(P(45, 104), 42, 195, 262, ArcDirection::clockwiseOnScreen);
    stroke(painter, blur1, strokePen(withOpacity(Pal::birdWhite, a), 3.2, Qt::RoundCap));
    const QPainterPath blur2 = PathBuilder().arc(P(45, 104), 40, 115, 168, ArcDirection::clockwiseOnScreen);
    stroke(painter, blur2, strokePen(withOpacity(Pal::birdWhite, 0.9 * a), 3, Qt::RoundCap));

    // 15. Blades, pulsing in length, never shorter than 25 units.
    const QBrush bladeFill = withOpacity(Pal::wingStripe, 0.92);
    const QPen bladeLine = strokePen(withOpacity(Pal::inkBrown, 0.85), 2);
    // Both blades are L - 3 long and leave a gap of 6 units around the hub at y = 104. With L = 28
    // they span 76 to 101 and 107 to 132; the spinner painted last covers the gap.
    fillAndStroke(painter, ellipse(QRectF(35, 104 - L, 14, L - 3)), bladeFill, bladeLine);
    fillAndStroke(painter, ellipse(QRectF(35, 107, 14, L - 3)), bladeFill, bladeLine);

    // 16. Spinner.
    fillAndStroke(painter, ellipse(QRectF(33.5, 95.5, 17, 17)), Pal::wingStripe, detailLine());
}

QPainterPath silhouette(const QSizeF &size)
{
    QPainterPath path;
    // The parts overlap, and Qt's default odd-even rule would turn the overlaps into holes in the
    // shadow.
    path.setFillRule(Qt::WindingFill);
    for (const QPainterPath &part : {scarfPath(0, 0), finPath(), fuselagePath(), wingPath()})
        path.addPath(part);
    path.addEllipse(kHead);
    path.addEllipse(kBody);
    // The propeller at its middle length.
    path.addEllipse(QRectF(35, 69, 14, 73));
    // Width and height scale separately, as the drawing is stretched too: a size of 448 x 176
    // doubles x and leaves y alone.
    return QTransform::fromScale(size.width() / kDesignSize.width(), size.height() / kDesignSize.height()).map(path);
}

} // namespace velmo::AviatorPlaneDrawing
