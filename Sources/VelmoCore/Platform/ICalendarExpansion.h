#pragma once

#include "Platform/SystemCalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velmo {

// Expands the events of an iCalendar text (a VCALENDAR, or a single VEVENT)
// into the occurrences that overlap [from, to), exactly as the calendar store
// does with what it returns: repeating events are expanded, moved or changed
// occurrences replace the ones they stand for, time zones come from the
// text's VTIMEZONEs or the system's database, floating times are local. Text
// that cannot be parsed yields nothing. Needs no store.
QList<SystemCalendarEvent> expandICalendar(const QByteArray &text, const QString &calendarIdentifier,
                                           const QDateTime &from, const QDateTime &to,
                                           const std::optional<QString> &calendarEmail = std::nullopt);

} // namespace velmo
