// GLib's headers come first: they must not see Qt's keyword macros.
#include "Platform/ICalendarComponents.h"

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

QString errorText(const GError *error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("Unknown error");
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
        e_cal_client_set_default_timezone(E_CAL_CLIENT(client), icalendar::localZone());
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

        icalendar::Expansion expansion(identifier, calendarEmail, e_cal_client_tzlookup_cb, client);
        const bool expanded = icalendar::expandComponents(components, from, to, expansion, &error);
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

} // namespace velmo
