/*
 * Paints the fixed parts of the letter card with plain QPainter calls. The paper is built from
 * back to front: a gradient, ruled lines and the stripe band are held inside the card's rounded
 * shape, and the outline comes last. The stamp is a separate call that draws into the box it is
 * given. Nothing is kept between calls but the stamp's font.
 */
#include "Overlay/Pigeon/AirMailLetterDecorations.h"

#include "Overlay/Pigeon/PigeonPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLinearGradient>

namespace velmo::AirMailLetterDecorations {

namespace {

using Pal = PigeonPalette;

void drawStripes(QPainter &painter, double width)
{
    const double h = kStripeHeight;
    const int count = stripeCount(width);
    for (int i = 0; i < count; ++i) {
        // Starting at -20 lets the band run off the left edge, where the paper's clip cuts it. A
        // stripe is 18 wide and leans 8 to the right, leaving gaps of 10; at width 512 the 20
        // stripes start at -20, 8 and so on up to 512.
        const double x = -20 + 28.0 * i;
        const QPainterPath stripe =
            PathBuilder().move({x, h}).line({x + 8, 0}).line({x + 26, 0}).line({x + 18, h}).close();
        painter.fillPath(stripe, withOpacity(i % 2 == 0 ? Pal::waxRed : Pal::airmailBlue, 0.85));
    }
}

} // namespace

QList<double> ruledLines(double height)
{
    QList<double> lines;
    // A height of 200 gives 54, 82, 110, 138 and 166, as 194 is past the limit of 176; at 78 or
    // less the list is empty.
    for (double y = 54; y < height - 24; y += 28)
        lines.append(y);
    return lines;
}

int stripeCount(double width)
{
    int count = 0;
    for (double x = -20; x < width + 20; x += 28)
        ++count;
    return count;
}

void drawPaper(QPainter &painter, const QSizeF &size)
{
    const QRectF frame(QPointF(0, 0), size);
    const QPainterPath card = continuousRoundedRect(frame, kCornerRadius);
    painter.save();
    painter.setClipPath(card, Qt::IntersectClip);
    QLinearGradient paper(frame.topLeft(), frame.bottomLeft());
    paper.setColorAt(0, Pal::letterLight);
    paper.setColorAt(1, Pal::letterDark);
    painter.fillRect(frame, paper);
    QPainterPath rules;
    for (const double y : ruledLines(size.height())) {
        rules.moveTo(24, y);
        rules.lineTo(size.width() - 24, y);
    }
    painter.strokePath(rules, strokePen(withOpacity(Pal::inkBrown, 0.045), 1));
    drawStripes(painter, size.width());
    painter.restore();
    // Stroked after restore(), since the clip would cut off the outer half of the pen: 1.4 of its
    // 2.8 points lie outside `size`.
    painter.strokePath(card, strokePen(Pal::inkBrown, 2.8));
}

void drawStamp(QPainter &painter, const QRectF &box)
{
    const QPainterPath stamp = continuousRoundedRect(box, 4);
    painter.fillPath(stamp, withOpacity(Pal::airmailBlue, 0.14));
    painter.strokePath(stamp, dashedPen(withOpacity(Pal::inkBrown, 0.35), 1.2, {2.5, 2}));
    // A bird over "VELMO", one point apart, centred in the box.
    static const QFont word = SceneFonts::rounded(6.5, SceneFonts::Weight::black);
    const double bird = 11, wordHeight = SceneText::lineHeight(word);
    // Bird, gap and word are centred as one block: with a line height of 8 it is 20 high and
    // starts 10 above the centre.
    const double top = box.center().y() - (bird + 1 + wordHeight) / 2;
    drawSceneSymbol(painter, SceneSymbol::birdFill, QRectF(box.center().x() - bird / 2, top, bird, bird), Pal::skyDeep);
    const QString text = QStringLiteral("VELMO");
    SceneText::drawLine(painter, text, word, Pal::inkBrownSoft,
                        QPointF(box.center().x() - SceneText::width(text, word) / 2, top + bird + 1));
}

} // namespace velmo::AirMailLetterDecorations
