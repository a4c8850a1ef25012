/*
 * Renders the three pigeon scenes and checks the pictures by sampling single pixels, then clicks
 * through the same scenes' hit regions. A rig holds the scene, its host, a clock and a record of
 * calls, so a test draws a frame, asks the scene where a part stands at that time and compares the
 * colour there. Static previews show the settled picture at once, while the click tests present a
 * live scene and play it forward before they render. The last test leaves the rig and drives the
 * root view through its state object to see which scene it creates.
 */
#include "SceneChecks.h"

#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/Pigeon/HomePalette.h"
#include "Overlay/Pigeon/MailboxPalette.h"
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"
#include "Overlay/Pigeon/PigeonPalette.h"
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"
#include "Overlay/ReminderOverlayView.h"


#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;
using namespace velmo::test;

TEST(PigeonStaticPreview, MailboxWithQuilletPerchedTheFlagUpAndThePostcard)
{
    // The true asks for the static preview, so the picture is complete without present() or
    // play().
    SceneRig<QuilletMailboxOverlayView> rig(QSize(1440, 900), true);
    const QImage image = rig.render();
    const QColor scrim = at(image, {4, 4});
    // 0.48 of 255 is 122.4, so with the margin of 3 an alpha from 120 to 125 passes. The corner
    // pixel at (4, 4) lies clear of the picture and shows the scrim alone.
    EXPECT_NEAR(scrim.alpha(), 0.48 * 255, 3);
    expectNear(scrim, MailboxPalette::skyDeep, 4, "scrim");

    // The scene itself says where the mailbox stands, so the offsets below are in the mailbox's
    // own coordinates and stay valid if the whole picture moves.
    const QPointF box = rig.scene->mailboxTopLeft(rig.now());
    // The mailbox's blue body under its highlight, the dark door, the post.
    const QColor body = at(image, box + QPointF(90, 180));
    // Full alpha tells the painted mailbox from the scrim, which covers only about half.
    EXPECT_EQ(body.alpha(), 255);
    EXPECT_LT(body.red(), 110);
    EXPECT_GT(body.blue(), 120);
    EXPECT_LT(at(image, box + QPointF(165, 190)).blue(), 135);
    // The flag stands upright: its cloth above the pivot, left of the pole.
    expectNear(at(image, box + QPointF(48, 106)), MailboxPalette::terracotta, 14, "flag");
    // The same cloth colour low in blue would show here if the flag were down, so a high blue
    // value means the body is visible.
    EXPECT_GT(at(image, box + QPointF(53, 160)).blue(), 120) << "no flag lying along the mailbox";
    // Quillet perched on the roof: its pale breast right of its centre.
    const QColor breast = at(image, box + QPointF(124 + 0.96 * 30, 66 + 0.96 * 12));
    EXPECT_GT(breast.red(), 225);
    EXPECT_GT(breast.blue(), 195);

    // The postcard: cream paper below its stripe, the stripe's first red band.
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    // The layout is worked out with the view's own card style, so the card's size matches the one
    // the scene draws and the transform below fits it.
    const SceneCard::Layout layout = SceneCard::layout(card, QuilletMailboxOverlayView::cardStyle());
    // Maps the card's own coordinates to the host's, so that points on the card can be given
    // unscaled and unturned.
    const QTransform toHost = rig.scene->cardTransform(layout.size, rig.now());
    // Half way across and 8 above the bottom edge, a spot of bare paper.
    const QColor paper = at(image, toHost.map(QPointF(layout.size.width() / 2, layout.size.height() - 8)));
    EXPECT_GT(paper.red(), 240);
    EXPECT_GT(paper.green(), 225);
    EXPECT_GT(paper.blue(), 195);
    // The ninth band (terracotta) crosses the stripe's middle from x = 196 to 212.
    expectNear(at(image, toHost.map(QPointF(204, 4))), MailboxPalette::terracotta, 30, "stripe");
}

