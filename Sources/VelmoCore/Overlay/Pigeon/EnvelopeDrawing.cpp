#include "Overlay/Pigeon/EnvelopeDrawing.h"

#include "Overlay/Pigeon/PigeonPalette.h"
#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/InkedOutline.h"
#include "Overlay/Pigeon/PigeonInk.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QLinearGradient>

#include <cmath>
#include <numbers>

namespace velmo::EnvelopeDrawing {

namespace {

using namespace PigeonInk;

using Pal = PigeonPalette;

// The flap's perspective: the eye sits the larger side of the flap's frame
// divided by this in front of it.
constexpr double kPerspective = 0.42;

QLinearGradient topToBottom(const QRectF &rect, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

} // namespace

QPainterPath topFlapPath(double w, double h)
{
    return PathBuilder()
        .move({0, 18})
        .quad({18, 0}, {0, 0})
        .line({w - 18, 0})
        .quad({w, 18}, {w, 0})
        .quad({0.5 * w, h}, {0.78 * w, 0.62 * h})
        .quad({0, 18}, {0.22 * w, 0.62 * h})
        .close();
}

QPainterPath bottomPocketPath(double w, double h)
{
    return PathBuilder()
        .move({0, 0})
        .quad({0.5 * w, 0.3 * h}, {0.24 * w, 0.24 * h})
        .quad({w, 0}, {0.76 * w, 0.24 * h})
        .line({w, h - 18})
        .quad({w - 18, h}, {w, h})
        .line({18, h})
        .quad({0, h - 18}, {0, h})
        .close();
}

QRectF backPanelRect(double stageHeight) { return QRectF(0, stageHeight - kHeight, kWidth, kHeight); }

QRectF flapRect(double stageHeight) { return QRectF(0, stageHeight - kHeight, kWidth, kFlapHeight); }

QRectF pocketRect(double stageHeight) { return QRectF(0, stageHeight - kPocketHeight, kWidth, kPocketHeight); }

QTransform flapTransform(double degrees, double stageHeight)
{
    // A turn about the flap's upper edge seen through a pinhole: a point y
    // below the edge goes to y cos a on screen and y sin a towards the eye,
    // which sits d = max(556, 152) / 0.42 (about 1324 points) in front of the
    // envelope, so it is enlarged by d / (d - y sin a). (Qt's own turn about
    // the x axis puts the eye 1024 points away whatever the size.) Towards
    // the eye: the tip lifts out of the envelope as it opens.
    const double d = std::max(kWidth, kFlapHeight) / kPerspective;
    const double a = degrees * std::numbers::pi / 180;
    const QRectF frame = flapRect(stageHeight);
    const QPointF anchor(frame.center().x(), frame.top());
    // Columns: x' = x, y' = y cos a, w = 1 - y sin a / d, about the anchor.
    const QTransform turn(1, 0, 0, 0, std::cos(a), -std::sin(a) / d, 0, 0, 1);
    return QTransform::fromTranslate(-frame.width() / 2, 0) * turn * QTransform::fromTranslate(anchor.x(), anchor.y());
}

QPainterPath backPanelShape(double stageHeight) { return continuousRoundedRect(backPanelRect(stageHeight), 18); }

void drawBackPanel(QPainter &painter, double stageHeight)
{
    const QPainterPath panel = backPanelShape(stageHeight);
    painter.fillPath(panel, Pal::envelopeInside);
    InkedOutline::stroke(painter, panel, strokePen(Pal::inkBrown, 3.2));
}

void drawFlap(QPainter &painter, bool open)
{
    const QRectF frame(0, 0, kWidth, kFlapHeight);
    const QPainterPath flap = topFlapPath(kWidth, kFlapHeight);
    painter.fillPath(flap, topToBottom(frame, open ? Pal::envelopeInside : Pal::envelopeOuterLight,
                                       Pal::envelopeOuterDark));
    InkedOutline::stroke(painter, flap, strokePen(Pal::inkBrown, 3, Qt::FlatCap, Qt::RoundJoin));
}

QPointF pocketSealCentre(double stageHeight)
{
    // Standing on the pocket's foot, lifted 10 points.
    return QPointF(kWidth / 2, stageHeight - 10 - kPocketSealDiameter / 2);
}

void drawPocket(QPainter &painter, double stageHeight)
{
    const QRectF frame = pocketRect(stageHeight);
    const QPainterPath pocket = bottomPocketPath(frame.width(), frame.height()).translated(frame.topLeft());
    painter.fillPath(pocket, topToBottom(frame, Pal::envelopeOuterLight, Pal::envelopeOuterDark));
    InkedOutline::stroke(painter, pocket, strokePen(Pal::inkBrown, 3.2, Qt::FlatCap, Qt::RoundJoin));
}

void drawWaxSeal(QPainter &painter, QPointF centre, double d)
{
    const QRectF box(centre.x() - d / 2, centre.y() - d / 2, d, d);
    const QPainterPath circle = PathBuilder().ellipse(box);
    painter.fillPath(circle, radialGradient(box.topLeft(), 2, 0.65 * d, {{0, Pal::waxRed}, {1, Pal::waxRedDeep}}));
    painter.strokePath(circle, strokePen(Pal::inkBrown, 2.2));
    painter.strokePath(PathBuilder().ellipse(box.adjusted(4, 4, -4, -4)),
                       strokePen(withOpacity(Pal::goldAccent, 0.55), 1.2));
    const double side = 0.36 * d;
    drawSceneSymbol(painter, SceneSymbol::envelopeOpenFill,
                    QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), Pal::goldAccent);
}

void drawSealBurst(QPainter &painter, const QSizeF &size)
{
    const QPointF c(0.5 * size.width(), 0.65 * size.height());
    const QPen pen = strokePen(Pal::sparkleYellow, 4.2, Qt::RoundCap);
    const QPointF strokes[][2] = {
        {{-18, -10}, {-36, -30}}, {{0, -14}, {0, -42}}, {{18, -10}, {36, -30}},
        {{-26, 4}, {-48, 2}},     {{26, 4}, {48, 2}},
    };
    QPainterPath path;
    for (const auto &s : strokes) {
        path.moveTo(c + s[0]);
        path.lineTo(c + s[1]);
    }
    painter.strokePath(path, pen);
}

} // namespace velmo::EnvelopeDrawing
