#pragma once

#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/SmoothScaler.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QList>
#include <QPointF>

#include <vector>

namespace velmo {

// A fixed silhouette filled with an angular gradient that turns: a glow or a
// border whose colours go round while its shape stays. The angle of every
// pixel around the centre is measured once, so each frame costs one table
// look-up per covered pixel instead of an arctangent. The colours run as
// angularGradient() runs them: clockwise on screen from the start angle.
class AngularFill {
public:
    // `mask`: the silhouette's coverage (8-bit alpha); `centre`: the
    // gradient's centre in the mask's pixels. Measured again only when they
    // change.
    void setMask(const QImage &mask, QPointF centre);
    void setStops(const QList<GradientStop> &stops);

    // The silhouette in the gradient's colours starting at `startDegrees`,
    // premultiplied, with the mask's size and pixel ratio.
    const QImage &render(double startDegrees);

    // Strokes `path` with a pen of `width` in the turning colours around
    // `centre` (both in the painter's current coordinates), as a pen with
    // an angular gradient would. The stroke's coverage is measured once, for
    // the device's resolution and the sub-pixel phase `restPhase` of the
    // device position of strokeBounds()' top left corner where the stroke
    // rests; moved or scaled from there, the coloured stroke is resampled.
    void strokePath(QPainter &painter, const QPainterPath &path, double width, QPointF centre, double startDegrees,
                    QPointF restPhase);
    static QRectF strokeBounds(const QPainterPath &path, double width);

private:
    static constexpr int kTableSize = 1024;

    QImage m_mask;
    QPointF m_centre{-1e9, -1e9};
    QList<GradientStop> m_stops;
    std::vector<quint32> m_table; // premultiplied colours around the turn
    // Covered pixels: where they are, how much is covered, at what angle (a
    // fraction of the turn in 1/65536ths, clockwise from three o'clock).
    struct Covered {
        quint32 offset;
        quint16 angle;
        quint8 alpha;
    };
    std::vector<Covered> m_covered;
    QImage m_image;
    // What the stroke's coverage was measured for.
    QPainterPath m_strokePath;
    double m_strokeWidth = -1;
    QPointF m_strokePhase;
    qreal m_strokeDpr = 0;
    SmoothScaler m_scaler;
};

} // namespace velmo
