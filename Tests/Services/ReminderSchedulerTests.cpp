/*
 * Drives the reminder machinery with made-up moments, from the evaluator that finds due triggers
 * to the scheduler that picks one to show. A trigger is due from its moment until 45 s later; the
 * scheduler remembers what it has handled, keeps one active reminder and holds snoozes until they
 * fire. Tests fill the store, call tick with a moment and read which events were triggered and how
 * many dismissals were reported. The trigger index is checked against a walk over the whole list,
 * and one test runs on the system clock to measure real delay.
 */
#include "SchedulerTestSupport.h"

#include "AsyncTest.h"
#include "Services/TriggerIndex.h"

#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Takes the meeting by value, so the caller's own is left as it was.
Meeting titled(Meeting m, const char *title)
{
    m.title = QString::fromLatin1(title);
    return m;
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ReminderSchedulerTest : public SchedulerTest {};

} // namespace

TEST(ReminderEvaluator, DueWithinTheGraceWindowBothEndsIncluded)
{
    const Meeting m = meetingAt(utc(10, 0), ReminderRule::beforeStart(60));
    const ReminderEvaluator evaluator{45};
    struct Case { QDateTime now; bool due; };
    // The trigger lies at 9:59:00, so the window runs to 9:59:45 inclusive and one millisecond
    // more is too late. Nothing is due at 10:00 because this rule has no trigger at the start.
    const Case cases[] = {
        {utc(9, 58, 59), false}, {utc(9, 59, 0), true}, {utc(9, 59, 45), true},
        {utc(9, 59, 45, 1), false}, {utc(10, 0, 0), false},
    };
    for (const auto &c : cases) {
        const auto due = evaluator.dueReminders({m}, c.now, {});
        EXPECT_EQ(due.size(), c.due ? 1 : 0) << c.now.toString(Qt::ISODateWithMs).toStdString();
        if (!due.isEmpty()) {
            EXPECT_EQ(due.first().kind(), TriggerKind::upcoming);
            // The event carries the trigger's moment, not the later one at which it was found.
            EXPECT_EQ(due.first().scheduledAt(), utc(9, 59));
            EXPECT_FALSE(evaluator.dueReminders({m}, c.now, {due.first().id()}).size()) << "fired ones are left out";
        }
    }
}

TEST(ReminderEvaluator, OrdersByScheduledAtAndKeepsListOrderOnTies)
{
    // A lead so long that its trigger is found only through the rule, not the start.
    const Meeting farAhead = titled(meetingAt(utc(12, 0), ReminderRule::beforeAndAtStart(3 * 3600 - 30)), "far");
    const Meeting first = titled(meetingAt(utc(9, 0, 20)), "first");
    const Meeting second = titled(meetingAt(utc(9, 0, 10)), "second");
    const Meeting tie = titled(meetingAt(utc(9, 0, 10)), "tie");
    const auto due = ReminderEvaluator{45}.dueReminders({farAhead, first, second, tie}, utc(9, 0, 40), {});
    QStringList order;
    for (const auto &e : due)
        order << e.meeting().title + QLatin1Char('@') + e.scheduledAt().toString(QStringLiteral("HH:mm:ss"));
    // Sorted by trigger moment, not by list position or start. The two at 9:00:10 keep their list
    // order, so the sort has to be stable.
    EXPECT_EQ(order, (QStringList{"second@09:00:10", "tie@09:00:10", "first@09:00:20", "far@09:00:30"}));
}

