/*
 * Holds the theme's colours as opaque constants with components from 0 to 1; drawing code adds
 * transparency itself through withOpacity(). Several colours serve more than one part of a
 * picture, so look for their uses before changing one.
 */
#pragma once

#include "Overlay/SceneKit/SceneColor.h"

#include <QColor>

namespace velmo {

// The colours of the Mirra theme: the long-haired tabby, her shelf, pot and
// desk, and the cards of her three scenes.
struct MirraPalette {
    static inline const QColor scrimTop = rgb(0.17, 0.19, 0.24);
    static inline const QColor scrimBottom = rgb(0.24, 0.24, 0.28);
    static inline const QColor cardLight = rgb(1.0, 0.978, 0.925);
    static inline const QColor cardDark = rgb(0.968, 0.916, 0.815);
    static inline const QColor ruffSnow = rgb(0.982, 0.96, 0.918);
    static inline const QColor bodyCream = rgb(0.918, 0.868, 0.792);
    // Also tints the band inside the teal pot, at opacity 0.65.
    static inline const QColor tabbyTaupe = rgb(0.655, 0.585, 0.515);
    static inline const QColor tabbyStripe = rgb(0.425, 0.355, 0.295);
    static inline const QColor darkTail = rgb(0.245, 0.175, 0.145);
    static inline const QColor darkTailHighlight = rgb(0.355, 0.265, 0.215);
    static inline const QColor earTipDark = rgb(0.235, 0.165, 0.135);
    static inline const QColor earInnerPink = rgb(0.91, 0.775, 0.745);
    static inline const QColor eyeBlue = rgb(0.325, 0.485, 0.605);
    static inline const QColor eyeBlueDeep = rgb(0.175, 0.29, 0.395);
    static inline const QColor noseRose = rgb(0.745, 0.415, 0.325);
    static inline const QColor cheekSoft = rgb(0.945, 0.745, 0.705);
    static inline const QColor shelfLight = rgb(0.825, 0.595, 0.355);
    // Ends the plank's gradient and fills the two screws on it.
    static inline const QColor shelfDeep = rgb(0.645, 0.425, 0.225);
    static inline const QColor tealPotLight = rgb(0.545, 0.715, 0.695);
    static inline const QColor tealPotDeep = rgb(0.375, 0.535, 0.525);
    static inline const QColor pothosGreen = rgb(0.325, 0.585, 0.335);
    // Colours the vines as well as the darker leaves.
    static inline const QColor pothosGreenDeep = rgb(0.225, 0.455, 0.245);
    // The sunbeam, its patch of light on the plank and the paw tap's star share this.
    static inline const QColor sunbeamYellow = rgb(1.0, 0.915, 0.625);
    static inline const QColor monitorBezel = rgb(0.245, 0.23, 0.24);
    static inline const QColor codeBg = rgb(0.135, 0.15, 0.19);
    // Only the top of the keyboard's gradient; the darker bottom is written out in
    // drawMechanicalKeyboard(), so adjust both together.
    static inline const QColor keyboardBase = rgb(0.885, 0.845, 0.775);
    static inline const QColor keycapLight = rgb(0.985, 0.962, 0.912);
    // Has the same numbers as terracotta but is a constant of its own: recolouring one leaves the
    // other as it is.
    static inline const QColor keycapAccent = rgb(0.855, 0.357, 0.204);
    static inline const QColor terracotta = rgb(0.855, 0.357, 0.204);
    static inline const QColor terracottaDeep = rgb(0.725, 0.26, 0.14);
    static inline const QColor goldAccent = rgb(0.985, 0.875, 0.675);
    static inline const QColor inkBrown = rgb(0.325, 0.188, 0.106);
    static inline const QColor inkBrownSoft = rgb(0.46, 0.3, 0.2);
    static inline const QColor creamWhite = rgb(0.995, 0.975, 0.935);
};

} // namespace velmo
