#pragma once

#include "Models/AppSettings.h"
#include "Models/CalendarModels.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmo {

// Which calendars the user reads, and which sources and Google accounts have
// had their first calendar chosen for them: the part of the settings that
// the selection rules below read and write.
struct CalendarSelection {
    QSet<QString> selectedCalendarIDs;
    QSet<CalendarProviderKind> initializedProviders;
    QSet<QString> initializedGoogleAccountIDs;

    static CalendarSelection of(const AppSettings &settings);
    void applyTo(AppSettings &settings) const;

    bool operator==(const CalendarSelection &) const = default;
};

// The account a Google calendar is grouped under; "default" when it has none.
QString googleAccountKey(const CalendarDescriptor &calendar);

// A Google calendar counts as selected by its id or by the older
// "google:<calendar>" form that predates accounts.
bool isGoogleCalendarSelected(const CalendarDescriptor &calendar, const QSet<QString> &selection);

// The first time a source lists calendars, its primary one (else its first)
// is selected and the source marked as done. None when nothing changes.
std::optional<CalendarSelection> withDefaultSelection(const CalendarSelection &current, CalendarProviderKind kind,
                                                      const QList<CalendarDescriptor> &calendars);

// The same for each Google account seen for the first time, in list order:
// an account none of whose calendars is selected yet gets its primary (else
// its first) one. None when every listed account was seen before.
std::optional<CalendarSelection> withDefaultGoogleSelection(const CalendarSelection &current,
                                                            const QList<CalendarDescriptor> &calendars);

// Selections of the older "google:<calendar>" form move to the listed
// calendars' ids. None when there is nothing to move.
std::optional<CalendarSelection> withMigratedGoogleSelections(const CalendarSelection &current,
                                                              const QList<CalendarDescriptor> &calendars);

} // namespace velmo
