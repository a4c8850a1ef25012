// GLib's headers come first: they must not see Qt's keyword macros.
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "Platform/EdsSystemCalendar.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QTimeZone>

#include <optional>
#include <thread>

namespace velmo {

namespace {

std::optional<QString> optionalText(const char *text)
{
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

QString errorText(const GError *error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("Unknown error");
}

// The zone in which floating times are read: the system's own.
ICalTimezone *localZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(id.constData()))
        return zone;
    return i_cal_timezone_get_utc_timezone();
}

// A date (all-day) becomes local midnight; a time with a zone, or UTC, is
// exact; a floating time is read in `floatingZone`.
QDateTime toDateTime(ICalTime *time, ICalTimezone *floatingZone)
{
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return {};
    if (i_cal_time_is_date(time)) {
        const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
        return QDateTime(date, QTime(0, 0), Qt::LocalTime).toUTC();
    }
    ICalTimezone *zone = i_cal_time_is_utc(time) ? i_cal_timezone_get_utc_timezone() : i_cal_time_get_timezone(time);
    if (!zone)
        zone = floatingZone;
    return QDateTime::fromSecsSinceEpoch(qint64(i_cal_time_as_timet_with_zone(time, zone)), QTimeZone::utc());
}

SystemParticipationStatus participation(ICalParameterPartstat status)
{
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
    for (ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY); property;) {
        QString address = QString::fromUtf8(i_cal_property_get_attendee(property)).trimmed();
        if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            address = address.mid(7);
        SystemParticipationStatus status = SystemParticipationStatus::unknown;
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
    std::optional<QString> url = optionalText(i_cal_property_get_url(property));
    g_object_unref(property);
    return url;
}

struct Expansion {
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

gboolean collectOccurrence(ICalComponent *component, ICalTime *start, ICalTime *end, gpointer data, GCancellable *,
                           GError **)
{
    auto *expansion = static_cast<Expansion *>(data);
    SystemCalendarEvent event;
    event.start = toDateTime(start, expansion->floatingZone);
    if (!event.start.isValid())
        return TRUE;
    if (expansion->replaced && expansion->replaced->contains(event.start.toSecsSinceEpoch()))
        return TRUE;
    const QDateTime endTime = toDateTime(end, expansion->floatingZone);
    // Overlapping [from, to): an occurrence that ends where the range starts
    // is outside it, one without length counts when it starts inside.
    const QDateTime effectiveEnd = endTime.isValid() ? endTime : event.start;
    const bool overlaps = event.start < expansion->to
                          && (effectiveEnd > expansion->from
                              || (effectiveEnd == event.start && event.start >= expansion->from));
    if (!overlaps)
        return TRUE;
    event.calendarIdentifier = expansion->calendarIdentifier;
    event.uid = optionalText(i_cal_component_get_uid(component));
    event.summary = optionalText(i_cal_component_get_summary(component));
    event.isAllDay = i_cal_time_is_date(start);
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
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY);
    if (!property)
        return std::nullopt;
    ICalTime *time = i_cal_property_get_recurrenceid(property);
    ICalTimezone *zone = nullptr;
    if (ICalParameter *tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER)) {
        if (expansion.resolve)
            zone = expansion.resolve(i_cal_parameter_get_tzid(tzid), expansion.resolveData, nullptr, nullptr);
        g_object_unref(tzid);
    }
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

// Expands every component into its occurrences in [from, to). A repeating
// event and its detached occurrences share a UID; a detached one carries the
// original start as its RECURRENCE-ID and takes that occurrence's place.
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
        expansion.replaced = (!isDetached && replaced != replacedByUid.constEnd()) ? &*replaced : nullptr;
        if (!e_cal_recur_generate_instances_sync(component, rangeStart, rangeEnd, collectOccurrence, &expansion,
                                                 expansion.resolve, expansion.resolveData, expansion.floatingZone,
                                                 nullptr, error)) {
            ok = false;
            break;
        }
    }
    expansion.replaced = nullptr;
    g_object_unref(rangeStart);
    g_object_unref(rangeEnd);
    return ok;
}

