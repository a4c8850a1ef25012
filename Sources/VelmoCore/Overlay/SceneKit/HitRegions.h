#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>

namespace velmo {

// The painted buttons of one frame. A scene registers each button's shape in
// the coordinates it was drawn in, with the transform from there to the host
// widget (the card's tilt, scale and offset), so a click is mapped back
// through the same transform it was painted with.
class HitRegions {
public:
    struct Region {
        QString id;
        QPainterPath shape;
        QTransform toHost;
        std::function<void()> action;
    };

    void clear() { m_regions.clear(); }
    void add(QString id, const QRectF &rect, const QTransform &toHost, std::function<void()> action);
    void add(QString id, const QPainterPath &shape, const QTransform &toHost, std::function<void()> action);

    // The region under a point of the host; the one painted last wins.
    const Region *regionAt(const QPointF &hostPoint) const;
    const Region *region(const QString &id) const;
    // The region's centre in host coordinates, for tests that click it.
    QPointF centreInHost(const QString &id) const;
    const QList<Region> &regions() const { return m_regions; }

private:
    QList<Region> m_regions;
};

} // namespace velmo
