/*
 * Checks what the duck scenes put on their cards and what their buttons do. Sample meetings are
 * adjusted, wrapped in a ReminderEvent and turned into cards by the views, whose headers, rows,
 * buttons and layouts are then compared. Times are set relative to a now taken from
 * FixedSceneClock, so the results don't hang on when the tests run. The last test goes through
 * rendered hosts and real hit regions, and reads the recorded calls to see which requests were
 * raised.
 */
#include "SceneChecks.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

struct HeaderCase {
    const char *name;
    SampleKind kind;
    TriggerKind trigger;
    double startOffset; // seconds from now
    const char *thought;
    const char *banner;
    // Kept apart from the two headers because a break has the same header whether it is due or
    // still ahead.
    bool startingNow;
};

} // namespace

TEST(DuckCardContract, HeaderTextAndAccentFollowBreakThenStartingNow)
{
    // A break decides the header first. Otherwise either sign is enough for starting now: the
    // trigger, even with the start 300 seconds ahead, or a start 20 seconds in the past, even with
    // the upcoming trigger. The last two rows share their headers and differ only in the flag.
    const QList<HeaderCase> cases{
        {"upcoming", SampleKind::upcomingWithLink, TriggerKind::upcoming, 300, "VELMO \u2022 DON'T FORGET",
         "VELMO \u2022 UPCOMING", false},
        {"starting now by kind", SampleKind::startingNow, TriggerKind::startingNow, 300,
         "VELMO \u2022 OH! STARTING NOW", "VELMO \u2022 STARTING NOW", true},
        {"upcoming whose start has passed", SampleKind::upcomingWithLink, TriggerKind::upcoming, -20,
         "VELMO \u2022 OH! STARTING NOW", "VELMO \u2022 STARTING NOW", true},
        {"break that is due", SampleKind::breakNow, TriggerKind::startingNow, 0, "VELMO \u2022 TIME FOR A BREAK",
         "VELMO \u2022 BREAK TIME", true},
        {"break announced ahead", SampleKind::breakNow, TriggerKind::upcoming, 120, "VELMO \u2022 TIME FOR A BREAK",
         "VELMO \u2022 BREAK TIME", false},
    };
    const QDateTime now = FixedSceneClock().wallTime();
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The sample only supplies the meeting. Its times are replaced and the trigger comes from
        // the case, so a new event has to be built from the changed meeting.
        const ReminderEvent base = sampleEvent(c.kind, now);
        Meeting meeting = base.meeting();
        // Converted to whole milliseconds with the sign kept: -20 becomes -20000. The end is set
        // from the new start, so that case still has 580 seconds left to run.
        meeting.startTime = now.addMSecs(qint64(c.startOffset * 1000));
        meeting.endTime = meeting.startTime.addSecs(600);
        const ReminderEvent event(meeting, c.trigger, now);
        const MeetingCard thought = cardFor<ThinkingDuckOverlayView>(event);
        const MeetingCard banner = cardFor<SkyBannerOverlayView>(event);
        EXPECT_EQ(thought.header, QString::fromUtf8(c.thought));
        EXPECT_EQ(banner.header, QString::fromUtf8(c.banner));
        EXPECT_EQ(thought.isStartingNow, c.startingNow);
        EXPECT_EQ(banner.isStartingNow, c.startingNow);
    }
}

