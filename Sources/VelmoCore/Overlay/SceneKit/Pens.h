#pragma once

#include <QBrush>
#include <QList>
#include <QPen>

namespace velmo {

// A stroke as drawings describe it: butt caps, miter joins with a miter
// limit of 10 (Qt's own default is 2), width in logical pixels.
QPen strokePen(const QBrush &brush, double width, Qt::PenCapStyle cap = Qt::FlatCap,
               Qt::PenJoinStyle join = Qt::MiterJoin, double miterLimit = 10);
// A dashed stroke whose dash and gap lengths are in logical pixels; Qt counts
// them in pen widths, so they are divided by the width here.
QPen dashedPen(const QBrush &brush, double width, const QList<double> &dashes, double phase = 0,
               Qt::PenCapStyle cap = Qt::FlatCap, Qt::PenJoinStyle join = Qt::MiterJoin, double miterLimit = 10);

} // namespace velmo