TEST(ReminderEvaluator, FindsWhatEveryTriggerListFinds)
{
    // The evaluator skips meetings without a trigger near now before it asks
    // for their triggers; it must still find exactly what the full walk finds.
    const ReminderRule rules[] = {
        ReminderRule::atStart(), ReminderRule::beforeStart(60), ReminderRule::beforeStart(-30),
        ReminderRule::beforeStart(0.0004), ReminderRule::beforeAndAtStart(59.9996),
        ReminderRule::beforeStart(std::nan("")), ReminderRule::beforeAndAtStart(1e300), ReminderRule::beforeStart(45.5),
    };
    const QDateTime now = utc(10, 0, 0, 500);
    QList<Meeting> meetings;
    // 961 steps with 8 rules make 7688 meetings, starting from 120 s before now to 120 s after.
    // The remainder shifts starts by up to 2 ms either way, so that some fall just beside the
    // window's edges.
    for (int step = -480; step <= 480; ++step) {
        for (const ReminderRule &rule : rules)
            meetings.append(meetingAt(now.addMSecs(step * 250 + (step % 3)), rule));
    }
    QStringList expected;
    for (const Meeting &m : meetings) {
        // The plain reference: asks each meeting for its triggers and keeps those between 0 and
        // 45000 ms old, both ends included.
        for (const ScheduledTrigger &t : m.reminderRule.triggers(m.startTime)) {
            const qint64 late = t.date.msecsTo(now);
            if (late >= 0 && late <= 45000)
                expected << ReminderEvent(m, t.kind, t.date).id();
        }
    }
    QStringList found;
    for (const ReminderEvent &e : ReminderEvaluator{45}.dueReminders(meetings, now, {}))
        found << e.id();
    // Only which events are found matters here, and the evaluator returns them in order of time
    // while the reference follows the list.
    expected.sort();
    found.sort();
    // Guards against a comparison of two empty or nearly empty lists, which would pass without
    // proving anything.
    EXPECT_GT(expected.size(), 100);
    EXPECT_EQ(found, expected);
}

TEST_F(ReminderSchedulerTest, FiresEachReminderOnceWithinTheGraceWindow)
{
    store->add(meetingAt(utc(10, 0), ReminderRule::beforeStart(60)));
    EXPECT_TRUE(tickAt(utc(9, 58, 59)).isEmpty());
    const auto fired = tickAt(utc(9, 59, 0));
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first().kind(), TriggerKind::upcoming);
    // The trigger stays inside the window for all these 45 ticks, so only the memory of what has
    // fired keeps it quiet.
    for (int s = 1; s <= 45; ++s)
        EXPECT_TRUE(tickAt(utc(9, 59, s)).isEmpty());

    // A scheduler that first looks at 09:59:45 still shows it; at 09:59:46 never.
    for (const auto &[start, expected] : {std::pair{utc(9, 59, 45), 1}, std::pair{utc(9, 59, 46), 0}}) {
        triggered.clear();
        // A new scheduler remembers no fired reminders, so each round stands for a fresh launch.
        // The clock is set before start(), which ticks at once.
        scheduler = makeScheduler();
        clock->set(start);
        scheduler->start();
        EXPECT_EQ(triggered.size(), expected);
        // Nothing is added in either round: the first has shown the reminder already, and for the
        // second the window closed at 9:59:45.
        scheduler->tick(utc(9, 59, 50));
        EXPECT_EQ(triggered.size(), expected);
        scheduler->stop();
    }
}

TEST_F(ReminderSchedulerTest, PrefersStartingNowThenTheLaterTriggerThenListOrder)
{
    store->add(titled(meetingAt(utc(10, 0)), "A"));
    store->add(titled(meetingAt(utc(10, 0)), "B"));
    // 10:05 less 300 s is 10:00, so three reminders fall due together. Those starting now beat the
    // upcoming one, and A stands before B in the list.
    store->add(titled(meetingAt(utc(10, 5), ReminderRule::beforeStart(300)), "Upcoming"));
    auto fired = tickAt(utc(10, 0));
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first().meeting().title, QStringLiteral("A"));
    EXPECT_TRUE(tickAt(utc(10, 0, 1)).isEmpty()) << "B and the upcoming one were passed over for good";

    // These triggers lie at 10:59:20 and 10:59:30, both still inside the window at 10:59:40. They
    // are of the same kind, so the later moment decides.
    store->add(titled(meetingAt(utc(11, 0, 20), ReminderRule::beforeStart(60)), "Earlier"));
    store->add(titled(meetingAt(utc(11, 0, 30), ReminderRule::beforeStart(60)), "Later"));
    fired = tickAt(utc(10, 59, 40));
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first().meeting().title, QStringLiteral("Later"));
    EXPECT_EQ(dismissals, 0) << "a meeting reminder replaces another without a dismissal";
}

