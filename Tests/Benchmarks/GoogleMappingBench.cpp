// Decoding and mapping a 2,500-event Google Calendar reply (10 pages of 250)
// into meetings, as one synchronisation of a busy calendar does.
#include "Calendar/GoogleCalendarProvider.h"

#include "InMemoryTokenStore.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "Calendar/GoogleCalendarWire.h"
#include "Calendar/GoogleEventMapping.h"
#include "Calendar/GoogleOAuthClient.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrlQuery>

#include <QCoroTask>

#include <algorithm>

using namespace velmo;

namespace {

// Both benchmarks read the same 2,500 events, numbered 0 to 2499 across the pages. The events/s
// counter uses the product of these two, so it stays right when either changes.
constexpr int pageCount = 10;
constexpr int eventsPerPage = 250;

// Everything about an event follows from n, so each run maps the same data. The cases overlap:
// every multiple of 40 is also a multiple of 4, so cancelled events carry a hangoutLink. Event 100
// is confirmed (100 % 40 is 20), declined (100 % 25 is 0) and has a hangoutLink; event 200 is both
// cancelled and declined.
QJsonObject sampleEvent(int n)
{
    // Starts are ten minutes apart and each event lasts thirty, so neighbours overlap. Event 2499
    // starts 1,499,400 s after the first, at 16:30 UTC on 21 March.
    const QDateTime start = QDateTime(QDate(2025, 3, 4), QTime(8, 0), QTimeZone::utc()).addSecs(n * 600);
    // The start is written with milliseconds and the end without, so decoding meets both forms of
    // timestamp.
    QJsonObject event{
        {QStringLiteral("id"), QStringLiteral("evt%1").arg(n)},
        {QStringLiteral("status"), n % 40 == 0 ? QStringLiteral("cancelled") : QStringLiteral("confirmed")},
        {QStringLiteral("summary"), QStringLiteral("Meeting number %1").arg(n)},
        {QStringLiteral("start"), QJsonObject{{QStringLiteral("dateTime"), start.toString(Qt::ISODateWithMs)}}},
        {QStringLiteral("end"), QJsonObject{{QStringLiteral("dateTime"), start.addSecs(1800).toString(Qt::ISODate)}}},
        {QStringLiteral("attendees"),
         QJsonArray{QJsonObject{{QStringLiteral("email"), QStringLiteral("a@example.com")},
                                {QStringLiteral("responseStatus"), QStringLiteral("accepted")}},
                    QJsonObject{{QStringLiteral("self"), true},
                                {QStringLiteral("responseStatus"),
                                 n % 25 == 0 ? QStringLiteral("declined") : QStringLiteral("accepted")}}}},
    };
    // Each quarter of the events keeps its link in a different place, or has none, so the search
    // for a join link takes different paths.
    switch (n % 4) {
    case 0:
        event.insert(QStringLiteral("hangoutLink"), QStringLiteral("https://meet.google.com/abc-defg-%1").arg(n));
        break;
    case 1:
        event.insert(QStringLiteral("conferenceData"),
                     QJsonObject{{QStringLiteral("entryPoints"),
                                  QJsonArray{QJsonObject{{QStringLiteral("entryPointType"), QStringLiteral("video")},
                                                         {QStringLiteral("uri"),
                                                          QStringLiteral("https://zoom.us/j/%1").arg(n)}}}}});
        break;
    case 2:
        // An ordinary link stands before the meeting link, so taking the first address found would
        // give the wrong one. The single arg(n) fills both %1 markers.
        event.insert(QStringLiteral("description"),
                     QStringLiteral("Agenda: https://docs.example.com/%1\nJoin: https://acme.zoom.us/j/%1").arg(n));
        break;
    default:
        event.insert(QStringLiteral("location"), QStringLiteral("Room %1").arg(n % 12));
        // insert replaces the value of a key that is already there, so the timed start and end
        // above give way to date-only ones. The end date is the day after, because Google's
        // all-day ends are exclusive.
        event.insert(QStringLiteral("start"), QJsonObject{{QStringLiteral("date"), QStringLiteral("2025-03-05")}});
        event.insert(QStringLiteral("end"), QJsonObject{{QStringLiteral("date"), QStringLiteral("2025-03-06")}});
        break;
    }
    return event;
}

QList<QByteArray> samplePages()
{
    QList<QByteArray> pages;
    for (int page = 0; page < pageCount; ++page) {
        QJsonArray items;
        for (int i = 0; i < eventsPerPage; ++i)
            items.append(sampleEvent(page * eventsPerPage + i));
        QJsonObject reply{{QStringLiteral("kind"), QStringLiteral("calendar#events")}, {QStringLiteral("items"), items}};
        // Page 0 names "page1", page 8 names "page9", and page 9 has no token, which is how a
        // reader knows to stop. InMemoryGoogle cuts off the four letters before the number, so the
        // prefix must keep that length.
        if (page + 1 < pageCount)
            reply.insert(QStringLiteral("nextPageToken"), QStringLiteral("page%1").arg(page + 1));
        pages.append(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    }
    return pages;
}

void BM_MapGoogleReply(benchmark::State &state)
{
    // Built before the loop, so making the JSON is not timed.
    const QList<QByteArray> pages = samplePages();
    CalendarDescriptor calendar;
    calendar.id = QStringLiteral("google:me@example.com:team@group.calendar.google.com");
    calendar.provider = CalendarProviderKind::google;
    calendar.providerCalendarID = QStringLiteral("team@group.calendar.google.com");
    calendar.title = QStringLiteral("Team");
    const QTimeZone zone("Europe/Berlin");
    qsizetype mapped = 0;
    for (auto _ : state) {
        // A fresh list for each iteration, so its growth is part of the figure.
        QList<Meeting> meetings;
        for (const QByteArray &page : pages) {
            for (const GoogleEventItem &item : GoogleEventsListResponse::decode(page).items) {
                // An item that yields no meeting is left out, so the meetings counter can be lower
                // than the number of events read.
                if (auto meeting = GoogleEventMapping::mapEvent(item, calendar, ReminderRule::beforeStart(60), false, zone))
                    meetings.append(std::move(*meeting));
            }
        }
        // Stable, so meetings with the same start keep the order of the reply.
        std::stable_sort(meetings.begin(), meetings.end(),
                         [](const Meeting &a, const Meeting &b) { return a.startTime < b.startTime; });
        mapped = meetings.size();
        benchmark::DoNotOptimize(meetings.data());
    }
    state.counters["meetings"] = double(mapped);
    // kIsRate divides by the elapsed time, so the total over all iterations is given: 100
    // iterations in 2 s would show 125,000 events/s. It counts events decoded, not meetings kept.
    state.counters["events/s"] = benchmark::Counter(double(pageCount * eventsPerPage) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

// Serves the pages from memory by their page token, so the figure is the
// provider's own work: requests, decoding, mapping, de-duplication, sorting.
class InMemoryGoogle final : public HTTPClient {
public:
    explicit InMemoryGoogle(QList<QByteArray> pages) : m_pages(std::move(pages)) {}
    // Nothing is awaited here, so the task has its result without a timer or a socket. Apart from
    // the page token the request is ignored, including any time range it asks for.
    QCoro::Task<HTTPResult> data(HTTPRequest request) override
    {
        const QString token = QUrlQuery(request.url).queryItemValue(QStringLiteral("pageToken"));
        HTTPResult result;
        result.response.statusCode = 200;
        // No token means page 0, and "page3" gives index 3. An index past the end yields an empty
        // body, since QList::value returns a default there.
        result.data = m_pages.value(token.isEmpty() ? 0 : token.mid(4).toInt());
        co_return result;
    }

private:
    QList<QByteArray> m_pages;
};

void BM_ProviderReadsTenPages(benchmark::State &state)
{
    const QDateTime now(QDate(2025, 3, 4), QTime(7, 0), QTimeZone::utc());
    // The token expires 3,650 days after the manual clock's fixed time, so it stays far from
    // expiry however long the benchmark runs.
    auto store = std::make_shared<InMemoryTokenStore>(
        OAuthTokenBundle{QStringLiteral("token"), QStringLiteral("refresh"), now.addDays(3650),
                         QStringLiteral("me@example.com")});
    auto google = std::make_shared<InMemoryGoogle>(samplePages());
    GoogleOAuthClient oauth(store, google, std::make_shared<RecordingUrlOpener>(), std::make_shared<ManualClock>(now));
    GoogleCalendarProvider provider(oauth, google, [] { return AppSettings(); },
                                    {GoogleCalendarProvider::defaultEndpoint(), QTimeZone("Europe/Berlin")});
    CalendarDescriptor calendar;
    calendar.id = QStringLiteral("google:me@example.com:team");
    calendar.provider = CalendarProviderKind::google;
    calendar.providerCalendarID = QStringLiteral("team");
    calendar.title = QStringLiteral("Team");
    calendar.accountID = QStringLiteral("me@example.com");
    qsizetype mapped = 0;
    for (auto _ : state) {
        // waitFor blocks until the coroutine has finished, so one iteration covers the whole paged
        // read.
        mapped = QCoro::waitFor(provider.fetchMeetingsWithErrors(now, now.addDays(2), {calendar.id},
                                                                 ReminderRule::atStart(), false, QList{calendar}))
                     .meetings.size();
    }
    state.counters["meetings"] = double(mapped);
}

} // namespace

BENCHMARK(BM_MapGoogleReply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProviderReadsTenPages)->Unit(benchmark::kMillisecond);
