/*
 * Moves a fixed clock and a host forward together in short steps, then paints one image.
 */
#include "Overlay/SceneKit/SceneRenderer.h"

#include <algorithm>

namespace velmo::SceneRenderer {

void play(SceneHost &host, FixedSceneClock &clock, double seconds, double frameSeconds)
{
    frameSeconds = std::max(frameSeconds, 1e-3);
    double left = seconds;
    // Subtracting steps can leave a rounding remainder; the tolerance keeps it from becoming an
    // extra frame.
    while (left > 1e-9) {
        const double step = std::min(frameSeconds, left);
        clock.advance(step);
        left -= step;
        host.tick();
    }
}

QImage renderAt(SceneHost &host, FixedSceneClock &clock, double seconds, QSize size, qreal devicePixelRatio)
{
    play(host, clock, seconds);
    return host.renderImage(size, devicePixelRatio);
}

} // namespace velmo::SceneRenderer
