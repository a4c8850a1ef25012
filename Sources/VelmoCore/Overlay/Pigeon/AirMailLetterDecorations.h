#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace velmo {

// The air-mail letter's own look around the card's rows: ruled cream paper
// with a band of red and blue slanted stripes along its top edge, and a
// small dashed stamp with a bird.
namespace AirMailLetterDecorations {

inline constexpr double kCornerRadius = 14;
inline constexpr double kStripeHeight = 7;
inline constexpr QSizeF kStampSize{34, 32};

// Paper, ruled lines, stripe band and outline of a card of `size`.
void drawPaper(QPainter &painter, const QSizeF &size);
// The heights of the ruled lines on a card `height` high: every 28 points
// from 54 while above the last 24.
QList<double> ruledLines(double height);
// The stripes: from x = -20 in steps of 28 while x < width + 20.
int stripeCount(double width);
void drawStamp(QPainter &painter, const QRectF &box);

} // namespace AirMailLetterDecorations

} // namespace velmo
