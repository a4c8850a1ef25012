/*
 * Checks what the balloon, newspaper and break overlays put on their cards and where the rows
 * land, reading data rather than painted pixels. `cardFor` turns a reminder event into a
 * `MeetingCard`, whose texts, buttons and kind are compared directly. `SceneCard::layout` then
 * combines that card with the balloon or newspaper style into sizes and positions in the card's
 * own coordinates. Tests that need a special place, title or time alter a copied `Meeting` and
 * wrap it in a new event. The default locale is process-wide state, so the date test changes it
 * through a scope object that puts it back.
 */
#include "SceneChecks.h"

#include "Overlay/Dog/BalloonMeetingCard.h"
#include "Overlay/Dog/NewspaperFrontPage.h"
#include "Overlay/Dog/TobbinBalloonsOverlayView.h"
#include "Overlay/Dog/TobbinNewspaperOverlayView.h"
#include "Overlay/Dog/TobbinPlayBreakOverlayView.h"
#include "Overlay/SceneKit/SceneCard.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// The default locale for the length of a test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    // Runs on leaving the enclosing block, which is how the date test can use two locales one
    // after the other.
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    // Default-constructed, so it copies the default locale in force. Members are built before the
    // constructor's body runs, so this still gets the previous default, not the new one.
    QLocale m_old;
};

} // namespace

TEST(DogCardContract, FixedHeadersWhateverTheEventsKind)
{
    const QDateTime now = FixedSceneClock().wallTime();
    for (const SampleKind kind :
         {SampleKind::upcomingWithLink, SampleKind::upcomingAtPlace, SampleKind::startingNow, SampleKind::breakNow}) {
        // The event is made as a preview, the case in which a preview pill could be expected;
        // otherwise the pill check below would prove little.
        const ReminderEvent event = sampleEvent(kind, now, true);
        const MeetingCard balloon = cardFor<TobbinBalloonsOverlayView>(event);
        const MeetingCard page = cardFor<TobbinNewspaperOverlayView>(event);
        // The header belongs to the overlay and not to the event: even a break event reads COMING
        // UP on the balloons and STARTING NOW on the newspaper.
        EXPECT_EQ(balloon.header, QStringLiteral("COMING UP"));
        EXPECT_EQ(page.header, QStringLiteral("STARTING NOW"));
        for (const MeetingCard &card : {balloon, page}) {
            EXPECT_EQ(card.kind, MeetingCard::Kind::simple);
            EXPECT_FALSE(card.showsPreviewPill) << "no preview pill, even for a preview";
            EXPECT_FALSE(card.showsEscKeyCap);
            EXPECT_FALSE(card.notes);
        }
    }
}

TEST(DogCardContract, JoinOnlyWithALinkPlaceSymbolByLinkAndSnoozeHandsTwoMinutes)
{
    const QDateTime now = FixedSceneClock().wallTime();
    struct Case {
        const char *name;
        std::optional<QString> place;
        QStringList buttons;
        bool placeRow;
        SceneSymbol symbol;
    };
    // An empty string and no value at all must behave alike, with neither a Join button nor a
    // place row. Plain text such as a room keeps the row but gets the pin symbol and no Join.
    const Case cases[] = {
        {"link",
         QStringLiteral("https://meet.example.com/abc-defg-hij"),
         {"join", "snooze", "dismiss"},
         true,
         SceneSymbol::videoFill},
        {"room", QStringLiteral("Room 4B"), {"snooze", "dismiss"}, true, SceneSymbol::mappinAndEllipse},
        {"empty", QString(), {"snooze", "dismiss"}, false, SceneSymbol::mappinAndEllipse},
        {"none", std::nullopt, {"snooze", "dismiss"}, false, SceneSymbol::mappinAndEllipse},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the place alone, so a difference between the cards comes from the
        // place.
        Meeting meeting = sampleEvent(SampleKind::upcomingAtPlace, now).meeting();
        meeting.locationOrLink = c.place;
        const ReminderEvent event(meeting, TriggerKind::upcoming, now);
        for (const MeetingCard &card :
             {cardFor<TobbinBalloonsOverlayView>(event), cardFor<TobbinNewspaperOverlayView>(event)}) {
            EXPECT_EQ(buttonIds(card), c.buttons);
            EXPECT_EQ(card.button(QStringLiteral("snooze"))->action.seconds, 120);
            EXPECT_EQ(bool(card.location), c.placeRow);
            // The symbol matters only when the row is there, so the `symbol` given for the last
            // two cases is not compared.
            if (c.placeRow) {
                EXPECT_EQ(card.locationSymbol, c.symbol);
            }
            const SceneCard::Layout balloon = SceneCard::layout(card, BalloonMeetingCard::style());
            EXPECT_EQ(bool(balloon.location), c.placeRow);
            // Stops on a mismatch, because `first()` and `last()` below need a list that is not
            // empty.
            ASSERT_EQ(balloon.buttons.size(), c.buttons.size());
            // The row is pinned at its far end: on a 438 wide card with a margin of 22 the last
            // bezel ends at 416, whether there are two buttons or three.
            EXPECT_EQ(balloon.buttons.first().id, c.buttons.first()) << "the row starts with it";
            // Dismiss sits at the trailing edge.
            EXPECT_NEAR(balloon.buttons.last().bezel.right(), 438 - 22, 1e-9);
        }
    }
}

