/*
 * Holds the rules that choose calendars on the user's behalf, as functions that take a selection
 * and return a changed copy, or none when there is nothing to store. CalendarSelection::of() takes
 * the relevant fields out of the settings and applyTo() writes them back, so the rules never touch
 * the settings themselves. For Google, the migration has to run before the default rule, which
 * recognises current ids only.
 */
#include "Services/CalendarSelection.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace velmo {

namespace {

const QString googleSelectionPrefix = QStringLiteral("google:");
const QString ungroupedGoogleAccount = QStringLiteral("default");

// The primary calendar of a non-empty list, else its first.
const CalendarDescriptor &primaryOrFirst(const QList<CalendarDescriptor> &calendars)
{
    // The list must not be empty, as first() needs an element. The result refers into the list and
    // is valid only as long as the list is.
    const auto primary = std::find_if(calendars.cbegin(), calendars.cend(),
                                      [](const CalendarDescriptor &calendar) { return calendar.isPrimary; });
    return primary != calendars.cend() ? *primary : calendars.first();
}

} // namespace

CalendarSelection CalendarSelection::of(const AppSettings &settings)
{
    return {settings.selectedCalendarIDs, settings.initializedProviders, settings.initializedGoogleAccountIDs};
}

void CalendarSelection::applyTo(AppSettings &settings) const
{
    settings.selectedCalendarIDs = selectedCalendarIDs;
    settings.initializedProviders = initializedProviders;
    settings.initializedGoogleAccountIDs = initializedGoogleAccountIDs;
}

QString googleAccountKey(const CalendarDescriptor &calendar)
{
    return calendar.accountID.value_or(ungroupedGoogleAccount);
}

bool isGoogleCalendarSelected(const CalendarDescriptor &calendar, const QSet<QString> &selection)
{
    return selection.contains(calendar.id) || selection.contains(googleSelectionPrefix + calendar.providerCalendarID);
}

std::optional<CalendarSelection> withDefaultSelection(const CalendarSelection &current, CalendarProviderKind kind,
                                                      const QList<CalendarDescriptor> &calendars)
{
    // An empty list does not mark the source as done, so a later listing that does have calendars
    // still gets its default.
    if (current.initializedProviders.contains(kind) || calendars.isEmpty())
        return std::nullopt;
    CalendarSelection updated = current;
    updated.initializedProviders.insert(kind);
    updated.selectedCalendarIDs.insert(primaryOrFirst(calendars).id);
    return updated;
}

std::optional<CalendarSelection> withDefaultGoogleSelection(const CalendarSelection &current,
                                                            const QList<CalendarDescriptor> &calendars)
{
    if (calendars.isEmpty())
        return std::nullopt;
    // QHash has no dependable order, so the keys are also kept in the order in which they first
    // appear.
    QStringList groupOrder;
    QHash<QString, QList<CalendarDescriptor>> groups;
    for (const auto &calendar : calendars) {
        const QString key = googleAccountKey(calendar);
        if (!groups.contains(key))
            groupOrder.append(key);
        groups[key].append(calendar);
    }

    CalendarSelection updated = current;
    bool added = false;
    for (const QString &key : std::as_const(groupOrder)) {
        if (updated.initializedGoogleAccountIDs.contains(key))
            continue;
        // The account is marked even when it already has a selected calendar. Otherwise a user who
        // later deselects all of them would get the primary one back.
        updated.initializedGoogleAccountIDs.insert(key);
        added = true;
        const QList<CalendarDescriptor> &group = groups[key];
        // Only ids are compared: an entry such as "google:work" does not count, and the account
        // would get its primary calendar in addition.
        const bool alreadySelected = std::any_of(group.cbegin(), group.cend(), [&](const CalendarDescriptor &c) {
            return current.selectedCalendarIDs.contains(c.id);
        });
        if (!alreadySelected)
            updated.selectedCalendarIDs.insert(primaryOrFirst(group).id);
    }
    if (!added)
        return std::nullopt;
    updated.initializedProviders.insert(CalendarProviderKind::google);
    return updated;
}

std::optional<CalendarSelection> withMigratedGoogleSelections(const CalendarSelection &current,
                                                              const QList<CalendarDescriptor> &calendars)
{
    CalendarSelection updated = current;
    bool changed = false;
    for (const auto &calendar : calendars) {
        const QString legacy = googleSelectionPrefix + calendar.providerCalendarID;
        // A calendar whose id already has the older form is skipped, since moving it onto itself
        // would report a change on every call. An entry moves to the first listed calendar that
        // matches and is gone for later ones.
        if (legacy != calendar.id && updated.selectedCalendarIDs.contains(legacy)) {
            updated.selectedCalendarIDs.remove(legacy);
            updated.selectedCalendarIDs.insert(calendar.id);
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return updated;
}

} // namespace velmo
