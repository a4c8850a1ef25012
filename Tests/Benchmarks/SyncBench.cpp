// One full synchronisation pass over three Google accounts of five calendars
// with 200 events each (served by a loopback stand-in for Google, through the
// real HTTP and OAuth clients) and 1,000 system calendar events (in memory);
// and what the two timers cost in a minute when there is nothing to fetch.
#include "Calendar/SystemCalendarProvider.h"

#include "FakeSystemCalendar.h"
#include "InMemorySecretStore.h"
#include "InMemoryTokenStore.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "Network/NetworkHttpClient.h"
#include "Platform/Clock.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"
#include "Platform/UrlOpener.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/GoogleSyncBackend.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimeZone>

#include <memory>

using namespace velmo;

namespace {

// The served data and the settings are both built from these counts: 3 accounts of 5 calendars
// make 15 calendars, and 200 events in each make 3000 Google events.
constexpr int googleAccounts = 3;
constexpr int calendarsPerAccount = 5;
constexpr int eventsPerCalendar = 200;
constexpr int systemEvents = 1000;
const QDateTime now(QDate(2026, 1, 5), QTime(8, 0), QTimeZone::utc());

// Blocks until the task ends while still running the event loop, which the sockets of both the
// client and the loopback server need to make progress.
void await(QCoro::Task<void> task)
{
    QEventLoop loop;
    bool done = false;
    // The coroutine reaches its captures through this closure, so the closure is a named local
    // that outlives the wait; a temporary would be gone after the first suspension.
    auto runner = [&]() -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
        loop.quit();
    };
    auto running = runner();
    // A task that finishes without suspending has already called quit(), which does nothing before
    // exec(); entering the loop then would hang.
    if (!done)
        loop.exec();
}

QString account(int a) { return QStringLiteral("user%1@example.org").arg(a); }
// Both the server's bodies and the selected calendars in Setup use these ids, so they must agree.
// The account number keeps them distinct across accounts, as in acct2-cal4.
QString calendarID(int a, int c) { return QStringLiteral("acct%1-cal%2").arg(a).arg(c); }

