#pragma once

#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneHost.h"

#include <QImage>
#include <QSize>

namespace velmo {

// Plays a host's scene on a fake clock up to a moment and paints it there,
// offscreen: for tests and for looking at scenes without a screen.
namespace SceneRenderer {

// Moves the clock on by `seconds` in frames of `frameSeconds`, letting the
// scene apply every stage step and animation start on its way, as a screen
// would.
void play(SceneHost &host, FixedSceneClock &clock, double seconds, double frameSeconds = 1.0 / 60.0);
// play() and then the frame at that moment.
QImage renderAt(SceneHost &host, FixedSceneClock &clock, double seconds, QSize size = {}, qreal devicePixelRatio = 1.0);

} // namespace SceneRenderer

} // namespace velmo
