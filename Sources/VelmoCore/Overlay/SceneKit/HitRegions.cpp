/*
 * Keeps clickable shapes in the order they were added and finds them by host point or by id.
 * Returned pointers point into m_regions, so they hold only until the list changes.
 */
#include "Overlay/SceneKit/HitRegions.h"

namespace velmo {

void HitRegions::add(QString id, const QRectF &rect, const QTransform &toHost, std::function<void()> action)
{
    QPainterPath shape;
    shape.addRect(rect);
    add(std::move(id), shape, toHost, std::move(action));
}

void HitRegions::add(QString id, const QPainterPath &shape, const QTransform &toHost, std::function<void()> action)
{
    // A transform that squashes the button flat (a card turned edge-on) takes no clicks.
    if (!toHost.isInvertible())
        return;
    m_regions.append(Region{std::move(id), shape, toHost, std::move(action)});
}

const HitRegions::Region *HitRegions::regionAt(const QPointF &hostPoint) const
{
    for (auto it = m_regions.crbegin(); it != m_regions.crend(); ++it) {
        // Relies on add having refused singular transforms, for which Qt's inverted() returns the
        // identity.
        const QPointF local = it->toHost.inverted().map(hostPoint);
        if (it->shape.contains(local))
            return &*it;
    }
    return nullptr;
}

const HitRegions::Region *HitRegions::region(const QString &id) const
{
    // With duplicate ids the earliest region wins, unlike in regionAt.
    for (const Region &r : m_regions) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

QPointF HitRegions::centreInHost(const QString &id) const
{
    const Region *r = region(id);
    // An unknown id gives (-1, -1). The centre is that of the bounding box, so it can fall outside
    // an irregular shape.
    return r ? r->toHost.map(r->shape.boundingRect().center()) : QPointF(-1, -1);
}

} // namespace velmo
