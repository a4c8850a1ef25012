#pragma once

#include "Models/VelmoError.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmo {

// One event calendar of the desktop's calendar store.
struct SystemCalendarSource {
    QString identifier;
    QString title;
    // The display name of the account (or collection) that holds the calendar.
    std::optional<QString> accountName;
    // The colour as the store keeps it, usually "#rrggbb"; absent when none is set.
    std::optional<QString> color;
    // The store's default calendar for new events.
    bool isDefault = false;

    bool operator==(const SystemCalendarSource &) const = default;
};

enum class SystemEventStatus { none, tentative, confirmed, cancelled };

enum class SystemParticipationStatus { unknown, needsAction, accepted, declined, tentative, delegated };

struct SystemCalendarAttendee {
    // The address without its "mailto:" prefix, as the event writes it.
    QString email;
    SystemParticipationStatus status = SystemParticipationStatus::unknown;

    bool operator==(const SystemCalendarAttendee &) const = default;
};

// One occurrence of an event: a repeating event yields one record per
// occurrence in the asked range, each with that occurrence's start and end.
struct SystemCalendarEvent {
    QString calendarIdentifier;
    // The event's UID, shared by every occurrence of a repeating event.
    std::optional<QString> uid;
    std::optional<QString> summary;
    QDateTime start;
    std::optional<QDateTime> end;
    // All-day events start and end at local midnight.
    bool isAllDay = false;
    std::optional<QString> location;
    std::optional<QString> description;
    std::optional<QString> url;
    SystemEventStatus status = SystemEventStatus::none;
    QList<SystemCalendarAttendee> attendees;
    // The address under which the calendar's account takes part in meetings,
    // when its backend knows one (CalDAV and online accounts do, local
    // calendars do not).
    std::optional<QString> calendarEmail;

    bool operator==(const SystemCalendarEvent &) const = default;
};

// The store answered with a failure (a calendar could not be opened or read).
class SystemCalendarError : public VelmoError {
public:
    explicit SystemCalendarError(const QString &message) : VelmoError(message), m_message(message) {}
    const QString &message() const { return m_message; }
    QString description() const override { return m_message; }

private:
    QString m_message;
};

// The desktop's calendar store, read only. Used on the main thread.
class SystemCalendar {
public:
    virtual ~SystemCalendar() = default;
    // Whether the store answers at all (its service runs or can be started).
    // Waits for the store when it has not been reached yet.
    virtual bool isAvailable() = 0;
    // Reaching the store the first time may take a while (its service may
    // have to be started): connect() does it without blocking the caller,
    // and once it has finished isAvailable() answers at once.
    virtual QCoro::Task<void> connect() { co_return; }
    // Whether the store has been reached, or found missing.
    virtual bool isConnected() const { return true; }
    // The enabled event calendars; empty when the store is not available.
    virtual QList<SystemCalendarSource> calendars() = 0;
    // The addresses of the desktop's mail identities (its configured
    // accounts), aliases included.
    virtual QStringList mailIdentityAddresses() = 0;
    // The occurrences in the given calendars that overlap [from, to), in
    // the store's order. Unknown calendar identifiers are ignored. Throws
    // SystemCalendarError when a calendar cannot be read.
    virtual QCoro::Task<QList<SystemCalendarEvent>> events(QStringList calendarIdentifiers, QDateTime from,
                                                           QDateTime to) = 0;
};

} // namespace velmo