TEST_F(ReminderSchedulerTest, BreaksGiveWayToMeetings)
{
    // Not shown while a meeting reminder is on screen, nor later.
    store->add(titled(meetingAt(utc(9, 59, 50)), "Meeting"));
    store->replaceScheduledBreaks({breakAt(utc(10, 0), 5)});
    tickAt(utc(9, 59, 50));
    EXPECT_TRUE(tickAt(utc(10, 0)).isEmpty());
    scheduler->dismissActiveReminder();
    // One second late is well within the window, yet the break stays away: being passed over uses
    // its reminder up.
    EXPECT_TRUE(tickAt(utc(10, 0, 1)).isEmpty());

    struct Case { const char *name; Meeting meeting; bool breakShown; };
    // A break gives way to a meeting that is running or starts less than a minute from it. Exactly
    // 60 s ahead is no clash, nor is a meeting that ends at the moment the break starts.
    const Case cases[] = {
        {"in progress", meetingAt(utc(9, 30), ReminderRule::atStart(), utc(10, 30)), false},
        {"59 s later, no end", meetingAt(utc(10, 0, 59)), false},
        {"60 s later", meetingAt(utc(10, 1, 0)), true},
        {"59 s earlier, still running", meetingAt(utc(9, 59, 1)), false},
        {"ended just now", meetingAt(utc(9, 0), ReminderRule::atStart(), utc(10, 0)), true},
    };
    for (const auto &c : cases) {
        // Each case gets a file of its own, so no meeting carries over from the last one. The
        // scheduler is made after the store because it works on the store it was made with.
        store = std::make_unique<MeetingStore>(dir.filePath(QString::fromLatin1(c.name)), clock);
        scheduler = makeScheduler();
        triggered.clear();
        Meeting m = c.meeting;
        // Two hours of lead put the trigger far outside the window: at 7:30 for the meeting at
        // 9:30. Any event counted below is therefore the break.
        m.reminderRule = ReminderRule::beforeStart(7200); // long past: never shown itself
        store->add(m);
        store->replaceScheduledBreaks({breakAt(utc(10, 0), 5)});
        tickAt(utc(10, 0));
        EXPECT_EQ(triggered.size(), c.breakShown ? 1 : 0) << c.name;
    }
}

TEST_F(ReminderSchedulerTest, AShownBreakEndsAtItsEndOrWhenAMeetingNeedsTheScreen)
{
    store->replaceScheduledBreaks({breakAt(utc(10, 0), 5)});
    ASSERT_EQ(tickAt(utc(10, 0)).size(), 1);
    tickAt(utc(10, 4, 59));
    EXPECT_EQ(dismissals, 0);
    // The break is taken down by the tick at its end, 10:05:00, and not by the one a second
    // before.
    tickAt(utc(10, 5));
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(scheduler->activeReminder());

    // A meeting from 10:02 ends the break when it starts; its own reminder follows in the same tick.
    for (const auto &[rule, endsAt] : {std::pair{ReminderRule::atStart(), utc(10, 2)},
                                       std::pair{ReminderRule::beforeAndAtStart(60), utc(10, 1)}}) {
        store = std::make_unique<MeetingStore>(dir.filePath(QStringLiteral("clash.json")), clock);
        scheduler = makeScheduler();
        triggered.clear();
        dismissals = 0;
        store->replaceScheduledBreaks({breakAt(utc(10, 0), 5)});
        tickAt(utc(10, 0));
        store->add(meetingAt(utc(10, 2), rule, utc(10, 30), QStringLiteral("Review")));
        tickAt(endsAt.addSecs(-1));
        EXPECT_EQ(dismissals, 0);
        const auto fired = tickAt(endsAt);
        // The break is dismissed first and the meeting shown next; a tick that did only one of the
        // two would leave the screen empty or report no dismissal.
        EXPECT_EQ(dismissals, 1);
        ASSERT_EQ(fired.size(), 1);
        EXPECT_EQ(fired.first().meeting().title, QStringLiteral("Review"));
        // Both rounds use the same path, so the file has to go or the next store would load this
        // round's meeting.
        QFile::remove(dir.filePath(QStringLiteral("clash.json")));
    }
}

