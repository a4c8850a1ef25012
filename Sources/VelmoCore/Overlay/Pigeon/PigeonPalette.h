/*
 * Holds the air-mail scene's colours as static members, read through the type without an object.
 * Channels are fractions of 1, and no entry carries an opacity.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of the air-mail delivery scene: scrim, envelope, wax seals,
// letter card and the carrier pigeon.
struct PigeonPalette {
    static inline const QColor skyDeep = rgb(0.19, 0.34, 0.47);
    static inline const QColor skyMid = rgb(0.35, 0.57, 0.72);
    // The three envelope shades darken in every channel from outer light to outer dark to inside,
    // which makes the opening look deeper than the paper around it. Keep that order when adjusting
    // one.
    static inline const QColor envelopeOuterLight = rgb(0.955, 0.878, 0.735);
    static inline const QColor envelopeOuterDark = rgb(0.895, 0.792, 0.625);
    static inline const QColor envelopeInside = rgb(0.835, 0.722, 0.545);
    static inline const QColor letterLight = rgb(1.0, 0.978, 0.922);
    static inline const QColor letterDark = rgb(0.976, 0.932, 0.842);
    static inline const QColor airmailBlue = rgb(0.36, 0.59, 0.76);
    // Has the same value as terracotta in HomePalette, but nothing links the two.
    static inline const QColor waxRed = rgb(0.855, 0.357, 0.204);
    static inline const QColor waxRedDeep = rgb(0.715, 0.248, 0.135);
    static inline const QColor goldAccent = rgb(0.985, 0.875, 0.675);
    static inline const QColor sparkleYellow = rgb(0.965, 0.785, 0.365);
    // From here to creamWhite the values match those of the same names in HomePalette. They are
    // separate copies, so a new shade for the bird or its outline has to be entered in both.
    static inline const QColor pigeonBody = rgb(0.585, 0.695, 0.785);
    static inline const QColor pigeonBodyShade = rgb(0.445, 0.56, 0.66);
    static inline const QColor pigeonWingLight = rgb(0.685, 0.775, 0.845);
    static inline const QColor pigeonWingBar = rgb(0.31, 0.39, 0.47);
    static inline const QColor pigeonBreast = rgb(0.965, 0.935, 0.88);
    static inline const QColor pigeonNeckTeal = rgb(0.435, 0.645, 0.585);
    static inline const QColor pigeonBeak = rgb(0.945, 0.705, 0.235);
    static inline const QColor pigeonFeet = rgb(0.855, 0.435, 0.325);
    static inline const QColor cheekPink = rgb(0.955, 0.725, 0.675);
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor creamWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
