#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace velmo {

// Which way an arc runs as seen on screen (y grows downwards).
enum class ArcDirection { clockwiseOnScreen, counterClockwiseOnScreen };

// Builds a path from points given in the order drawings are written down:
// the end point first, then its control points. Every point may pass through
// a transform first (for drawings laid out in a unit square or another frame).
class PathBuilder {
public:
    explicit PathBuilder(const QTransform &transform = {}) : m_transform(transform) {}

    PathBuilder &move(QPointF to);
    PathBuilder &line(QPointF to);
    PathBuilder &quad(QPointF to, QPointF control);
    PathBuilder &curve(QPointF to, QPointF control1, QPointF control2);
    // An arc around `centre`; angles in degrees from the positive x axis
    // towards positive y (so 90 is straight down on screen). A line joins
    // the current point to the arc's start, as in every path API.
    PathBuilder &arc(QPointF centre, double radius, double startDegrees, double endDegrees, ArcDirection direction);
    // Drawings written for a y-up frame call an arc "clockwise" when it runs
    // counter-clockwise on screen; this takes their flag as written.
    static ArcDirection fromYUpClockwise(bool clockwise)
    {
        return clockwise ? ArcDirection::counterClockwiseOnScreen : ArcDirection::clockwiseOnScreen;
    }
    PathBuilder &ellipse(const QRectF &rect);
    PathBuilder &rect(const QRectF &rect);
    PathBuilder &roundedRect(const QRectF &rect, double radius, bool continuous = true);
    PathBuilder &close();

    const QPainterPath &path() const { return m_path; }
    operator QPainterPath() const { return m_path; }

private:
    QPointF map(QPointF p) const { return m_transform.map(p); }
    QTransform m_transform;
    QPainterPath m_path;
};

// A rounded rectangle whose corners ease into the straight edges (a smoothed
// corner rather than a quarter circle), as continuous corners look. A radius
// of at least half the shorter side gives a capsule.
QPainterPath continuousRoundedRect(const QRectF &rect, double radius);
// A capsule (stadium) filling the rectangle.
QPainterPath capsulePath(const QRectF &rect);

// The shape a stroke of `width` along `path` covers, round-joined, to be
// filled or combined with other shapes.
QPainterPath strokeOutline(const QPainterPath &path, double width, Qt::PenCapStyle cap = Qt::RoundCap);
QPainterPath circlePath(QPointF centre, double radius);
QPainterPath ellipsePath(QPointF centre, double radiusX, double radiusY);
QPainterPath linePath(QPointF from, QPointF to);
// The point at `t` (0 to 1) along the cubic curve from `p0` to `p3`.
QPointF cubicPoint(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t);

} // namespace velmo
