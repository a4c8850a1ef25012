/*
 * Runs the calendar store against a real Evolution Data Server in the private test session. The
 * fixture seeds a calendar of its own with the shared iCalendar samples and waits until the store
 * lists it; only then do the tests query it. The results are asynchronous, so they are awaited,
 * and changes that travel over the bus are polled for with waitUntil.
 */
#include "EdsTestCalendar.h"

#include "Platform/EdsSystemCalendar.h"

#include "AsyncTest.h"
#include "ICalendarSamples.h"

#include <QTimeZone>

#include <algorithm>

using namespace velmo;
using namespace velmo::test;

// ---- The store itself, in the private session ----

class EdsSystemCalendarStore : public ::testing::Test {
protected:
    // The session check comes first, before anything is seeded. A failed assertion here keeps the
    // test's body from running.
    void SetUp() override
    {
        VELMO_REQUIRE_TEST_SESSION();
        seeded = std::make_unique<test::EdsTestCalendar>("Velmo Test Work");
        ASSERT_TRUE(seeded->isReady());
        seeded->add(singleEvent);
        seeded->add(dailyEvent);
        // Replaces one occurrence of the daily event, so the series with the same UID has to be
        // added first.
        seeded->detach(movedOccurrence);
        seeded->add(cancelledEvent);
        seeded->add(declinedEvent);
        seeded->add(allDayEvent);
        seeded->add(laterEvent);
        // The calendar's registry learns of the new source over the bus.
        ASSERT_TRUE(test::waitUntil([&] { return findSeeded().has_value(); }));
    }

    // Asks the store for its list anew on every call, so it can be polled; it gives nullopt until
    // the seeded calendar has appeared.
    std::optional<SystemCalendarSource> findSeeded()
    {
        for (const auto &source : store.calendars())
            if (source.identifier == seeded->identifier())
                return source;
        return std::nullopt;
    }

    EdsSystemCalendar store;
    // Built in SetUp and not with the fixture, so that seeding waits for the session check.
    std::unique_ptr<test::EdsTestCalendar> seeded;
};

TEST_F(EdsSystemCalendarStore, ListsTheCalendarsWithTheirAccountAndColour)
{
    EXPECT_TRUE(store.isAvailable());
    const auto source = findSeeded();
    // The optional is followed below, so a missing calendar has to end the test here.
    ASSERT_TRUE(source);
    EXPECT_EQ(source->title, "Velmo Test Work");
    EXPECT_EQ(source->accountName, seeded->accountName());
    EXPECT_FALSE(source->accountName.value_or(QString()).isEmpty());
    EXPECT_EQ(source->color, "#62a0ea");
    EXPECT_FALSE(source->isDefault);

    // A fresh store's default calendar is its own personal one.
    const auto calendars = store.calendars();
    EXPECT_EQ(std::count_if(calendars.begin(), calendars.end(), [](const auto &c) { return c.isDefault; }), 1);
}

TEST_F(EdsSystemCalendarStore, ExpandsAWeekOfTheSeededCalendar)
{
    // The unknown identifier must neither fail the query nor add events to it.
    const auto events = test::await(store.events({seeded->identifier(), "no-such-calendar"}, weekStart, weekEnd));
    // One event, six standups, the cancelled and the declined one, the holiday.
    ASSERT_EQ(events.size(), 10);
    for (const auto &event : events) {
        EXPECT_EQ(event.calendarIdentifier, seeded->identifier());
        // Local calendars have no address of their own.
        EXPECT_FALSE(event.calendarEmail.has_value());
    }
    // It takes place on 5 February, outside the week.
    EXPECT_EQ(withUid(events, "later-1").size(), 0);

    const auto single = withUid(events, "single-1").value(0);
    // The sample says 10:00 in Berlin, which is 09:00 UTC in January.
    EXPECT_EQ(single.start, utc(6, 9));
    EXPECT_EQ(single.end, utc(6, 10));
    EXPECT_EQ(single.url, "https://example.com/agenda");
    EXPECT_EQ(single.location, "Room 4");

    const auto standups = withUid(events, "daily-1");
    ASSERT_EQ(standups.size(), 6);
    // The 7th is excluded, so the list runs 5, 6, 8 and index 2 is the moved standup at noon.
    EXPECT_EQ(standups[2].start, utc(8, 12));
    EXPECT_EQ(standups[2].summary, "Standup (moved)");
    EXPECT_EQ(standups[1].start, utc(6, 8, 30));

    EXPECT_EQ(withUid(events, "cancelled-1").value(0).status, SystemEventStatus::cancelled);
    // value(0) gives an empty event if none was found, so the checks fail without reading past the
    // list's end.
    const auto declined = withUid(events, "declined-1").value(0);
    ASSERT_EQ(declined.attendees.size(), 2);
    EXPECT_EQ(declined.attendees[1].email, "me@example.org");
    EXPECT_EQ(declined.attendees[1].status, SystemParticipationStatus::declined);

    const auto holiday = withUid(events, "holiday-1").value(0);
    EXPECT_TRUE(holiday.isAllDay);
    // An all-day event has a date only; it starts at midnight in the system's zone, not in UTC.
    EXPECT_EQ(holiday.start, localMidnight(10));

    // An empty selection means no calendars, not all of them.
    EXPECT_TRUE(test::await(store.events({}, weekStart, weekEnd)).isEmpty());
    EXPECT_TRUE(test::await(store.events({"no-such-calendar"}, weekStart, weekEnd)).isEmpty());
}

TEST_F(EdsSystemCalendarStore, ReadsTheMailIdentitiesOfTheDesktop)
{
    // The alias is given as a name with the address in angle brackets, and the store must report
    // the bare address.
    seeded->addMailIdentity("me@example.org", "Me Too <me.too@example.org>");
    ASSERT_TRUE(test::waitUntil([&] { return store.mailIdentityAddresses().contains("me@example.org"); }));
    // Needs no wait of its own: the alias belongs to the identity that has just appeared.
    EXPECT_TRUE(store.mailIdentityAddresses().contains("me.too@example.org"));
}

// The registry made on a thread of its own follows the store like one made on
// the main thread: calendars added afterwards show up, events can be read.
TEST_F(EdsSystemCalendarStore, ConnectingOffTheLoopReachesTheSameLiveStore)
{
    EdsSystemCalendar connected;
    test::await(connected.connect());
    EXPECT_TRUE(connected.isConnected());
    EXPECT_TRUE(connected.isAvailable());
    // Fetches the list on every call, so the wait below sees calendars that arrive later.
    const auto hasCalendar = [&](const QString &identifier) {
        const auto calendars = connected.calendars();
        return std::any_of(calendars.begin(), calendars.end(), [&](const auto &c) { return c.identifier == identifier; });
    };
    EXPECT_TRUE(hasCalendar(seeded->identifier()));

    // Created only after connecting, so it can show up only if the registry passes on later
    // changes.
    test::EdsTestCalendar later("Velmo Test Later");
    ASSERT_TRUE(later.isReady());
    EXPECT_TRUE(test::waitUntil([&] { return hasCalendar(later.identifier()); }));
    // Both stores read the same calendar, so they must find equally many events in the week.
    EXPECT_EQ(test::await(connected.events({seeded->identifier()}, weekStart, weekEnd)).size(),
              test::await(store.events({seeded->identifier()}, weekStart, weekEnd)).size());
}
