/*
 * Checks what MeetingCards turns a reminder into: which texts, symbols and buttons a card carries,
 * and what its actions do when performed. Each card test builds a meeting with the fixture's
 * helpers, wraps it in a ReminderEvent, and gives the event and the card builder the same fixed
 * instant, so countdowns and headers don't depend on the clock. The fixture sets the default
 * locale around each test, because the expected times and dates are written out as US English
 * text. Nothing is painted here.
 */
#include "Overlay/SceneKit/MeetingCard.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

using namespace velmo;

namespace {

// Three short texts that can't be mistaken for one another, so a header shows which of them was
// picked.
const CardHeaderTexts kHeaders{QStringLiteral("UP"), QStringLiteral("NOW"), QStringLiteral("BREAK")};

class MeetingCardTest : public ::testing::Test {
protected:
    // The expected strings, such as "9:00 AM" and "Mar 10, 2026", hold only under a US English
    // default locale.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after these.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Times in local time, so "today" is today wherever the tests run.
    static QDateTime local(int day, int hour, int minute)
    {
        // The time is read in the machine's own zone and only then turned into UTC. The instant
        // differs from machine to machine, but shown in local time it is the same hour on each of
        // them.
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::systemTimeZone()).toUTC();
    }

    // The meeting runs from 9:00 to 9:30 on the 10th, so a `now` of 8:55 that day is five minutes
    // ahead of it. By default it has neither location nor notes.
    static Meeting meeting(std::optional<QString> location = std::nullopt, std::optional<QString> notes = std::nullopt)
    {
        Meeting m;
        m.id = QUuid::createUuid();
        m.title = QStringLiteral("Design review");
        m.startTime = local(10, 9, 0);
        m.endTime = local(10, 9, 30);
        m.locationOrLink = std::move(location);
        m.notes = std::move(notes);
        return m;
    }
};

// Keeps the card's order, so comparing with a list checks the order of the buttons as well as
// which ones there are.
QStringList ids(const MeetingCard &card)
{
    QStringList out;
    for (const CardButton &b : card.buttons)
        out << b.id;
    return out;
}

} // namespace

TEST_F(MeetingCardTest, FullCardShowsJoinOnlyWithALinkAndLeavesOutEmptyRows)
{
    const QDateTime now = local(10, 8, 55);
    struct Case {
        const char *name;
        std::optional<QString> location;
        std::optional<QString> notes;
        QStringList buttons;
        std::optional<QString> shownLocation;
        SceneSymbol locationSymbol;
        std::optional<QString> shownNotes;
    };
    // The last row passes strings that are present but empty, which is not the same as
    // std::nullopt: the card has to treat them as missing and leave both rows out. Without a link
    // the symbol is the map pin, even where no location is shown.
    const Case cases[] = {
        {"link", QStringLiteral("https://meet.example.com/abc"), QStringLiteral("Agenda"),
         {"join", "snooze", "dismiss"}, QStringLiteral("https://meet.example.com/abc"), SceneSymbol::videoFill,
         QStringLiteral("Agenda")},
        {"room", QStringLiteral("Room 4B"), std::nullopt, {"snooze", "dismiss"}, QStringLiteral("Room 4B"),
         SceneSymbol::mappinAndEllipse, std::nullopt},
        {"empty", QString(), QString(), {"snooze", "dismiss"}, std::nullopt, SceneSymbol::mappinAndEllipse,
         std::nullopt},
    };
    for (const Case &c : cases) {
        const ReminderEvent event(meeting(c.location, c.notes), TriggerKind::upcoming, now);
        const MeetingCard card = MeetingCards::full(event, now, kHeaders);
        EXPECT_EQ(ids(card), c.buttons) << c.name;
        EXPECT_EQ(card.location, c.shownLocation) << c.name;
        EXPECT_EQ(card.locationSymbol, c.locationSymbol) << c.name;
        EXPECT_EQ(card.notes, c.shownNotes) << c.name;
        EXPECT_EQ(card.title, QStringLiteral("Design review"));
        // From 8:55 to 9:00 is 300 seconds, written as minutes and seconds.
        EXPECT_EQ(card.countdown, QStringLiteral("In 05:00"));
        EXPECT_TRUE(card.showsEscKeyCap);
    }

    const ReminderEvent linked(meeting(QStringLiteral("https://meet.example.com/abc")), TriggerKind::upcoming, now);
    const MeetingCard card = MeetingCards::full(linked, now, kHeaders);
    EXPECT_EQ(card.button("join")->action, CardAction::join(QUrl(QStringLiteral("https://meet.example.com/abc"))));
    EXPECT_EQ(card.button("snooze")->label, QStringLiteral("Snooze 2m"));
    // The label's "2m" and the action's seconds are separate values that have to agree: 2 * 60 =
    // 120.
    EXPECT_EQ(card.button("snooze")->action.seconds, 120);
    EXPECT_EQ(card.button("join")->label, QStringLiteral("Join Meeting"));
    EXPECT_EQ(card.button("dismiss")->label, QStringLiteral("Dismiss"));
    EXPECT_FALSE(card.button("dismiss")->symbol.has_value());
}

