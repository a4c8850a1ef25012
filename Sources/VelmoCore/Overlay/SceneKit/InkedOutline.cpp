#include "Overlay/SceneKit/InkedOutline.h"

#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace velmo::InkedOutline {

namespace {

// Past about this many device pixels across, a piece costs more than the
// call that strokes it on its own.
constexpr double kPieceWidth = 128;

bool piecesLookWhole(const QPainter &painter, const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.joinStyle() == Qt::RoundJoin && pen.brush().style() == Qt::SolidPattern
        && pen.color().alpha() == 255 && painter.opacity() >= 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The device pixels across that `points` span, widened to include
// [left, right].
void widen(const QTransform &toDevice, std::initializer_list<QPointF> points, double &left, double &right)
{
    for (const QPointF &point : points) {
        const double x = toDevice.map(point).x();
        left = std::min(left, x);
        right = std::max(right, x);
    }
}

// How many pieces a segment through `points` (its ends and control points)
// is cut into.
int piecesFor(const QTransform &toDevice, std::initializer_list<QPointF> points)
{
    double left = INFINITY, right = -INFINITY;
    widen(toDevice, points, left, right);
    return std::max(1, int(std::ceil((right - left) / kPieceWidth)));
}

struct Cubic {
    QPointF p0, p1, p2, p3;

    QPointF at(double t) const
    {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    QPointF tangent(double t) const
    {
        const double u = 1 - t;
        return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    }
    // The same curve between `t0` and `t1`, exactly: its two control points
    // and its end.
    std::array<QPointF, 3> between(double t0, double t1) const
    {
        const double third = (t1 - t0) / 3;
        const QPointF a = at(t0), b = at(t1);
        return {a + third * tangent(t0), b - third * tangent(t1), b};
    }
};

// Segments gathered into pieces no wider than kPieceWidth, each stroked as
// soon as the next segment would make it wider; within a piece the pen's
// own joins apply.
class Pieces {
public:
    Pieces(QPainter &painter, const QPen &pen) : m_painter(painter), m_pen(pen), m_toDevice(painter.deviceTransform()) {}

    void moveTo(QPointF point)
    {
        flush();
        m_piece = QPainterPath(point);
        m_left = m_right = m_toDevice.map(point).x();
    }
    void lineTo(QPointF end)
    {
        extend({m_piece.currentPosition(), end});
        m_piece.lineTo(end);
    }
    void cubicTo(QPointF c1, QPointF c2, QPointF end)
    {
        extend({m_piece.currentPosition(), c1, c2, end});
        m_piece.cubicTo(c1, c2, end);
    }
    void flush()
    {
        if (m_piece.elementCount() > 1)
            m_painter.strokePath(m_piece, m_pen);
        m_piece = QPainterPath();
    }

private:
    void extend(std::initializer_list<QPointF> points)
    {
        double left = m_left, right = m_right;
        widen(m_toDevice, points, left, right);
        if (right - left > kPieceWidth && m_piece.elementCount() > 1) {
            moveTo(m_piece.currentPosition());
            left = m_left;
            right = m_right;
            widen(m_toDevice, points, left, right);
        }
        m_left = left;
        m_right = right;
    }

    QPainter &m_painter;
    const QPen &m_pen;
    const QTransform m_toDevice;
    QPainterPath m_piece;
    double m_left = 0, m_right = 0;
};

} // namespace

void clip(QPainter &painter, const QPainterPath &path)
{
    const QTransform world = painter.worldTransform();
    const QPolygon outline = painter.deviceTransform().map(path.toFillPolygon()).toPolygon();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The region is in device pixels; the painter maps a clip through its
    // device's ratio, so it is handed over under the inverse.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    painter.setClipRegion(QRegion(outline, path.fillRule()), Qt::IntersectClip);
    painter.setWorldTransform(world);
}

void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    if (!piecesLookWhole(painter, pen)
        || painter.deviceTransform().mapRect(path.controlPointRect()).width() <= kPieceWidth) {
        painter.strokePath(path, pen);
        return;
    }
    QPen capped = pen;
    capped.setCapStyle(Qt::RoundCap);
    const QTransform toDevice = painter.deviceTransform();
    Pieces pieces(painter, capped);
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            pieces.moveTo(e);
            last = e;
        } else if (e.isLineTo()) {
            const int n = piecesFor(toDevice, {last, e});
            for (int k = 1; k <= n; ++k)
                pieces.lineTo(last + (QPointF(e) - last) * (double(k) / n));
            last = e;
        } else {
            // A curve: this element and the next two are its control points and its end.
            const Cubic curve{last, e, path.elementAt(i + 1), path.elementAt(i + 2)};
            i += 2;
            const int n = piecesFor(toDevice, {curve.p0, curve.p1, curve.p2, curve.p3});
            for (int k = 0; k < n; ++k) {
                const auto [c1, c2, end] = curve.between(double(k) / n, double(k + 1) / n);
                pieces.cubicTo(c1, c2, end);
            }
            last = curve.p3;
        }
    }
    pieces.flush();
}

} // namespace velmo::InkedOutline
