#pragma once

#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QSizeF>

#include <array>

namespace velmo {

// The morning newspaper's front page, the meeting card of the newspaper
// scene: the masthead with the day's date, a "STARTING NOW" chip with the
// countdown, the title as the headline, the time and place, a double rule
// and the buttons, printed in the dog's brown ink on newsprint. Below the
// masthead it is the simple card in the page's own type.
namespace NewspaperFrontPage {

inline constexpr double kWidth = 468;

QString mastheadTitle();
QString chipText();
QString editionText();
// The day of `now` as the masthead prints it: abbreviated weekday, month and
// day in the user's locale and time zone, in capitals.
QString dateLine(const QDateTime &now);
MeetingCard card(const ReminderEvent &event, const QDateTime &now);
const SceneCard::Style &style();

// Where the masthead's parts lie on the page.
struct Masthead {
    QPointF extra;
    QRectF dateRow; // the line the date is right-aligned in
    QRectF topRule;
    QPointF title;
    QRectF editionRules[2];
    QPointF edition;
};
const Masthead &masthead();
// The double rule above the buttons of a page laid out as `layout`.
std::array<QRectF, 2> doubleRule(const SceneCard::Layout &layout);

QPainterPath outline(const QSizeF &size);
// The paper, its outline, the masthead (but its date) and the double rule.
void paintPage(QPainter &painter, const SceneCard::Layout &layout);
// The date, right-aligned on the masthead's first line; it changes at
// midnight, so it is painted apart from the page's still picture.
void paintDate(QPainter &painter, const QString &date);

} // namespace NewspaperFrontPage

} // namespace velmo