TEST(PigeonStaticPreview, EnvelopeOpenWithTheLetterRisenAndThePigeonResting)
{
    // The delivery scene is given an event that is starting now, in place of the rig's default
    // one.
    SceneRig<CarrierPigeonOverlayView> rig(QSize(1440, 900), true,
                                           sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    const QImage image = rig.render();
    expectNear(at(image, {4, 4}), PigeonPalette::skyDeep, 4, "scrim");
    // Half of the 1440 by 900 host; the envelope's sample points are all reckoned from here.
    const QPointF centre(720, 450);
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, CarrierPigeonOverlayView::cardStyle());
    // The stage is at least 296 high and grows with a taller card. At the minimum its bottom is
    // 450 + 44 + 148 = 642, which puts the pocket sample at (520, 630) and the seal sample at
    // (728, 625).
    const double stageHeight = std::max(296.0, layout.size.height());
    const double stageBottom = centre.y() + 44 + stageHeight / 2;
    // The pocket's front near its foot, its seal above it.
    const QColor pocket = at(image, {centre.x() - 200, stageBottom - 12});
    EXPECT_GT(pocket.red(), 215);
    EXPECT_GT(pocket.green(), 180);
    EXPECT_LT(pocket.blue(), 190);
    const QColor seal = at(image, {centre.x() + 8, stageBottom - 25 + 8});
    EXPECT_GT(seal.red(), 150);
    EXPECT_LT(seal.green(), 110);
    // The open flap stands above the envelope, in its inside colour.
    expectNear(at(image, {centre.x() + 40, stageBottom - 296 - 60}), PigeonPalette::envelopeInside, 14, "open flap");
    // The letter's paper, and the pigeon's breast at its place.
    const QTransform toHost = rig.scene->cardTransform(layout.size, rig.now());
    // 40 in from the right edge and just below the middle of the letter.
    const QColor paper = at(image, toHost.map(QPointF(layout.size.width() - 40, layout.size.height() * 0.55)));
    EXPECT_GT(paper.red(), 245);
    EXPECT_GT(paper.blue(), 200);
    // The pigeon bobs even in the static preview, so its offset at the clock's time has to be
    // added to the sample's height. Without the bob the breast is sampled at (562, 284).
    const double bob = rig.scene->bob(SceneClock::referenceSeconds(rig.clock.wallTime()));
    const QColor breast = at(image, centre + QPointF(-176 - 88 + 106, -186 - 73 + 93 + bob));
    EXPECT_GT(breast.red(), 225);
    EXPECT_GT(breast.blue(), 195);
}

TEST(PigeonClicks, ReachTheButtonOfAPostcardStillGrowingIntoPlace)
{
    // No static preview here: the entrance has to be running for the card to be caught at less
    // than full size.
    SceneRig<QuilletMailboxOverlayView> rig;
    rig.present();
    rig.play(0.56); // the postcard's spring is under way
    // The regions are looked up after this frame is drawn, so they belong to the card as it stands
    // at 0.56 seconds.
    rig.render();
    const HitRegions::Region *snooze = rig.host.hitRegions().region(QStringLiteral("snooze"));
    // Stops the test before the pointer is followed in the next checks.
    ASSERT_NE(snooze, nullptr);
    // m11 is the horizontal scale of the region's transform. Between 0.84 and 0.99 the card is
    // visibly smaller than its final size, which is the state this test is about.
    EXPECT_GT(snooze->toHost.m11(), 0.84);
    EXPECT_LT(snooze->toHost.m11(), 0.99);
    // Where the button will be at full size takes no snooze.
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, QuilletMailboxOverlayView::cardStyle());
    const QRectF bezel = layout.button(QStringLiteral("snooze"))->bezel;
    // A second rig in static preview supplies the card's final transform, while the first one
    // stays in mid-growth.
    SceneRig<QuilletMailboxOverlayView> arrived(QSize(1440, 900), true);
    // A point 2 inside the right edge of the full-size button, which the smaller button does not
    // reach yet.
    const QPointF later =
        arrived.scene->cardTransform(layout.size, arrived.now()).map(QPointF(bezel.right() - 2, bezel.center().y()));
    const HitRegions::Region *there = rig.host.hitRegions().regionAt(later);
    // Either no region at all or a different one is fine here; only the snooze button must not
    // answer.
    EXPECT_TRUE(!there || there->id != QLatin1String("snooze"));

    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("snooze")));
    // Comparing the whole list checks both the value 120 and that one click made exactly one call.
    EXPECT_EQ(rig.calls.snoozes, QList<double>({120}));
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("join")));
    EXPECT_EQ(rig.calls.joins.size(), 1);
    // Neither click may fall through to a dismissal.
    EXPECT_EQ(rig.calls.dismissals, 0);
}

TEST(PigeonClicks, ReachTheLetterWhileTheEnvelopeGrows)
{
    SceneRig<CarrierPigeonOverlayView> rig(QSize(1440, 900), false,
                                           sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    rig.present();
    rig.play(0.5);
    rig.render();
    // Half a second in, the letter's buttons have no region, so nothing can be dismissed yet.
    EXPECT_EQ(rig.host.hitRegions().region(QStringLiteral("dismiss")), nullptr) << "no letter yet";
    // Brings the scene to one second after presenting, and a new frame is drawn before the region
    // is looked up again.
    rig.play(0.5);
    rig.render();
    const HitRegions::Region *dismiss = rig.host.hitRegions().region(QStringLiteral("dismiss"));
    ASSERT_NE(dismiss, nullptr);
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("dismiss")));
    EXPECT_EQ(rig.calls.dismissals, 1);
}

