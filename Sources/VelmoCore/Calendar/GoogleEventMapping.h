#pragma once

#include "Calendar/GoogleCalendarWire.h"
#include "Models/CalendarModels.h"
#include "Models/Meeting.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace velmo {

// Turns one Google Calendar event into a meeting, or drops it. Pure: the
// user's time zone, which places all-day events, is passed in.
namespace GoogleEventMapping {

// Nothing for cancelled events, events the user declined, all-day events
// when `skipAllDay` is set, and events without a readable start.
std::optional<Meeting> mapEvent(const GoogleEventItem &event, const CalendarDescriptor &calendar,
                                const ReminderRule &reminderRule, bool skipAllDay, const QTimeZone &timeZone);

// "yyyy-MM-dd" as the start of that day in `timeZone` (the first moment that
// exists, where the day begins in a daylight-saving gap).
std::optional<QDateTime> parseDateOnly(QStringView text, const QTimeZone &timeZone);

// "google:" + calendar + ":" + event + ":" + whole seconds since 1970. It
// names no account, so a calendar shared by two accounts gives one meeting.
QString externalIdentifier(const QString &calendarID, const QString &eventID, const QDateTime &start);

} // namespace GoogleEventMapping

} // namespace velmo
