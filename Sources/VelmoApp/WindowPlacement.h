#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace velmo::WindowPlacement {

// A frame of `size` centred in `available` and kept inside it; a frame
// larger than the area shrinks to it.
QRect centred(QSize size, const QRect &available);

// Sizes `window` to at most its screen's available area, title bar
// included once the window manager has said how tall that is, and centres
// it there. The primary screen when `screen` is null.
void centreOnScreen(QWidget &window, QScreen *screen = nullptr);

// Places a shown `window` again where its frame, decoration included, sticks
// out of its screen's available area; a window inside it stays where it is.
void keepOnScreen(QWidget &window);

} // namespace velmo::WindowPlacement
