#pragma once

#include <QColor>

#include <algorithm>

namespace velmo {

// Colours as drawings give them: sRGB components from 0 to 1.
inline QColor rgb(double r, double g, double b, double opacity = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(opacity));
}

// The colour at an opacity multiplied into its own.
inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return color;
}

enum class ColorScheme { light, dark };

// The desktop's standard named colours, in their light and dark forms.
enum class SystemColor { red, orange, yellow, green, mint, teal, cyan, blue, indigo, purple, pink, brown, gray };
QColor systemColor(SystemColor color, ColorScheme scheme);
// The window background of the given scheme.
QColor windowBackgroundColor(ColorScheme scheme);

} // namespace velmo
