#include "Overlay/Dog/BalloonMeetingCard.h"

#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLinearGradient>

#include <algorithm>

namespace velmo::BalloonMeetingCard {

namespace {

using Pal = TobbinPalette;
using SceneFonts::Weight;
using namespace TobbinCardParts;

const QFont &badgeFont()
{
    static const QFont f = SceneFonts::tracked(SceneFonts::rounded(10.5, Weight::heavy), 0.8);
    return f;
}
const QFont &countdownFont()
{
    static const QFont f = SceneFonts::rounded(12.5, Weight::heavy);
    return f;
}
const QFont &titleFont()
{
    static const QFont f = SceneFonts::rounded(20, Weight::heavy);
    return f;
}

constexpr double kPadH = 22, kPadTop = 20, kPadBottom = 18, kSpacing = 12;

} // namespace

QString headerText()
{
    return QStringLiteral("COMING UP");
}

MeetingCard card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::simple(event, now, headerText());
}

Layout layout(const MeetingCard &card)
{
    Layout l;
    const double left = kPadH, right = kWidth - kPadH, width = right - left;
    double y = kPadTop;

    const QSizeF badge = pillSize(SceneSymbol::pawprintFill, headerText(), badgeFont(), 11, 5);
    const double countdownHeight = 5 + SceneText::lineHeight(countdownFont()) + 5;
    const double rowHeight = std::max(badge.height(), countdownHeight);
    l.badge = placePill(SceneSymbol::pawprintFill, headerText(), badgeFont(), 11, 5, left, y + rowHeight / 2);
    l.countdown = countdownPill(card.countdown, countdownFont(), 11, 5, right, y + rowHeight / 2);
    y += rowHeight + kSpacing;

    l.titleLines = SceneText::wrap(card.title.value_or(QString()), titleFont(), width, 2);
    l.titleTopLeft = QPointF(left, y);
    if (!l.titleLines.isEmpty())
        y += SceneText::lineSpacing(titleFont()) * double(l.titleLines.size() - 1) + SceneText::lineHeight(titleFont());
    y += 5;
    l.details = detailRow(card, left, y, width);
    y += l.details.height + kSpacing;

    l.divider = QRectF(left, y, width, 1);
    y += 1 + kSpacing;

    double buttonsHeight = 0;
    l.buttons = buttonRow(card, left, right, y, &buttonsHeight);
    y += buttonsHeight + kPadBottom;
    l.size = QSizeF(kWidth, y);
    return l;
}

QPainterPath outline(const Layout &layout)
{
    return continuousRoundedRect(QRectF(QPointF(0, 0), layout.size), kCornerRadius);
}

void paintBody(QPainter &painter, const Layout &l)
{
    const QPainterPath body = outline(l);
    QLinearGradient fill(QPointF(0, 0), QPointF(0, l.size.height()));
    fill.setColorAt(0, Pal::cardLight);
    fill.setColorAt(1, Pal::cardDark);
    painter.fillPath(body, fill);
    painter.strokePath(body, strokePen(Pal::inkBrown, 3.3));
    // The knot straddles the top edge, where the canopy's strings meet.
    const QRectF knot(l.size.width() / 2 - 7, -5, 14, 14);
    painter.fillPath(circlePath(knot.center(), 7), Pal::goldAccent);
    painter.strokePath(circlePath(knot.center(), 7 - 1.1), strokePen(Pal::inkBrown, 2.2));
}

void paintContent(QPainter &painter, const Layout &l, const SceneFrame &frame)
{
    paintPill(painter, l.badge, {Pal::terracotta, Pal::inkBrown, Pal::creamWhite, 1.6});
    SceneText::drawLines(painter, l.titleLines, titleFont(), Pal::inkBrown, l.titleTopLeft);
    paintDetailRow(painter, l.details);
    painter.fillRect(l.divider, withOpacity(Pal::inkBrown, 0.14));
    paintButtons(painter, l.buttons, frame);
}

void paintCountdown(QPainter &painter, const Layout &l)
{
    paintPill(painter, l.countdown, {withOpacity(Pal::goldAccent, 0.75), withOpacity(Pal::inkBrown, 0.35), Pal::inkBrown, 1.4});
}

const Layout &LayoutCache::get(const MeetingCard &card)
{
    if (!m_card || *m_card != card) {
        m_card = card;
        m_layout = layout(card);
    }
    return m_layout;
}

} // namespace velmo::BalloonMeetingCard
