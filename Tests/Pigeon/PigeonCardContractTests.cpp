/*
 * Pins down what the pigeon scenes put on their cards and what the card buttons do. Most tests
 * turn a reminder event into a MeetingCard with cardFor and compare the letter of the carrier
 * pigeon with the postcard of the mailbox, since both start from the same event but show different
 * parts of it. Two more check layout and decoration numbers, and the last one clicks real buttons
 * in rendered hosts and counts the callbacks.
 */
#include "SceneChecks.h"

#include "Overlay/Pigeon/AirMailLetterDecorations.h"
#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"
#include "Overlay/Pigeon/PostcardDecorations.h"
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"
#include "Overlay/SceneKit/MeetingCard.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Takes a sample meeting and moves its start to a number of seconds after the fixed clock's time,
// keeping a length of 600 seconds. The offset is converted to milliseconds, so 0.5 would become
// 500 and fractions survive. Kind and trigger stay independent, which lets a case combine an
// upcoming trigger with a start that has already come.
ReminderEvent shifted(SampleKind kind, TriggerKind trigger, double startOffset, bool preview = false)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(kind, now).meeting();
    meeting.startTime = now.addMSecs(qint64(startOffset * 1000));
    meeting.endTime = meeting.startTime.addSecs(600);
    return ReminderEvent(meeting, trigger, now, preview);
}

} // namespace