TEST_F(ReminderSchedulerTest, SnoozedMeetingComesBackAsItsOwnEvent)
{
    const Meeting m = meetingAt(utc(10, 0), ReminderRule::beforeAndAtStart(60));
    store->add(m);
    ASSERT_EQ(tickAt(utc(9, 59)).size(), 1);
    // Counts from the moment given: 9:59:10 plus 120 s is 10:01:10. Snoozing clears the screen and
    // is reported as a dismissal.
    scheduler->snoozeActiveReminder(120, utc(9, 59, 10));
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(scheduler->activeReminder());

    // The meeting's own trigger at 10:00 still fires; a snooze adds an event and does not hold
    // back the ones still to come.
    auto fired = tickAt(utc(10, 0));
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first().kind(), TriggerKind::startingNow);
    EXPECT_TRUE(tickAt(utc(10, 1, 9)).isEmpty());
    fired = tickAt(utc(10, 1, 10));
    ASSERT_EQ(fired.size(), 1);
    // The snoozed reminder was an upcoming one, but by now the meeting has started, so it returns
    // as startingNow.
    EXPECT_EQ(fired.first().kind(), TriggerKind::startingNow);
    EXPECT_EQ(fired.first().scheduledAt(), utc(10, 1, 10));
    EXPECT_EQ(fired.first().meeting(), m);
    EXPECT_TRUE(scheduler->pendingSnoozes().isEmpty());
}

TEST_F(ReminderSchedulerTest, SnoozedBreakMovesKeepingItsLength)
{
    // The first number only selects the case: 5 leaves the break as it is, 0 cuts it to 30 s. That
    // one has to come back with the minimum of 60 s.
    for (const auto &[minutesOrZero, expectedLengthSecs] : {std::pair{5, 300}, std::pair{0, 60}}) {
        scheduler = makeScheduler();
        Meeting b = breakAt(utc(10, 0), 5);
        if (minutesOrZero == 0)
            b.endTime = utc(10, 0, 30);
        store->replaceScheduledBreaks({b});
        tickAt(utc(10, 0));
        scheduler->snoozeActiveReminder(120, utc(10, 0, 10));
        const auto fired = tickAt(utc(10, 2, 10));
        ASSERT_EQ(fired.size(), 1);
        EXPECT_EQ(fired.first().kind(), TriggerKind::startingNow);
        // A break moves as a whole, to 10:02:10 and on to 10:07:10 in the first round, unlike a
        // snoozed meeting, which keeps its times.
        EXPECT_EQ(fired.first().meeting().startTime, utc(10, 2, 10));
        EXPECT_EQ(fired.first().meeting().startTime.secsTo(*fired.first().meeting().endTime), expectedLengthSecs);
        store->replaceScheduledBreaks({});
    }
}

