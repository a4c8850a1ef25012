// Decoding and mapping a 2,500-event Google Calendar reply (10 pages of 250)
// into meetings, as one synchronisation of a busy calendar does.
#include "Calendar/GoogleCalendarWire.h"
#include "Calendar/GoogleEventMapping.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

using namespace velmo;

namespace {

constexpr int pageCount = 10;
constexpr int eventsPerPage = 250;

QJsonObject sampleEvent(int n)
{
    const QDateTime start = QDateTime(QDate(2025, 3, 4), QTime(8, 0), QTimeZone::utc()).addSecs(n * 600);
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
        event.insert(QStringLiteral("description"),
                     QStringLiteral("Agenda: https://docs.example.com/%1\nJoin: https://acme.zoom.us/j/%1").arg(n));
        break;
    default:
        event.insert(QStringLiteral("location"), QStringLiteral("Room %1").arg(n % 12));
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
        if (page + 1 < pageCount)
            reply.insert(QStringLiteral("nextPageToken"), QStringLiteral("page%1").arg(page + 1));
        pages.append(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    }
    return pages;
}

void BM_MapGoogleReply(benchmark::State &state)
{
    const QList<QByteArray> pages = samplePages();
    CalendarDescriptor calendar;
    calendar.id = QStringLiteral("google:me@example.com:team@group.calendar.google.com");
    calendar.provider = CalendarProviderKind::google;
    calendar.providerCalendarID = QStringLiteral("team@group.calendar.google.com");
    calendar.title = QStringLiteral("Team");
    const QTimeZone zone("Europe/Berlin");
    qsizetype mapped = 0;
    for (auto _ : state) {
        QList<Meeting> meetings;
        for (const QByteArray &page : pages) {
            for (const GoogleEventItem &item : GoogleEventsListResponse::decode(page).items) {
                if (auto meeting = GoogleEventMapping::mapEvent(item, calendar, ReminderRule::beforeStart(60), false, zone))
                    meetings.append(std::move(*meeting));
            }
        }
        std::stable_sort(meetings.begin(), meetings.end(),
                         [](const Meeting &a, const Meeting &b) { return a.startTime < b.startTime; });
        mapped = meetings.size();
        benchmark::DoNotOptimize(meetings.data());
    }
    state.counters["meetings"] = double(mapped);
    state.counters["events/s"] = benchmark::Counter(double(pageCount * eventsPerPage) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MapGoogleReply)->Unit(benchmark::kMillisecond);
