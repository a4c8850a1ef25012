#pragma once

#include "Overlay/Dog/TobbinCardParts.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"

#include <QPainter>
#include <QSizeF>
#include <QStringList>

#include <optional>

namespace velmo {

// The warm rounded card that hangs under the balloon canopy: a "COMING UP"
// badge and the countdown, the title, the time and place, a divider and the
// Join, Snooze and Dismiss buttons, with a gold knot at its top centre.
namespace BalloonMeetingCard {

inline constexpr double kWidth = 438;
inline constexpr double kCornerRadius = 20;

QString headerText();
MeetingCard card(const ReminderEvent &event, const QDateTime &now);

struct Layout {
    QSizeF size;
    TobbinCardParts::Pill badge;
    TobbinCardParts::Pill countdown;
    QStringList titleLines;
    QPointF titleTopLeft;
    TobbinCardParts::DetailRow details;
    QRectF divider;
    QList<TobbinCardParts::Button> buttons;
};
Layout layout(const MeetingCard &card);

// The card's body, outline and knot (not its shadow), in the card's frame
// whose top left is (0, 0).
void paintBody(QPainter &painter, const Layout &layout);
// Its texts, badge and buttons, without the countdown.
void paintContent(QPainter &painter, const Layout &layout, const SceneFrame &frame);
void paintCountdown(QPainter &painter, const Layout &layout);
QPainterPath outline(const Layout &layout);

// A layout made again only when the card's content changes.
class LayoutCache {
public:
    const Layout &get(const MeetingCard &card);

private:
    std::optional<MeetingCard> m_card;
    Layout m_layout;
};

} // namespace BalloonMeetingCard

} // namespace velmo