TEST_F(ReminderSchedulerTest, SnoozeOfADeletedMeetingIsDroppedWhilePreviewsAndBreaksKeepTheirs)
{
    const Meeting m = meetingAt(utc(10, 0));
    store->add(m);
    tickAt(utc(10, 0));
    // Three snoozes are laid 5 s apart: this one returns at 10:02:00, the sample's at 10:02:05 and
    // the break's at 10:02:10.
    scheduler->snoozeActiveReminder(120, utc(10, 0));
    // Deleting the meeting after the snooze is what has to cancel its return.
    store->remove(m.id);

    // Neither kept in the store: the sample preview and a break.
    clock->set(utc(10, 0, 5));
    scheduler->triggerSampleOverlay(0);
    scheduler->snoozeActiveReminder(120, utc(10, 0, 5));
    store->replaceScheduledBreaks({breakAt(utc(10, 0, 10), 5)});
    tickAt(utc(10, 0, 10));
    scheduler->snoozeActiveReminder(120, utc(10, 0, 10));
    // The break is gone from the store as well, but its snooze still has to come back, so absence
    // from the store must not cancel snoozes of breaks.
    store->replaceScheduledBreaks({});

    triggered.clear();
    tickAt(utc(10, 2, 0));
    EXPECT_TRUE(triggered.isEmpty()) << "the deleted meeting does not come back";
    tickAt(utc(10, 2, 5));
    ASSERT_EQ(triggered.size(), 1);
    EXPECT_EQ(triggered.last().meeting().title, QStringLiteral("Product & Design Sync"));
    // The preview was of the moment only; what comes back from a snooze is an ordinary reminder.
    EXPECT_FALSE(triggered.last().isPreview());
    // A due break is not shown while a meeting reminder is on screen, so the sample has to leave
    // before the break's turn.
    scheduler->dismissActiveReminder();
    tickAt(utc(10, 2, 10));
    ASSERT_EQ(triggered.size(), 2);
    EXPECT_TRUE(triggered.last().meeting().isBreak());
    EXPECT_TRUE(scheduler->pendingSnoozes().isEmpty());
}

TEST_F(ReminderSchedulerTest, AShortBreakNextToTheLongBreakOnScreenNeverReplacesIt)
{
    const Meeting longBreak = breakAt(utc(10, 30), 15, BreakKind::long_);
    store->replaceScheduledBreaks({longBreak});
    ASSERT_EQ(tickAt(utc(10, 30)).size(), 1);

    // A minute on, the schedule's window has moved past the long break and the
    // short break it had hidden comes back.
    store->replaceScheduledBreaks({breakAt(utc(10, 31), 5)});
    EXPECT_TRUE(tickAt(utc(10, 31)).isEmpty());
    EXPECT_EQ(scheduler->activeReminder()->meeting(), longBreak);
    EXPECT_EQ(dismissals, 0);

    // A break that does not coincide still takes over, as any new break does.
    store->replaceScheduledBreaks({breakAt(utc(10, 31, 1), 5)});
    EXPECT_EQ(tickAt(utc(10, 31, 1)).size(), 1);
}

TEST_F(ReminderSchedulerTest, SnoozeAndDismissWithoutAnActiveReminderDoNothing)
{
    scheduler->snoozeActiveReminder(120, utc(9, 0));
    scheduler->dismissActiveReminder();
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(scheduler->pendingSnoozes().isEmpty());

    // Absurd snooze spans stay valid moments.
    store->add(meetingAt(utc(9, 0)));
    tickAt(utc(9, 0));
    // Far beyond what a date can hold; the moment has to be limited instead of overflowing into an
    // invalid date or one in the past.
    scheduler->snoozeActiveReminder(1e300, utc(9, 0));
    ASSERT_EQ(scheduler->pendingSnoozes().size(), 1);
    EXPECT_TRUE(scheduler->pendingSnoozes().first().fireAt.isValid());
    EXPECT_GT(scheduler->pendingSnoozes().first().fireAt, utc(9, 0));
}

TEST_F(ReminderSchedulerTest, StartTicksOnceAndTheTimerKeepsTicking)
{
    clock->set(utc(9, 30));
    int ticks = 0;
    QObject::connect(scheduler.get(), &ReminderScheduler::lastTickDateChanged, [&] { ++ticks; });
    scheduler->start();
    // A second start has to be harmless: still one tick and, as checked below, one timer.
    scheduler->start();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scheduler->lastTickDate(), utc(9, 30));
    auto *timer = scheduler->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    // The clock stands on a whole second, so the next one is 1000 ms away.
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(scheduler->findChildren<QTimer *>().size(), 1);

    // Each firing ticks with the moment at which the tick runs.
    timer->setInterval(1);
    clock->set(utc(9, 31));
    EXPECT_TRUE(waitUntil([&] { return scheduler->lastTickDate() == utc(9, 31); }));

    scheduler->stop();
    EXPECT_FALSE(scheduler->isRunning());
    // Stopping removes the timer, so the pointer fetched above must not be used from here on.
    EXPECT_TRUE(scheduler->findChildren<QTimer *>().isEmpty());
    scheduler->start();
    EXPECT_TRUE(scheduler->isRunning());
}

