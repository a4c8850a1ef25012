#pragma once

// The occurrences of iCalendar components, shared by the calendar store and
// the reading of iCalendar text. Include it first: GLib's headers must not
// see Qt's keyword macros. Only Platform/'s own sources include it.
#include <libecal/libecal.h>

#include "Platform/SystemCalendar.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace velmo::icalendar {

// The zone in which floating times are read: the system's own.
ICalTimezone *localZone();

// What one expansion reads with, and the occurrences it gathers.
struct Expansion {
    // Floating times are read in the system's zone; named zones through `resolve`.
    Expansion(QString calendarIdentifier, std::optional<QString> calendarEmail, ECalRecurResolveTimezoneCb resolve,
              gpointer resolveData)
        : calendarIdentifier(std::move(calendarIdentifier)), calendarEmail(std::move(calendarEmail)),
          floatingZone(localZone()), resolve(resolve), resolveData(resolveData) {}

    QString calendarIdentifier;
    std::optional<QString> calendarEmail;
    ICalTimezone *floatingZone = nullptr;
    ECalRecurResolveTimezoneCb resolve = nullptr;
    gpointer resolveData = nullptr;
    // Original starts (seconds since 1970) of occurrences that a moved or
    // changed occurrence replaces; only set while expanding the master.
    const QSet<qint64> *replaced = nullptr;
    QDateTime from;
    QDateTime to;
    QList<SystemCalendarEvent> events;
};

// Expands every component into its occurrences in [from, to). A repeating
// event and its detached occurrences share a UID; a detached one carries the
// original start as its RECURRENCE-ID and takes that occurrence's place.
bool expandComponents(const QList<ICalComponent *> &components, const QDateTime &from, const QDateTime &to,
                      Expansion &expansion, GError **error);

} // namespace velmo::icalendar
