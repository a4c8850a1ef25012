/*
 * Pins what the cards in the cat scenes say, how they are laid out and what their buttons do. Each
 * card is built from a reminder event and a moment in time, so the tests take a sample event,
 * alter its meeting and compare the card or the layout made from it. The last tests put whole
 * views into a SceneRig, ask the scene for its card or click in the rendered host, and read the
 * recorded calls. The time comes from a fixed clock, which keeps texts and countdowns repeatable.
 */
#include "CatSceneTestSupport.h"

#include "Overlay/Cat/HangingTagCard.h"
#include "Overlay/Cat/MeetingScreenCard.h"
#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Changes a copy of the meeting and builds a new event around it, carrying over kind, schedule and
// preview flag. The original event stays as it was. A change that moves the start must move the
// end too, since nothing here keeps them in step.
ReminderEvent withMeeting(const ReminderEvent &event, const std::function<void(Meeting &)> &change)
{
    Meeting m = event.meeting();
    change(m);
    return ReminderEvent(m, event.kind(), event.scheduledAt(), event.isPreview());
}

} // namespace

TEST(CatCardContract, TagCardIsSimpleWithoutPreviewNotesDateOrEsc)
{
    const QDateTime now = FixedSceneClock().wallTime();
    for (const bool withLink : {true, false}) {
        ReminderEvent event =
            sampleEvent(withLink ? SampleKind::upcomingWithLink : SampleKind::upcomingAtPlace, now, true);
        // The event is a preview, has notes and lies two days ahead, so there is something for the
        // tag to leave out. Otherwise the checks below would pass without proving anything.
        event = withMeeting(event, [](Meeting &m) {
            m.notes = QStringLiteral("Bring the sketches.");
            m.startTime = m.startTime.addDays(2);
            m.endTime = m.startTime.addSecs(1800);
        });
        const MeetingCard card = HangingTagCard::card(event, now);
        EXPECT_EQ(card.header, QStringLiteral("COMING UP"));
        EXPECT_FALSE(card.showsPreviewPill);
        EXPECT_FALSE(card.notes);
        EXPECT_FALSE(card.showsEscKeyCap);
        // The false asks for the time range without its date, even though the meeting is not
        // today.
        EXPECT_EQ(card.timeText, MeetingCards::timeRangeText(event.meeting(), false, now));
        EXPECT_EQ(buttonIds(card), withLink ? QStringList({"join", "snooze", "dismiss"})
                                            : QStringList({"snooze", "dismiss"}));
        EXPECT_EQ(card.locationSymbol, withLink ? SceneSymbol::videoFill : SceneSymbol::mappinAndEllipse);
    }
}

TEST(CatCardContract, TagCardCutsLongTextsAndKeepsItsButtonsInside)
{
    const QDateTime now = FixedSceneClock().wallTime();
    const ReminderEvent event = withMeeting(sampleEvent(SampleKind::upcomingAtPlace, now), [](Meeting &m) {
        m.title = QStringLiteral("A very long meeting title that goes on and on about the quarterly planning of "
                                 "every team in the whole company");
        m.locationOrLink = QStringLiteral("Building 7, third floor, the big conference room at the far end of the hall");
    });
    const SceneCard::Layout layout = SceneCard::layout(HangingTagCard::card(event, now), HangingTagCard::style());
    // The title needs more room than this, so two lines is where it is cut.
    EXPECT_EQ(layout.titleLines.size(), 2);
    ASSERT_TRUE(layout.location);
    // The cut falls in the middle: an ellipsis replaces the inner part, while the start and the
    // end of the place remain readable.
    EXPECT_TRUE(layout.location->shownText.contains(QChar(0x2026)));
    EXPECT_TRUE(layout.location->shownText.startsWith(QStringLiteral("Building")));
    EXPECT_TRUE(layout.location->shownText.endsWith(QStringLiteral("hall")));
    // In the tag's frame: everything stays inside its padding.
    EXPECT_LE(layout.location->icon.left() + layout.location->width, 444 - 26 + 0.01);
    // With a width of 444 and a padding of 26 the right limit is 418. The extra 0.01 only absorbs
    // rounding.
    for (const SceneCard::Button &b : layout.buttons) {
        EXPECT_GE(b.bezel.left(), 26);
        EXPECT_LE(b.bezel.right(), 444 - 26 + 0.01);
        EXPECT_LE(b.bezel.bottom(), HangingTagCard::kTagRect.height() - 18);
    }
    EXPECT_FALSE(layout.noteLines.size());
    EXPECT_TRUE(layout.rule.isNull());

    const ReminderEvent bare = withMeeting(event, [](Meeting &m) { m.locationOrLink = QString(); });
    // An empty place counts as none, so no row with a lone icon is laid out.
    EXPECT_FALSE(SceneCard::layout(HangingTagCard::card(bare, now), HangingTagCard::style()).location);
}

