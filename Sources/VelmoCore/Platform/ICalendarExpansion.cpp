/*
 * Turns iCalendar components into event records, one for each occurrence that overlaps a half-open
 * range. expandICalendar parses the text and hands its VEVENTs to expandComponents, which first
 * gathers the starts that detached components replace, then has libecal generate the occurrences.
 * libecal calls collectOccurrence for each one, and the Expansion behind its data pointer carries
 * the range, the zones, the replaced starts and the growing result. Times leave as UTC QDateTimes.
 * The GLib objects are reference counted by hand, so an early return must not skip a
 * g_object_unref.
 */
#include "Platform/ICalendarComponents.h"

#include "Platform/ICalendarExpansion.h"

#include <QByteArray>
#include <QHash>
#include <QTimeZone>

namespace velmo {

namespace icalendar {

namespace {

// A missing property stays apart from an empty one: null gives no value, while "" gives a present,
// empty string.
std::optional<QString> optionalText(const char *text)
{
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

// A date (all-day) becomes local midnight; a time with a zone, or UTC, is
// exact; a floating time is read in `floatingZone`.
QDateTime toDateTime(ICalTime *time, ICalTimezone *floatingZone)
{
    // Null and invalid times both give an invalid QDateTime, which callers must test with
    // isValid() before using it.
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return {};
    if (i_cal_time_is_date(time)) {
        const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
        // The date is taken in the local zone before the change to UTC: 10 March in a zone one
        // hour ahead of UTC becomes 9 March 23:00 UTC.
        return QDateTime(date, QTime(0, 0), Qt::LocalTime).toUTC();
    }
    // UTC times are asked about first, then the time's own zone, and only a time with neither is
    // floating. A floating 09:00 with a floatingZone two hours ahead of UTC gives 07:00 UTC.
    ICalTimezone *zone = i_cal_time_is_utc(time) ? i_cal_timezone_get_utc_timezone() : i_cal_time_get_timezone(time);
    if (!zone)
        zone = floatingZone;
    return QDateTime::fromSecsSinceEpoch(qint64(i_cal_time_as_timet_with_zone(time, zone)), QTimeZone::utc());
}

SystemParticipationStatus participation(ICalParameterPartstat status)
{
    // Values without a counterpart here, such as those that only to-dos use, end as unknown.
    switch (status) {
    case I_CAL_PARTSTAT_NEEDSACTION:
        return SystemParticipationStatus::needsAction;
    case I_CAL_PARTSTAT_ACCEPTED:
        return SystemParticipationStatus::accepted;
    case I_CAL_PARTSTAT_DECLINED:
        return SystemParticipationStatus::declined;
    case I_CAL_PARTSTAT_TENTATIVE:
        return SystemParticipationStatus::tentative;
    case I_CAL_PARTSTAT_DELEGATED:
        return SystemParticipationStatus::delegated;
    default:
        return SystemParticipationStatus::unknown;
    }
}

SystemEventStatus eventStatus(ICalPropertyStatus status)
{
    // An event without a STATUS, or with one meant for to-dos or journals, ends as none.
    switch (status) {
    case I_CAL_STATUS_TENTATIVE:
        return SystemEventStatus::tentative;
    case I_CAL_STATUS_CONFIRMED:
        return SystemEventStatus::confirmed;
    case I_CAL_STATUS_CANCELLED:
        return SystemEventStatus::cancelled;
    default:
        return SystemEventStatus::none;
    }
}

QList<SystemCalendarAttendee> attendeesOf(ICalComponent *component)
{
    QList<SystemCalendarAttendee> attendees;
    // The position of this walk is kept inside the component, one for all its properties, so the
    // body must not start another property walk on the same component. Each property arrives with
    // a reference of its own, released before the next is fetched.
    for (ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY); property;) {
        QString address = QString::fromUtf8(i_cal_property_get_attendee(property)).trimmed();
        // The scheme may be written in any case, and its seven characters are cut off; an address
        // without it is kept whole.
        if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            address = address.mid(7);
        SystemParticipationStatus status = SystemParticipationStatus::unknown;
        // Without a PARTSTAT parameter the status stays unknown; the attendee is listed all the
        // same.
        if (ICalParameter *parameter = i_cal_property_get_first_parameter(property, I_CAL_PARTSTAT_PARAMETER)) {
            status = participation(i_cal_parameter_get_partstat(parameter));
            g_object_unref(parameter);
        }
        attendees.append({address, status});
        g_object_unref(property);
        property = i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY);
    }
    return attendees;
}

std::optional<QString> urlOf(ICalComponent *component)
{
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY);
    if (!property)
        return std::nullopt;
    // The text belongs to the property, so it is copied into a QString before the property is
    // released.
    std::optional<QString> url = optionalText(i_cal_property_get_url(property));
    g_object_unref(property);
    return url;
}

// libecal's callback for one generated occurrence; `data` must be the Expansion given to the
// generator. Every path returns TRUE, also for skipped occurrences, because FALSE would end the
// expansion of this component early.
gboolean collectOccurrence(ICalComponent *component, ICalTime *start, ICalTime *end, gpointer data, GCancellable *,
                           GError **)
{
    auto *expansion = static_cast<Expansion *>(data);
    SystemCalendarEvent event;
    event.start = toDateTime(start, expansion->floatingZone);
    if (!event.start.isValid())
        return TRUE;
    // Say a weekly event starts on Monday at 10:00 and a detached component moves that occurrence
    // to Tuesday. Monday 10:00 is in the set, so the master's occurrence is dropped here, and the
    // detached component adds the Tuesday one itself.
    if (expansion->replaced && expansion->replaced->contains(event.start.toSecsSinceEpoch()))
        return TRUE;
    const QDateTime endTime = toDateTime(end, expansion->floatingZone);
    // Overlapping [from, to): an occurrence that ends where the range starts
    // is outside it, one without length counts when it starts inside.
    const QDateTime effectiveEnd = endTime.isValid() ? endTime : event.start;
    // With a range of 10:00 to 11:00, an event from 9:00 to 10:00 fails because its end is not
    // after 10:00. One at 10:00 without length passes by the second clause, and one that starts at
    // 11:00 fails the first test.
    const bool overlaps = event.start < expansion->to
                          && (effectiveEnd > expansion->from
                              || (effectiveEnd == event.start && event.start >= expansion->from));
    if (!overlaps)
        return TRUE;
    event.calendarIdentifier = expansion->calendarIdentifier;
    event.uid = optionalText(i_cal_component_get_uid(component));
    event.summary = optionalText(i_cal_component_get_summary(component));
    // The value type decides, not the clock: a timed event from midnight to midnight is not
    // all-day.
    event.isAllDay = i_cal_time_is_date(start);
    // The start stands in for a missing end only in the overlap test; the record itself then
    // carries no end.
    if (endTime.isValid())
        event.end = endTime;
    event.location = optionalText(i_cal_component_get_location(component));
    event.description = optionalText(i_cal_component_get_description(component));
    event.url = urlOf(component);
    event.status = eventStatus(i_cal_component_get_status(component));
    event.attendees = attendeesOf(component);
    event.calendarEmail = expansion->calendarEmail;
    expansion->events.append(std::move(event));
    return TRUE;
}

// The original start of the occurrence that a detached component replaces.
std::optional<qint64> recurrenceStart(ICalComponent *component, const Expansion &expansion)
{
    // A component without a RECURRENCE-ID is a master or a single event and replaces nothing.
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY);
    if (!property)
        return std::nullopt;
    ICalTime *time = i_cal_property_get_recurrenceid(property);
    ICalTimezone *zone = nullptr;
    // The zone's name is a parameter of the property, so it is looked up and attached to the time
    // by hand. Otherwise a 10:00 written for another zone would be read as floating, and its
    // seconds would not match the start that the master generates.
    if (ICalParameter *tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER)) {
        if (expansion.resolve)
            zone = expansion.resolve(i_cal_parameter_get_tzid(tzid), expansion.resolveData, nullptr, nullptr);
        g_object_unref(tzid);
    }
    // Dates and UTC times already have a fixed reading, so a TZID does not touch them. If the name
    // could not be resolved, the time falls back to the floating zone.
    if (time && zone && !i_cal_time_is_date(time) && !i_cal_time_is_utc(time))
        i_cal_time_set_timezone(time, zone);
    const QDateTime start = toDateTime(time, expansion.floatingZone);
    if (time)
        g_object_unref(time);
    g_object_unref(property);
    if (!start.isValid())
        return std::nullopt;
    return start.toSecsSinceEpoch();
}

} // namespace

