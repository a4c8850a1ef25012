#pragma once

#include "Overlay/SceneKit/CachedLayer.h"

#include <QPainter>
#include <QPointF>
#include <QSizeF>

namespace velmo {

// The keyboard scene's drawing: a mechanical keyboard that bounces under the
// cat, and the cat trotting along it, hopping on and settling as a loaf on
// the keys, then hopping off and trotting away. Drawn in a 560 by 174 design
// box scaled to the size given.
class MirraKeyboardScene {
public:
    static constexpr QSizeF kDesignSize{560, 174};

    struct Inputs {
        double time = 0;          // seconds since 2001
        double mirraProgress = 0; // 0 off at the left, 1 seated in the middle, 1.82 gone to the right
        double keyboardBounceY = 0;
        bool isLoafSeated = false;
    };

    // Where the cat's origin lies for a path parameter and a bounce.
    static QPointF catPosition(double mirraProgress, double keyboardBounceY);
    // Whether the seated loaf is drawn rather than the trotting cat.
    static bool drawsLoaf(const Inputs &in);

    void paint(QPainter &painter, const QSizeF &size, const Inputs &in);

    static void drawMechanicalKeyboard(QPainter &p, const QPen &ink);

private:
    CachedLayer m_keyboard;
};

} // namespace velmo