QString queryTime(const QDateTime &moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Takes copies of the store's components that are not in `seen` yet (by UID
// and occurrence), and frees the store's list.
void takeComponents(GSList *objects, QList<ICalComponent *> &components, QSet<QString> &seen)
{
    for (GSList *item = objects; item; item = item->next) {
        ICalComponent *component = e_cal_component_get_icalcomponent(E_CAL_COMPONENT(item->data));
        gchar *recurrenceId = e_cal_util_component_get_recurid_as_string(component);
        const QString key = QString::fromUtf8(i_cal_component_get_uid(component)) + QChar(0)
                            + QString::fromUtf8(recurrenceId ? recurrenceId : "");
        g_free(recurrenceId);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        components.append(i_cal_component_clone(component));
    }
    g_slist_free_full(objects, g_object_unref);
}

// Zones named in the text come from its VTIMEZONEs, else from the system's
// zone database (most writers leave out the definitions of well-known zones).
ICalTimezone *resolveTextZone(const gchar *tzid, gpointer data, GCancellable *cancellable, GError **)
{
    if (!tzid || !*tzid)
        return nullptr;
    if (ICalTimezone *zone = e_cal_client_tzlookup_icalcomp_cb(tzid, data, cancellable, nullptr))
        return zone;
    if (ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(tzid))
        return zone;
    return i_cal_timezone_get_builtin_timezone_from_tzid(tzid);
}

struct ReadOutcome {
    QList<SystemCalendarEvent> events;
    std::optional<QString> error;
};

} // namespace

struct EdsSystemCalendar::State {
    // Made on the main thread or on `connector`, a plain thread without a
    // GLib context of its own: either way its signals reach Qt's (GLib) loop.
    ESourceRegistry *registry = nullptr;
    // Whether an attempt to make the registry has finished, and whether the
    // one on `connector` still runs (its result not yet taken).
    bool attempted = false;
    std::thread connector;
    std::optional<QFuture<ESourceRegistry *>> connecting;
    // One read at a time; guards `clients`.
    QMutex readLock;
    QHash<QString, ECalClient *> clients;

    ~State()
    {
        if (connecting)
            adoptConnected();
        for (ECalClient *client : std::as_const(clients))
            g_object_unref(client);
        if (registry)
            g_object_unref(registry);
    }

    // Takes the registry the connector made, waiting for it if need be.
    void adoptConnected()
    {
        connecting->waitForFinished();
        ESourceRegistry *made = connecting->result();
        connecting.reset();
        connector.join();
        attempted = true;
        if (made && registry)
            g_object_unref(made);
        else if (made)
            registry = made;
    }

    ECalClient *clientFor(ESource *source, GError **error)
    {
        const QString uid = QString::fromUtf8(e_source_get_uid(source));
        if (ECalClient *client = clients.value(uid))
            return client;
        // (guint32)-1: do not wait for the backend to report itself online;
        // waiting stalls and an offline backend still answers from its cache.
        EClient *client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr, error);
        if (!client)
            return nullptr;
        e_cal_client_set_default_timezone(E_CAL_CLIENT(client), localZone());
        clients.insert(uid, E_CAL_CLIENT(client));
        return E_CAL_CLIENT(client);
    }

    void forgetClient(const QString &uid)
    {
        if (ECalClient *client = clients.take(uid))
            g_object_unref(client);
    }

    ReadOutcome read(const QStringList &identifiers, const QDateTime &from, const QDateTime &to)
    {
        QMutexLocker locker(&readLock);
        ReadOutcome outcome;
        for (const QString &identifier : identifiers) {
            if (!readCalendar(identifier, from, to, outcome))
                break;
        }
        return outcome;
    }

    // Appends the calendar's occurrences to `outcome`; false, with the error
    // set, when the store fails. An unknown identifier reads as empty.
    bool readCalendar(const QString &identifier, const QDateTime &from, const QDateTime &to, ReadOutcome &outcome)
    {
        ESource *source = e_source_registry_ref_source(registry, identifier.toUtf8().constData());
        if (!source)
            return true;
        if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR)) {
            g_object_unref(source);
            return true;
        }
        const QString title = QString::fromUtf8(e_source_get_display_name(source));
        GError *error = nullptr;
        const auto fail = [&](const char *what) {
            outcome.error = QStringLiteral("Could not %1 the calendar \u201C%2\u201D: %3")
                                .arg(QLatin1String(what), title, errorText(error));
            g_clear_error(&error);
            return false;
        };
        QList<ICalComponent *> components;
        const auto release = [&] {
            for (ICalComponent *component : std::as_const(components))
                g_object_unref(component);
        };
        QSet<QString> seen;
        const QByteArray rangeQuery = QStringLiteral("(occur-in-time-range? (make-time \"%1\") (make-time \"%2\"))")
                                          .arg(queryTime(from), queryTime(to))
                                          .toUtf8();
        const bool wasOpen = clients.contains(identifier);
        ECalClient *client = clientFor(source, &error);
        GSList *objects = nullptr;
        bool listed = client && e_cal_client_get_object_list_as_comps_sync(client, rangeQuery.constData(), &objects,
                                                                           nullptr, &error);
        if (client && !listed && wasOpen) {
            // The store may have restarted since the calendar was opened: open it afresh, once.
            g_clear_error(&error);
            forgetClient(identifier);
            client = clientFor(source, &error);
            listed = client && e_cal_client_get_object_list_as_comps_sync(client, rangeQuery.constData(), &objects,
                                                                          nullptr, &error);
        }
        g_object_unref(source);
        if (!client)
            return fail("open");
        if (!listed) {
            forgetClient(identifier);
            return fail("read");
        }
        takeComponents(objects, components, seen);

        gchar *email = nullptr;
        std::optional<QString> calendarEmail;
        if (e_client_get_backend_property_sync(E_CLIENT(client), E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS, &email,
                                               nullptr, nullptr)
            && email && *email)
            calendarEmail = QString::fromUtf8(email).trimmed();
        g_free(email);

        // A range query returns repeating events without their moved or
        // changed occurrences; ask for those by UID, all in one query.
        GString *familyQuery = g_string_new("(or");
        int repeating = 0;
        for (ICalComponent *component : std::as_const(components)) {
            if (!e_cal_util_component_has_recurrences(component))
                continue;
            g_string_append(familyQuery, " (uid? ");
            e_sexp_encode_string(familyQuery, i_cal_component_get_uid(component));
            g_string_append(familyQuery, ")");
            ++repeating;
        }
        g_string_append(familyQuery, ")");
        bool familyRead = true;
        if (repeating > 0) {
            GSList *family = nullptr;
            familyRead = e_cal_client_get_object_list_as_comps_sync(client, familyQuery->str, &family, nullptr, &error);
            if (familyRead)
                takeComponents(family, components, seen);
        }
        g_string_free(familyQuery, TRUE);
        if (!familyRead) {
            release();
            return fail("read");
        }

        Expansion expansion;
        expansion.calendarIdentifier = identifier;
        expansion.calendarEmail = calendarEmail;
        expansion.floatingZone = localZone();
        expansion.resolve = e_cal_client_tzlookup_cb;
        expansion.resolveData = client;
        const bool expanded = expandComponents(components, from, to, expansion, &error);
        release();
        if (!expanded)
            return fail("read");
        outcome.events.append(std::move(expansion.events));
        return true;
    }
};