// The zone returned is one of libical's built-in ones and stays its property, so callers must not
// release it. UTC stands in when libical does not know the system's zone id.
ICalTimezone *localZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(id.constData()))
        return zone;
    return i_cal_timezone_get_utc_timezone();
}

// Two passes are needed because a detached component may come before or after its master, and the
// master can be expanded only once all its replaced starts are known. Results are appended to
// expansion.events. On failure the function stops at that component and returns false, with the
// earlier events still in the list.
bool expandComponents(const QList<ICalComponent *> &components, const QDateTime &from, const QDateTime &to,
                      Expansion &expansion, GError **error)
{
    expansion.from = from;
    expansion.to = to;
    QHash<QString, QSet<qint64>> replacedByUid;
    for (ICalComponent *component : components) {
        if (const auto start = recurrenceStart(component, expansion))
            replacedByUid[QString::fromUtf8(i_cal_component_get_uid(component))].insert(*start);
    }
    ICalTimezone *utc = i_cal_timezone_get_utc_timezone();
    ICalTime *rangeStart = i_cal_time_new_from_timet_with_zone(time_t(from.toSecsSinceEpoch()), FALSE, utc);
    // The store treats the range's end as inclusive; one second less makes it open.
    ICalTime *rangeEnd = i_cal_time_new_from_timet_with_zone(time_t(to.toSecsSinceEpoch() - 1), FALSE, utc);
    bool ok = true;
    for (ICalComponent *component : components) {
        ICalProperty *recurrenceId = i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY);
        const bool isDetached = recurrenceId != nullptr;
        if (recurrenceId)
            g_object_unref(recurrenceId);
        const auto replaced = replacedByUid.constFind(QString::fromUtf8(i_cal_component_get_uid(component)));
        // Only the master is filtered. A detached occurrence that changed just its title keeps its
        // original start, so the same set would drop it too. The pointer into the hash holds
        // because the hash no longer changes after the first pass.
        expansion.replaced = (!isDetached && replaced != replacedByUid.constEnd()) ? &*replaced : nullptr;
        if (!e_cal_recur_generate_instances_sync(component, rangeStart, rangeEnd, collectOccurrence, &expansion,
                                                 expansion.resolve, expansion.resolveData, expansion.floatingZone,
                                                 nullptr, error)) {
            ok = false;
            break;
        }
    }
    // The set belongs to a local hash, so the pointer must not outlive this call.
    expansion.replaced = nullptr;
    g_object_unref(rangeStart);
    g_object_unref(rangeEnd);
    return ok;
}

} // namespace icalendar

