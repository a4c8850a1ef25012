#pragma once

#include <QPainter>
#include <QRectF>

namespace velmo {

// The postcard's own look around the card's rows: cream paper with an
// air-mail stripe along its top edge and a tilted postage stamp with a bird.
namespace PostcardDecorations {

inline constexpr double kCornerRadius = 18;
inline constexpr double kStripeHeight = 8;

// Paper, stripe and outline of a card of `size`, in its own frame.
void drawPaper(QPainter &painter, const QSizeF &size);
// The stripe's bands: terracotta and blue, leaning right, 16 wide with 10
// of cream between them, from x = -16 while x < width + 24.
int stripeBandCount(double width);
void drawStripe(QPainter &painter, double width);
// The stamp, turned 3 degrees clockwise about its centre, centred in `box`.
void drawStamp(QPainter &painter, const QRectF &box);

} // namespace PostcardDecorations

} // namespace velmo