TEST(DogCardContract, TitlesTakeOneOrTwoLinesAndLongPlacesStayOnOneLine)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::upcomingWithLink, now).meeting();
    // Has to be built before the title and the place are overwritten, since both cards come from
    // the same `meeting`.
    const MeetingCard shortCard =
        cardFor<TobbinBalloonsOverlayView>(ReminderEvent(meeting, TriggerKind::upcoming, now));
    meeting.title = QStringLiteral("A very long meeting title that goes on and on about the quarterly planning of "
                                   "every team in the whole company and then some more");
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/a-very-long-room-name-that-never-ends-at-all-"
                                            "and-goes-on-and-on-beyond-the-card");
    const MeetingCard longCard = cardFor<TobbinBalloonsOverlayView>(ReminderEvent(meeting, TriggerKind::upcoming, now));
    const SceneCard::Layout one = SceneCard::layout(shortCard, BalloonMeetingCard::style());
    const SceneCard::Layout two = SceneCard::layout(longCard, BalloonMeetingCard::style());
    EXPECT_EQ(one.titleLines.size(), 1);
    EXPECT_EQ(two.titleLines.size(), 2);
    EXPECT_GT(two.size.height(), one.size.height());
    EXPECT_EQ(two.size.width(), 438);
    // Asserted, since the checks below dereference the optional.
    ASSERT_TRUE(two.location);
    EXPECT_TRUE(two.location->shownText.contains(QStringLiteral("\u2026"))) << "shortened in the middle";
    EXPECT_TRUE(two.location->shownText.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(two.location->shownText.endsWith(QStringLiteral("card")));
    // Measured in the style's own location font: the start of the text plus its width must stay
    // within 438 - 22 = 416, with half a unit of slack.
    EXPECT_LE(two.location->text.x()
                  + SceneText::width(two.location->shownText, BalloonMeetingCard::style().locationFont),
              438 - 22 + 0.5);

    // `meeting` still has the long title and place, so the 468 wide page is tried with the same
    // text as the 438 wide card.
    const SceneCard::Layout page =
        SceneCard::layout(cardFor<TobbinNewspaperOverlayView>(ReminderEvent(meeting, TriggerKind::startingNow, now)),
                          NewspaperFrontPage::style());
    EXPECT_EQ(page.titleLines.size(), 2);
    EXPECT_EQ(page.size.width(), 468);
}

