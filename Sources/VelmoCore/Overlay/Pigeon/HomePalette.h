/*
 * Holds the mirror scene's colours as static members, so drawing code reads them through the type,
 * as HomePalette::inkBrown or through an alias, without making an object. Each entry gives red,
 * green and blue as fractions of 1, and opacity is added where a colour is used. The members are
 * inline, so including the header in several source files still leaves one definition of each.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of the mirror break scene: scrim, shelf, lamp, plant, mirror,
// the preening pigeon and the break bar.
struct HomePalette {
    static inline const QColor scrimTop = rgb(0.2, 0.19, 0.25);
    static inline const QColor scrimBottom = rgb(0.29, 0.25, 0.29);
    static inline const QColor woodLight = rgb(0.805, 0.6, 0.395);
    static inline const QColor woodDeep = rgb(0.615, 0.405, 0.235);
    static inline const QColor mirrorGlassTop = rgb(0.72, 0.86, 0.93);
    static inline const QColor mirrorGlassBottom = rgb(0.88, 0.95, 0.98);
    static inline const QColor lampShade = rgb(0.995, 0.875, 0.615);
    static inline const QColor lampGlow = rgb(1.0, 0.88, 0.52);
    static inline const QColor leafGreen = rgb(0.385, 0.615, 0.435);
    static inline const QColor leafGreenDeep = rgb(0.275, 0.475, 0.335);
    static inline const QColor cardLight = rgb(1.0, 0.978, 0.925);
    static inline const QColor cardDark = rgb(0.968, 0.916, 0.815);
    // The pigeon colours down to cheekPink have the same values as their namesakes in
    // PigeonPalette, so a change made in one palette alone gives the bird two looks.
    static inline const QColor pigeonBody = rgb(0.585, 0.695, 0.785);
    static inline const QColor pigeonBodyShade = rgb(0.445, 0.56, 0.66);
    static inline const QColor pigeonWingLight = rgb(0.685, 0.775, 0.845);
    static inline const QColor pigeonWingBar = rgb(0.31, 0.39, 0.47);
    static inline const QColor pigeonBreast = rgb(0.965, 0.935, 0.88);
    static inline const QColor pigeonNeckTeal = rgb(0.435, 0.645, 0.585);
    static inline const QColor pigeonBeak = rgb(0.945, 0.705, 0.235);
    static inline const QColor pigeonFeet = rgb(0.855, 0.435, 0.325);
    static inline const QColor cheekPink = rgb(0.955, 0.725, 0.675);
    static inline const QColor terracotta = rgb(0.855, 0.357, 0.204);
    static inline const QColor goldAccent = rgb(0.985, 0.875, 0.675);
    static inline const QColor sparkleYellow = rgb(0.965, 0.785, 0.365);
    // The view uses this for the break bar and, at 0.34 opacity, for the shadows of room and
    // pigeon, so changing it shifts both.
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor creamWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