TEST(TriggerIndex, HandsTheEvaluatorWhatTheWholeListWouldGiveIt)
{
    // The same awkward leads as in the evaluator's test, so the index meets the same rounding and
    // range limits.
    const ReminderRule rules[] = {
        ReminderRule::atStart(), ReminderRule::beforeStart(60), ReminderRule::beforeStart(-30),
        ReminderRule::beforeStart(0.0004), ReminderRule::beforeAndAtStart(59.9996),
        ReminderRule::beforeStart(std::nan("")), ReminderRule::beforeAndAtStart(1e300), ReminderRule::beforeStart(45.5),
    };
    const QDateTime base = utc(10, 0, 0, 500);
    QList<Meeting> meetings;
    for (int step = -480; step <= 480; ++step) {
        for (const ReminderRule &rule : rules)
            meetings.append(meetingAt(base.addMSecs(step * 250 + (step % 3)), rule));
    }
    TriggerIndex index;
    index.rebuild(meetings);
    EXPECT_TRUE(index.describes(meetings));
    const ReminderEvaluator evaluator{45};
    // Moments before, inside and after the spread of starts, some of them a millisecond off the
    // edges of the 45 s window.
    for (const qint64 offsetMs : {-120000LL, -45001LL, -1LL, 0LL, 1LL, 333LL, 44999LL, 90000LL}) {
        const QDateTime now = base.addMSecs(offsetMs);
        const qint64 nowMs = now.toMSecsSinceEpoch();
        QStringList whole, indexed;
        for (const ReminderEvent &e : evaluator.dueReminders(meetings, now, {}))
            whole << e.id();
        // The range asked for is the window of 45000 ms with a millisecond to spare at both ends;
        // the evaluator then cuts it exactly.
        for (const ReminderEvent &e : evaluator.dueReminders(index.meetingsBetween(meetings, nowMs - 45001, nowMs + 1), now, {}))
            indexed << e.id();
        // Compared without sorting, so the index has to keep the order of the list too, or ties
        // would come out differently.
        EXPECT_EQ(indexed, whole) << offsetMs;
    }
}

TEST_F(ReminderSchedulerTest, WakesAtTheNextSecondOrEarlierForWhatComesDueBeforeIt)
{
    clock->set(utc(9, 0, 0, 300));
    scheduler->start();
    EXPECT_EQ(scheduler->nextWakeAt(), utc(9, 0, 1)) << "nothing due: the next whole second";

    // Added while running: a reminder between two seconds gets a wake-up of its own.
    store->add(titled(meetingAt(utc(9, 0, 0, 700)), "between"));
    // The clock still reads .300, so adding the meeting alone must bring the planned wake-up
    // forward from 9:00:01.
    EXPECT_EQ(scheduler->nextWakeAt(), utc(9, 0, 0, 700));

    // Never early, at its very moment, and once.
    EXPECT_TRUE(tickAt(utc(9, 0, 0, 699)).isEmpty());
    // A tick that comes 1 ms too early shows nothing and must leave the wake-up in place, or the
    // reminder would wait for the next second.
    EXPECT_EQ(scheduler->nextWakeAt(), utc(9, 0, 0, 700));
    const auto fired = tickAt(utc(9, 0, 0, 700));
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired.first().meeting().title, QStringLiteral("between"));
    EXPECT_EQ(scheduler->nextWakeAt(), utc(9, 0, 1));
    EXPECT_TRUE(tickAt(utc(9, 0, 0, 701)).isEmpty());
    EXPECT_TRUE(tickAt(utc(9, 0, 1)).isEmpty());

    // A snooze comes back at its moment too.
    clock->set(utc(9, 0, 1, 100));
    // A quarter second from 9:00:01.100 is 9:00:01.350, before the next whole second, so it needs
    // a wake-up of its own.
    scheduler->snoozeActiveReminder(0.25, clock->now());
    EXPECT_EQ(scheduler->nextWakeAt(), utc(9, 0, 1, 350));
    EXPECT_EQ(tickAt(utc(9, 0, 1, 350)).size(), 1);

    scheduler->stop();
    EXPECT_FALSE(scheduler->nextWakeAt());
}

