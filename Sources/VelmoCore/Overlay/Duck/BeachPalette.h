/*
 * Holds the beach break's colours as shared constants and has no logic of its own. Each is built
 * from red, green and blue components between 0 and 1 with no alpha, so a user that wants
 * transparency adds it, as the island's shadow does.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of the beach break scene: scrim, island, palm, umbrella, deck
// chair, the lounging duck and the break bar.
struct BeachPalette {
    static inline const QColor scrimTop = rgb(0.14, 0.28, 0.39);
    static inline const QColor scrimBottom = rgb(0.2, 0.4, 0.52);
    static inline const QColor sandLight = rgb(0.99, 0.915, 0.725);
    static inline const QColor sandWarm = rgb(0.92, 0.79, 0.545);
    static inline const QColor sandShadow = rgb(0.835, 0.685, 0.445);
    // DuckBeachBreakOverlayView hands cardLight and cardDark to the break bar as the first two of
    // seven colours matched by position, so reordering that list recolours the bar without a
    // compile error.
    static inline const QColor cardLight = rgb(1.0, 0.978, 0.925);
    static inline const QColor cardDark = rgb(0.968, 0.916, 0.815);
    static inline const QColor duckCream = rgb(1.0, 0.972, 0.895);
    static inline const QColor duckButter = rgb(0.985, 0.918, 0.725);
    static inline const QColor duckBill = rgb(0.955, 0.635, 0.215);
    static inline const QColor duckFeet = rgb(0.925, 0.555, 0.175);
    static inline const QColor cheekPink = rgb(0.96, 0.725, 0.675);
    static inline const QColor terracotta = rgb(0.855, 0.357, 0.204);
    static inline const QColor woodBrown = rgb(0.58, 0.37, 0.2);
    static inline const QColor palmTrunk = rgb(0.65, 0.44, 0.25);
    static inline const QColor palmLeaf = rgb(0.34, 0.6, 0.38);
    static inline const QColor palmLeafDeep = rgb(0.25, 0.48, 0.3);
    static inline const QColor goldAccent = rgb(0.985, 0.875, 0.675);
    static inline const QColor sunYellow = rgb(0.985, 0.825, 0.355);
    static inline const QColor lensDark = rgb(0.16, 0.19, 0.24);
    // Besides being one of the bar's colours, this tints the island's blurred shadow at 0.34
    // opacity, so a change here shows in both.
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor creamWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
