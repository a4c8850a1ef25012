#pragma once

#include "Overlay/Dog/TobbinCardParts.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"

#include <QDateTime>
#include <QPainter>
#include <QSizeF>
#include <QStringList>

#include <optional>

namespace velmo {

// The morning newspaper's front page, the meeting card of the newspaper
// scene: the masthead with the day's date, a "STARTING NOW" chip with the
// countdown, the title as the headline, the time and place, a double rule
// and the buttons, printed in the dog's brown ink on newsprint.
namespace NewspaperFrontPage {

inline constexpr double kWidth = 468;
inline constexpr double kCornerRadius = 14;

QString mastheadTitle();
QString chipText();
// The day of `now` as the masthead prints it: abbreviated weekday, month and
// day in the user's locale and time zone, in capitals.
QString dateLine(const QDateTime &now);
MeetingCard card(const ReminderEvent &event, const QDateTime &now);

struct Layout {
    QSizeF size;
    QPointF extra;
    QString date;
    QPointF dateText;
    QRectF topRule;
    QPointF masthead;
    QRectF editionRules[2];
    QPointF editionText;
    TobbinCardParts::Pill chip;
    TobbinCardParts::Pill countdown;
    QStringList titleLines;
    QPointF titleTopLeft;
    TobbinCardParts::DetailRow details;
    QRectF doubleRule[2];
    QList<TobbinCardParts::Button> buttons;
};
Layout layout(const MeetingCard &card, const QString &date);

QPainterPath outline(const Layout &layout);
// The page, its outline and everything on it but the countdown, in the
// page's frame whose top left is (0, 0).
void paintPage(QPainter &painter, const Layout &layout, const SceneFrame &frame);
void paintCountdown(QPainter &painter, const Layout &layout);

class LayoutCache {
public:
    const Layout &get(const MeetingCard &card, const QString &date);

private:
    std::optional<MeetingCard> m_card;
    QString m_date;
    Layout m_layout;
};

} // namespace NewspaperFrontPage

} // namespace velmo
