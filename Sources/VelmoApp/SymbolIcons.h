#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace velmo {

// The pictograms of the popover, drawn as our own vector icons on a 20 by 20
// grid and fitted to the box they are given.
enum class AppSymbol {
    gearshape,
    plus,
    xmark,
    playFill,
    trash,
    cupAndSaucerFill,
    arrowTriangle2Circlepath,
    bellBadgeFill,
    arrowDownCircleFill,
};

QPainterPath appSymbolPath(AppSymbol symbol, const QRectF &box);
void drawAppSymbol(QPainter &painter, AppSymbol symbol, const QRectF &box, const QColor &color);
// The symbol in `color`, `logicalSize` pixels square, sharp at 1x and 2x.
QIcon appSymbolIcon(AppSymbol symbol, const QColor &color, double logicalSize);

} // namespace velmo
