/*
 * Builds ReminderEvent values for the overlay tests: one helper fills a Meeting with a fixed UTC
 * start, and the other three call it with the source, trigger kind and title of a typical case.
 */
#pragma once

#include "Models/Meeting.h"
#include "OffscreenScreens.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QUuid>

namespace velmo::test {

inline ReminderEvent overlayEvent(MeetingSource source, TriggerKind kind,
                                  const QString &title = QStringLiteral("Design review"),
                                  std::optional<QString> locationOrLink = std::nullopt)
{
    Meeting meeting;
    // A new id on each call, so a test that needs the same event twice must keep the value.
    meeting.id = QUuid::createUuid();
    meeting.title = title;
    meeting.startTime = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    meeting.locationOrLink = std::move(locationOrLink);
    meeting.source = std::move(source);
    // The time passed is 09:59 UTC for the 10:00 start, whatever the trigger kind.
    return ReminderEvent(meeting, kind, meeting.startTime.addSecs(-60));
}

inline ReminderEvent upcomingMeeting(std::optional<QString> link = std::nullopt)
{
    return overlayEvent(MeetingSource::manual(), TriggerKind::upcoming, QStringLiteral("Design review"),
                        std::move(link));
}
inline ReminderEvent meetingStartingNow()
{
    return overlayEvent(MeetingSource::calendar(QStringLiteral("Work")), TriggerKind::startingNow);
}
inline ReminderEvent breakStartingNow()
{
    return overlayEvent(MeetingSource::breakReminder(BreakKind::short_), TriggerKind::startingNow,
                        QStringLiteral("Short break"));
}

} // namespace velmo::test
