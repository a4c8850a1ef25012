#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

namespace velmo {

struct GradientStop {
    double location;
    QColor color;
};

// Colours spread evenly from 0 to 1.
QList<GradientStop> evenStops(const QList<QColor> &colors);

// A point of a rectangle given as fractions of its size: (0, 0) is the top
// leading corner, (1, 1) the bottom trailing one.
QPointF unitPoint(const QRectF &rect, QPointF fraction);

// A linear gradient across `rect` between two unit points.
QLinearGradient linearGradient(const QRectF &rect, QPointF startUnit, QPointF endUnit, const QList<GradientStop> &stops);
// A radial gradient from `startRadius` (location 0) to `endRadius` (location 1).
QRadialGradient radialGradient(QPointF centre, double startRadius, double endRadius, const QList<GradientStop> &stops);
// An angular gradient that runs clockwise on screen from `startDegrees`
// (0 at three o'clock, 90 straight down), as drawings describe it. Qt's
// conical gradient runs the other way, so the stops are mirrored.
QConicalGradient angularGradient(QPointF centre, double startDegrees, const QList<GradientStop> &stops);

} // namespace velmo
