/*
 * Turns symbols into vector outlines and fills them in a given box with one brush. Shapes are
 * built in grid units, with lines turned into filled outlines first, so a single fill paints the
 * whole icon and inner details are holes. A square, centred mapping fits the grid into the box.
 * Drawing keeps the grid outlines and scales the painter, while the path function returns geometry
 * already mapped.
 */
#include "Overlay/SceneKit/SceneSymbol.h"

#include "Overlay/SceneKit/PathBuilder.h"

#include <QHash>

#include <array>
#include <utility>

namespace velmo {

namespace {

// Lookups in both directions scan this table. An extra entry does not compile; a missing one would
// leave a null name.
const std::array<std::pair<SceneSymbol, const char *>, 12> kNames{{
    {SceneSymbol::clock, "clock"},
    {SceneSymbol::clockFill, "clock.fill"},
    {SceneSymbol::videoFill, "video.fill"},
    {SceneSymbol::mappinAndEllipse, "mappin.and.ellipse"},
    {SceneSymbol::clockArrowCirclepath, "clock.arrow.circlepath"},
    {SceneSymbol::pawprintFill, "pawprint.fill"},
    {SceneSymbol::birdFill, "bird.fill"},
    {SceneSymbol::envelopeFill, "envelope.fill"},
    {SceneSymbol::envelopeOpenFill, "envelope.open.fill"},
    {SceneSymbol::newspaperFill, "newspaper.fill"},
    {SceneSymbol::airplane, "airplane"},
    {SceneSymbol::cupAndSaucerFill, "cup.and.saucer.fill"},
}};

// y grows downwards, so a positive hourY points the hour hand below the centre. Both hands are one
// line through the centre, so stroking joins them there: with 10, 10 and 5, 3.2, 2.2 it runs 10, 5
// to 10, 10 to 13.2, 12.2.
QPainterPath clockHands(QPointF centre, double minute, double hourX, double hourY)
{
    return PathBuilder().move(centre + QPointF(0, -minute)).line(centre).line(centre + QPointF(hourX, hourY)).path();
}

// Every icon on its 20 x 20 grid.
QPainterPath unitPath(SceneSymbol symbol)
{
    switch (symbol) {
    // The ring's stroke reaches half its width past the radius: 8.2 + 0.85 = 9.05, close to the
    // filled clock's 9, so both look the same size.
    case SceneSymbol::clock:
        return strokeOutline(circlePath({10, 10}, 8.2), 1.7)
            .united(strokeOutline(clockHands({10, 10}, 5, 3.2, 2.2), 1.7));
    case SceneSymbol::clockFill:
        return circlePath({10, 10}, 9).subtracted(strokeOutline(clockHands({10, 10}, 5.4, 3.6, 2.4), 1.9));
    case SceneSymbol::videoFill: {
        QPainterPath body = continuousRoundedRect(QRectF(0.8, 4.6, 12.6, 10.8), 2.6);
        QPainterPath lens =
            PathBuilder().move({14.4, 8.4}).line({18.2, 5.9}).line({19.2, 6.4}).line({19.2, 13.6}).line({18.2, 14.1})
                .line({14.4, 11.6}).close().path();
        // Stroking the lens and keeping its inside grows it by 0.45. Its left edge moves from 14.4
        // to 13.95, which still leaves 0.55 to the body's edge at 13.4.
        return body.united(strokeOutline(lens, 0.9, Qt::RoundCap).united(lens));
    }
    case SceneSymbol::mappinAndEllipse: {
        QPainterPath ring = strokeOutline(ellipsePath({10, 16.4}, 8.2, 2.4), 1.3);
        QPainterPath head = circlePath({10, 5.4}, 4.6);
        // Starts inside the head, whose lowest point is 5.4 + 4.6 = 10, so the two merge without a
        // gap, and ends within the hollow ring.
        QPainterPath needle = strokeOutline(PathBuilder().move({10, 9}).line({10, 16.2}).path(), 1.4);
        return ring.united(head).united(needle);
    }
    case SceneSymbol::clockArrowCirclepath: {
        // A circle broken at the upper left, its end an arrowhead turning back.
        QPainterPath arc = PathBuilder()
                               .arc({10.6, 10}, 7.6, 205, 150, ArcDirection::clockwiseOnScreen)
                               .path();
        QPainterPath head = PathBuilder().move({0.4, 6.6}).line({6.6, 6.9}).line({2.6, 11.6}).close().path();
        return strokeOutline(arc, 1.6)
            .united(strokeOutline(head, 0.8).united(head))
            .united(strokeOutline(clockHands({10.6, 10}, 4.4, 2.8, 1.9), 1.6));
    }
    case SceneSymbol::pawprintFill: {
        // curve() takes the end point first, then the two control points. The pad mirrors around x
        // = 10, so matching points add up to 20, such as 16 and 4.
        QPainterPath pad = PathBuilder()
                               .move({10, 9.6})
                               .curve({16, 16.4}, {13.6, 9.6}, {16.6, 13.2})
                               .curve({10, 18.6}, {15.4, 19.2}, {12.2, 17.6})
                               .curve({4, 16.4}, {7.8, 17.6}, {4.6, 19.2})
                               .curve({10, 9.6}, {3.4, 13.2}, {6.4, 9.6})
                               .close()
                               .path();
        QPainterPath toes = ellipsePath({3.2, 8.6}, 2.1, 2.7)
                                .united(ellipsePath({7.4, 4.4}, 2.2, 2.9))
                                .united(ellipsePath({12.6, 4.4}, 2.2, 2.9))
                                .united(ellipsePath({16.8, 8.6}, 2.1, 2.7));
        return pad.united(toes);
    }
    case SceneSymbol::birdFill: {
        QPainterPath body = PathBuilder()
                                .move({3.4, 8.6})
                                .curve({7.6, 5.2}, {4.2, 6.4}, {5.8, 5.2})
                                .curve({12.4, 7.8}, {9.8, 5.2}, {11.6, 6.2})
                                .line({19.4, 8.2})
                                .curve({13.8, 15.4}, {17.4, 11.8}, {16.4, 14.6})
                                .curve({6.4, 15.6}, {11.4, 16.4}, {8.6, 16.4})
                                .line({1.2, 18.4})
                                .line({4.6, 13.4})
                                .curve({3.4, 8.6}, {3.4, 11.8}, {3.0, 10.2})
                                .close()
                                .path();
        QPainterPath beak = PathBuilder().move({3.6, 7.4}).line({0.4, 8.4}).line({3.4, 9.6}).close().path();
        QPainterPath eye = circlePath({7.4, 7.8}, 0.9);
        return body.united(beak).subtracted(eye);
    }
    case SceneSymbol::envelopeFill: {
        QPainterPath body = continuousRoundedRect(QRectF(1, 4, 18, 12.4), 2.4);
        QPainterPath flap =
            strokeOutline(PathBuilder().move({2.4, 5.6}).line({10, 11.2}).line({17.6, 5.6}).path(), 1.4);
        return body.subtracted(flap);
    }
    case SceneSymbol::envelopeOpenFill: {
        QPainterPath body =
            PathBuilder().move({1, 8.2}).line({10, 1.8}).line({19, 8.2}).line({19, 16}).line({1, 16}).close().path();
        body = strokeOutline(body, 1.2).united(body);
        QPainterPath fold =
            strokeOutline(PathBuilder().move({1.6, 8.8}).line({10, 13.4}).line({18.4, 8.8}).path(), 1.3);
        return body.subtracted(fold);
    }
    case SceneSymbol::newspaperFill: {
        QPainterPath page = continuousRoundedRect(QRectF(2, 2.6, 16, 14.8), 2.2);
        QPainterPath lines = continuousRoundedRect(QRectF(4.6, 5.2, 4.8, 4.2), 0.8);
        for (double y : {5.6, 8.2, 10.9, 13.6}) {
            // Rows at 5.6 and 8.2 start at 11.4 to clear the block, which ends at x = 9.4; those
            // at 10.9 and 13.6 run below it at full width.
            if (y > 10)
                lines.addPath(strokeOutline(PathBuilder().move({4.8, y}).line({15.2, y}).path(), 1.3));
            else
                lines.addPath(strokeOutline(PathBuilder().move({11.4, y}).line({15.2, y}).path(), 1.3));
        }
        return page.subtracted(lines.simplified());
    }
    case SceneSymbol::airplane:
        // One closed outline from the nose. The halves mirror around x = 10 (18.8 pairs with 1.2),
        // so an edit on one side needs its twin.
        return PathBuilder()
            .move({10, 1})
            .curve({11.2, 3.4}, {10.8, 1}, {11.2, 2.2})
            .line({11.2, 7.6})
            .line({18.8, 11.6})
            .line({18.8, 13.2})
            .line({11.2, 11.2})
            .line({11.2, 15.4})
            .line({13.6, 17.2})
            .line({13.6, 18.6})
            .line({10, 17.6})
            .line({6.4, 18.6})
            .line({6.4, 17.2})
            .line({8.8, 15.4})
            .line({8.8, 11.2})
            .line({1.2, 13.2})
            .line({1.2, 11.6})
            .line({8.8, 7.6})
            .line({8.8, 3.4})
            .curve({10, 1}, {8.8, 2.2}, {9.2, 1})
            .close()
            .path();
    case SceneSymbol::cupAndSaucerFill: {
        QPainterPath cup = PathBuilder()
                               .move({2.6, 4})
                               .line({14.6, 4})
                               .line({14.6, 9.6})
                               .curve({8.6, 14.6}, {14.6, 12.4}, {12.0, 14.6})
                               .curve({2.6, 9.6}, {5.2, 14.6}, {2.6, 12.4})
                               .close()
                               .path();
        QPainterPath handle = strokeOutline(ellipsePath({15.4, 7.4}, 2.4, 2.2), 1.5);
        QPainterPath saucer = continuousRoundedRect(QRectF(0.8, 15.6, 18.4, 2.4), 1.2);
        return cup.united(handle).united(saucer);
    }
    }
    // Reached only by a value without a case; the empty path draws nothing.
    return {};
}

} // namespace

// The match is exact, including case; an unknown name gives nullopt rather than a fallback icon.
std::optional<SceneSymbol> sceneSymbolNamed(const QString &name)
{
    for (const auto &[symbol, text] : kNames) {
        if (name == QLatin1String(text))
            return symbol;
    }
    return std::nullopt;
}

QString sceneSymbolName(SceneSymbol symbol)
{
    for (const auto &[s, text] : kNames) {
        if (s == symbol)
            return QString::fromLatin1(text);
    }
    return {};
}

// The shorter side sets the scale, so icons are centred, not stretched. A 40 x 20 box at 0, 0
// gives side 20, shift 10, 0 and scale 1: grid point 10, 10 lands on 20, 10.
QTransform symbolGridTransform(const QRectF &box)
{
    const double side = std::min(box.width(), box.height());
    QTransform t;
    // QTransform applies the latest call to a point first, so scaling comes before the shift and
    // the shift stays in box units.
    t.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    t.scale(side / 20.0, side / 20.0);
    return t;
}

QPainterPath sceneSymbolPath(SceneSymbol symbol, const QRectF &box)
{
    return symbolGridTransform(box).map(unitPath(symbol));
}

void drawSceneSymbol(QPainter &painter, SceneSymbol symbol, const QRectF &box, const QBrush &brush)
{
    // Outlines are built on first use and kept: the cards repaint every frame.
    static QHash<int, QPainterPath> cache;
    // The key leaves out the box because the kept path is in grid units; one entry serves every
    // size.
    auto it = cache.find(int(symbol));
    if (it == cache.end())
        it = cache.insert(int(symbol), unitPath(symbol));
    const double side = std::min(box.width(), box.height());
    painter.save();
    // The same mapping as symbolGridTransform(), so a change there belongs here too. The brush is
    // scaled along with the path: a gradient in logical coordinates counts in grid units.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 20.0, side / 20.0);
    painter.fillPath(*it, brush);
    painter.restore();
}

} // namespace velmo
