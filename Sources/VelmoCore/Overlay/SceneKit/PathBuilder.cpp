/*
 * Builds painter paths in two ways: a chainable builder that sends its points and shapes through a
 * transform as it appends them, and free functions that return finished shapes in plain
 * coordinates. The builder's calls continue from the current point, so their order matters, while
 * its closed shapes are added as subpaths of their own. The most involved part is the rounded
 * rectangle whose corners ease from straight edge into arc.
 */
#include "Overlay/SceneKit/PathBuilder.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmo {

PathBuilder &PathBuilder::move(QPointF to)
{
    m_path.moveTo(map(to));
    return *this;
}

// Needs a current point: on an empty path Qt starts the line at its own (0, 0), which has not gone
// through `map`.
PathBuilder &PathBuilder::line(QPointF to)
{
    m_path.lineTo(map(to));
    return *this;
}

// The end point comes first here and in `curve`, while Qt takes the control points first.
PathBuilder &PathBuilder::quad(QPointF to, QPointF control)
{
    m_path.quadTo(map(control), map(to));
    return *this;
}

PathBuilder &PathBuilder::curve(QPointF to, QPointF control1, QPointF control2)
{
    m_path.cubicTo(map(control1), map(control2), map(to));
    return *this;
}

PathBuilder &PathBuilder::arc(QPointF centre, double radius, double startDegrees, double endDegrees,
                              ArcDirection direction)
{
    // Degrees on screen grow clockwise; Qt's run counter-clockwise.
    double sweep = direction == ArcDirection::clockwiseOnScreen ? endDegrees - startDegrees
                                                                 : startDegrees - endDegrees;
    // A difference of 360 or more either way is one full turn; anything less is wrapped into 0 up
    // to 360. From 0 to 90 degrees is thus a sweep of 90 clockwise, but -90 + 720 wraps to 270
    // counter-clockwise.
    if (std::abs(sweep) >= 360)
        sweep = 360;
    else
        sweep = std::fmod(sweep + 720.0, 360.0);
    const double qtSweep = direction == ArcDirection::clockwiseOnScreen ? -sweep : sweep;
    // Sample the arc through the transform so a skewed or scaled frame bends it correctly.
    const int segments = std::max(1, int(std::ceil(sweep / 15.0)));
    const double startRad = startDegrees * std::numbers::pi / 180.0;
    // Positive when clockwise, because y grows downwards and a growing angle in `point` turns
    // clockwise on screen. A sweep of 90 gives 6 steps of 15 degrees.
    const double stepRad = -qtSweep / segments * std::numbers::pi / 180.0;
    auto point = [&](double a) { return QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)); };
    // On a path already begun, a straight line joins the current point to the arc's start, which
    // is how pie and outline shapes connect.
    if (m_path.elementCount() == 0)
        m_path.moveTo(map(point(startRad)));
    else
        m_path.lineTo(map(point(startRad)));
    // Each segment is a cubic with the standard circle tangents.
    const double k = 4.0 / 3.0 * std::tan(stepRad / 4.0);
    for (int i = 0; i < segments; ++i) {
        const double a0 = startRad + i * stepRad, a1 = a0 + stepRad;
        const QPointF p0 = point(a0), p1 = point(a1);
        // The controls lie along the tangents at both ends. Counter-clockwise steps make `k`
        // negative, which turns both tangents round without a separate case.
        const QPointF c1(p0.x() - k * radius * std::sin(a0), p0.y() + k * radius * std::cos(a0));
        const QPointF c2(p1.x() + k * radius * std::sin(a1), p1.y() - k * radius * std::cos(a1));
        m_path.cubicTo(map(c1), map(c2), map(p1));
    }
    return *this;
}

PathBuilder &PathBuilder::ellipse(const QRectF &rect)
{
    QPainterPath e;
    e.addEllipse(rect);
    // The shape is built untransformed and mapped as a whole, so a rotation or skew bends its
    // curves too.
    m_path.addPath(m_transform.map(e));
    return *this;
}

PathBuilder &PathBuilder::rect(const QRectF &rect)
{
    QPainterPath r;
    r.addRect(rect);
    m_path.addPath(m_transform.map(r));
    return *this;
}

PathBuilder &PathBuilder::roundedRect(const QRectF &rect, double radius, bool continuous)
{
    QPainterPath r;
    if (continuous)
        r = continuousRoundedRect(rect, radius);
    else
        r.addRoundedRect(rect, radius, radius);
    m_path.addPath(m_transform.map(r));
    return *this;
}