TEST(DogCardContract, TimesWithoutADateAndTheEndOnlyWhenThereIsOne)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::upcomingAtPlace, now).meeting();
    // A start two days after `now` is one for which a date could matter; the cards are still held
    // to the plain range text.
    meeting.startTime = now.addDays(2);
    meeting.endTime = meeting.startTime.addSecs(1800);
    const ReminderEvent later(meeting, TriggerKind::upcoming, now);
    const QString range = MeetingCards::timeRangeText(meeting, false, now);
    EXPECT_TRUE(range.contains(QStringLiteral(" \u2013 ")));
    EXPECT_EQ(cardFor<TobbinBalloonsOverlayView>(later).timeText, range);
    EXPECT_EQ(cardFor<TobbinNewspaperOverlayView>(later).timeText, range);
    // Only the source changes here, so the break overlay must give the same text for the same half
    // hour.
    meeting.source = MeetingSource::breakReminder(BreakKind::short_);
    EXPECT_EQ(cardFor<TobbinPlayBreakOverlayView>(ReminderEvent(meeting, TriggerKind::upcoming, now)).timeText, range);

    // With the end cleared there is no range to write, so the en dash that joins two times must go
    // as well.
    meeting.endTime.reset();
    const MeetingCard open = cardFor<TobbinBalloonsOverlayView>(ReminderEvent(meeting, TriggerKind::upcoming, now));
    EXPECT_FALSE(open.timeText.contains(QStringLiteral("\u2013")));
}

TEST(DogCardContract, BreakBarHasTimeCountdownAndDismissOnly)
{
    const QDateTime now = FixedSceneClock().wallTime();
    const MeetingCard bar = cardFor<TobbinPlayBreakOverlayView>(sampleEvent(SampleKind::breakNow, now));
    EXPECT_EQ(bar.kind, MeetingCard::Kind::breakBar);
    EXPECT_EQ(buttonIds(bar), QStringList({"dismiss"}));
    EXPECT_FALSE(bar.header);
    EXPECT_FALSE(bar.title);
    EXPECT_EQ(bar.countdown, QStringLiteral("05:00 left"));
}

TEST(DogCardContract, TheDateLineIsTodaysInTheUsersLocaleAndFollowsTheFrame)
{
    // Half a minute before midnight: 60 s later it is 00:00:30 on the 11th, so the line has to be
    // worked out from the moment passed in.
    const QDateTime evening(QDate(2026, 3, 10), QTime(23, 59, 30), QTimeZone::systemTimeZone());
    {
        const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(NewspaperFrontPage::dateLine(evening), QStringLiteral("TUE, MAR 10"));
        EXPECT_EQ(NewspaperFrontPage::dateLine(evening.addSecs(60)), QStringLiteral("WED, MAR 11"));
    }
    {
        const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        // The names follow the locale but the order does not: the month still stands before the
        // day.
        EXPECT_EQ(NewspaperFrontPage::dateLine(evening), QStringLiteral("DI., MÄRZ 10"));
    }
}

TEST(DogCardContract, TheEditionLineNeverWrapsOnlyItsRulesShrink)
{
    const QDateTime now = FixedSceneClock().wallTime();
    const NewspaperFrontPage::Masthead &page = NewspaperFrontPage::masthead();
    const QRectF left = page.editionRules[0], right = page.editionRules[1];
    EXPECT_NEAR(left.width(), right.width(), 1e-9);
    EXPECT_GT(left.width(), 0);
    // The page is 468 wide with margins of 24, so the outer ends lie at 24 and 444. Together with
    // the equal widths this keeps the gap for the text centred.
    EXPECT_NEAR(left.left(), 24, 1e-9);
    EXPECT_NEAR(right.right(), 468 - 24, 1e-9);
    EXPECT_GT(page.edition.x(), left.right());
    EXPECT_LT(page.edition.x(), right.left());
    // The date line: "EXTRA! EXTRA!" at the leading edge, the date at the trailing one.
    EXPECT_NEAR(page.extra.x(), 24, 1e-9);
    EXPECT_NEAR(page.dateRow.right(), 468 - 24, 1e-9);
    // Below the masthead, the status row, then the page's own rows.
    const MeetingCard card = cardFor<TobbinNewspaperOverlayView>(sampleEvent(SampleKind::startingNow, now));
    const SceneCard::Layout rows = SceneCard::layout(card, NewspaperFrontPage::style());
    EXPECT_GT(rows.headerPill.top(), page.edition.y() + 8);
    // Derived from the laid-out rows, so the double rule moves with them and stays between the
    // time and the buttons.
    const auto rules = NewspaperFrontPage::doubleRule(rows);
    EXPECT_GT(rules[0].top(), rows.time.text.y() + 10);
    EXPECT_NEAR(rules[1].top() - rules[0].top(), 3, 1e-9);
    EXPECT_NEAR(rows.buttons.first().bezel.top() - rules[1].bottom(), 11, 1e-9);
}
