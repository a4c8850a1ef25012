/*
 * Looks up fixed, opaque colours by name and by light or dark scheme. Nothing is read from the
 * desktop, so the result depends on the arguments alone.
 */
#include "Overlay/SceneKit/SceneColor.h"

namespace velmo {

QColor systemColor(SystemColor color, ColorScheme scheme)
{
    // Any scheme other than dark takes the second colour of each pair: orange gives (255, 159, 10)
    // in dark and (255, 149, 0) otherwise.
    const bool dark = scheme == ColorScheme::dark;
    switch (color) {
    case SystemColor::red: return dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
    case SystemColor::orange: return dark ? QColor(255, 159, 10) : QColor(255, 149, 0);
    case SystemColor::yellow: return dark ? QColor(255, 214, 10) : QColor(255, 204, 0);
    case SystemColor::green: return dark ? QColor(48, 209, 88) : QColor(52, 199, 89);
    case SystemColor::mint: return dark ? QColor(99, 230, 226) : QColor(0, 199, 190);
    case SystemColor::teal: return dark ? QColor(64, 200, 224) : QColor(48, 176, 199);
    case SystemColor::cyan: return dark ? QColor(100, 210, 255) : QColor(50, 173, 230);
    case SystemColor::blue: return dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
    case SystemColor::indigo: return dark ? QColor(94, 92, 230) : QColor(88, 86, 214);
    case SystemColor::purple: return dark ? QColor(191, 90, 242) : QColor(175, 82, 222);
    case SystemColor::pink: return dark ? QColor(255, 55, 95) : QColor(255, 45, 85);
    case SystemColor::brown: return dark ? QColor(172, 142, 104) : QColor(162, 132, 94);
    case SystemColor::gray: return dark ? QColor(152, 152, 157) : QColor(142, 142, 147);
    }
    // Reached only by a value outside the enumerators, since each case returns; with no default
    // label, compilers can warn when a new colour lacks a case.
    return Qt::black;
}

QColor windowBackgroundColor(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor(50, 50, 50) : QColor(236, 236, 236);
}

} // namespace velmo
