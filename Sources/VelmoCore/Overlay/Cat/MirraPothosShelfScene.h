#pragma once

#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/SceneKit/CachedLayer.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>

namespace velmo {

// The pothos break scene's drawing: a sunlit wooden shelf with a teal pot
// and a trailing pothos, and the cat lying on it, stretching or napping with
// "z", "z", "Z" floating up from her head. Drawn in a 560 by 280 design box
// scaled to the size given (unevenly when its shape differs).
class MirraPothosShelfScene {
public:
    static constexpr QSizeF kDesignSize{560, 280};
    static constexpr QPointF kNapZzzOrigin{170, 92};

    struct Inputs {
        double time = 0; // seconds since 2001
        bool isStretching = false;
        double stretchAmount = 0;
        bool showNapDetails = false;
    };

    // One floating letter at `time`, for the table of the three.
    struct Letter {
        QString text;
        QPointF centre;
        double opacity;
        double fontSize;
    };
    static QList<Letter> napZzz(double time, QPointF origin);

    void paint(QPainter &painter, const QSizeF &size, const Inputs &in);

private:
    void paintSunbeam(QPainter &p, double time);

    CachedLayer m_shelf;
    // She is drawn 1.15 times as large as the shelf, so her kept parts are
    // resampled wherever her breathing puts them.
    MirraCatArt::LoafLayers m_loaf;
    QImage m_sunbeam; // blurred at its brightest
    qreal m_sunbeamScale = 0;
};

// The pot and the vines and leaves that sway about it.
void drawTealPotAndPothos(QPainter &p, double time, const QPen &ink, const QPen &thinInk);
void drawPothosLeaf(QPainter &p, QPointF at, double angle, double scale, bool deep, const QPen &thinInk);

} // namespace velmo
