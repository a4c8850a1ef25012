#pragma once

#include <QPainterPath>
#include <QSizeF>

namespace velmo {

// The outline of the duck's thought: three bumps along the top and the
// bottom, two down each side, bulging up to 12 points beyond the card's frame.
QPainterPath thoughtCloudPath(const QSizeF &size);

} // namespace velmo
