#pragma once

#include "Models/CalendarModels.h"
#include "Models/Meeting.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

namespace velmo {

// A calendar source: the system calendar store or Google Calendar. Sources are
// long-lived objects with state of their own; the sync coordinator awaits them
// on the main thread. A failing operation throws the source's own error type.
//
// Parameters are taken by value: a coroutine may resume after the caller's
// temporaries are gone.
class CalendarProvider {
public:
    virtual ~CalendarProvider() = default;

    virtual CalendarProviderKind kind() const = 0;

    virtual QCoro::Task<QList<CalendarDescriptor>> fetchCalendars() = 0;

    // The meetings of the calendars whose descriptor ids are in `calendarIDs`
    // between `from` and `to`, each carrying `reminderRule` and the calendar's
    // title as its source; all-day events are left out when `skipAllDay`.
    virtual QCoro::Task<QList<Meeting>> fetchMeetings(QDateTime from, QDateTime to, QSet<QString> calendarIDs,
                                                      ReminderRule reminderRule, bool skipAllDay) = 0;

protected:
    CalendarProvider() = default;
    CalendarProvider(const CalendarProvider &) = delete;
    CalendarProvider &operator=(const CalendarProvider &) = delete;
};

} // namespace velmo
