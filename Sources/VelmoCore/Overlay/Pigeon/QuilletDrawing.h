#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <array>

namespace velmo {

// Quillet seen from the side, facing right: a plump blue-grey pigeon with a
// pale breast, a teal neck band, a red scarf, a striped folded wing or a
// beating one, a fan tail, orange legs, an amber beak with a cream cere, a
// pink cheek and a round eye. The mailbox and the mirror scenes draw the
// same bird, each moving it in its own way: they give the pose, this draws it.
// Origin at a point inside the body above the legs, y growing downwards.
namespace QuilletDrawing {

struct Colors {
    QColor body, bodyShade, wingLight, wingBar, breast, neckTeal, beak, feet, cheek, scarf, cere, ink;
};

// The bird's colours from a scene palette that names them.
template <typename Palette>
const Colors &colorsFrom()
{
    static const Colors colors{Palette::pigeonBody,    Palette::pigeonBodyShade, Palette::pigeonWingLight,
                               Palette::pigeonWingBar, Palette::pigeonBreast,    Palette::pigeonNeckTeal,
                               Palette::pigeonBeak,    Palette::pigeonFeet,      Palette::cheekPink,
                               Palette::terracotta,    Palette::creamWhite,      Palette::inkBrown};
    return colors;
}

struct Pose {
    std::array<double, 2> legX{-9, 10}; // back leg first
    double legWidth = 4;
    Qt::PenCapStyle legCap = Qt::RoundCap;
    double legLift = 0; // negative: tucked up
    // The scarf's loose end: its curve's control point, its tip and the
    // corner it returns through.
    QPointF scarfControl{-4, -15};
    QPointF scarfTip{-18, -11};
    QPointF scarfInner{-14, -1};
    double bodyScale = 1;
    bool flapping = false;
    double wingTipY = -42; // flapping
    double wingLift = 0;   // folded
    QPointF headAt{26, -30};
    double headDegrees = 0;
    bool headFacesBack = false;
    bool eyesClosed = false;
};

// The wing's outline in the pose: beating or folded.
QPainterPath wingPath(const Pose &pose);
void draw(QPainter &painter, const Pose &pose, const Colors &colors, const QPen &ink, const QPen &thinInk);

} // namespace QuilletDrawing

} // namespace velmo
