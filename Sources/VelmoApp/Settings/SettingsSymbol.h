#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace velmo {

// The pictograms of the settings window, drawn as our own vector icons on a
// 20 by 20 grid; those the popover or the scene kit already draw are theirs.
enum class SettingsSymbol {
    gearshapeFill,
    calendar,
    cupAndSaucerFill,
    airplane,
    arrowTriangle2Circlepath,
    exclamationmarkTriangleFill,
    playFill,
    plus,
    checkmarkCircleFill,
    arrowDownCircleFill,
    exclamationmarkCircleFill,
    chevronRight,
};

// The symbol fitted into `box` (centred, square) in one colour. The three
// circled badges draw their circle in `color` and their glyph in `glyph`.
void drawSettingsSymbol(QPainter &painter, SettingsSymbol symbol, const QRectF &box, const QColor &color,
                        const QColor &glyph = Qt::white);

} // namespace velmo