EdsSystemCalendar::EdsSystemCalendar() : m_state(std::make_shared<State>()) {}

EdsSystemCalendar::~EdsSystemCalendar() = default;

bool EdsSystemCalendar::ensureRegistry()
{
    if (m_state->connecting)
        m_state->adoptConnected();
    if (m_state->registry)
        return true;
    GError *error = nullptr;
    m_state->registry = e_source_registry_new_sync(nullptr, &error);
    g_clear_error(&error);
    return m_state->registry != nullptr;
}

bool EdsSystemCalendar::isAvailable()
{
    return ensureRegistry();
}

bool EdsSystemCalendar::isConnected() const
{
    return m_state->registry || (m_state->attempted && !m_state->connecting);
}

QCoro::Task<void> EdsSystemCalendar::connect()
{
    if (isConnected())
        co_return;
    auto state = m_state;
    if (!state->connecting) {
        auto promise = std::make_shared<QPromise<ESourceRegistry *>>();
        state->connecting = promise->future();
        promise->start();
        // Starting the store's service over the bus takes a good part of a
        // second the first time; the caller's loop goes on meanwhile.
        state->connector = std::thread([promise] {
            GError *error = nullptr;
            promise->addResult(e_source_registry_new_sync(nullptr, &error));
            g_clear_error(&error);
            promise->finish();
        });
    }
    QFuture<ESourceRegistry *> connecting = *state->connecting;
    co_await connecting;
    // Another caller, or a blocking one, may have taken it meanwhile.
    if (state->connecting)
        state->adoptConnected();
}

QList<SystemCalendarSource> EdsSystemCalendar::calendars()
{
    QList<SystemCalendarSource> result;
    if (!ensureRegistry())
        return result;
    ESourceRegistry *registry = m_state->registry;
    ESource *defaultSource = e_source_registry_ref_default_calendar(registry);
    const QString defaultUid = defaultSource ? QString::fromUtf8(e_source_get_uid(defaultSource)) : QString();
    if (defaultSource)
        g_object_unref(defaultSource);

    GList *sources = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR);
    for (GList *item = sources; item; item = item->next) {
        ESource *source = E_SOURCE(item->data);
        SystemCalendarSource calendar;
        calendar.identifier = QString::fromUtf8(e_source_get_uid(source));
        calendar.title = QString::fromUtf8(e_source_get_display_name(source));
        if (const char *parentUid = e_source_get_parent(source); parentUid && *parentUid) {
            if (ESource *parent = e_source_registry_ref_source(registry, parentUid)) {
                calendar.accountName = QString::fromUtf8(e_source_get_display_name(parent));
                g_object_unref(parent);
            }
        }
        auto *selectable = E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        if (const char *color = e_source_selectable_get_color(selectable); color && *color)
            calendar.color = QString::fromUtf8(color);
        calendar.isDefault = !defaultUid.isEmpty() && calendar.identifier == defaultUid;
        result.append(std::move(calendar));
    }
    g_list_free_full(sources, g_object_unref);
    return result;
}

