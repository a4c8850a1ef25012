#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <vector>

namespace velmo {

// Where a filled shape's outline runs, column by column. A shape of one
// colour that only slides sideways over a backdrop that changes from row to
// row but not along a row (a cloud bank over a vertical gradient) changes
// nothing inside or outside itself from one frame to the next, only along its
// outline: these boxes are the parts to repaint.
class OutlineProfile {
public:
    OutlineProfile() = default;
    // `shape` as it stands unmoved, in its own coordinates.
    explicit OutlineProfile(const QPainterPath &shape);

    bool isEmpty() const { return m_top.empty(); }
    // The boxes, each `stripWidth` wide, around every stretch of outline of
    // the shape moved right by `shift`, grown by `margin` on every side (the
    // antialiased edge, a resampled picture's neighbouring pixel, the way
    // the shape moves until the next frame).
    QList<QRectF> edges(double shift, double stripWidth, double margin) const;

private:
    double m_left = 0;
    // The highest and lowest point of the outline over each column one unit wide.
    std::vector<double> m_top, m_bottom;
};

} // namespace velmo