TEST(DuckCardContract, FullCardsOfferJoinOnlyWithALinkAndAlwaysSnoozeDismissAndEsc)
{
    const QDateTime now = FixedSceneClock().wallTime();
    for (const bool withLink : {true, false}) {
        SCOPED_TRACE(withLink ? "with link" : "at a place");
        // The last argument goes with the preview pill expected below. The events of the next test
        // are built without it and expect no pill.
        const ReminderEvent event =
            sampleEvent(withLink ? SampleKind::upcomingWithLink : SampleKind::upcomingAtPlace, now, true);
        for (const MeetingCard &card : {cardFor<ThinkingDuckOverlayView>(event), cardFor<SkyBannerOverlayView>(event)}) {
            // Comparing whole lists fixes the order and the number of buttons as well as their
            // ids.
            EXPECT_EQ(buttonIds(card), withLink ? QStringList({"join", "snooze", "dismiss"})
                                                : QStringList({"snooze", "dismiss"}));
            EXPECT_TRUE(card.showsEscKeyCap);
            EXPECT_TRUE(card.showsPreviewPill);
            EXPECT_EQ(card.title, QStringLiteral("Design review"));
            EXPECT_EQ(card.locationSymbol, withLink ? SceneSymbol::videoFill : SceneSymbol::mappinAndEllipse);
            EXPECT_EQ(card.button(QStringLiteral("snooze"))->action, CardAction::snooze());
            // The same 120 seconds must come out as the recorded snooze when the button is clicked
            // in the last test.
            EXPECT_EQ(card.button(QStringLiteral("snooze"))->action.seconds, 120);
            // Without a link the card has no join button, so there would be nothing to look up
            // here.
            if (withLink) {
                EXPECT_EQ(card.button(QStringLiteral("join"))->action.url,
                          QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij")));
            }
        }
    }
}

TEST(DuckCardContract, EmptyPlaceAndNotesLeaveTheirRowsOut)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::upcomingWithLink, now).meeting();
    // The sample had a link, and clearing it must take away the join button as well as the place
    // row.
    meeting.locationOrLink = QString();
    meeting.notes = QString();
    const ReminderEvent event(meeting, TriggerKind::upcoming, now);
    for (const MeetingCard &card : {cardFor<ThinkingDuckOverlayView>(event), cardFor<SkyBannerOverlayView>(event)}) {
        EXPECT_FALSE(card.location);
        EXPECT_FALSE(card.notes);
        EXPECT_FALSE(card.showsPreviewPill);
        EXPECT_EQ(buttonIds(card), QStringList({"snooze", "dismiss"}));
        // The layout is checked as well as the card, so an empty row can't return as blank space
        // when the card is laid out.
        const SceneCard::Layout layout = SceneCard::layout(card, ThinkingDuckOverlayView::cardStyle());
        EXPECT_FALSE(layout.location);
        EXPECT_TRUE(layout.noteLines.isEmpty());
    }
}

TEST(DuckCardContract, TitleAndNotesAreCutToTheirLinesAndWidthNeverGrows)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::upcomingWithLink, now).meeting();
    // Long enough to need more than two lines in both styles, so the line limit is what decides
    // the counts below.
    meeting.title = QStringLiteral("A very long meeting title that goes on and on about the quarterly planning of "
                                   "every team in the whole company and then some more");
    meeting.notes = QStringLiteral("First line of the notes\nSecond line of the notes\nThird line");
    const ReminderEvent event(meeting, TriggerKind::upcoming, now);
    const MeetingCard card = cardFor<ThinkingDuckOverlayView>(event);
    // One card is laid out in both styles, so any difference between the two results comes from
    // the style alone.
    const SceneCard::Layout cloud = SceneCard::layout(card, ThinkingDuckOverlayView::cardStyle());
    const SceneCard::Layout banner = SceneCard::layout(card, SkyBannerOverlayView::cardStyle());
    EXPECT_EQ(cloud.titleLines.size(), 2);
    EXPECT_EQ(banner.titleLines.size(), 2);
    // Stops the test here if the count is wrong, because first() must not be called on an empty
    // list.
    ASSERT_EQ(cloud.noteLines.size(), 2);
    EXPECT_EQ(cloud.noteLines.first(), QStringLiteral("First line of the notes"));
    ASSERT_EQ(banner.noteLines.size(), 1);
    // Only the beginning is compared, since this style has one line for three lines of notes and
    // the end of that line depends on how the text is cut.
    EXPECT_TRUE(banner.noteLines.first().startsWith(QStringLiteral("First line of the notes")));
    // The widths are exact: long text adds lines or is cut, but never widens the card.
    EXPECT_EQ(cloud.size.width(), 590);
    EXPECT_EQ(banner.size.width(), 540);

    // Only the title changes, so the lower height comes from the title taking fewer lines.
    meeting.title = QStringLiteral("Short");
    const MeetingCard shortCard = cardFor<ThinkingDuckOverlayView>(ReminderEvent(meeting, TriggerKind::upcoming, now));
    EXPECT_LT(SceneCard::layout(shortCard, ThinkingDuckOverlayView::cardStyle()).size.height(),
              cloud.size.height());
    // Every button and text stays inside the card's padded width.
    for (const SceneCard::Button &b : cloud.buttons) {
        // The cloud has 52 on both sides, so buttons must lie between 52 and 538. The 0.01 allows
        // for rounding at the right edge.
        EXPECT_GE(b.bezel.left(), 52);
        EXPECT_LE(b.bezel.right(), 590 - 52 + 0.01);
    }
    for (const SceneCard::Button &b : banner.buttons) {
        // The banner's padding is uneven, 32 on the left and 46 on the right, which leaves 32 to
        // 494.
        EXPECT_GE(b.bezel.left(), 32);
        EXPECT_LE(b.bezel.right(), 540 - 46 + 0.01);
    }
}

