/*
 * Computes cloud outlines purely from a size and a time, so equal arguments give equal shapes and
 * nothing is kept between frames. The banks are returned as paths for the caller to fill, while
 * the puffs are filled here. One sway drives both banks with opposite signs, so they slide against
 * each other.
 */
#include "Overlay/Duck/SkyCloudsDrawing.h"

#include "Overlay/Duck/VelmoPalette.h"

#include <array>
#include <cmath>

namespace velmo::SkyCloudsDrawing {

namespace {

// `fx` and `fy` are fractions of the bank's canvas but `r` is in points: a wider screen spreads
// the lobes apart without enlarging them.
struct Lobe {
    double fx, fy, r;
};

constexpr std::array<Lobe, 7> kBack{{{0.06, 0.62, 95},
                                     {0.17, 0.72, 82},
                                     {0.30, 0.78, 72},
                                     {0.46, 0.84, 68},
                                     {0.62, 0.76, 80},
                                     {0.76, 0.68, 92},
                                     {0.90, 0.60, 105}}};
constexpr std::array<Lobe, 8> kFront{{{0.02, 0.56, 110},
                                      {0.14, 0.68, 90},
                                      {0.26, 0.78, 78},
                                      {0.39, 0.88, 66},
                                      {0.54, 0.86, 72},
                                      {0.68, 0.76, 88},
                                      {0.82, 0.66, 102},
                                      {0.96, 0.56, 115}}};

struct Puff {
    double v, f, k, p;
};
constexpr std::array<Puff, 3> kPuffs{{{44, 0.2, 0.95, 0.12}, {32, 0.34, 0.72, 0.58}, {56, 0.7, 0.85, 0.37}}};

template <std::size_t N>
QPainterPath bank(const std::array<Lobe, N> &lobes, double screenWidth, double sway, double aspect, double floorY)
{
    const double W = screenWidth + 2 * kBankOverhang, H = kBankHeight;
    QPainterPath path;
    // Under the default odd-even rule, overlapping lobes would cut holes in each other.
    path.setFillRule(Qt::WindingFill);
    for (const Lobe &l : lobes)
        path.addEllipse(QRectF(l.fx * W + sway - l.r, l.fy * H - l.r, 2 * l.r, aspect * l.r));
    // The floor ignores the sway and closes the gaps below the lobes; for the back bank it starts
    // at 0.72 * 150 = 108.
    path.addRect(QRectF(-40, floorY * H, W + 80, H));
    return path;
}

} // namespace

double bankSway(double t) { return 18 * std::sin(0.45 * t); }

QPainterPath backBankPath(double screenWidth, double t) { return bank(kBack, screenWidth, 0.6 * bankSway(t), 1.7, 0.72); }

QPainterPath frontBankPath(double screenWidth, double t) { return bank(kFront, screenWidth, -bankSway(t), 1.65, 0.82); }

QPointF puffPosition(int index, const QSizeF &size, double t)
{
    const Puff &puff = kPuffs[std::size_t(index)];
    const double span = size.width() + 260;
    // For a width of 1000 the span is 1260: puff 0 starts at 151.2 - 130 = 21.2, and at t = 30 it
    // has wrapped once, to 1471.2 - 1260 - 130 = 81.2. The 130 on each side exceeds a puff's
    // reach, so the jump falls out of sight.
    double x = std::fmod(puff.p * span + puff.v * t, span);
    // `std::fmod` keeps the sign of its first operand, so a negative time can land below zero.
    if (x < 0)
        x += span;
    return QPointF(x - 130, puff.f * size.height());
}

double puffScale(int index) { return 24 * kPuffs[std::size_t(index)].k; }

void drawDriftingPuffs(QPainter &painter, const QSizeF &size, double t)
{
    const QColor colour = withOpacity(VelmoPalette::cloudCream, 0.42);
    for (int i = 0; i < int(kPuffs.size()); ++i) {
        const QPointF c = puffPosition(i, size, t);
        const double x = c.x(), y = c.y(), s = puffScale(i);
        QPainterPath path;
        // The three lobes share one path because separate translucent fills would darken where
        // they overlap.
        path.setFillRule(Qt::WindingFill);
        path.addEllipse(QRectF(x - 1.4 * s, y - 0.55 * s, 1.7 * s, 1.15 * s));
        path.addEllipse(QRectF(x - 0.5 * s, y - 0.95 * s, 1.9 * s, 1.45 * s));
        path.addEllipse(QRectF(x + 0.65 * s, y - 0.5 * s, 1.5 * s, 1.05 * s));
        painter.fillPath(path, colour);
    }
}

} // namespace velmo::SkyCloudsDrawing
