#pragma once

#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QSizeF>

namespace velmo {

// The warm rounded card that hangs under the balloon canopy: a "COMING UP"
// badge and the countdown, the title, the time and place, a divider and the
// Join, Snooze and Dismiss buttons, with a gold knot at its top centre.
namespace BalloonMeetingCard {

inline constexpr double kWidth = 438;

QString headerText();
MeetingCard card(const ReminderEvent &event, const QDateTime &now);
const SceneCard::Style &style();

QPainterPath outline(const QSizeF &size);
// The card's paper, its outline and the knot (not its shadow), in the
// card's frame whose top left is (0, 0).
void paintBody(QPainter &painter, const QSizeF &size);

} // namespace BalloonMeetingCard

} // namespace velmo