// Google's calendar list and events, answered from bodies made up front.
class LoopbackGoogle {
public:
    LoopbackGoogle()
    {
        for (int a = 0; a < googleAccounts; ++a) {
            QJsonArray calendars;
            for (int c = 0; c < calendarsPerAccount; ++c) {
                calendars.append(QJsonObject{{"id", calendarID(a, c)},
                                             {"summary", QStringLiteral("Calendar %1").arg(c)},
                                             {"primary", c == 0}});
                QJsonArray events;
                for (int e = 0; e < eventsPerCalendar; ++e) {
                    // Events of one calendar start 13 minutes apart and last 30, so neighbours
                    // overlap, and each calendar is shifted a minute from the one before. The last
                    // event of the last calendar starts 600 + 780 * 199 + 60 * 4 = 156060 seconds
                    // after now, about 43 hours.
                    const QDateTime start = now.addSecs(600 + 780 * e + 60 * c);
                    events.append(QJsonObject{
                        {"id", QStringLiteral("ev%1").arg(e)},
                        {"summary", QStringLiteral("Meeting %1").arg(e)},
                        {"status", "confirmed"},
                        {"location", "Room 4"},
                        {"description", "Agenda\nhttps://meet.google.com/abc-defg-hij"},
                        {"start", QJsonObject{{"dateTime", start.toString(Qt::ISODate)}}},
                        {"end", QJsonObject{{"dateTime", start.addSecs(1800).toString(Qt::ISODate)}}}});
                }
                // The path already names the account through the calendar id, so this key needs no
                // token. Event ids repeat from calendar to calendar and are unique only within
                // one.
                m_bodies.insert("/calendar/v3/calendars/" + calendarID(a, c).toUtf8() + "/events",
                                QJsonDocument(QJsonObject{{"items", events}}).toJson(QJsonDocument::Compact));
            }
            // The list has the same path for every account, so the token is made part of the key.
            // The tokens must match those Setup hands out, tok-0 to tok-2.
            m_bodies.insert("/calendar/v3/users/me/calendarList?token=tok-" + QByteArray::number(a),
                            QJsonDocument(QJsonObject{{"items", calendars}}).toJson(QJsonDocument::Compact));
        }
        // With no port given the system picks a free one, so url() is meaningful only after this
        // call.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request head may arrive in several pieces, so they are gathered per socket until
            // the blank line that ends it shows up.
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // The lines are copied out before the entry is removed, because removal leaves the
            // buffer reference dangling.
            const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
            m_buffers.remove(socket);
            QByteArray path = lines.value(0).split(' ').value(1);
            // Dropping the query means that time ranges and paging parameters have no effect on
            // the answer: a calendar always returns its full list.
            path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
            QByteArray token;
            for (const QByteArray &line : lines) {
                // The prefix is 22 characters long, hence mid(22). Only the comparison is in lower
                // case, so the token keeps its own, and trimmed() removes the carriage return left
                // by splitting at newlines.
                if (line.toLower().startsWith("authorization: bearer "))
                    token = line.mid(22).trimmed();
            }
            const QByteArray key = path.endsWith("/calendarList") ? path + "?token=" + token : path;
            // A path without a prepared body still gets status 200, with an empty JSON object.
            const QByteArray body = m_bodies.value(key, "{}");
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Pending bytes are written before the connection closes, and the disconnected signal
            // then deletes the socket. Each request therefore costs a connection of its own.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_bodies;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Members are destroyed in reverse order, so the coordinator goes first and the temporary
// directory last, after the stores whose files lie in it.
struct Setup {
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(now);
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<MeetingStore> meetings;
    std::shared_ptr<FakeSystemCalendar> system = std::make_shared<FakeSystemCalendar>();
    std::unique_ptr<CalendarSyncCoordinator> coordinator;

    Setup(bool withSources, const LoopbackGoogle *google)
    {
        settings = std::make_shared<SettingsStore>(dir.filePath("settings.json"),
                                                   std::make_shared<InMemorySecretStore>(), clock);
        meetings = std::make_shared<MeetingStore>(dir.filePath("meetings.json"), clock);
        QList<OAuthTokenBundle> bundles;
        // The tokens run out a day after the clock's start, and the full pass never advances the
        // clock, so they stay current throughout.
        for (int a = 0; a < googleAccounts; ++a)
            bundles.append({"tok-" + QString::number(a), QStringLiteral("refresh"), now.addDays(1), account(a)});
        auto tokens = std::make_shared<InMemoryTokenStore>(bundles);

        system->sources = {{"work", "Work", "On this computer", "#3584e4", true},
                           {"home", "Home", "On this computer", "#33d17a", false}};
        // Even events go to work and odd ones to home, 500 each. They start every 150 seconds and
        // last 900, so up to six run at once; the last starts 150150 seconds after now, under 42
        // hours.
        for (int e = 0; e < systemEvents; ++e) {
            SystemCalendarEvent event;
            event.calendarIdentifier = e % 2 ? QStringLiteral("home") : QStringLiteral("work");
            event.uid = QStringLiteral("sys-%1").arg(e);
            event.summary = QStringLiteral("System %1").arg(e);
            event.start = now.addSecs(300 + 150 * e);
            event.end = event.start.addSecs(900);
            event.location = QStringLiteral("https://example.zoom.us/j/123456789");
            system->storedEvents.append(event);
        }

        GoogleSyncEndpoints endpoints;
        // Without a server the endpoints keep their defaults, so null belongs together with
        // withSources false, as in BM_IdleMinute.
        if (google) {
            endpoints.oauth.token = google->url().resolved(QUrl("/token"));
            endpoints.calendar.endpoint = google->url();
        }
        endpoints.calendar.timeZone = QTimeZone::utc();
        auto backend = std::make_shared<OAuthGoogleSyncBackend>(tokens, std::make_shared<NetworkHttpClient>(),
                                                                std::make_shared<RecordingUrlOpener>(), clock,
                                                                settings, endpoints);
        settings->modifySettings([&](AppSettings &s) {
            s.systemCalendarEnabled = withSources;
            s.googleEnabled = withSources;
            s.breakSettings.enabled = true;
            s.selectedCalendarIDs = {"eventkit:work", "eventkit:home"};
            for (int a = 0; a < googleAccounts; ++a) {
                s.initializedGoogleAccountIDs.insert(account(a));
                for (int c = 0; c < calendarsPerAccount; ++c)
                    s.selectedCalendarIDs.insert("google:" + account(a) + ":" + calendarID(a, c));
            }
            s.initializedProviders = {CalendarProviderKind::systemCalendar, CalendarProviderKind::google};
        });
        CalendarSyncCoordinator::Options options;
        options.clock = clock;
        options.timeZone = QTimeZone::utc();
        coordinator = std::make_unique<CalendarSyncCoordinator>(
            settings, meetings, std::make_shared<SystemCalendarProvider>(system), backend, options);
    }
};

// The server and the stores are built outside the timed loop and shared by its iterations, so
// passes after the first meet meetings already stored. The server answers on this same thread,
// within await, so its work is part of the measured time.
void BM_FullPass(benchmark::State &state)
{
    LoopbackGoogle google;
    Setup setup(true, &google);
    for (auto _ : state)
        await(setup.coordinator->syncNow());
    const auto synced = setup.meetings->syncedMeetingsByProvider();
    // 3000 Google and 1000 system events are on offer; these counters tell how many ended up as
    // stored meetings.
    state.counters["googleMeetings"] = double(synced.value(CalendarProviderKind::google).size());
    state.counters["systemMeetings"] = double(synced.value(CalendarProviderKind::systemCalendar).size());
    if (setup.coordinator->lastError())
        state.SetLabel(setup.coordinator->lastError()->toStdString());
}
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One minute at the default settings with both sources off: the break timer
// fires once, and the two-minute sync timer every other minute.
void BM_IdleMinute(benchmark::State &state)
{
    Setup setup(false, nullptr);
    setup.coordinator->start();
    QTimer *syncTimer = nullptr;
    QTimer *breakTimer = nullptr;
    // The timers are told apart by interval alone: 60000 ms is the break timer and any other is
    // taken for the sync timer. If either is not found, the benchmark must return before the loop
    // uses a null pointer.
    for (QTimer *timer : setup.coordinator->findChildren<QTimer *>())
        (timer->interval() == 60000 ? breakTimer : syncTimer) = timer;
    if (!syncTimer || !breakTimer) {
        state.SkipWithError("timers not found");
        return;
    }
    qint64 minute = 0;
    for (auto _ : state) {
        setup.clock->advance(60);
        // Invoking the signal by name fires the timer at once, without a minute's wait; timeout is
        // a private signal and cannot be emitted from here directly. The clock is moved first so
        // that the handlers see the new minute.
        QMetaObject::invokeMethod(breakTimer, "timeout");
        // Sync fires on minutes 2, 4, 6 and so on, so the average iteration carries one break tick
        // and half a sync tick.
        if (++minute % 2 == 0)
            QMetaObject::invokeMethod(syncTimer, "timeout");
    }
    setup.coordinator->stop();
    state.counters["breaks"] = double(setup.meetings->scheduledBreaks().size());
}
BENCHMARK(BM_IdleMinute)->Unit(benchmark::kMicrosecond);

} // namespace
