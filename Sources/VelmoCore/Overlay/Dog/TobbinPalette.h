/*
 * Holds the shared colours as named constants, with no object to create and no state that changes.
 * The values are red, green and blue parts between 0 and 1, and a scene adds transparency where it
 * paints. As inline statics they exist once in the whole program, so changing one recolours each
 * scene that reads it.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of Tobbin's three scenes: the scrim, the sable-and-white dog,
// its props, the balloons, the meadow and the cards.
struct TobbinPalette {
    static inline const QColor scrimTop = rgb(0.16, 0.25, 0.34);
    static inline const QColor scrimBottom = rgb(0.22, 0.33, 0.4);
    // The break bar takes this light and dark pair first, then both ink browns, goldAccent,
    // terracotta and creamWhite, so a new tone here shows on the bar too.
    static inline const QColor cardLight = rgb(1.0, 0.978, 0.925);
    static inline const QColor cardDark = rgb(0.962, 0.91, 0.812);
    static inline const QColor newsprintLight = rgb(0.985, 0.965, 0.91);
    static inline const QColor newsprintDark = rgb(0.93, 0.892, 0.808);
    static inline const QColor sableGold = rgb(0.825, 0.515, 0.235);
    static inline const QColor sableMahogany = rgb(0.675, 0.345, 0.145);
    static inline const QColor sableDark = rgb(0.345, 0.215, 0.145);
    static inline const QColor sableMuzzle = rgb(0.885, 0.625, 0.345);
    static inline const QColor ruffSnow = rgb(0.992, 0.975, 0.935);
    static inline const QColor ruffShade = rgb(0.925, 0.885, 0.815);
    static inline const QColor noseDark = rgb(0.2, 0.14, 0.12);
    static inline const QColor tonguePink = rgb(0.935, 0.535, 0.565);
    static inline const QColor cheekWarm = rgb(0.935, 0.665, 0.565);
    static inline const QColor balloonCoral = rgb(0.885, 0.415, 0.305);
    static inline const QColor balloonGold = rgb(0.965, 0.775, 0.315);
    static inline const QColor balloonSky = rgb(0.455, 0.725, 0.875);
    static inline const QColor balloonMint = rgb(0.435, 0.735, 0.615);
    static inline const QColor balloonLavender = rgb(0.695, 0.585, 0.825);
    static inline const QColor grassLight = rgb(0.515, 0.745, 0.425);
    static inline const QColor grassWarm = rgb(0.375, 0.615, 0.335);
    static inline const QColor grassDeep = rgb(0.275, 0.485, 0.265);
    static inline const QColor tennisBall = rgb(0.835, 0.895, 0.265);
    static inline const QColor tennisBallShade = rgb(0.695, 0.785, 0.195);
    static inline const QColor terracotta = rgb(0.855, 0.357, 0.204);
    static inline const QColor goldAccent = rgb(0.985, 0.875, 0.675);
    // The play-break scene also tints the meadow's shadow with this ink at 0.32 opacity, so a
    // lighter ink weakens that shadow as well.
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor creamWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
