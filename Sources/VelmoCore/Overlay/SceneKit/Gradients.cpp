/*
 * Builds Qt gradients from unit points, radii or angles and a list of stops. The three gradient
 * builders clamp stop locations to 0 to 1 before handing them to Qt.
 */
#include "Overlay/SceneKit/Gradients.h"

#include <algorithm>
#include <cmath>

namespace velmo {

QList<GradientStop> evenStops(const QList<QColor> &colors)
{
    QList<GradientStop> stops;
    const qsizetype n = colors.size();
    // Three colours land at 0, 0.5 and 1; a single one sits at 0, which avoids dividing by zero.
    for (qsizetype i = 0; i < n; ++i)
        stops.append({n == 1 ? 0.0 : double(i) / double(n - 1), colors[i]});
    return stops;
}

QPointF unitPoint(const QRectF &rect, QPointF fraction)
{
    return {rect.left() + rect.width() * fraction.x(), rect.top() + rect.height() * fraction.y()};
}

QLinearGradient linearGradient(const QRectF &rect, QPointF startUnit, QPointF endUnit, const QList<GradientStop> &stops)
{
    QLinearGradient gradient(unitPoint(rect, startUnit), unitPoint(rect, endUnit));
    for (const GradientStop &stop : stops)
        gradient.setColorAt(std::clamp(stop.location, 0.0, 1.0), stop.color);
    return gradient;
}

QRadialGradient radialGradient(QPointF centre, double startRadius, double endRadius, const QList<GradientStop> &stops)
{
    // The focal point is the centre itself, so the focal radius is where location 0 begins.
    QRadialGradient gradient(centre, std::max(endRadius, 1e-3), centre, std::max(0.0, startRadius));
    for (const GradientStop &stop : stops)
        gradient.setColorAt(std::clamp(stop.location, 0.0, 1.0), stop.color);
    return gradient;
}

QConicalGradient angularGradient(QPointF centre, double startDegrees, const QList<GradientStop> &stops)
{
    // A start of 90 becomes 270 in Qt's counterclockwise degrees. A stop at 0.25 then goes to
    // 0.75, which is 180 degrees either way round.
    const double qtStart = std::fmod(-startDegrees, 360.0);
    QConicalGradient gradient(centre, qtStart < 0 ? qtStart + 360.0 : qtStart);
    for (const GradientStop &stop : stops)
        gradient.setColorAt(1.0 - std::clamp(stop.location, 0.0, 1.0), stop.color);
    return gradient;
}

} // namespace velmo
