/*
 * Decides whether a calendar event becomes a meeting and derives the meeting's fields. mapEvent
 * first drops unwanted events, then settles the start from the timed value or, failing that, from
 * the plain date. The identifier is built from that start and the meeting's id from the
 * identifier, so the start must be final before either is made.
 */
#include "Calendar/GoogleEventMapping.h"

#include "Calendar/InternetDateTime.h"
#include "Models/DeterministicUUID.h"
#include "Models/MeetingLinkExtractor.h"

#include <algorithm>

namespace velmo::GoogleEventMapping {

namespace {

const QString cancelledStatus = QStringLiteral("cancelled");
const QString declinedResponse = QStringLiteral("declined");
const QString videoEntryPoint = QStringLiteral("video");

bool declinedBySelf(const GoogleEventItem &event)
{
    // Only the user's own entry counts: another guest who declined does not drop the event. A
    // missing "self" reads as false, and a missing response never equals "declined".
    return std::any_of(event.attendees.cbegin(), event.attendees.cend(), [](const GoogleEventAttendee &a) {
        return a.isSelf.value_or(false) && a.responseStatus == declinedResponse;
    });
}

std::optional<QDateTime> timed(const std::optional<GoogleEventDateTime> &value)
{
    if (!value || !value->dateTime)
        return std::nullopt;
    return parseInternetDateTime(*value->dateTime);
}

std::optional<QString> explicitLink(const GoogleEventItem &event)
{
    // The hangoutLink goes before the conference data, of which only the first "video" entry point
    // is considered.
    if (event.hangoutLink)
        return event.hangoutLink;
    if (!event.conferenceData)
        return std::nullopt;
    const auto &points = event.conferenceData->entryPoints;
    const auto video = std::find_if(points.cbegin(), points.cend(), [](const GoogleConferenceEntryPoint &p) {
        return p.entryPointType == videoEntryPoint;
    });
    return video == points.cend() ? std::nullopt : video->uri;
}

} // namespace

std::optional<QDateTime> parseDateOnly(QStringView text, const QTimeZone &timeZone)
{
    // The length is checked first, which keeps the fixed positions below in range. "2024-3-05" has
    // 9 characters and is refused.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    // toInt alone would accept a sign, so "2024-+3-05" would pass as March without this check.
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i].unicode() < u'0' || text[i].unicode() > u'9')
            return std::nullopt;
    }
    // Well-formed text can still name no real day: 2023-02-29 ends here.
    const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    // The day begins in the given zone and is then stored as UTC: 2024-03-05 in a zone two hours
    // ahead becomes 2024-03-04 22:00 UTC.
    const QDateTime midnight = date.startOfDay(timeZone);
    if (!midnight.isValid())
        return std::nullopt;
    return midnight.toUTC();
}

// A start at 1700000000900 ms ends in ":1700000000". Moving an event to another second changes its
// identifier, and with it the meeting's id.
QString externalIdentifier(const QString &calendarID, const QString &eventID, const QDateTime &start)
{
    // Integer division of the milliseconds cuts toward zero, as wanted.
    return QStringLiteral("google:") + calendarID + QLatin1Char(':') + eventID + QLatin1Char(':')
        + QString::number(start.toMSecsSinceEpoch() / 1000);
}

std::optional<Meeting> mapEvent(const GoogleEventItem &event, const CalendarDescriptor &calendar,
                                const ReminderRule &reminderRule, bool skipAllDay, const QTimeZone &timeZone)
{
    if (event.status == cancelledStatus || declinedBySelf(event))
        return std::nullopt;

    QDateTime start;
    std::optional<QDateTime> end;
    // A timed start takes only a timed end; without one the end stays unset and the end date is
    // not consulted.
    if (const auto timedStart = timed(event.start)) {
        start = *timedStart;
        end = timed(event.end);
    } else {
        // No usable timed start: an all-day event, read from its dates.
        if (skipAllDay || !event.start || !event.start->date)
            return std::nullopt;
        const auto dayStart = parseDateOnly(*event.start->date, timeZone);
        if (!dayStart)
            return std::nullopt;
        start = *dayStart;
        // Google's end date is exclusive: an event on 5 March alone ends on 6 March, so the start
        // of that day is already the right end.
        if (event.end && event.end->date)
            end = parseDateOnly(*event.end->date, timeZone);
    }

    Meeting meeting;
    const QString external = externalIdentifier(calendar.providerCalendarID, event.id, start);
    meeting.id = DeterministicUUID::from(external);
    // A missing, empty or blank summary gets the placeholder title.
    const QString title = event.summary.value_or(QString()).trimmed();
    meeting.title = title.isEmpty() ? QStringLiteral("Untitled Meeting") : title;
    meeting.startTime = start;
    meeting.endTime = end;
    meeting.locationOrLink = MeetingLinkExtractor::extractBestLink(explicitLink(event), event.location,
                                                                   event.description);
    meeting.reminderRule = reminderRule;
    meeting.source = MeetingSource::calendar(calendar.title);
    meeting.externalID = external;
    return meeting;
}

} // namespace velmo::GoogleEventMapping
