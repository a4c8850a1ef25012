// Reading a week out of a calendar of 1,000 events, of which every tenth
// repeats daily, from the calendar store of the private session.
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "Calendar/SystemCalendarProvider.h"
#include "Platform/EdsSystemCalendar.h"
#include "Platform/ICalendarExpansion.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimeZone>
#include <QTimer>

#include <exception>
#include <iostream>

using namespace velmo;

namespace {

// A fixed Monday in UTC, so the seeded events and the queried range agree whatever the date or
// time zone of the machine.
const QDateTime weekStart(QDate(2026, 1, 5), QTime(0, 0), QTimeZone::utc());
const QDateTime weekEnd = weekStart.addDays(7);
constexpr int eventCount = 1000;

// Runs the task to its end on a local event loop and hands back its value or rethrows its
// exception. If neither has come after 60 seconds, the loop quits and a default-constructed T is
// returned, which for a list reads as zero entries in the counters.
template <typename T>
T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr failure;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        loop.quit();
    };
    auto running = runner();
    // A task that never suspends has finished by now, and its quit() came before exec() and had no
    // effect. Entering the loop then would wait out the full timeout.
    if (!result && !failure) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (failure)
        std::rethrow_exception(failure);
    return result ? std::move(*result) : T();
}

// Day and slot both follow from the index: 7 gives day 2 and slot 7, so Wednesday 11:30 to 12:00.
// As 5 divides 20, there are 20 distinct start times, each shared by 50 of the 1,000 events.
QByteArray eventText(int index)
{
    // Spread over the week's working hours, 30 minutes each.
    const QDateTime start = weekStart.addSecs(qint64(index % 5) * 86400 + 8 * 3600 + qint64(index % 20) * 1800);
    QByteArray text = "BEGIN:VEVENT\r\nUID:bench-" + QByteArray::number(index) + "\r\nSUMMARY:Meeting "
                      + QByteArray::number(index) + "\r\nDTSTART:" + start.toString("yyyyMMdd'T'HHmmss'Z'").toUtf8()
                      + "\r\nDTEND:" + start.addSecs(1800).toString("yyyyMMdd'T'HHmmss'Z'").toUtf8()
                      + "\r\nLOCATION:Room " + QByteArray::number(index % 12)
                      + "\r\nDESCRIPTION:Join at https://meet.google.com/abc-defg-hij or call in.\r\n"
                        "ATTENDEE;PARTSTAT=ACCEPTED:mailto:me@example.org\r\n";
    // These indexes are multiples of 5 too, so each series starts on the Monday and has seven
    // occurrences in the week. The range therefore holds 900 single events and 100 * 7 repeated
    // ones, 1,600 in all.
    if (index % 10 == 0)
        text += "RRULE:FREQ=DAILY;COUNT=30\r\n";
    return text + "END:VEVENT\r\n";
}

// The calendar of the benchmark, made once in the private session and
// removed at exit.
class SeededCalendar {
public:
    // Reports failure through problem() instead of throwing. An early return leaves whatever was
    // created so far in the members, for the destructor to release.
    SeededCalendar()
    {
        GError *error = nullptr;
        m_registry = e_source_registry_new_sync(nullptr, &error);
        if (!m_registry) {
            m_problem = error->message;
            g_clear_error(&error);
            return;
        }
        // Without a D-Bus object this is a scratch source that lives in this process until it is
        // committed below, which has to happen before a client can connect to it.
        m_source = e_source_new(nullptr, nullptr, nullptr);
        e_source_set_display_name(m_source, "Velmo Benchmark");
        e_source_set_parent(m_source, "local-stub");
        e_source_backend_set_backend_name(
            E_SOURCE_BACKEND(e_source_get_extension(m_source, E_SOURCE_EXTENSION_CALENDAR)), "local");
        if (!e_source_registry_commit_source_sync(m_registry, m_source, nullptr, &error)) {
            m_problem = error->message;
            g_clear_error(&error);
            return;
        }
        EClient *client = e_cal_client_connect_sync(m_source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr, &error);
        if (!client) {
            m_problem = error->message;
            g_clear_error(&error);
            return;
        }
        GSList *components = nullptr;
        for (int i = 0; i < eventCount; ++i)
            components = g_slist_prepend(components, i_cal_component_new_from_string(eventText(i).constData()));
        // One call stores the whole batch. A failure here does not return early, so the list, its
        // components and the client are released on both paths.
        if (!e_cal_client_create_objects_sync(E_CAL_CLIENT(client), components, E_CAL_OPERATION_FLAG_NONE, nullptr,
                                              nullptr, &error)) {
            m_problem = error->message;
            g_clear_error(&error);
        }
        g_slist_free_full(components, g_object_unref);
        g_object_unref(client);
    }

