/*
 * Draws the settings pictograms as vector paths on a 20 by 20 grid. A symbol is first turned into
 * a description of its filled outline and its stroked lines, taken from the shared icon sets or
 * built here. The drawing function then scales the painter to the target box and paints the fill,
 * with the lines on top. Coordinates and line widths are therefore in grid units and grow with the
 * box.
 */
#include "Settings/SettingsSymbol.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "SymbolIcons.h"

#include <QPainterPath>

namespace velmo {

namespace {

// A symbol on its 20 x 20 grid: a filled outline, and lines drawn over it
// with round ends, either in the symbol's colour or in the glyph colour.
struct Glyph {
    QPainterPath fill;
    QPainterPath lines;
    // In grid units: a width of 2 comes out 1 unit wide when the symbol is drawn at a side of 10.
    double lineWidth = 2;
    bool linesInGlyphColor = false;
};

QPainterPath fromApp(AppSymbol symbol)
{
    // Asking for the path in a 20 by 20 box puts it on the same grid as the symbols built here, so
    // a single scale serves both.
    return appSymbolPath(symbol, QRectF(0, 0, 20, 20));
}

QPainterPath fromScene(SceneSymbol symbol)
{
    return sceneSymbolPath(symbol, QRectF(0, 0, 20, 20));
}

QPainterPath calendarPage()
{
    QPainterPath band;
    band.addRect(QRectF(2, 7.4, 16, 1.4));
    QPainterPath cells;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col)
            cells.addRect(QRectF(4.6 + col * 3, 10.4 + row * 3.4, 1.8, 1.8));
    }
    const QPainterPath rings = continuousRoundedRect(QRectF(5.6, 1.4, 1.8, 3.6), 0.9)
                                   .united(continuousRoundedRect(QRectF(12.6, 1.4, 1.8, 3.6), 0.9));
    // The rings are united last, after the cuts. They begin at y = 1.4 and so rise above the page,
    // whose top edge is at 3.2.
    return continuousRoundedRect(QRectF(2, 3.2, 16, 14.6), 3).subtracted(band).subtracted(cells).united(rings);
}

QPainterPath disc()
{
    QPainterPath p;
    p.addEllipse(QPointF(10, 10), 9.4, 9.4);
    return p;
}

QPainterPath exclamationMark(double top, double bottom, double dotY)
{
    QPainterPath mark = PathBuilder().move({10, top}).line({10, bottom}).path();
    mark.moveTo(10, dotY);
    // The tiny length keeps the segment from being dropped as empty; the pen's round caps turn it
    // into a dot as wide as the line. With a width of 2.1, a bar ending at 10.8 and a dot at 14, a
    // gap of 1.1 stays between them.
    mark.lineTo(10, dotY + 0.01);
    return mark;
}

Glyph glyph(SettingsSymbol symbol)
{
    switch (symbol) {
    case SettingsSymbol::gearshapeFill: return {fromApp(AppSymbol::gearshape), {}};
    case SettingsSymbol::arrowTriangle2Circlepath: return {fromApp(AppSymbol::arrowTriangle2Circlepath), {}};
    case SettingsSymbol::playFill: return {fromApp(AppSymbol::playFill), {}};
    case SettingsSymbol::plus: return {fromApp(AppSymbol::plus), {}};
    case SettingsSymbol::cupAndSaucerFill: return {fromScene(SceneSymbol::cupAndSaucerFill), {}};
    case SettingsSymbol::airplane: return {fromScene(SceneSymbol::airplane), {}};
    case SettingsSymbol::calendar: return {calendarPage(), {}};
    case SettingsSymbol::exclamationmarkTriangleFill: {
        // The 2.4 stroke adds 1.2 around the triangle, so its corners are set in from the grid's
        // edge: the left one at 1.8 reaches out to 0.6.
        const QPainterPath triangle = PathBuilder().move({10, 2.4}).line({18.2, 16.8}).line({1.8, 16.8}).close().path();
        // The outline's own round joins come from drawing it thick as well as filled.
        Glyph g{triangle, triangle, 2.4, false};
        return g;
    }
    case SettingsSymbol::chevronRight:
        return {{}, PathBuilder().move({7.5, 4}).line({13.5, 10}).line({7.5, 16}).path(), 2.2, false};
    case SettingsSymbol::checkmarkCircleFill:
        return {disc(), PathBuilder().move({6, 10.4}).line({8.8, 13.2}).line({14.2, 7.2}).path(), 2, true};
    case SettingsSymbol::arrowDownCircleFill:
        // The app's arrow is cut out of its disc; the caller's rim shows through it.
        return {fromApp(AppSymbol::arrowDownCircleFill), {}};
    case SettingsSymbol::exclamationmarkCircleFill:
        return {disc(), exclamationMark(5.6, 10.8, 14), 2.1, true};
    }
    // Reached only for a value outside the enum; the empty glyph then draws nothing.
    return {};
}

} // namespace

void drawSettingsSymbol(QPainter &painter, SettingsSymbol symbol, const QRectF &box, const QColor &color,
                        const QColor &glyphColor)
{
    // The shorter side decides the size and the symbol is centred: in a box of 30 by 20 the side
    // is 20 and the symbol starts 5 from the left.
    const double side = std::min(box.width(), box.height());
    const Glyph g = glyph(symbol);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The translation comes before the scaling because its offsets are in the caller's units;
    // after it they would be scaled as well.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 20.0, side / 20.0);
    painter.fillPath(g.fill, color);
    if (!g.lines.isEmpty()) {
        painter.strokePath(g.lines, QPen(g.linesInGlyphColor ? glyphColor : color, g.lineWidth, Qt::SolidLine,
                                         Qt::RoundCap, Qt::RoundJoin));
    }
    // The triangle already uses its one set of lines for its own rounded outline in `color`, so
    // the mark in `glyphColor` needs a separate stroke, drawn last to lie on top.
    if (symbol == SettingsSymbol::exclamationmarkTriangleFill)
        painter.strokePath(exclamationMark(7.4, 11.4, 14.2),
                           QPen(glyphColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

} // namespace velmo
