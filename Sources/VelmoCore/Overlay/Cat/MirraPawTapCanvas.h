#pragma once

#include "Overlay/Cat/MirraCatArt.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

namespace velmo {

// The hanging tag scene's cat: seated on her floor shadow, raising a paw to
// the tag, with a sparkle where paw and tag meet. Drawn in a 280 by 268 design
// box scaled to `size`.
struct MirraPawTapCanvas {
    static constexpr QSizeF kDesignSize{280, 268};
    // Where the sparkle starts, in the design box.
    static constexpr QPointF kSparkleAnchor{215, 158};

    double time = 0;
    double pawLift = 0;
    double tapSparkle = 0;
    QPointF eyeLookOffset;
    // Kept by the scene, so that the head's still parts are drawn once.
    MirraCatArt::HeadLayers *headLayers = nullptr;

    void paint(QPainter &p, const QSizeF &size) const;
};

} // namespace velmo
