/*
 * Holds fixed colours as shared constants, with red, green and blue given on a scale of 0 to 1.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of the sky-banner scene: sky, clouds, the plane and its pilot,
// and the banner card.
struct VelmoPalette {
    // Being inline, each constant is one object shared by every source file that includes this
    // header, with no separate definition. On a 255 scale this one is about 51, 94, 130.
    static inline const QColor skyDeep = rgb(0.2, 0.37, 0.51);
    static inline const QColor skyMid = rgb(0.37, 0.6, 0.76);
    static inline const QColor bannerCreamLight = rgb(1, 0.968, 0.895);
    // Lower than the light cream in all three channels, and most of all in blue, so it looks
    // yellower as well as darker.
    static inline const QColor bannerCreamDark = rgb(0.962, 0.898, 0.772);
    static inline const QColor cloudCream = rgb(0.992, 0.952, 0.872);
    // Blue is the strongest channel here, while red is in the cream above: the shadow is cool
    // against a warm cloud.
    static inline const QColor cloudShadow = rgb(0.815, 0.875, 0.922);
    static inline const QColor planeRed = rgb(0.855, 0.357, 0.204);
    static inline const QColor planeRedDeep = rgb(0.735, 0.268, 0.145);
    static inline const QColor wingStripe = rgb(0.985, 0.878, 0.682);
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor leatherBrown = rgb(0.495, 0.305, 0.175);
    static inline const QColor leatherHighlight = rgb(0.64, 0.42, 0.25);
    static inline const QColor goggleGlass = rgb(0.5, 0.71, 0.85);
    static inline const QColor sparkleYellow = rgb(0.965, 0.785, 0.365);
    static inline const QColor beakYellow = rgb(0.945, 0.705, 0.235);
    static inline const QColor cheekPink = rgb(0.955, 0.725, 0.675);
    static inline const QColor birdWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
