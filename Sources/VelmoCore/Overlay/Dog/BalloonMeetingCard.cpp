/*
 * Supplies what this scene adds to the shared simple card: the heading, the colours with the
 * pawprint symbol, and the paper and knot painted behind the text.
 */
#include "Overlay/Dog/BalloonMeetingCard.h"

#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"

#include <QLinearGradient>

namespace velmo::BalloonMeetingCard {

namespace {

using Pal = TobbinPalette;

} // namespace

QString headerText() { return QStringLiteral("COMING UP"); }

MeetingCard card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::simple(event, now, headerText());
}

const SceneCard::Style &style()
{
    // Built on the first call and then kept, so callers may hold on to the reference.
    static const SceneCard::Style s =
        SceneCard::simpleCardStyle({Pal::inkBrown, Pal::inkBrownSoft, Pal::terracotta, Pal::terracotta, Pal::terracotta,
                                    Pal::terracotta, Pal::goldAccent, Pal::terracotta, Pal::creamWhite},
                                   SceneSymbol::pawprintFill);
    return s;
}

QPainterPath outline(const QSizeF &size) { return continuousRoundedRect(QRectF(QPointF(0, 0), size), 20); }

void paintBody(QPainter &painter, const QSizeF &size)
{
    const QPainterPath body = outline(size);
    QLinearGradient fill(QPointF(0, 0), QPointF(0, size.height()));
    fill.setColorAt(0, Pal::cardLight);
    fill.setColorAt(1, Pal::cardDark);
    painter.fillPath(body, fill);
    // The pen is centred on the outline, so 1.65 of it falls outside the card's frame.
    painter.strokePath(body, strokePen(Pal::inkBrown, 3.3));
    // The knot straddles the top edge, where the canopy's strings meet.
    const QPointF knot(size.width() / 2, 2);
    painter.fillPath(circlePath(knot, 7), Pal::goldAccent);
    // The ring's radius is less by half its pen, so its outer edge ends with the gold at 7.
    painter.strokePath(circlePath(knot, 7 - 1.1), strokePen(Pal::inkBrown, 2.2));
}

} // namespace velmo::BalloonMeetingCard
