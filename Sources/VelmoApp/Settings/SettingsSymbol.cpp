#include "Settings/SettingsSymbol.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace velmo {

namespace {

QPainterPath stroked(const QPainterPath &path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

QPainterPath circle(QPointF centre, double r)
{
    QPainterPath p;
    p.addEllipse(centre, r, r);
    return p;
}

QPainterPath gear()
{
    QPainterPath teeth;
    const QPointF c(10, 10);
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 45.0);
        teeth.addPath(t.map(continuousRoundedRect(QRectF(-2.1, -9.2, 4.2, 5), 1.1)));
    }
    return teeth.united(circle(c, 6.9)).subtracted(circle(c, 2.9)).simplified();
}

QPainterPath calendarPage()
{
    QPainterPath page = continuousRoundedRect(QRectF(2, 3.2, 16, 14.6), 3);
    QPainterPath band = QPainterPath();
    band.addRect(QRectF(2, 7.4, 16, 1.4));
    QPainterPath cells;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col)
            cells.addRect(QRectF(4.6 + col * 3, 10.4 + row * 3.4, 1.8, 1.8));
    }
    QPainterPath rings = continuousRoundedRect(QRectF(5.6, 1.4, 1.8, 3.6), 0.9)
                             .united(continuousRoundedRect(QRectF(12.6, 1.4, 1.8, 3.6), 0.9));
    return page.subtracted(band).subtracted(cells).united(rings);
}

QPainterPath circlingArrows()
{
    // Two arcs chasing each other around the centre, each ending in a head.
    QPainterPath result;
    for (int half = 0; half < 2; ++half) {
        QTransform t;
        t.translate(10, 10);
        t.rotate(half * 180.0);
        QPainterPath arc = PathBuilder().arc({0, 0}, 6.6, 200, 330, ArcDirection::clockwiseOnScreen).path();
        const double end = 330 * std::numbers::pi / 180;
        const QPointF tip(6.6 * std::cos(end), 6.6 * std::sin(end));
        QPainterPath head =
            PathBuilder().move(tip + QPointF(2.8, -1.4)).line(tip + QPointF(-1.2, -3.4)).line(tip + QPointF(0.2, 1.6))
                .close().path();
        result.addPath(t.map(stroked(arc, 1.8).united(head)));
    }
    return result.simplified();
}

QPainterPath warningTriangle()
{
    QPainterPath triangle = PathBuilder().move({10, 1.6}).line({19, 17.6}).line({1, 17.6}).close().path();
    triangle = stroked(triangle, 2.2).united(triangle);
    QPainterPath mark = stroked(PathBuilder().move({10, 7}).line({10, 11.6}).path(), 2);
    mark.addPath(circle({10, 14.6}, 1.2));
    return triangle.subtracted(mark.simplified());
}

QPainterPath playTriangle()
{
    QPainterPath triangle = PathBuilder().move({5, 3}).line({17, 10}).line({5, 17}).close().path();
    return stroked(triangle, 2).united(triangle);
}

QPainterPath plusSign()
{
    return stroked(PathBuilder().move({10, 3}).line({10, 17}).move({3, 10}).line({17, 10}).path(), 2.2);
}

QPainterPath chevron()
{
    return stroked(PathBuilder().move({7.5, 4}).line({13.5, 10}).line({7.5, 16}).path(), 2.2);
}

QPainterPath badgeGlyph(SettingsSymbol symbol)
{
    switch (symbol) {
    case SettingsSymbol::checkmarkCircleFill:
        return stroked(PathBuilder().move({6, 10.4}).line({8.8, 13.2}).line({14.2, 7.2}).path(), 2);
    case SettingsSymbol::arrowDownCircleFill:
        return stroked(PathBuilder().move({10, 5.4}).line({10, 14}).move({6.4, 10.6}).line({10, 14.2})
                           .line({13.6, 10.6}).path(),
                       2);
    case SettingsSymbol::exclamationmarkCircleFill: {
        QPainterPath mark = stroked(PathBuilder().move({10, 5.6}).line({10, 10.8}).path(), 2.1);
        mark.addPath(circle({10, 14}, 1.25));
        return mark.simplified();
    }
    default:
        return {};
    }
}

QPainterPath unitPath(SettingsSymbol symbol)
{
    switch (symbol) {
    case SettingsSymbol::gearshapeFill: return gear();
    case SettingsSymbol::calendar: return calendarPage();
    case SettingsSymbol::arrowTriangle2Circlepath: return circlingArrows();
    case SettingsSymbol::exclamationmarkTriangleFill: return warningTriangle();
    case SettingsSymbol::playFill: return playTriangle();
    case SettingsSymbol::plus: return plusSign();
    case SettingsSymbol::chevronRight: return chevron();
    case SettingsSymbol::cupAndSaucerFill:
        return sceneSymbolPath(SceneSymbol::cupAndSaucerFill, QRectF(0, 0, 20, 20));
    case SettingsSymbol::airplane: return sceneSymbolPath(SceneSymbol::airplane, QRectF(0, 0, 20, 20));
    case SettingsSymbol::checkmarkCircleFill:
    case SettingsSymbol::arrowDownCircleFill:
    case SettingsSymbol::exclamationmarkCircleFill: return circle({10, 10}, 9.4);
    }
    return {};
}

} // namespace

void drawSettingsSymbol(QPainter &painter, SettingsSymbol symbol, const QRectF &box, const QColor &color,
                        const QColor &glyph)
{
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 20.0, side / 20.0);
    painter.fillPath(unitPath(symbol), color);
    const QPainterPath inner = badgeGlyph(symbol);
    if (!inner.isEmpty())
        painter.fillPath(inner, glyph);
    painter.restore();
}

} // namespace velmo