TEST(CatCardContract, ScreenCardHeadsByStartingNowAndNeverByBreak)
{
    const QDateTime now = FixedSceneClock().wallTime();
    const QString pause = QStringLiteral("MIRRA \u2022 TIME TO PAUSE CODING");
    const QString meetingNow = QStringLiteral("MIRRA \u2022 MEETING NOW");
    struct Row {
        const char *name;
        ReminderEvent event;
        QDateTime at;
        QString header;
    };
    const ReminderEvent upcoming = sampleEvent(SampleKind::upcomingWithLink, now);
    // Same meeting, still ahead, but with the starting-now trigger: the trigger alone is enough
    // for the second header.
    const ReminderEvent early = ReminderEvent(upcoming.meeting(), TriggerKind::startingNow, now);
    Meeting laterBreak = sampleEvent(SampleKind::breakNow, now).meeting();
    // Starts 120 seconds from now and lasts 300, so neither its trigger nor the clock makes it
    // current.
    laterBreak.startTime = now.addSecs(120);
    laterBreak.endTime = laterBreak.startTime.addSecs(300);
    const ReminderEvent breakAhead(laterBreak, TriggerKind::upcoming, now);
    // The header changes when the trigger says so or when the shown time reaches the start, and
    // the exact start already counts. Breaks follow the same rule and get no wording of their own.
    const Row rows[] = {
        {"upcoming", upcoming, now, pause},
        {"its start passes while shown", upcoming, upcoming.meeting().startTime, meetingNow},
        {"starting now but early", early, now, meetingNow},
        {"break that is due", sampleEvent(SampleKind::breakNow, now), now, meetingNow},
        {"break ahead", breakAhead, now, pause},
    };
    for (const Row &row : rows) {
        const MeetingCard card = MeetingScreenCard::card(row.event, row.at);
        EXPECT_EQ(card.header, row.header) << row.name;
        EXPECT_EQ(card.isStartingNow, row.header == meetingNow) << row.name;
        EXPECT_TRUE(card.showsEscKeyCap) << row.name;
    }
}

TEST(CatCardContract, ScreenCardShowsPreviewDateAndOneLineOfNotes)
{
    const QDateTime now = FixedSceneClock().wallTime();
    const ReminderEvent preview = withMeeting(sampleEvent(SampleKind::upcomingWithLink, now, true), [&](Meeting &m) {
        m.notes = QStringLiteral("First line of the notes\nSecond line of the notes");
        m.startTime = now.addDays(2);
        m.endTime = m.startTime.addSecs(1800);
    });
    const MeetingCard card = MeetingScreenCard::card(preview, now);
    EXPECT_TRUE(card.showsPreviewPill);
    EXPECT_EQ(card.timeText, MeetingCards::timeRangeText(preview.meeting(), true, now));
    // Shows that the flag matters for this meeting. If both forms read alike, the line above could
    // not tell whether the date is there.
    EXPECT_NE(card.timeText, MeetingCards::timeRangeText(preview.meeting(), false, now));
    MeetingScreenCard screen;
    const SceneCard::Layout &layout = screen.layout(card);
    // The notes have two lines, but the screen has room for one.
    ASSERT_EQ(layout.noteLines.size(), 1);
    EXPECT_TRUE(layout.noteLines.first().startsWith(QStringLiteral("First line")));
    // The height is that of the drawn screen and does not follow the content.
    EXPECT_EQ(layout.size.height(), MeetingScreenCard::kSize.height());
    // The buttons sit at the bottom of the screen.
    EXPECT_NEAR(layout.button(QStringLiteral("join"))->bezel.bottom(), MeetingScreenCard::kSize.height() - 20, 0.01);
    EXPECT_FALSE(layout.escCap.isEmpty());

    const ReminderEvent real = sampleEvent(SampleKind::upcomingAtPlace, now);
    const MeetingCard plain = MeetingScreenCard::card(real, now);
    EXPECT_FALSE(plain.showsPreviewPill);
    EXPECT_FALSE(plain.notes);
    EXPECT_EQ(buttonIds(plain), QStringList({"snooze", "dismiss"}));
    EXPECT_TRUE(screen.layout(plain).noteLines.isEmpty());
}

