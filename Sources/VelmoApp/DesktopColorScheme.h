#pragma once

#include "Overlay/SceneKit/SceneColor.h"

namespace velmo {

// Light or dark, as the desktop's window colour is: the popover and the
// settings window pick their colour set by it.
ColorScheme desktopColorScheme();

} // namespace velmo