TEST_F(MeetingCardTest, HeaderIsTheBreaksThenStartingNowThenUpcoming)
{
    Meeting breakMeeting = meeting();
    breakMeeting.source = MeetingSource::breakReminder(BreakKind::short_);
    struct Case {
        const char *name;
        Meeting meeting;
        TriggerKind kind;
        QDateTime now;
        QString header;
        QString headerWithoutBreakText;
        bool startingNow;
    };
    // Either the trigger kind or the clock can make a card start now. The at-start reminder does
    // so at 8:59, a minute early, by its kind; the next row has the upcoming kind, but its `now`
    // equals the 9:00 start, and that already counts. A break's text replaces the header without
    // changing isStartingNow.
    const Case cases[] = {
        {"upcoming", meeting(), TriggerKind::upcoming, local(10, 8, 55), "UP", "UP", false},
        {"at-start reminder", meeting(), TriggerKind::startingNow, local(10, 8, 59), "NOW", "NOW", true},
        {"start passed", meeting(), TriggerKind::upcoming, local(10, 9, 0), "NOW", "NOW", true},
        {"break of kind startingNow", breakMeeting, TriggerKind::startingNow, local(10, 9, 0), "BREAK", "NOW", true},
        {"break ahead", breakMeeting, TriggerKind::upcoming, local(10, 8, 50), "BREAK", "UP", false},
    };
    // A card without a break text heads a break like any other meeting.
    const CardHeaderTexts noBreakText{QStringLiteral("UP"), QStringLiteral("NOW"), std::nullopt};
    for (const Case &c : cases) {
        const ReminderEvent event(c.meeting, c.kind, c.now);
        const MeetingCard card = MeetingCards::full(event, c.now, kHeaders);
        EXPECT_EQ(card.header, c.header) << c.name;
        EXPECT_EQ(card.isStartingNow, c.startingNow) << c.name;
        EXPECT_EQ(MeetingCards::full(event, c.now, noBreakText).header, c.headerWithoutBreakText) << c.name;
    }
    const ReminderEvent preview(meeting(), TriggerKind::upcoming, local(10, 8, 55), true);
    EXPECT_TRUE(MeetingCards::full(preview, local(10, 8, 55), kHeaders).showsPreviewPill);
    // The same preview event gets no pill on a simple card.
    EXPECT_FALSE(MeetingCards::simple(preview, local(10, 8, 55), "POST").showsPreviewPill);
}

TEST_F(MeetingCardTest, SimpleCardsAndBreakBarsCarryLess)
{
    const QDateTime now = local(10, 8, 55);
    // The meeting has both a link and notes, so whatever a smaller card lacks was left out by the
    // card and not missing from the meeting.
    const ReminderEvent event(meeting(QStringLiteral("https://meet.example.com/abc"), QStringLiteral("Agenda")),
                              TriggerKind::upcoming, now);
    const MeetingCard simple = MeetingCards::simple(event, now, QStringLiteral("POSTCARD"));
    EXPECT_EQ(simple.header, QStringLiteral("POSTCARD"));
    EXPECT_FALSE(simple.notes.has_value());
    EXPECT_FALSE(simple.showsEscKeyCap);
    EXPECT_EQ(ids(simple), (QStringList{"join", "snooze", "dismiss"}));

    const MeetingCard bar = MeetingCards::breakBar(event, now);
    EXPECT_EQ(ids(bar), QStringList{"dismiss"});
    EXPECT_FALSE(bar.title.has_value());
    EXPECT_FALSE(bar.header.has_value());
    EXPECT_FALSE(bar.location.has_value());
    // The replacement is made in the expected text only, so the bar's own text must already hold
    // plain spaces.
    EXPECT_EQ(bar.timeText, QStringLiteral("9:00\u202fAM \u2013 9:30\u202fAM").replace(u'\u202f', u' '));
}

TEST_F(MeetingCardTest, TimeRangeShowsADateOnlyForAnotherDaysStart)
{
    const QDateTime today = local(10, 8, 0);
    Meeting m = meeting();
    // Depending on Qt's locale data, the space before AM may be a narrow no-break one. Making it
    // plain lets one expected string match both; the copy is taken by value because replace()
    // edits in place.
    auto normalised = [](QString s) { return s.replace(u'\u202f', u' '); };
    EXPECT_EQ(normalised(MeetingCards::timeRangeText(m, true, today)), QStringLiteral("9:00 AM \u2013 9:30 AM"));

    // Without an end time the dash goes too.
    m.endTime.reset();
    EXPECT_EQ(normalised(MeetingCards::timeRangeText(m, true, today)), QStringLiteral("9:00 AM"));

    m = meeting();
    // Seen from the 9th, the start on the 10th gets its date, but the end doesn't repeat it. With
    // the flag false the date stays out even then.
    const QDateTime dayBefore = local(9, 8, 0);
    EXPECT_EQ(normalised(MeetingCards::timeRangeText(m, true, dayBefore)),
              QStringLiteral("Mar 10, 2026, 9:00 AM \u2013 9:30 AM"));
    EXPECT_EQ(normalised(MeetingCards::timeRangeText(m, false, dayBefore)), QStringLiteral("9:00 AM \u2013 9:30 AM"));
}

TEST_F(MeetingCardTest, ActionsRaiseTheirRequestAndNothingElse)
{
    QStringList log;
    // The callbacks are given by position: dismiss, snooze with its seconds, then join with its
    // link.
    SceneCallbacks callbacks{[&] { log << "dismiss"; }, [&](double s) { log << QStringLiteral("snooze %1").arg(s); },
                             [&](const QUrl &url) { log << url.toString(); }};
    CardAction::join(QUrl(QStringLiteral("https://meet.example.com/x"))).perform(callbacks);
    CardAction::snooze().perform(callbacks);
    CardAction::dismiss().perform(callbacks);
    // Comparing the whole log at once also catches a request raised twice or an additional one.
    EXPECT_EQ(log, (QStringList{"https://meet.example.com/x", "snooze 120", "dismiss"}));
    CardAction::dismiss().perform(SceneCallbacks{}); // a missing callback is a no-op
}