TEST(ReminderSchedulerTimer, AReminderBetweenTwoSecondsAppearsOnItsMoment)
{
    // Locals are destroyed in reverse order: the scheduler goes before the store it points to, and
    // the directory goes last.
    QTemporaryDir dir;
    auto clock = std::make_shared<SystemClock>();
    MeetingStore store(dir.filePath(QStringLiteral("meetings.json")), clock);
    // Due a fifth of a second from now, off the second's boundary.
    QDateTime due = QDateTime::currentDateTimeUtc().addMSecs(200);
    // Keeps the moment at least 50 ms from a whole second. For example .980 moves on to .280 and
    // .020 to .320, so the ordinary tick on the second cannot be taken for the precise one.
    if (due.time().msec() < 50 || due.time().msec() > 950)
        due = due.addMSecs(300);
    store.add(meetingAt(due));
    ReminderScheduler scheduler(&store, 45, clock);
    std::optional<QDateTime> shownAt;
    scheduler.onReminderTriggered = [&](const ReminderEvent &) { shownAt = QDateTime::currentDateTimeUtc(); };
    scheduler.start();
    ASSERT_TRUE(waitUntil([&] { return shownAt.has_value(); }, 3000));
    const qint64 lateMs = due.msecsTo(*shownAt);
    // Showing it early would be as wrong as showing it late.
    EXPECT_GE(lateMs, 0);
    // A tick on the second would be up to a second late.
    EXPECT_LT(lateMs, 100);
}

TEST_F(ReminderSchedulerTest, ForeseesTheReminderThatComesDueNext)
{
    // Two triggers, at 9:00:05 and at 9:00:10, the second at the same moment as the break.
    store->add(titled(meetingAt(utc(9, 0, 10), ReminderRule::beforeAndAtStart(5)), "meeting"));
    store->replaceScheduledBreaks({breakAt(utc(9, 0, 10), 5)});
    clock->set(utc(9, 0, 0));
    EXPECT_FALSE(scheduler->nextDueReminder(utc(9, 0, 0), 3)) << "nothing within three seconds";
    // Looking three seconds ahead from 9:00:03 reaches 9:00:06 and takes in the trigger at
    // 9:00:05; from 9:00:00 it ended at 9:00:03.
    const auto upcoming = scheduler->nextDueReminder(utc(9, 0, 3), 3);
    ASSERT_TRUE(upcoming);
    EXPECT_EQ(upcoming->meeting().title, QStringLiteral("meeting"));
    EXPECT_EQ(upcoming->kind(), TriggerKind::upcoming);
    // What the tick at that moment shows is what was foreseen.
    const auto shown = tickAt(utc(9, 0, 5));
    ASSERT_EQ(shown.size(), 1);
    // The same id means that whatever was prepared for the foreseen event can be matched to the
    // one shown.
    EXPECT_EQ(shown.first().id(), upcoming->id());

    // The span up to 9:00:11 holds both the meeting's start and the break, so the forecast has to
    // choose between them as a tick would.
    const auto startingNow = scheduler->nextDueReminder(utc(9, 0, 8), 3);
    ASSERT_TRUE(startingNow);
    EXPECT_EQ(startingNow->kind(), TriggerKind::startingNow) << "a meeting goes before the break beside it";
}
