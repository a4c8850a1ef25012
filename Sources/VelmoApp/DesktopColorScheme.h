#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>
#include <QString>

namespace velmo {

// Light or dark, as the desktop's window colour is: the popover and the
// settings window pick their colour set by it.
ColorScheme desktopColorScheme();

// `color` as a style sheet writes it, alpha included.
QString styleSheetColor(const QColor &color);

} // namespace velmo