TEST(PigeonCardContract, LetterHeaderFollowsBreakThenStartingNowAndThePostcardNeverChanges)
{
    struct Case {
        const char *name;
        SampleKind kind;
        TriggerKind trigger;
        double startOffset;
        const char *letter;
        // Kept apart from the header because the two can disagree: a due break counts as starting
        // now but still reads BREAK TIME. Otherwise either the trigger or a start offset of 0 is
        // enough to make a meeting count as starting now.
        bool startingNow;
    };
    const Case cases[] = {
        {"upcoming", SampleKind::upcomingWithLink, TriggerKind::upcoming, 300, "VELMO POST \u2022 UPCOMING", false},
        {"starting now by kind", SampleKind::startingNow, TriggerKind::startingNow, 300,
         "SPECIAL DELIVERY \u2022 NOW", true},
        {"upcoming whose start has come", SampleKind::upcomingWithLink, TriggerKind::upcoming, 0,
         "SPECIAL DELIVERY \u2022 NOW", true},
        {"break that is due", SampleKind::breakNow, TriggerKind::startingNow, 0, "VELMO POST \u2022 BREAK TIME", true},
        {"break announced ahead", SampleKind::breakNow, TriggerKind::upcoming, 120, "VELMO POST \u2022 BREAK TIME",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReminderEvent event = shifted(c.kind, c.trigger, c.startOffset);
        const MeetingCard letter = cardFor<CarrierPigeonOverlayView>(event);
        EXPECT_EQ(letter.kind, MeetingCard::Kind::full);
        EXPECT_EQ(letter.header, QString::fromUtf8(c.letter));
        EXPECT_EQ(letter.isStartingNow, c.startingNow);
        const MeetingCard postcard = cardFor<QuilletMailboxOverlayView>(event);
        EXPECT_EQ(postcard.kind, MeetingCard::Kind::simple);
        // The postcard's header is the same fixed text in each case, even for a break or a meeting
        // that has begun.
        EXPECT_EQ(postcard.header, QStringLiteral("UPCOMING MAIL"));
    }
}

TEST(PigeonCardContract, JoinOnlyWithALinkPreviewNotesAndEscOnlyOnTheLetter)
{
    for (const bool withLink : {true, false}) {
        SCOPED_TRACE(withLink ? "with link" : "at a place");
        const ReminderEvent event = sampleEvent(withLink ? SampleKind::upcomingWithLink : SampleKind::upcomingAtPlace,
                                                FixedSceneClock().wallTime(), true);
        // The comparison covers order as well as presence: without a link the join button is
        // absent, not disabled, and snooze moves to the front.
        const QStringList expected =
            withLink ? QStringList({"join", "snooze", "dismiss"}) : QStringList({"snooze", "dismiss"});
        const MeetingCard letter = cardFor<CarrierPigeonOverlayView>(event);
        const MeetingCard postcard = cardFor<QuilletMailboxOverlayView>(event);
        for (const MeetingCard *card : {&letter, &postcard}) {
            EXPECT_EQ(buttonIds(*card), expected);
            EXPECT_EQ(card->title, QStringLiteral("Design review"));
            EXPECT_EQ(card->locationSymbol, withLink ? SceneSymbol::videoFill : SceneSymbol::mappinAndEllipse);
            EXPECT_EQ(card->button(QStringLiteral("snooze"))->action, CardAction::snooze());
            if (withLink) {
                EXPECT_EQ(card->button(QStringLiteral("join"))->action.url,
                          QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij")));
            }
        }
        EXPECT_TRUE(letter.showsPreviewPill);
        EXPECT_TRUE(letter.showsEscKeyCap);
        // The letter has notes for the linked sample and none for the one at a place, while the
        // postcard leaves them out even when the event has some.
        EXPECT_EQ(letter.notes.has_value(), withLink);
        EXPECT_FALSE(postcard.showsPreviewPill);
        EXPECT_FALSE(postcard.showsEscKeyCap);
        EXPECT_FALSE(postcard.notes);
    }
}

TEST(PigeonCardContract, TheLetterDatesAnotherDayButNeitherThePostcardNorTheBar)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::upcomingAtPlace, now).meeting();
    meeting.startTime = now.addDays(2);
    meeting.endTime = meeting.startTime.addSecs(900);
    // An empty location must come out as no location at all on both cards, not as an empty line.
    meeting.locationOrLink = QString();
    const ReminderEvent event(meeting, TriggerKind::upcoming, now);
    const MeetingCard letter = cardFor<CarrierPigeonOverlayView>(event);
    const MeetingCard postcard = cardFor<QuilletMailboxOverlayView>(event);
    const MeetingCard bar = cardFor<PigeonMirrorBreakOverlayView>(event);
    // The letter's time text is built with the flag set to true and the postcard's with false. The
    // inequality further down keeps this meaningful: it shows that for a meeting two days ahead
    // the flag really changes the text.
    EXPECT_EQ(letter.timeText, MeetingCards::timeRangeText(meeting, true, now));
    EXPECT_EQ(postcard.timeText, MeetingCards::timeRangeText(meeting, false, now));
    EXPECT_EQ(bar.timeText, postcard.timeText);
    EXPECT_NE(letter.timeText, postcard.timeText);
    EXPECT_FALSE(letter.location);
    EXPECT_FALSE(postcard.location);
    EXPECT_EQ(bar.kind, MeetingCard::Kind::breakBar);
    // The break bar is a reduced card: even for an ordinary meeting it offers dismiss alone and
    // carries no title.
    EXPECT_EQ(buttonIds(bar), QStringList({"dismiss"}));
    EXPECT_FALSE(bar.title);
}