namespace {

// Zones named in the text come from its VTIMEZONEs, else from the system's
// zone database (most writers leave out the definitions of well-known zones).
ICalTimezone *resolveTextZone(const gchar *tzid, gpointer data, GCancellable *cancellable, GError **)
{
    // No zone is a valid answer: the time is then treated as floating.
    if (!tzid || !*tzid)
        return nullptr;
    if (ICalTimezone *zone = e_cal_client_tzlookup_icalcomp_cb(tzid, data, cancellable, nullptr))
        return zone;
    // The first built-in lookup takes a plain location name such as Europe/Berlin, the last one
    // the longer TZID form that libical gives its built-in zones.
    if (ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(tzid))
        return zone;
    return i_cal_timezone_get_builtin_timezone_from_tzid(tzid);
}

} // namespace

QList<SystemCalendarEvent> expandICalendar(const QByteArray &text, const QString &calendarIdentifier,
                                           const QDateTime &from, const QDateTime &to,
                                           const std::optional<QString> &calendarEmail)
{
    ICalComponent *root = i_cal_component_new_from_string(text.constData());
    if (!root)
        return {};
    QList<ICalComponent *> components;
    // A lone VEVENT gets an extra reference, so that each list entry owns one, as the children
    // fetched below do, and one loop can release them all.
    if (i_cal_component_isa(root) == I_CAL_VEVENT_COMPONENT) {
        components.append(static_cast<ICalComponent *>(g_object_ref(root)));
    } else {
        for (ICalComponent *child = i_cal_component_get_first_component(root, I_CAL_VEVENT_COMPONENT); child;
             child = i_cal_component_get_next_component(root, I_CAL_VEVENT_COMPONENT))
            components.append(child);
    }
    // resolveTextZone reads this lookup data during the expansion, so it and the root are released
    // only after expandComponents has returned.
    ECalClientTzlookupICalCompData *zones = e_cal_client_tzlookup_icalcomp_data_new(root);
    icalendar::Expansion expansion(calendarIdentifier, calendarEmail, resolveTextZone, zones);
    GError *error = nullptr;
    const bool expanded = icalendar::expandComponents(components, from, to, expansion, &error);
    g_clear_error(&error);
    for (ICalComponent *component : components)
        g_object_unref(component);
    e_cal_client_tzlookup_icalcomp_data_free(zones);
    g_object_unref(root);
    // All or nothing: if one component fails, the occurrences gathered before it are dropped too,
    // and the caller gets an empty list without a reason.
    return expanded ? std::move(expansion.events) : QList<SystemCalendarEvent>{};
}

} // namespace velmo
