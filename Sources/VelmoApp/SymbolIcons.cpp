/*
 * Builds each pictogram as one filled outline on a 20 by 20 grid, then fits it to the caller's
 * box. unitPath picks the shape, appSymbolPath maps it, drawAppSymbol fills it, and appSymbolIcon
 * paints it into the images of a QIcon. Strokes are turned into outlines and holes are cut out of
 * the geometry, so a single colour is enough and the background shows through the gaps.
 */
#include "SymbolIcons.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QImage>
#include <QPixmap>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace velmo {

namespace {

QPainterPath gear()
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        // A tooth is laid out around the origin, pointing up from radius 5.0 to 9.4. Its foot lies
        // well inside the body's radius of 7.0, so the union leaves no seam.
        QPainterPath tooth = continuousRoundedRect(QRectF(-1.9, -9.4, 3.8, 4.4), 1.0);
        // The transform turns the tooth about the origin first and moves it to the centre (10, 10)
        // afterwards; the other order would swing it off the grid.
        teeth.addPath(QTransform().translate(10, 10).rotate(45.0 * i).map(tooth));
    }
    return circlePath({10, 10}, 7.0).united(teeth.simplified()).subtracted(circlePath({10, 10}, 2.9));
}

QPainterPath trashCan()
{
    QPainterPath lid = strokeOutline(linePath({3.2, 5.2}, {16.8, 5.2}), 1.7);
    QPainterPath handle = strokeOutline(PathBuilder().move({7.6, 5.0}).line({7.9, 2.9}).line({12.1, 2.9}).line({12.4, 5.0}).path(), 1.5);
    QPainterPath body = strokeOutline(
        PathBuilder().move({4.9, 6.8}).line({5.8, 17.2}).line({14.2, 17.2}).line({15.1, 6.8}).path(), 1.6);
    QPainterPath ribs = strokeOutline(linePath({8.3, 9.2}, {8.5, 14.8}), 1.3)
                            .united(strokeOutline(linePath({11.7, 9.2}, {11.5, 14.8}), 1.3));
    return lid.united(handle).united(body).united(ribs);
}

// One half of the two-arrow circle: an arc from `startDegrees` to `endDegrees`
// (clockwise on screen) ending in an arrowhead.
QPainterPath circleArrow(double startDegrees, double endDegrees)
{
    const QPointF centre(10, 10);
    const double r = 6.4;
    // Qt counts angles counter-clockwise on screen; these run clockwise.
    const QRectF bounds(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPainterPath arcPath;
    arcPath.arcMoveTo(bounds, -startDegrees);
    arcPath.arcTo(bounds, -startDegrees, -(endDegrees - startDegrees));
    QPainterPath arc = strokeOutline(arcPath, 1.8);
    const double a = endDegrees * std::numbers::pi / 180.0;
    const QPointF end = centre + QPointF(r * std::cos(a), r * std::sin(a));
    // The direction of travel at the arc's end, clockwise with y pointing down. At 330 degrees the
    // end is about (15.5, 6.8) and this is (0.5, 0.87), down and to the right; the tip lies 3.0
    // further that way.
    const QPointF along(-std::sin(a), std::cos(a));
    const QPointF across(std::cos(a), std::sin(a));
    QPainterPath head = PathBuilder()
                            .move(end + along * 3.0)
                            .line(end - along * 0.6 + across * 3.0)
                            .line(end - along * 0.6 - across * 3.0)
                            .close()
                            .path();
    return arc.united(strokeOutline(head, 0.8)).united(head);
}

QPainterPath bellWithBadge()
{
    QPainterPath bell = PathBuilder()
                            .move({9.6, 3.4})
                            .curve({14.6, 8.6}, {12.6, 3.4}, {14.6, 5.6})
                            .line({14.6, 11.8})
                            .line({16.6, 14.6})
                            .line({2.6, 14.6})
                            .line({4.6, 11.8})
                            .line({4.6, 8.6})
                            .curve({9.6, 3.4}, {4.6, 5.6}, {6.6, 3.4})
                            .close()
                            .path();
    // The rectangle removes the circle above y = 15.6, leaving a bowl one unit below the bell's
    // rim at 14.6.
    QPainterPath clapper = circlePath({9.6, 16.3}, 2.1).subtracted(QPainterPath([] {
        QPainterPath top;
        top.addRect(QRectF(6, 12, 8, 3.6));
        return top;
    }()));
    // The cut comes before the badge is added: radius 4.4 out, radius 3.2 back in, which leaves a
    // clear ring 1.2 wide between bell and badge.
    QPainterPath shape = bell.united(clapper).subtracted(circlePath({15.4, 4.6}, 4.4));
    return shape.united(circlePath({15.4, 4.6}, 3.2));
}

QPainterPath unitPath(AppSymbol symbol)
{
    switch (symbol) {
    case AppSymbol::gearshape:
        return gear();
    case AppSymbol::plus:
        return strokeOutline(linePath({10, 3.2}, {10, 16.8}), 2.4)
            .united(strokeOutline(linePath({3.2, 10}, {16.8, 10}), 2.4));
    case AppSymbol::xmark:
        return strokeOutline(linePath({4.6, 4.6}, {15.4, 15.4}), 2.3)
            .united(strokeOutline(linePath({15.4, 4.6}, {4.6, 15.4}), 2.3));
    case AppSymbol::playFill: {
        QPainterPath triangle = PathBuilder().move({5.6, 3.4}).line({16.4, 10}).line({5.6, 16.6}).close().path();
        return triangle.united(strokeOutline(triangle, 1.6));
    }
    case AppSymbol::trash:
        return trashCan();
    case AppSymbol::cupAndSaucerFill:
        return sceneSymbolPath(SceneSymbol::cupAndSaucerFill, QRectF(0, 0, 20, 20));
    case AppSymbol::arrowTriangle2Circlepath:
        // The second arrow is the first turned by 180 degrees; each sweeps 130 and leaves 50
        // before the next for the arrowhead.
        return circleArrow(200, 330).united(circleArrow(20, 150));
    case AppSymbol::bellBadgeFill:
        return bellWithBadge();
    case AppSymbol::arrowDownCircleFill: {
        QPainterPath arrow = linePath({10, 5.0}, {10, 14.4});
        arrow.addPath(PathBuilder().move({6.2, 10.8}).line({10, 14.6}).line({13.8, 10.8}).path());
        return circlePath({10, 10}, 9.2).subtracted(strokeOutline(arrow, 2.0));
    }
    }
    // Reached only by a value outside the enum, which draws nothing.
    return {};
}

} // namespace

QPainterPath appSymbolPath(AppSymbol symbol, const QRectF &box)
{
    return symbolGridTransform(box).map(unitPath(symbol));
}

void drawAppSymbol(QPainter &painter, AppSymbol symbol, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(appSymbolPath(symbol, box), color);
    painter.restore();
}

QIcon appSymbolIcon(AppSymbol symbol, const QColor &color, double logicalSize)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        // Rounded up so that a fractional size is not cropped: 16.5 gives 17 pixels at 1x and 33
        // at 2x.
        const int pixels = int(std::ceil(logicalSize * scale));
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is used again.
            QPainter painter(&image);
            drawAppSymbol(painter, symbol, QRectF(0, 0, pixels, pixels), color);
        }
        // Set after painting, because the box above is in device pixels; set earlier, the 2x
        // symbol would be drawn twice too large and clipped.
        image.setDevicePixelRatio(scale);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace velmo
