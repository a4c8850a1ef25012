/*
 * Builds the cloud outline as one closed path of ten quadratic curves running clockwise from the
 * upper left.
 */
#include "Overlay/Duck/ThoughtCloudShape.h"

#include "Overlay/SceneKit/PathBuilder.h"

namespace velmo {

QPainterPath thoughtCloudPath(const QSizeF &size)
{
    using P = QPointF;
    const double W = size.width(), H = size.height();
    // Each quad names its end point first, then its control point. A curve gets only halfway to
    // its control: the second top bump, with ends at 24 and 23 and its control at -12, crests near
    // y = 5.75. The corner insets are fixed, so 0.28 * W passes 60 only from a width of about 215.
    return PathBuilder()
        .move(P(60, 30))
        // Top.
        .quad(P(0.28 * W, 24), P(0.16 * W, -8))
        .quad(P(0.48 * W, 23), P(0.38 * W, -12))
        .quad(P(0.68 * W, 24), P(0.58 * W, -12))
        .quad(P(W - 60, 30), P(0.82 * W, -8))
        // Right side.
        .quad(P(W - 26, 0.34 * H), P(W + 8, 0.14 * H))
        .quad(P(W - 26, 0.66 * H), P(W + 10, 0.5 * H))
        .quad(P(W - 60, H - 30), P(W + 8, 0.86 * H))
        // Bottom.
        .quad(P(0.68 * W, H - 24), P(0.82 * W, H + 8))
        .quad(P(0.48 * W, H - 23), P(0.58 * W, H + 11))
        .quad(P(0.28 * W, H - 24), P(0.38 * W, H + 11))
        .quad(P(60, H - 30), P(0.16 * W, H + 8))
        // Left side.
        .quad(P(26, 0.66 * H), P(-8, 0.86 * H))
        .quad(P(26, 0.34 * H), P(-10, 0.5 * H))
        .quad(P(60, 30), P(-8, 0.14 * H))
        .close();
}

} // namespace velmo