TEST(CatCardContract, BreakBarHasTimeCountdownAndDismissOnly)
{
    const QDateTime now = FixedSceneClock().wallTime();
    SceneRig<MirraPothosBreakOverlayView> rig(QSize(1440, 900), true, sampleEvent(SampleKind::breakNow, now));
    const MeetingCard bar = *rig.scene->card(now.addSecs(60));
    EXPECT_EQ(bar.kind, MeetingCard::Kind::breakBar);
    EXPECT_EQ(buttonIds(bar), QStringList({"dismiss"}));
    // The sample break lasts 300 seconds, so 240 remain after the first 60.
    EXPECT_EQ(bar.countdown, QStringLiteral("04:00 left"));
    EXPECT_FALSE(bar.header);
    EXPECT_FALSE(bar.title);
    // A break that ended shows what the formatter says for it; the bar stays.
    EXPECT_EQ(rig.scene->card(now.addSecs(400))->countdown, QStringLiteral("Done"));

    const ReminderEvent open = withMeeting(sampleEvent(SampleKind::breakNow, now), [](Meeting &m) { m.endTime.reset(); });
    SceneRig<MirraPothosBreakOverlayView> openRig(QSize(1440, 900), true, open);
    // U+2013 is the dash between start and end. Without an end there is nothing to put after it,
    // so the text must not contain one.
    EXPECT_FALSE(openRig.scene->card(now)->timeText.contains(QChar(0x2013)));
}

TEST(CatCardContract, ButtonsRaiseTheirRequestsAndNothingElse)
{
    const QDateTime now = FixedSceneClock().wallTime();
    SceneRig<MirraKeyboardOverlayView> keyboard(QSize(1440, 900), true, sampleEvent(SampleKind::startingNow, now));
    SceneRig<MirraPothosBreakOverlayView> pothos(QSize(1440, 900), true, sampleEvent(SampleKind::breakNow, now));
    // The clicks aim at hit regions, so both hosts are rendered before any region is looked up.
    for (SceneHost *host : {&keyboard.host, &pothos.host})
        host->renderImage();
    // Clicks the centre of the named region and returns whether the host took the click.
    auto press = [](SceneHost &host, const char *id) {
        return host.clickAt(host.hitRegions().centreInHost(QString::fromLatin1(id)));
    };
    EXPECT_TRUE(press(keyboard.host, "join"));
    EXPECT_TRUE(press(keyboard.host, "snooze"));
    EXPECT_TRUE(press(keyboard.host, "dismiss"));
    // The whole list is compared, so a click that raised the request twice, or another button
    // raising it, would fail too.
    EXPECT_EQ(keyboard.calls.joins, QList<QUrl>({QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij"))}));
    EXPECT_EQ(keyboard.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(keyboard.calls.dismissals, 1);

    // The break bar offers dismiss alone, so there must be no second region that could take a
    // click.
    EXPECT_EQ(pothos.host.hitRegions().regions().size(), 1);
    EXPECT_TRUE(press(pothos.host, "dismiss"));
    EXPECT_EQ(pothos.calls.dismissals, 1);
    EXPECT_TRUE(pothos.calls.snoozes.isEmpty());
    // The event is still there after the click: the view only asks to be dismissed and does not
    // clear the state itself.
    EXPECT_TRUE(pothos.state.event());
}
