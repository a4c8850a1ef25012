/*
 * Answers calendar queries from lists that a test fills in directly, applying the identifier and
 * time range filters itself. Tests can also make it unavailable, which empties its answers, or
 * make event queries throw.
 */
#pragma once

#include "Platform/SystemCalendar.h"

#include <QSet>

#include <optional>

namespace velmo {

// A store held in memory, for tests of the layers above.
class FakeSystemCalendar final : public SystemCalendar {
public:
    bool isAvailable() override { return available; }
    QList<SystemCalendarSource> calendars() override { return available ? sources : QList<SystemCalendarSource>{}; }
    QStringList mailIdentityAddresses() override { return identities; }
    QCoro::Task<QList<SystemCalendarEvent>> events(QStringList calendarIdentifiers, QDateTime from,
                                                   QDateTime to) override
    {
        // Counted first, so failed and unavailable queries are included; a set failure also wins
        // over unavailability.
        ++eventQueries;
        if (failWith)
            throw *failWith;
        QList<SystemCalendarEvent> result;
        if (!available)
            co_return result;
        const QSet<QString> wanted(calendarIdentifiers.cbegin(), calendarIdentifiers.cend());
        for (const auto &event : storedEvents) {
            const QDateTime end = event.end.value_or(event.start);
            // The range includes from but not to. For 9:00 to 10:00, an event from 8:00 to 9:00 is
            // out, while one without an end at 9:00 counts as zero length and is in.
            const bool overlaps = event.start < to && (end > from || (end == event.start && event.start >= from));
            if (wanted.contains(event.calendarIdentifier) && overlaps)
                result.append(event);
        }
        co_return result;
    }

    bool available = true;
    QList<SystemCalendarSource> sources;
    QList<SystemCalendarEvent> storedEvents;
    QStringList identities;
    std::optional<SystemCalendarError> failWith;
    int eventQueries = 0;
};

} // namespace velmo
