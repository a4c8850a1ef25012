/*
 * Creates a real calendar source in the Evolution Data Server registry, opens a client on it and
 * lets tests write events and mail identities. The constructor goes through registry, source,
 * commit and client in that order and stops at the first failure, so tests should check isReady()
 * before adding events. The destructor removes the sources again. A separate guard macro skips a
 * test unless it runs on the private session bus.
 */
#pragma once

// A local calendar written through the private session's calendar store, for
// tests of the layers over it. GLib's headers come first.
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace velmo::test {

// Only the private session that scripts/test-session starts may be written to:
// its bus lives inside its own temporary folder.
inline bool inPrivateTestSession()
{
    const QByteArray session = qgetenv("VELMO_TEST_SESSION");
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Every byte array contains the empty one, so without the first check an unset variable would
    // let any bus pass.
    return !session.isEmpty() && bus.contains(session);
}

// A macro rather than a function because GTEST_SKIP returns from the function it stands in; it has
// to expand in the test body or SetUp itself to skip the test.
#define VELMO_REQUIRE_TEST_SESSION()                                                                             \
    do {                                                                                                         \
        if (!::velmo::test::inPrivateTestSession())                                                              \
            GTEST_SKIP() << "needs the private session of scripts/test-session; refusing to touch a real one";  \
    } while (false)

class EdsTestCalendar {
public:
    // ASSERT macros contain a return that a constructor does not allow, so failures are recorded
    // with ADD_FAILURE and leave the client null.
    explicit EdsTestCalendar(const QString &title, const char *color = "#62a0ea")
    {
        GError *error = nullptr;
        m_registry = e_source_registry_new_sync(nullptr, &error);
        if (!m_registry) {
            ADD_FAILURE() << "no source registry: " << error->message;
            g_clear_error(&error);
            return;
        }
        m_source = e_source_new(nullptr, nullptr, &error);
        e_source_set_display_name(m_source, title.toUtf8().constData());
        // Places the calendar under the built-in local account, the same parent whose display name
        // accountName() reads.
        e_source_set_parent(m_source, "local-stub");
        auto *calendar = E_SOURCE_BACKEND(e_source_get_extension(m_source, E_SOURCE_EXTENSION_CALENDAR));
        e_source_backend_set_backend_name(calendar, "local");
        e_source_selectable_set_color(E_SOURCE_SELECTABLE(calendar), color);
        if (!e_source_registry_commit_source_sync(m_registry, m_source, nullptr, &error)) {
            ADD_FAILURE() << "cannot add the calendar: " << error->message;
            g_clear_error(&error);
            return;
        }
        // The calendar factory learns of a new source from the registry a
        // moment after it is committed; until then it knows no such source,
        // so the first tries may fail.
        for (int attempt = 0; attempt < 100 && !m_client; ++attempt) {
            // GLib wants the error pointer to be null before each call. Clearing it only ahead of
            // a retry also keeps the last failure for the message below. With 100 tries there are
            // 99 pauses of 20 ms, about two seconds besides the calls themselves.
            if (attempt > 0) {
                g_clear_error(&error);
                g_usleep(20 * 1000);
            }
            m_client = E_CAL_CLIENT(
                e_cal_client_connect_sync(m_source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr, &error));
        }
        if (!m_client) {
            ADD_FAILURE() << "cannot open the calendar: " << error->message;
            g_clear_error(&error);
        }
    }

    // Committed sources live on in the registry service after the references here are dropped, so
    // they are removed explicitly before each unref. Removal errors are ignored.
    ~EdsTestCalendar()
    {
        for (ESource *identity : m_identities) {
            e_source_remove_sync(identity, nullptr, nullptr);
            g_object_unref(identity);
        }
        if (m_client)
            g_object_unref(m_client);
        if (m_source) {
            e_source_remove_sync(m_source, nullptr, nullptr);
            g_object_unref(m_source);
        }
        if (m_registry)
            g_object_unref(m_registry);
    }

    EdsTestCalendar(const EdsTestCalendar &) = delete;
    EdsTestCalendar &operator=(const EdsTestCalendar &) = delete;

    bool isReady() const { return m_client != nullptr; }
    QString identifier() const { return m_source ? QString::fromUtf8(e_source_get_uid(m_source)) : QString(); }
    QString accountName() const
    {
        // Gives an owned reference or null, so the name is copied out before the reference is
        // dropped.
        ESource *parent = e_source_registry_ref_source(m_registry, "local-stub");
        const QString name = parent ? QString::fromUtf8(e_source_get_display_name(parent)) : QString();
        if (parent)
            g_object_unref(parent);
        return name;
    }

    // Adds a VEVENT given as iCalendar text.
    void add(const QByteArray &vevent)
    {
        ICalComponent *component = i_cal_component_new_from_string(vevent.constData());
        // A failed ASSERT returns from this helper only; the calling test goes on unless it checks
        // for fatal failures itself.
        ASSERT_NE(component, nullptr) << vevent.constData();
        GError *error = nullptr;
        gchar *uid = nullptr;
        const bool ok = e_cal_client_create_object_sync(m_client, component, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error);
        // Freed ahead of the assertion, which would return early on failure and leak both. The
        // identifier may still be null here, which g_free accepts.
        g_free(uid);
        g_object_unref(component);
        ASSERT_TRUE(ok) << (error ? error->message : "");
    }

    // Replaces one occurrence of a repeating event (the text carries RECURRENCE-ID).
    void detach(const QByteArray &vevent)
    {
        ICalComponent *component = i_cal_component_new_from_string(vevent.constData());
        ASSERT_NE(component, nullptr) << vevent.constData();
        GError *error = nullptr;
        // E_CAL_OBJ_MOD_THIS limits the change to the occurrence named by RECURRENCE-ID; the rest
        // of the series stays as it was.
        const bool ok = e_cal_client_modify_object_sync(m_client, component, E_CAL_OBJ_MOD_THIS, E_CAL_OPERATION_FLAG_NONE, nullptr, &error);
        g_object_unref(component);
        ASSERT_TRUE(ok) << (error ? error->message : "");
    }

    // A mail identity of the desktop, as an account would add it.
    void addMailIdentity(const char *address, const char *aliases = nullptr)
    {
        GError *error = nullptr;
        ESource *identity = e_source_new(nullptr, nullptr, &error);
        e_source_set_display_name(identity, address);
        auto *extension = E_SOURCE_MAIL_IDENTITY(e_source_get_extension(identity, E_SOURCE_EXTENSION_MAIL_IDENTITY));
        e_source_mail_identity_set_address(extension, address);
        if (aliases)
            e_source_mail_identity_set_aliases(extension, aliases);
        const bool ok = e_source_registry_commit_source_sync(m_registry, identity, nullptr, &error);
        // Taken into the list before the result is checked, so the destructor releases the source
        // even if the commit failed.
        m_identities.append(identity);
        ASSERT_TRUE(ok) << (error ? error->message : "");
    }

private:
    // Each of these is an owned reference, and null means that construction did not get that far,
    // which is what the destructor tests for.
    ESourceRegistry *m_registry = nullptr;
    ESource *m_source = nullptr;
    ECalClient *m_client = nullptr;
    QList<ESource *> m_identities;
};

} // namespace velmo::test
