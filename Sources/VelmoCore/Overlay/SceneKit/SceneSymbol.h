#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>

namespace velmo {

// The small pictograms the cards and badges use, drawn as our own vector icons
// on a 20 by 20 grid and scaled to the box they are given.
enum class SceneSymbol {
    clock,
    clockFill,
    videoFill,
    mappinAndEllipse,
    clockArrowCirclepath,
    pawprintFill,
    birdFill,
    envelopeFill,
    envelopeOpenFill,
    newspaperFill,
    airplane,
    cupAndSaucerFill,
};

// By the names drawings use ("clock.fill", "video.fill", …).
std::optional<SceneSymbol> sceneSymbolNamed(const QString &name);
QString sceneSymbolName(SceneSymbol symbol);

// The symbol's outline filled in one colour, fitted into `box` (centred,
// keeping its square shape).
QPainterPath sceneSymbolPath(SceneSymbol symbol, const QRectF &box);
// Maps the 20 by 20 grid of a symbol into `box`, centred and kept square.
QTransform symbolGridTransform(const QRectF &box);
void drawSceneSymbol(QPainter &painter, SceneSymbol symbol, const QRectF &box, const QBrush &brush);

} // namespace velmo