QStringList EdsSystemCalendar::mailIdentityAddresses()
{
    QStringList addresses;
    if (!ensureRegistry())
        return addresses;
    GList *sources = e_source_registry_list_enabled(m_state->registry, E_SOURCE_EXTENSION_MAIL_IDENTITY);
    for (GList *item = sources; item; item = item->next) {
        auto *identity = E_SOURCE_MAIL_IDENTITY(e_source_get_extension(E_SOURCE(item->data), E_SOURCE_EXTENSION_MAIL_IDENTITY));
        if (const char *address = e_source_mail_identity_get_address(identity); address && *address)
            addresses.append(QString::fromUtf8(address).trimmed());
        if (GHashTable *aliases = e_source_mail_identity_get_aliases_as_hash_table(identity)) {
            GHashTableIter iter;
            gpointer key = nullptr;
            g_hash_table_iter_init(&iter, aliases);
            while (g_hash_table_iter_next(&iter, &key, nullptr)) {
                if (key && *static_cast<const char *>(key))
                    addresses.append(QString::fromUtf8(static_cast<const char *>(key)).trimmed());
            }
            g_hash_table_unref(aliases);
        }
    }
    g_list_free_full(sources, g_object_unref);
    addresses.removeDuplicates();
    return addresses;
}

QCoro::Task<QList<SystemCalendarEvent>> EdsSystemCalendar::events(QStringList calendarIdentifiers, QDateTime from,
                                                                  QDateTime to)
{
    if (calendarIdentifiers.isEmpty() || !from.isValid() || !to.isValid() || !(from < to) || !ensureRegistry())
        co_return QList<SystemCalendarEvent>{};
    // The store's calls block; run them off the main thread. The worker
    // keeps the state alive even if this object goes away meanwhile.
    auto state = m_state;
    auto promise = std::make_shared<QPromise<ReadOutcome>>();
    QFuture<ReadOutcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([state, promise, calendarIdentifiers, from, to]() mutable {
        promise->addResult(state->read(calendarIdentifiers, from, to));
        promise->finish();
        // Should this have been the last reference, let the registry go on
        // the main thread, where it was made.
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [released = std::move(state)] {}, Qt::QueuedConnection);
    });
    ReadOutcome outcome = co_await future;
    if (outcome.error)
        throw SystemCalendarError(*outcome.error);
    co_return std::move(outcome.events);
}

QList<SystemCalendarEvent> EdsSystemCalendar::eventsFromICalendar(const QByteArray &text,
                                                                  const QString &calendarIdentifier,
                                                                  const QDateTime &from, const QDateTime &to,
                                                                  const std::optional<QString> &calendarEmail)
{
    ICalComponent *root = i_cal_component_new_from_string(text.constData());
    if (!root)
        return {};
    QList<ICalComponent *> components;
    if (i_cal_component_isa(root) == I_CAL_VEVENT_COMPONENT) {
        components.append(static_cast<ICalComponent *>(g_object_ref(root)));
    } else {
        for (ICalComponent *child = i_cal_component_get_first_component(root, I_CAL_VEVENT_COMPONENT); child;
             child = i_cal_component_get_next_component(root, I_CAL_VEVENT_COMPONENT))
            components.append(child);
    }
    ECalClientTzlookupICalCompData *zones = e_cal_client_tzlookup_icalcomp_data_new(root);
    Expansion expansion;
    expansion.calendarIdentifier = calendarIdentifier;
    expansion.calendarEmail = calendarEmail;
    expansion.floatingZone = localZone();
    expansion.resolve = resolveTextZone;
    expansion.resolveData = zones;
    GError *error = nullptr;
    const bool expanded = expandComponents(components, from, to, expansion, &error);
    g_clear_error(&error);
    for (ICalComponent *component : components)
        g_object_unref(component);
    e_cal_client_tzlookup_icalcomp_data_free(zones);
    g_object_unref(root);
    return expanded ? std::move(expansion.events) : QList<SystemCalendarEvent>{};
}

} // namespace velmo