    ~SeededCalendar()
    {
        // Null when the registry could not be opened. The removal passes no error pointer, so its
        // failure goes unnoticed.
        if (m_source) {
            e_source_remove_sync(m_source, nullptr, nullptr);
            g_object_unref(m_source);
        }
        if (m_registry)
            g_object_unref(m_registry);
    }

    const std::string &problem() const { return m_problem; }
    // Needs m_source, so call it after problem() has come back empty.
    QString identifier() const { return QString::fromUtf8(e_source_get_uid(m_source)); }

private:
    ESourceRegistry *m_registry = nullptr;
    ESource *m_source = nullptr;
    std::string m_problem;
};

bool inPrivateTestSession()
{
    const QByteArray session = qgetenv("VELMO_TEST_SESSION");
    // The emptiness test has to come first, because every byte array contains the empty one and an
    // unset variable would otherwise pass.
    return !session.isEmpty() && qgetenv("DBUS_SESSION_BUS_ADDRESS").contains(session);
}

// Gives the shared calendar, or null after marking the benchmark as skipped; callers must return
// on null.
SeededCalendar *seeded(benchmark::State &state)
{
    if (!inPrivateTestSession()) {
        state.SkipWithError("run through scripts/bench: it writes to the calendar store");
        return nullptr;
    }
    // Built on the first call that passes the session check, so nothing is written outside the
    // private session. Later calls, from either store benchmark, reuse it.
    static SeededCalendar calendar;
    if (!calendar.problem().empty()) {
        state.SkipWithError(calendar.problem().c_str());
        return nullptr;
    }
    return &calendar;
}

void BM_ExpandWeekFromStore(benchmark::State &state)
{
    SeededCalendar *calendar = seeded(state);
    if (!calendar)
        return;
    // Kept outside the timed loop, so that the calendar opened by the first read stays open for
    // the timed ones.
    EdsSystemCalendar store;
    // The first read opens the calendar; time the ones after it.
    std::size_t occurrences = await(store.events({calendar->identifier()}, weekStart, weekEnd)).size();
    for (auto _ : state)
        occurrences = await(store.events({calendar->identifier()}, weekStart, weekEnd)).size();
    state.counters["occurrences"] = double(occurrences);
}
BENCHMARK(BM_ExpandWeekFromStore)->Unit(benchmark::kMillisecond);

void BM_FetchWeekOfMeetings(benchmark::State &state)
{
    SeededCalendar *calendar = seeded(state);
    if (!calendar)
        return;
    SystemCalendarProvider provider;
    // The provider selects by descriptor ID, whereas the store above takes the bare source
    // identifier.
    const QSet<QString> ids{SystemCalendarProvider::descriptorID(calendar->identifier())};
    std::size_t meetings = 0;
    // An untimed first fetch, for the same reason as in the store benchmark.
    await(provider.fetchMeetings(weekStart, weekEnd, ids, ReminderRule::beforeStart(300), false));
    for (auto _ : state)
        meetings = await(provider.fetchMeetings(weekStart, weekEnd, ids, ReminderRule::beforeStart(300), false)).size();
    state.counters["meetings"] = double(meetings);
}
BENCHMARK(BM_FetchWeekOfMeetings)->Unit(benchmark::kMillisecond);

// The expansion alone, without the store's round trips.
void BM_ExpandWeekFromText(benchmark::State &state)
{
    // The text is assembled once before timing, from the same events the store is seeded with, so
    // the two occurrence counts can be compared.
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < eventCount; ++i)
        text += eventText(i);
    text += "END:VCALENDAR\r\n";
    std::size_t occurrences = 0;
    for (auto _ : state)
        occurrences = expandICalendar(text, "bench", weekStart, weekEnd).size();
    state.counters["occurrences"] = double(occurrences);
}
BENCHMARK(BM_ExpandWeekFromText)->Unit(benchmark::kMillisecond);

} // namespace