TEST(PigeonStaticPreview, MirrorRoomStandsAboveItsBarWithThePigeonPreening)
{
    const ReminderEvent event = sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime());
    SceneRig<PigeonMirrorBreakOverlayView> rig(QSize(1440, 900), true, event);
    const QImage image = rig.render();
    const QColor scrim = at(image, {4, 4});
    // 0.45 of 255 is 114.75, again with a margin of 3.
    EXPECT_NEAR(scrim.alpha(), 0.45 * 255, 3);
    expectNear(scrim, HomePalette::scrimTop, 4, "scrim");

    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    // The bar has to be laid out first, because the room's position is worked out from the bar's
    // size.
    const MinimalBreakBar::Layout bar = MinimalBreakBar::layout(card);
    const QPointF room = rig.scene->roomTopLeft(bar.size, rig.now());
    expectNear(at(image, room + QPointF(487, 134)), HomePalette::lampShade, 6, "lamp shade");
    const QColor shelf = at(image, room + QPointF(180, 236));
    EXPECT_EQ(shelf.alpha(), 255);
    EXPECT_GT(shelf.red(), 160);
    EXPECT_LT(shelf.blue(), 110);
    // The pigeon at the mirror, its breast puffed: pale cream left of the glass.
    const QColor breast = at(image, room + QPointF(230 + 30, 156 + 14));
    EXPECT_GT(breast.red(), 225);
    EXPECT_GT(breast.green(), 215);
    EXPECT_GT(breast.blue(), 195);
    // A sparkle on the glass at its fixed point.
    const QColor sparkle = at(image, room + QPointF(378, 74));
    EXPECT_GT(sparkle.red(), 230);
    EXPECT_LT(sparkle.blue(), 170);

    const QTransform barToHost = rig.scene->barTransform(bar.size, rig.now());
    // Sampled 7 in from the button's left edge at half its height, through the bar's own
    // transform.
    expectNear(at(image, barToHost.map(QPointF(bar.dismiss.left() + 7, bar.dismiss.center().y()))),
               HomePalette::terracotta, 12, "dismiss button");
    // The click goes through the host, whose return value must be true, and it must also reach the
    // dismiss callback.
    EXPECT_TRUE(rig.host.clickAt(rig.host.hitRegions().centreInHost(QStringLiteral("dismiss"))));
    EXPECT_EQ(rig.calls.dismissals, 1);
    // The break offers dismissing and nothing else: no snooze or join region exists.
    EXPECT_EQ(rig.host.hitRegions().regions().size(), 1);
}

TEST(PigeonScenesInTheRootView, QuilletStylesGetTheirScenes)
{
    FixedSceneClock clock;
    // The state is declared before the view that is given its address, so it is destroyed after
    // the view.
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::quillet, std::nullopt, 0.42, std::nullopt));
    ReminderOverlayView view(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    const struct {
        SampleKind kind;
        OverlayAnimationStyle style;
    } cases[] = {{SampleKind::upcomingWithLink, OverlayAnimationStyle::quilletMailbox},
                 {SampleKind::startingNow, OverlayAnimationStyle::carrierPigeon},
                 {SampleKind::breakNow, OverlayAnimationStyle::pigeonMirrorBreak}};
    // The same view is reused for all three cases, so this also covers switching from one scene to
    // the next.
    for (const auto &c : cases) {
        state.setEvent(sampleEvent(c.kind, clock.wallTime()));
        state.setActiveStyle(c.style);
        ASSERT_EQ(view.shownStyle(), c.style);
        auto *character = dynamic_cast<CharacterScene *>(view.scene());
        // The cast yields null for a scene of another kind; the assertion ends the test before the
        // pointer is used.
        ASSERT_NE(character, nullptr) << rawValue(c.style).toStdString();
        EXPECT_FALSE(character->isStaticPreview());
    }
    // The event is still the break from the last case while the style changes, so the scene's type
    // has to follow the style alone.
    state.setActiveStyle(OverlayAnimationStyle::quilletMailbox);
    EXPECT_NE(dynamic_cast<QuilletMailboxOverlayView *>(view.scene()), nullptr);
    state.setActiveStyle(OverlayAnimationStyle::carrierPigeon);
    EXPECT_NE(dynamic_cast<CarrierPigeonOverlayView *>(view.scene()), nullptr);
    state.setActiveStyle(OverlayAnimationStyle::pigeonMirrorBreak);
    EXPECT_NE(dynamic_cast<PigeonMirrorBreakOverlayView *>(view.scene()), nullptr);
}
