/*
 * Turns plain stroke values into QPens; the dashed pen starts from the solid one and adds a
 * pattern counted in pen widths.
 */
#include "Overlay/SceneKit/Pens.h"

namespace velmo {

QPen strokePen(const QBrush &brush, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join, double miterLimit)
{
    QPen pen(brush, width, Qt::SolidLine, cap, join);
    pen.setMiterLimit(miterLimit);
    return pen;
}

QPen dashedPen(const QBrush &brush, double width, const QList<double> &dashes, double phase, Qt::PenCapStyle cap,
               Qt::PenJoinStyle join, double miterLimit)
{
    QPen pen = strokePen(brush, width, cap, join, miterLimit);
    const double unit = width > 0 ? width : 1.0;
    QList<qreal> pattern;
    // A zero length is raised to 0.001 so that it stays positive; at width 2, the dashes 6 and 4
    // become 3 and 2.
    for (double d : dashes)
        pattern.append(std::max(d, 1e-3) / unit);
    if (pattern.size() % 2 == 1) // an odd list repeats, as dash arrays do
        pattern += pattern;
    if (!pattern.isEmpty()) {
        pen.setDashPattern(pattern);
        pen.setDashOffset(phase / unit);
    }
    return pen;
}

} // namespace velmo