TEST(DuckCardContract, FullCardsDateAnotherDayButTheBreakBarNever)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::breakNow, now).meeting();
    // Two days ahead forces the question of whether to show a date. The end moves along with the
    // start, so the range stays five minutes long.
    meeting.startTime = now.addDays(2);
    meeting.endTime = meeting.startTime.addSecs(300);
    const ReminderEvent event(meeting, TriggerKind::upcoming, now);
    SceneRig<DuckBeachBreakOverlayView> beach(QSize(1440, 900), true, event);
    const MeetingCard bar = *beach.scene->card(now);
    EXPECT_EQ(bar.kind, MeetingCard::Kind::breakBar);
    // The middle argument is the only difference from the call for the full card below: false
    // leaves the date out, true allows it.
    EXPECT_EQ(bar.timeText, MeetingCards::timeRangeText(meeting, false, now));
    EXPECT_EQ(buttonIds(bar), QStringList({"dismiss"}));
    EXPECT_FALSE(bar.title);
    EXPECT_FALSE(bar.header);
    EXPECT_FALSE(bar.showsEscKeyCap);

    const MeetingCard thought = cardFor<ThinkingDuckOverlayView>(event);
    EXPECT_EQ(thought.timeText, MeetingCards::timeRangeText(meeting, true, now));
    EXPECT_NE(thought.timeText, bar.timeText);
    // section with index 1 returns what follows the first dash, so "A – B" gives "B". Both texts
    // must end with the same end time, which places the date before it.
    EXPECT_TRUE(thought.timeText.endsWith(bar.timeText.section(QStringLiteral(" \u2013 "), 1)));

    // A meeting may have no end. The bar then shows a start alone, without the dash that joins a
    // range.
    meeting.endTime.reset();
    SceneRig<DuckBeachBreakOverlayView> open(QSize(1440, 900), true, ReminderEvent(meeting, TriggerKind::upcoming, now));
    EXPECT_FALSE(open.scene->card(now)->timeText.contains(QStringLiteral("\u2013")));
}

TEST(DuckCardContract, ButtonsRaiseTheirRequestsAndNothingElse)
{
    SceneRig<ThinkingDuckOverlayView> thought(QSize(1440, 900), true);
    SceneRig<SkyBannerOverlayView> banner(QSize(1440, 900), true);
    SceneRig<DuckBeachBreakOverlayView> beach(QSize(1440, 900), true,
                                              sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()));
    // Every host is rendered once before its hit regions are read. Keep this ahead of the presses.
    for (SceneHost *host : {&thought.host, &banner.host, &beach.host})
        host->renderImage();

    // Clicks the middle of the named region in host coordinates, so the path from hit testing to
    // the callback is tested, not the callback alone. The result says whether the click was taken.
    auto press = [](SceneHost &host, const char *id) {
        return host.clickAt(host.hitRegions().centreInHost(QString::fromLatin1(id)));
    };
    EXPECT_TRUE(press(thought.host, "snooze"));
    EXPECT_TRUE(press(thought.host, "join"));
    EXPECT_TRUE(press(thought.host, "dismiss"));
    // The lists record every call, so one entry means that one click raised exactly one request
    // with this value.
    EXPECT_EQ(thought.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(thought.calls.joins, QList<QUrl>({QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij"))}));
    EXPECT_EQ(thought.calls.dismissals, 1);

    EXPECT_TRUE(press(banner.host, "join"));
    EXPECT_TRUE(press(banner.host, "snooze"));
    EXPECT_EQ(banner.calls.joins.size(), 1);
    EXPECT_EQ(banner.calls.snoozes, QList<double>({120}));
    // Dismiss was not pressed on this host, so 0 shows that joining and snoozing don't dismiss by
    // themselves.
    EXPECT_EQ(banner.calls.dismissals, 0);

    // The break bar has one button; snooze and join are never raised.
    EXPECT_EQ(beach.host.hitRegions().regions().size(), 1);
    EXPECT_TRUE(press(beach.host, "dismiss"));
    EXPECT_EQ(beach.calls.dismissals, 1);
    EXPECT_TRUE(beach.calls.snoozes.isEmpty());
    // Pressing never hides the scene by itself.
    EXPECT_FALSE(beach.state.isPresented());
    // The event is still there after the dismissal: the button only raises a request, and acting
    // on it is left to whoever receives it.
    EXPECT_TRUE(beach.state.event());
}