PathBuilder &PathBuilder::close()
{
    m_path.closeSubpath();
    return *this;
}

QPainterPath continuousRoundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    const QRectF r = rect.normalized();
    const double half = std::min(r.width(), r.height()) / 2;
    // Limits the radius to half the shorter side, so neighbouring corners cannot overlap.
    double R = std::clamp(radius, 0.0, half);
    if (R <= 0) {
        path.addRect(r);
        return path;
    }
    // Corner smoothing of 60%: each corner uses (1 + s) * R of its edges, a
    // shorter circular arc in the middle and two cubic transitions. Where the
    // sides are too short the smoothing gives way first, then the radius.
    double smoothing = std::clamp(half / R - 1.0, 0.0, 0.6);
    // `p` never exceeds `half`. In a 200 by 100 rectangle a radius of 20 gets the full 0.6 and p =
    // 32; a radius of 40 gets 0.25 and p = 50, so corners meet on the short sides; a radius of 50
    // gets no smoothing and plain quarter circles.
    const double p = (1 + smoothing) * R;
    const double arcMeasure = 90.0 * (1 - smoothing);
    const double deg = std::numbers::pi / 180.0;
    const double arcSectionLength = std::sin(arcMeasure / 2 * deg) * R * std::sqrt(2.0);
    const double angleAlpha = (90.0 - arcMeasure) / 2;
    const double p3ToP4 = R * std::tan(angleAlpha / 2 * deg);
    const double angleBeta = 45.0 * smoothing;
    const double c = p3ToP4 * std::cos(angleBeta * deg);
    const double d = c * std::tan(angleBeta * deg);
    // Shares out what is left so that a + b + c + d and the arc section add up to `p`. For R = 20
    // and p = 32, b is about 5.6 and a about 11.2.
    const double b = (p - arcSectionLength - c - d) / 3;
    const double a = 2 * b;

    struct Corner {
        QPointF point, in, out;
    };
    // Clockwise from the top right, each with the direction of travel into and out of it; the
    // arc's negative sweep relies on this order.
    const std::array<Corner, 4> corners{{
        {r.topRight(), {1, 0}, {0, 1}},
        {r.bottomRight(), {0, 1}, {-1, 0}},
        {r.bottomLeft(), {-1, 0}, {0, -1}},
        {r.topLeft(), {0, -1}, {1, 0}},
    }};
    bool first = true;
    for (const Corner &k : corners) {
        // u runs back along the edge into the corner, v along the edge out of it.
        auto at = [&](double u, double v) { return k.point - u * k.in + v * k.out; };
        if (first) {
            path.moveTo(at(p, 0));
            first = false;
        } else {
            path.lineTo(at(p, 0));
        }
        path.cubicTo(at(p - a, 0), at(p - a - b, 0), at(p - a - b - c, d));
        if (arcMeasure > 0) {
            const QPointF centre = at(R, R);
            const QPointF s = at(p - a - b - c, d) - centre;
            // For the top right corner at full smoothing the arc runs from 63 to 27 degrees.
            const double startDeg = std::atan2(-s.y(), s.x()) / deg; // Qt's angles: counter-clockwise
            const QRectF box(centre.x() - R, centre.y() - R, 2 * R, 2 * R);
            path.arcTo(box, startDeg, -arcMeasure); // every corner turns clockwise on screen
        }
        path.cubicTo(at(0, p - a - b), at(0, p - a), at(0, p));
    }
    // Draws the last stretch of the top edge, from the top left corner back to the start.
    path.closeSubpath();
    return path;
}

QPainterPath capsulePath(const QRectF &rect)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath strokeOutline(const QPainterPath &path, double width, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Merges the overlaps where a stroke crosses itself, leaving one outline without intersecting
    // edges.
    return stroker.createStroke(path).simplified();
}

QPainterPath circlePath(QPointF centre, double radius)
{
    return ellipsePath(centre, radius, radius);
}

QPainterPath ellipsePath(QPointF centre, double radiusX, double radiusY)
{
    QPainterPath path;
    path.addEllipse(centre, radiusX, radiusY);
    return path;
}

QPointF cubicPoint(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double u = 1 - t;
    // The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. `t` is not clamped,
    // so values outside 0 to 1 extrapolate.
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

QPainterPath linePath(QPointF from, QPointF to)
{
    // An open path without area: it shows when stroked, not when filled.
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

} // namespace velmo
