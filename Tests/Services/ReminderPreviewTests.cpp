/*
 * Checks what the scheduler offers besides real reminders: the menu bar badge, the next meeting,
 * and previews of meetings, breaks and a sample. Previews take their moment from the fixture's
 * clock, so a test sets the clock, triggers, and reads the newest entry of the triggered list.
 * They share the active reminder slot with real reminders, yet must neither use those up nor count
 * as dismissing them. An expected preview is announced through a callback ahead of the click and
 * has to match what the click then shows.
 */
#include "SchedulerTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

class ReminderPreviewTest : public SchedulerTest {
protected:
    // The clock has to be set first, since the preview is timed by it. The result is the newest
    // recorded event, so it relies on the trigger having recorded one.
    ReminderEvent previewAt(const QDateTime &now, const Meeting &meeting)
    {
        clock->set(now);
        scheduler->triggerPreview(meeting);
        return triggered.last();
    }
};

} // namespace

TEST_F(ReminderPreviewTest, BadgeCountsMinutesUpToTheNextMeeting)
{
    store->add(meetingAt(utc(10, 0)));
    struct Case { QDateTime at; std::optional<QString> text; };
    // Minutes are rounded up: 90 s give "2m" and half a second gives "1m". Exactly 60 minutes
    // ahead shows nothing, one second less shows "60m". "Now" lasts for the first minute and is
    // gone at 10:01:00.
    const Case cases[] = {
        {utc(8, 59, 59), std::nullopt}, {utc(9, 0, 0), std::nullopt}, {utc(9, 0, 1), "60m"},
        {utc(9, 58, 30), "2m"},         {utc(9, 59, 0), "1m"},          {utc(9, 59, 59, 500), "1m"},
        {utc(10, 0, 0), "Now"},         {utc(10, 0, 59), "Now"},        {utc(10, 1, 0), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scheduler->menuBarBadgeText(c.at), c.text) << c.at.toString(Qt::ISODateWithMs).toStdString();

    // Without a moment: the last tick's.
    scheduler->tick(utc(9, 58, 30));
    EXPECT_EQ(scheduler->menuBarBadgeText(), QStringLiteral("2m"));
}

TEST_F(ReminderPreviewTest, BadgeAndNextMeetingCountBreaksAndMoveOnAfterAMinute)
{
    store->add(meetingAt(utc(10, 0), ReminderRule::atStart(), std::nullopt, QStringLiteral("First")));
    store->add(meetingAt(utc(10, 20), ReminderRule::atStart(), std::nullopt, QStringLiteral("Second")));
    store->replaceScheduledBreaks({breakAt(utc(9, 50), 5)});
    // The break at 9:50 is nearer than the meeting at 10:00, so it is the one counted: five
    // minutes.
    EXPECT_EQ(scheduler->menuBarBadgeText(utc(9, 45)), QStringLiteral("5m"));
    EXPECT_EQ(scheduler->menuBarBadgeText(utc(10, 0, 30)), QStringLiteral("Now"));
    // First has had its minute, so the badge counts the 19 minutes to Second.
    EXPECT_EQ(scheduler->menuBarBadgeText(utc(10, 1)), QStringLiteral("19m"));
    EXPECT_EQ(scheduler->nextUpcomingMeeting(utc(10, 0, 59))->title, QStringLiteral("First"));
    EXPECT_EQ(scheduler->nextUpcomingMeeting(utc(10, 1))->title, QStringLiteral("Second"));
    // Second started at 10:20; a minute later nothing is left to come.
    EXPECT_FALSE(scheduler->nextUpcomingMeeting(utc(10, 21)));
}

TEST_F(ReminderPreviewTest, PreviewKindAndTimes)
{
    const QDateTime noon = utc(12, 0);
    struct Case {
        const char *name;
        Meeting meeting;
        TriggerKind kind;
        QDateTime start;
        std::optional<QDateTime> end;
    };
    // A break of 30 s, shorter than the minute a moved break is given at least.
    Meeting shortEnded = breakAt(utc(9, 0), 5);
    shortEnded.endTime = utc(9, 0, 30);
    // The limit between the two kinds lies at 5 s before the start, inclusive. A break already
    // over is moved to the present with its length kept, 12:00 to 12:05, and the 30 s one is
    // stretched to 12:01. Meetings and breaks still ahead keep their own times.
    const Case cases[] = {
        {"started an hour ago", meetingAt(utc(11, 0), ReminderRule::atStart(), utc(13, 0)), TriggerKind::startingNow,
         utc(11, 0), utc(13, 0)},
        {"in 5 s", meetingAt(utc(12, 0, 5)), TriggerKind::startingNow, utc(12, 0, 5), std::nullopt},
        {"in 6 s", meetingAt(utc(12, 0, 6)), TriggerKind::upcoming, utc(12, 0, 6), std::nullopt},
        {"break that ended", breakAt(utc(9, 0), 5), TriggerKind::startingNow, noon, utc(12, 5)},
        {"30 s break that ended", shortEnded, TriggerKind::startingNow, noon, utc(12, 1)},
        {"break still ahead", breakAt(utc(15, 0), 5), TriggerKind::upcoming, utc(15, 0), utc(15, 5)},
    };
    for (const auto &c : cases) {
        const ReminderEvent event = previewAt(noon, c.meeting);
        EXPECT_TRUE(event.isPreview()) << c.name;
        EXPECT_EQ(event.kind(), c.kind) << c.name;
        // A preview is scheduled for the moment it was asked for, whatever triggers its meeting
        // has.
        EXPECT_EQ(event.scheduledAt(), noon) << c.name;
        EXPECT_EQ(event.meeting().startTime, c.start) << c.name;
        EXPECT_EQ(event.meeting().endTime, c.end) << c.name;
        EXPECT_EQ(event.meeting().id, c.meeting.id) << c.name;
        EXPECT_TRUE(event.id().startsWith(QStringLiteral("preview-") + c.meeting.id.toString(QUuid::WithoutBraces).toUpper()));
    }
    const Meeting m = meetingAt(utc(13, 0));
    // Both are taken at the same clock time, so the time cannot be what tells them apart.
    EXPECT_NE(previewAt(noon, m), previewAt(noon, m)) << "two previews of one meeting differ";
}

TEST_F(ReminderPreviewTest, PreviewReplacesWithoutDismissalAndLeavesRealRemindersAlone)
{
    const Meeting m = meetingAt(utc(10, 0));
    store->add(m);
    tickAt(utc(9, 59, 50));
    // Previews the very meeting whose reminder is due five seconds later; doing so must not mark
    // that reminder as fired.
    previewAt(utc(9, 59, 55), m);
    EXPECT_EQ(dismissals, 0);
    ASSERT_EQ(tickAt(utc(10, 0)).size(), 1) << "the real reminder still fires";
    EXPECT_FALSE(scheduler->activeReminder()->isPreview());

    // Now the other way round: the preview takes the place of a real reminder on screen, again
    // without a dismissal.
    previewAt(utc(10, 0, 5), meetingAt(utc(11, 0)));
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(scheduler->activeReminder()->isPreview());
}

TEST_F(ReminderPreviewTest, BreakPreviewEndsOnlyAtItsEnd)
{
    // The lead of 3600 s puts this meeting's only trigger at 8:30, long past, so it clashes with
    // the break without showing a reminder of its own.
    store->add(meetingAt(utc(9, 30), ReminderRule::beforeStart(3600), utc(10, 30))); // in progress
    clock->set(utc(10, 0));
    // A length of zero minutes is raised to one, as both the title and the end at 10:01 show.
    scheduler->triggerBreakPreview(BreakKind::long_, 0);
    const ReminderEvent event = triggered.last();
    EXPECT_EQ(event.meeting().title, QStringLiteral("Long Break (1m)"));
    EXPECT_EQ(event.meeting().source, MeetingSource::breakReminder(BreakKind::long_));
    EXPECT_EQ(event.meeting().notes, QStringLiteral("Step away from your screen and recharge."));
    EXPECT_EQ(event.meeting().endTime, utc(10, 1));
    EXPECT_EQ(event.kind(), TriggerKind::startingNow);

    tickAt(utc(10, 0, 59));
    EXPECT_TRUE(scheduler->activeReminder()) << "a clashing meeting does not end a preview";
    // The end itself is exclusive: still shown at 10:00:59, gone at 10:01:00, with one dismissal
    // reported.
    tickAt(utc(10, 1));
    EXPECT_FALSE(scheduler->activeReminder());
    EXPECT_EQ(dismissals, 1);

    clock->set(utc(10, 2));
    scheduler->triggerBreakPreview(BreakKind::short_, 5);
    EXPECT_EQ(triggered.last().meeting().title, QStringLiteral("Short Break (5m)"));
    // A length above the minimum is used as given: 10:02 plus 5 minutes.
    EXPECT_EQ(triggered.last().meeting().endTime, utc(10, 7));
}

TEST_F(ReminderPreviewTest, SampleOverlay)
{
    clock->set(utc(12, 0));
    // The argument is the lead in seconds. It moves the start to 12:01 and also appears in the
    // reminder rule; the sample lasts 30 minutes.
    scheduler->triggerSampleOverlay(60);
    const Meeting sample = triggered.last().meeting();
    EXPECT_EQ(triggered.last().kind(), TriggerKind::upcoming);
    EXPECT_EQ(sample.title, QStringLiteral("Product & Design Sync"));
    EXPECT_EQ(sample.notes, QStringLiteral("Review fullscreen overlay & animation flow"));
    EXPECT_EQ(sample.startTime, utc(12, 1));
    EXPECT_EQ(sample.endTime, utc(12, 31));
    EXPECT_EQ(sample.reminderRule, ReminderRule::beforeAndAtStart(60));
    EXPECT_EQ(sample.reminderRule.displayName(), QStringLiteral("1m before & at start"));
    EXPECT_EQ(sample.joinURLText(), QStringLiteral("https://meet.google.com"));
    EXPECT_TRUE(sample.isManual());
    EXPECT_FALSE(sample.externalID);
    EXPECT_TRUE(store->meetings().isEmpty()) << "the sample is not stored";

    // With no lead the sample starts at once, so its rule has no reminder beforehand. It also gets
    // a new id, which keeps it apart from the previous sample.
    scheduler->triggerSampleOverlay(0);
    EXPECT_EQ(triggered.last().kind(), TriggerKind::startingNow);
    EXPECT_EQ(triggered.last().meeting().reminderRule, ReminderRule::atStart());
    EXPECT_NE(triggered.last().meeting().id, sample.id);
}

TEST_F(ReminderPreviewTest, AForeseenPreviewIsTheOneItsClickShowsAndShowsNothing)
{
    clock->set(utc(12, 0));
    // Starts three seconds ahead, within the 5 s limit, and is deliberately not added to the
    // store: a preview works on the meeting it is handed.
    const Meeting stored = meetingAt(utc(12, 0, 3), ReminderRule::atStart(), std::nullopt, QStringLiteral("Stand-up"));
    struct Case {
        const char *name;
        std::function<void()> expect;
        std::function<void()> trigger;
    };
    // Both calls in a case take the same arguments and run at the same clock time, so any
    // difference between the events comes from the scheduler.
    const Case cases[] = {
        {"sample ahead", [&] { scheduler->expectSampleOverlay(60); }, [&] { scheduler->triggerSampleOverlay(60); }},
        {"sample now", [&] { scheduler->expectSampleOverlay(0); }, [&] { scheduler->triggerSampleOverlay(0); }},
        {"long break", [&] { scheduler->expectBreakPreview(BreakKind::long_, 90); },
         [&] { scheduler->triggerBreakPreview(BreakKind::long_, 90); }},
        {"a row", [&] { scheduler->expectPreview(stored); }, [&] { scheduler->triggerPreview(stored); }},
    };
    std::optional<ReminderEvent> expected;
    int withdrawn = 0;
    scheduler->onPreviewExpected = [&](const ReminderEvent &event) { expected = event; };
    scheduler->onPreviewNoLongerExpected = [&] { ++withdrawn; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expected.reset();
        // Taken after the reset and before the expectation, so that an overlay shown too early
        // would change the count.
        const qsizetype shownBefore = triggered.size();
        c.expect();
        ASSERT_TRUE(expected);
        EXPECT_EQ(triggered.size(), shownBefore) << "nothing is shown ahead";
        EXPECT_FALSE(scheduler->activeReminder());

        c.trigger();
        const ReminderEvent shown = triggered.last();
        EXPECT_TRUE(expected->isPreview());
        // Compared field by field because two previews of one meeting are not equal as whole
        // events.
        EXPECT_EQ(expected->kind(), shown.kind());
        EXPECT_EQ(expected->meeting().title, shown.meeting().title);
        EXPECT_EQ(expected->meeting().source, shown.meeting().source);
        EXPECT_EQ(expected->meeting().startTime, shown.meeting().startTime);
        EXPECT_EQ(expected->meeting().endTime, shown.meeting().endTime);
        // Empties the screen again, as the next round checks that no reminder is active after its
        // expectation.
        scheduler->dismissActiveReminder();
    }
    scheduler->stopExpectingPreview();
    // The counter runs through all four rounds, so a withdrawal reported by any of them would show
    // up here too.
    EXPECT_EQ(withdrawn, 1);
}
