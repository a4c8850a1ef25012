#include "Overlay/SceneKit/InkedOutline.h"

#include "Overlay/SceneKit/OffscreenLayer.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace velmo::InkedOutline {

namespace {

// Past about this many device pixels across, a stretch costs more than the
// call that strokes it on its own.
constexpr double kStretchWidth = 128;
// Device pixels a flat-ended stretch runs on past its cut, so that its
// antialiased end lies under its neighbour's ink. Round and square ends
// already reach half the ink's width past it.
constexpr double kOverrun = 1.5;

bool stretchesLookWhole(const QPainter &painter, const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255
        && painter.opacity() >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The device pixels across that `points` span.
double widthAcross(const QTransform &toDevice, std::initializer_list<QPointF> points)
{
    double left = INFINITY, right = -INFINITY;
    for (const QPointF &point : points) {
        const double x = toDevice.map(point).x();
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return right - left;
}

// A line or a cubic curve, which can be cut anywhere along it.
struct Segment {
    QPointF p0, p1, p2, p3;
    bool isLine;

    QPointF at(double t) const
    {
        return isLine ? p0 + (p3 - p0) * t : cubicPoint(p0, p1, p2, p3, t);
    }
    QPointF tangent(double t) const
    {
        if (isLine)
            return p3 - p0;
        const double u = 1 - t;
        return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    }
    // Device pixels a unit of `t` moves the point on at `t`.
    double deviceSpeed(const QTransform &toDevice, double t) const
    {
        constexpr double dt = 1e-3;
        const QPointF a = toDevice.map(at(std::max(0.0, t - dt))), b = toDevice.map(at(std::min(1.0, t + dt)));
        return std::hypot(b.x() - a.x(), b.y() - a.y()) / (std::min(1.0, t + dt) - std::max(0.0, t - dt));
    }
    // The same segment between `t0` and `t1`, exactly, appended to `path`,
    // which ends at its start.
    void appendBetween(QPainterPath &path, double t0, double t1) const
    {
        const QPointF a = at(t0), b = at(t1);
        if (isLine) {
            path.lineTo(b);
            return;
        }
        const double third = (t1 - t0) / 3;
        path.cubicTo(a + third * tangent(t0), b - third * tangent(t1), b);
    }
};

// Appends `tail`, which starts where `path` ends, as the same subpath.
void appendContinuing(QPainterPath &path, const QPainterPath &tail)
{
    for (int i = 1; i < tail.elementCount(); ++i) {
        const QPainterPath::Element e = tail.elementAt(i);
        if (e.isCurveTo()) {
            path.cubicTo(e, tail.elementAt(i + 1), tail.elementAt(i + 2));
            i += 2;
        } else {
            path.lineTo(e);
        }
    }
}

} // namespace

void clip(QPainter &painter, const QPainterPath &path)
{
    const QTransform world = painter.worldTransform();
    const QPolygon outline = painter.deviceTransform().map(path.toFillPolygon()).toPolygon();
    const qreal dpr = OffscreenLayer::pixelRatio(painter);
    // The region is in device pixels; the painter maps a clip through its
    // device's ratio, so it is handed over under the inverse.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    painter.setClipRegion(QRegion(outline, path.fillRule()), Qt::IntersectClip);
    painter.setWorldTransform(world);
}

void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen, const std::optional<QRegion> &shown)
{
    const QTransform toDevice = painter.deviceTransform();
    if (!stretchesLookWhole(painter, pen) || toDevice.mapRect(path.controlPointRect()).width() <= kStretchWidth) {
        painter.strokePath(path, pen);
        return;
    }
    // Only a segment wider than a stretch is cut, somewhere along it, where
    // the outline runs smoothly on; joins and the path's own ends are drawn
    // as the pen draws them.
    const double overrun = pen.capStyle() == Qt::FlatCap ? kOverrun : 0;
    const double inkReach = std::max(1.0, pen.widthF() * std::sqrt(std::abs(toDevice.determinant()))) + 2;
    const auto strokeIfSeen = [&](const QPainterPath &p) {
        const QRect inked =
            toDevice.mapRect(p.controlPointRect()).adjusted(-inkReach, -inkReach, inkReach, inkReach).toAlignedRect();
        if (!shown || shown->intersects(inked))
            painter.strokePath(p, pen);
    };
    QPainterPath stretch;
    // A subpath's first stretch waits for its last: closed, the two are
    // stroked as one, so that the corner where it closes is joined as the
    // pen joins.
    std::optional<QPainterPath> first;
    bool isFirstStretch = true;
    QPointF last;
    const auto endSubpath = [&] {
        if (first && stretch.elementCount() > 0 && stretch.currentPosition() == first->elementAt(0)) {
            appendContinuing(stretch, *first);
            first.reset();
        }
        for (const QPainterPath *p : {first ? &*first : nullptr, &stretch}) {
            if (p && p->elementCount() > 1)
                strokeIfSeen(*p);
        }
        first.reset();
        stretch = QPainterPath();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            endSubpath();
            stretch = QPainterPath(e);
            isFirstStretch = true;
            last = e;
            continue;
        }
        Segment segment{last, last, e, e, true};
        if (e.isCurveTo()) {
            // This element and the next two are its control points and its end.
            segment = {last, e, path.elementAt(i + 1), path.elementAt(i + 2), false};
            i += 2;
        }
        last = segment.p3;
        const int n =
            int(std::ceil(widthAcross(toDevice, {segment.p0, segment.p1, segment.p2, segment.p3}) / kStretchWidth));
        if (n <= 1) {
            segment.appendBetween(stretch, 0, 1);
            continue;
        }
        // How far along the curve the overrun reaches at the cut at `t`.
        const auto reach = [&](double t) { return overrun / std::max(1.0, segment.deviceSpeed(toDevice, t)); };
        for (int k = 0; k < n; ++k) {
            const double cut = double(k) / n, next = double(k + 1) / n;
            const double t0 = k == 0 ? 0 : std::max(0.0, cut - reach(cut));
            const double t1 = k == n - 1 ? 1 : std::min(1.0, next + reach(next));
            if (k > 0)
                stretch = QPainterPath(segment.at(t0));
            segment.appendBetween(stretch, t0, t1);
            if (k == n - 1)
                break;
            if (isFirstStretch)
                first = stretch;
            else
                strokeIfSeen(stretch);
            isFirstStretch = false;
        }
    }
    endSubpath();
}

} // namespace velmo::InkedOutline