TEST(PigeonCardContract, LayoutsKeepTheirWidthsAndCutLongTitlesToTwoLines)
{
    const QDateTime now = FixedSceneClock().wallTime();
    Meeting meeting = sampleEvent(SampleKind::upcomingWithLink, now).meeting();
    meeting.title = QStringLiteral("A very long meeting title that goes on and on about the quarterly planning of "
                                   "every team in the whole company and then some more");
    const ReminderEvent event(meeting, TriggerKind::upcoming, now);
    const SceneCard::Layout letter =
        SceneCard::layout(cardFor<CarrierPigeonOverlayView>(event), CarrierPigeonOverlayView::cardStyle());
    const SceneCard::Layout postcard =
        SceneCard::layout(cardFor<QuilletMailboxOverlayView>(event), QuilletMailboxOverlayView::cardStyle());
    EXPECT_EQ(letter.size.width(), 512);
    EXPECT_EQ(postcard.size.width(), 444);
    EXPECT_EQ(letter.titleLines.size(), 2);
    EXPECT_EQ(postcard.titleLines.size(), 2);
    for (const SceneCard::Button &b : letter.buttons) {
        // Buttons must stay inside the card's side padding, 24 points on the letter, so between 24
        // and 488, and 22 on the postcard, so between 22 and 422. The extra 0.01 absorbs rounding.
        EXPECT_GE(b.bezel.left(), 24);
        EXPECT_LE(b.bezel.right(), 512 - 24 + 0.01);
    }
    for (const SceneCard::Button &b : postcard.buttons) {
        EXPECT_GE(b.bezel.left(), 22);
        EXPECT_LE(b.bezel.right(), 444 - 22 + 0.01);
    }
    // The stamps sit in the header rows' trailing corners.
    EXPECT_NEAR(postcard.headerAccessory.right(), 444 - 22, 0.01);
    EXPECT_NEAR(letter.headerAccessory.right(), 512 - 24, 0.01);
}

TEST(PigeonCardDecorations, StripesAndRuledLines)
{
    // Nineteen bands from -16 to 452 are 18 steps of 26. The first begins left of the card and the
    // last beyond its right edge at 444, so the slanted pattern has no gap at either end.
    EXPECT_EQ(PostcardDecorations::stripeBandCount(444), 19); // x = -16 to 452
    // Twenty stripes from -20 to 512 are 19 steps of 28.
    EXPECT_EQ(AirMailLetterDecorations::stripeCount(512), 20); // x = -20 to 512
    // The lines start at 54 and follow every 28 points; at a height of 300 the one that would fall
    // on 278 is already left out.
    EXPECT_EQ(AirMailLetterDecorations::ruledLines(300), QList<double>({54, 82, 110, 138, 166, 194, 222, 250}));
}

TEST(PigeonCardContract, ButtonsRaiseTheirRequestsAndNothingElse)
{
    // The true flag gives the static preview, where the scene rests in its delivered pose, so the
    // buttons can be clicked without playing the entrance first.
    SceneRig<QuilletMailboxOverlayView> mailbox(QSize(1440, 900), true);
    SceneRig<CarrierPigeonOverlayView> carrier(QSize(1440, 900), true);
    // One frame is drawn in each host before the hit regions are asked for the buttons' places.
    for (SceneHost *host : {&mailbox.host, &carrier.host})
        host->renderImage();
    auto press = [](SceneHost &host, const char *id) {
        return host.clickAt(host.hitRegions().centreInHost(QString::fromLatin1(id)));
    };
    // Building and drawing the scenes must not dismiss anything; without this check a stray early
    // call could be mistaken for the later click.
    for (auto *rig : {&mailbox.calls, &carrier.calls})
        EXPECT_EQ(rig->dismissals, 0);
    EXPECT_TRUE(press(mailbox.host, "snooze"));
    EXPECT_TRUE(press(mailbox.host, "join"));
    EXPECT_TRUE(press(mailbox.host, "dismiss"));
    EXPECT_EQ(mailbox.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(mailbox.calls.joins, QList<QUrl>({QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij"))}));
    EXPECT_EQ(mailbox.calls.dismissals, 1);

    EXPECT_TRUE(press(carrier.host, "join"));
    EXPECT_TRUE(press(carrier.host, "snooze"));
    EXPECT_TRUE(press(carrier.host, "dismiss"));
    EXPECT_EQ(carrier.calls.joins.size(), 1);
    EXPECT_EQ(carrier.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(carrier.calls.dismissals, 1);
    EXPECT_FALSE(carrier.state.isPresented());
    // The event is still in the state after the dismiss click, so the button only reports the
    // request and the scene does not clear the state by itself.
    EXPECT_TRUE(carrier.state.event());
}
