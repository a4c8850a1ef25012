/*
 * Holds the thinking-duck scene's colours as opaque constants, built from components between 0 and
 * 1, with no logic of its own.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of the thinking-duck scene: the duck, its thought cloud and card.
struct DuckPalette {
    static inline const QColor skyDeep = rgb(0.19, 0.34, 0.44);
    static inline const QColor skyMid = rgb(0.34, 0.56, 0.68);
    // The cream, butter, bill, feet and cheek colours equal their namesakes in BeachPalette but
    // are separate constants, so recolouring the duck in both scenes means editing both.
    static inline const QColor duckCream = rgb(1.0, 0.972, 0.895);
    static inline const QColor duckButter = rgb(0.985, 0.918, 0.725);
    static inline const QColor duckWing = rgb(0.975, 0.892, 0.675);
    static inline const QColor duckBill = rgb(0.955, 0.635, 0.215);
    static inline const QColor duckBillShade = rgb(0.875, 0.515, 0.145);
    static inline const QColor duckFeet = rgb(0.925, 0.555, 0.175);
    static inline const QColor cheekPink = rgb(0.96, 0.725, 0.675);
    static inline const QColor scarfBlue = rgb(0.375, 0.615, 0.775);
    static inline const QColor scarfBlueDeep = rgb(0.275, 0.485, 0.645);
    // Close to BeachPalette::cardLight but not equal (0.98 and 0.93 against 0.978 and 0.925),
    // whereas cloudDark matches cardDark exactly.
    static inline const QColor cloudLight = rgb(1.0, 0.98, 0.93);
    static inline const QColor cloudDark = rgb(0.968, 0.916, 0.815);
    static inline const QColor terracotta = rgb(0.855, 0.357, 0.204);
    static inline const QColor terracottaDeep = rgb(0.725, 0.26, 0.14);
    static inline const QColor goldAccent = rgb(0.985, 0.875, 0.675);
    static inline const QColor sparkleYellow = rgb(0.965, 0.785, 0.365);
    // Both inks and creamWhite also repeat BeachPalette's values.
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor creamWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
