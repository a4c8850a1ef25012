/*
 * Paints a postcard's paper with its slanted air-mail stripe, and a stamp. drawPaper lays the
 * stripe inside the card's rounded outline, while the stamp is a separate call that belongs on top
 * of the finished paper.
 */
#include "Overlay/Pigeon/PostcardDecorations.h"

#include "Overlay/Pigeon/MailboxPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QLinearGradient>

namespace velmo::PostcardDecorations {

namespace {

using Pal = MailboxPalette;

} // namespace

int stripeBandCount(double width)
{
    int count = 0;
    // Bands start 16 left of the edge and repeat every 26, so the slant fills both corners. A
    // width of 100 gives 6 bands, the last starting at x 114.
    for (double x = -16; x < width + 24; x += 26)
        ++count;
    return count;
}

void drawStripe(QPainter &painter, double width)
{
    const double h = kStripeHeight;
    painter.fillRect(QRectF(0, 0, width, h), Pal::cardLight);
    const int bands = stripeBandCount(width);
    for (int i = 0; i < bands; ++i) {
        const double x = -16 + 26.0 * i;
        // The outer bands reach past the strip's ends, and the clip set in drawPaper trims them.
        const QPainterPath band = PathBuilder().move({x, h}).line({x + 8, 0}).line({x + 24, 0}).line({x + 16, h}).close();
        painter.fillPath(band, withOpacity(i % 2 == 0 ? Pal::terracotta : Pal::airmailBlue, 0.88));
    }
    // Centred 0.8 above the lower edge, the 1.2 wide line stays wholly inside the strip.
    painter.strokePath(linePath({0, h - 0.8}, {width, h - 0.8}), strokePen(withOpacity(Pal::inkBrown, 0.28), 1.2));
}

void drawPaper(QPainter &painter, const QSizeF &size)
{
    const QRectF frame(QPointF(0, 0), size);
    const QPainterPath card = continuousRoundedRect(frame, kCornerRadius);
    QLinearGradient paper(frame.topLeft(), frame.bottomLeft());
    paper.setColorAt(0, Pal::cardLight);
    paper.setColorAt(1, Pal::cardDark);
    painter.fillPath(card, paper);
    painter.save();
    painter.setClipPath(card, Qt::IntersectClip);
    drawStripe(painter, size.width());
    painter.restore();
    // Drawn after the clip is lifted, so the outline keeps its full width and covers the stripe's
    // ends.
    painter.strokePath(card, strokePen(Pal::inkBrown, 3.3));
}

void drawStamp(QPainter &painter, const QRectF &box)
{
    painter.save();
    // Only the box's centre counts: the stamp is always 40 by 46, tilted 3 degrees about that
    // point.
    painter.translate(box.center());
    painter.rotate(3);
    const QRectF paper(-20, -23, 40, 46);
    const QPainterPath sheet = continuousRoundedRect(paper, 5);
    painter.fillPath(sheet, Pal::creamWhite);
    painter.strokePath(sheet, dashedPen(withOpacity(Pal::inkBrown, 0.55), 1.5, {3, 2.5}));
    painter.fillPath(continuousRoundedRect(QRectF(-15.5, -18.5, 31, 37), 3), withOpacity(Pal::airmailBlue, 0.26));
    drawSceneSymbol(painter, SceneSymbol::birdFill, QRectF(-7.5, -7.5, 15, 15), Pal::mailboxShade);
    painter.restore();
}

} // namespace velmo::PostcardDecorations
