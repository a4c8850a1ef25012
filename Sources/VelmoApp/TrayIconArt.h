#pragma once

#include <QImage>
#include <QPainter>

namespace velmo::TrayIconArt {

// Logical size of the tray picture, in device-independent pixels.
inline constexpr int width = 22;
inline constexpr int height = 18;

// The aeroplane as an alpha mask in black, drawn once per scale and then
// shared: scale 1 gives 22x18 pixels, scale 2 gives 44x36 (device pixel
// ratio set, so both report 22x18 logical pixels).
const QImage &templateImage(int scale);

// Draws the aeroplane in logical coordinates (origin top left, y down)
// with the painter's current brush colour taken from `color`.
void drawIcon(QPainter &painter, const QColor &color);

} // namespace velmo::TrayIconArt
