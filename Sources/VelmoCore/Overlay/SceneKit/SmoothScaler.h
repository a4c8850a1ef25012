#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <array>
#include <vector>

namespace velmo {

// Draws a small picture enlarged with bilinear filtering, as drawImage() with
// smooth transformation does, for glows made at a fraction of the screen's
// resolution. Qt spreads such a draw over several threads and pays more in
// waking them than the pixels cost; this one works on the painter's thread
// into a buffer kept between frames and composites that. Meant for pictures
// whose edges are transparent (a blurred silhouette with its margin):
// pixels of the edge's partial cover are filled like the rest. Transforms
// that rotate or mirror go to Qt's own drawing.
class SmoothScaler {
public:
    // `source`: premultiplied; `target`: in the painter's current coordinates.
    void draw(QPainter &painter, const QRectF &target, const QImage &source, double opacity = 1.0);

private:
    // One row of the enlargement from the row between two source rows.
    void scaleRow(quint32 *out, int width) const;
    static void mixRows(quint32 *out, const quint32 *upper, const quint32 *lower, quint32 weight, int width);

    QImage m_buffer;
    std::vector<quint32> m_row;
    std::vector<quint32> m_wide;
    std::vector<int> m_x0;
    std::vector<quint32> m_wx;
    std::vector<std::array<qint16, 8>> m_weights;
};

} // namespace velmo
