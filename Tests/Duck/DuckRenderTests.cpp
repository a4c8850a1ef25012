/*
 * Checks what the three duck scenes draw and where they take clicks, on a rig with a controllable
 * clock. The first tests render a scene at rest in its static preview and sample single pixels, at
 * points worked out from the same layouts and transforms the scene itself offers. The click tests
 * render a frame, look up a button's region in the host and send mouse events there, then read the
 * calls the rig recorded. The last test goes through the root view and checks which scene it
 * builds for a style.
 */
#include "SceneChecks.h"

#include "Overlay/Duck/BeachPalette.h"
#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/MinimalBreakBar.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;
using namespace velmo::test;

// The preview is at rest from the start, so the test neither presents the scene nor plays time
// before rendering.
TEST(DuckStaticPreview, ThinkingDuckShowsDuckCloudAndScrim)
{
    // The sample points below hold for this size only: the middle of a 1440 by 900 host is (720,
    // 450).
    SceneRig<ThinkingDuckOverlayView> rig(QSize(1440, 900), true);
    const QImage image = rig.render();
    // A point in the corner, away from duck and cloud, shows the scrim alone. An opacity of 0.48
    // is 122.4 of 255, so 120 to 125 pass.
    const QColor scrim = at(image, {4, 4});
    EXPECT_NEAR(scrim.alpha(), 0.48 * 255, 3);
    expectNear(scrim, QColor::fromRgbF(0.19f, 0.34f, 0.44f), 4, "scrim");

    // The duck rests 268 left of centre: the middle of its body is cream.
    const QColor body = at(image, {720 - 268 - 6, 450 + 146 - 97 + 125});
    // The sum above gives the point (446, 624). Full alpha there proves that the duck covers the
    // scrim, which alone would give about 122.
    EXPECT_EQ(body.alpha(), 255);
    EXPECT_GT(body.red(), 240);
    EXPECT_GT(body.green(), 220);
    EXPECT_LT(body.blue(), 235);
    // Blue is held between 170 and 235 while red is above 240: a warm cream, neither white nor a
    // strong yellow.
    EXPECT_GT(body.blue(), 170);

    // An empty part of the cloud card, right of the short title.
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, ThinkingDuckOverlayView::cardStyle());
    // The transform takes points on the card to points in the host. It needs the laid-out size as
    // well as both times, since the card moves with the clock, so it is asked for at the moment
    // that was rendered.
    const QTransform toHost = rig.scene->cardTransform(layout.size, rig.now(), referenceT(rig.clock));
    const QColor cloud = at(image, toHost.map(QPointF(layout.size.width() - 90, layout.size.height() * 0.45)));
    EXPECT_EQ(cloud.alpha(), 255);
    EXPECT_GT(cloud.red(), 244);
    EXPECT_GT(cloud.green(), 230);
    EXPECT_GT(cloud.blue(), 200);
}

TEST(DuckStaticPreview, SkyBannerShowsBannerPlaneAndCloudBank)
{
    // The event is made from a fresh fixed clock because the rig, whose own clock is used further
    // down, does not exist yet at this point.
    SceneRig<SkyBannerOverlayView> rig(QSize(1440, 900), true,
                                       sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    const QImage image = rig.render();
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, SkyBannerOverlayView::cardStyle());
    const QTransform toHost = rig.scene->cardTransform(layout.size, rig.now(), referenceT(rig.clock));
    // The sample lies 90 in from the card's right edge and a little above its middle, and goes
    // through the transform because the banner may be shifted or turned.
    const QColor banner = at(image, toHost.map(QPointF(layout.size.width() - 90, layout.size.height() * 0.45)));
    EXPECT_EQ(banner.alpha(), 255);
    EXPECT_GT(banner.red(), 240);
    EXPECT_GT(banner.green(), 220);

    // The plane's fuselage, left of the ropes.
    const double assemblyH = std::max(220.0, layout.size.height());
    // The point is in card coordinates and lies left of the card: 24 + 111.6 - 308 is about -172.
    // In y the assembly's height cancels out, which leaves half the card's height plus about 33,
    // however tall the card is.
    const QPointF fuselage(24 + 250.0 * 100 / 224 - (24 + 250 + 34),
                           (assemblyH - 196) / 2 + 196.0 * 118 / 176 - (assemblyH - layout.size.height()) / 2);
    const QColor red = at(image, toHost.map(fuselage));
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 130);
    EXPECT_LT(red.blue(), 100);

    // The cloud bank's floor along the bottom edge, at 0.92 over the sky.
    const QColor bank = at(image, {720, 897});
    // At 0.92 the bank alone would reach an alpha of about 235. Passing 240 needs the sky painted
    // beneath it as well.
    EXPECT_GT(bank.alpha(), 240);
    EXPECT_GT(bank.red(), 220);
    EXPECT_GT(bank.green(), 215);
}

TEST(DuckStaticPreview, BeachIslandLiesAboveItsBar)
{
    // The beach scene is given a break event, as its bar is laid out from that event's card.
    const ReminderEvent event = sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime());
    SceneRig<DuckBeachBreakOverlayView> rig(QSize(1440, 900), true, event);
    const QImage image = rig.render();
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const MinimalBreakBar::Layout bar = MinimalBreakBar::layout(card);
    const QTransform barToHost = rig.scene->barTransform(bar.size, rig.now());
    // The island is placed from the bar upwards: 14 of gap and 315 of height above the bar's top,
    // and 300 left of the middle, so x is 420. A bar that moves takes the expected island with it.
    const QPointF islandTopLeft(720 - 300, barToHost.dy() - 14 - 315);

    // The sample falls at x = 900, in the right half of the island.
    const QColor sand = at(image, islandTopLeft + QPointF(480, 268));
    EXPECT_EQ(sand.alpha(), 255);
    EXPECT_GT(sand.red(), 225);
    EXPECT_GT(sand.green(), 190);
    EXPECT_LT(sand.blue(), 195);

    // The button and the chip are sampled 7 and 6 in from their left edges, at mid height, rather
    // than at their centres, where text could change the colour.
    const QColor dismiss = at(image, barToHost.map(QPointF(bar.dismiss.left() + 7, bar.dismiss.center().y())));
    expectNear(dismiss, BeachPalette::terracotta, 12, "dismiss button");
    const QColor chip = at(image, barToHost.map(QPointF(bar.chip.left() + 6, bar.chip.center().y())));
    EXPECT_GT(chip.red(), 235);
    EXPECT_GT(chip.green(), 200);
}

// A region has to follow the card as it is drawn, not as it is laid out, or clicks during the
// entrance would land beside the visible button.
TEST(DuckClicks, ReachTheButtonOfAGrowingThoughtCloud)
{
    SceneRig<ThinkingDuckOverlayView> rig;
    rig.present();
    rig.play(0.95); // the cloud's spring is under way
    // A frame is painted before the regions are looked up, so that they belong to this moment of
    // the spring.
    rig.render();
    const HitRegions::Region *snooze = rig.host.hitRegions().region(QStringLiteral("snooze"));
    ASSERT_NE(snooze, nullptr);
    // The horizontal scale is read from the region's own transform. The bounds only make sure that
    // the cloud is still growing, for at full size the check below would prove nothing.
    const double scale = snooze->toHost.m11();
    EXPECT_GT(scale, 0.45);
    EXPECT_LT(scale, 0.99);

    // Where the button would sit on the card at full size takes no snooze.
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, ThinkingDuckOverlayView::cardStyle());
    // This keeps the region's origin but drops its scale, so the button's laid-out centre lands
    // where it would be at full size.
    QTransform full = QTransform::fromTranslate(snooze->toHost.dx(), snooze->toHost.dy());
    const QPointF unscaled = full.map(layout.button(QStringLiteral("snooze"))->bezel.center());
    const HitRegions::Region *there = rig.host.hitRegions().regionAt(unscaled);
    // No region at all or some other region is fine at that point; only the snooze button must not
    // answer there.
    EXPECT_TRUE(!there || there->id != QLatin1String("snooze"));

    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("snooze")));
    // Comparing the whole list proves two things: one snooze was asked for, and it carried 120.
    EXPECT_EQ(rig.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(rig.calls.dismissals, 0);
}

TEST(DuckClicks, ReachTheButtonOfABankedBanner)
{
    SceneRig<SkyBannerOverlayView> rig(QSize(1440, 900), true);
    // A moment when the banner swings to its full 1.15 degrees.
    const double rt = referenceT(rig.clock);
    // Solves 2.5 t - 0.65 = 2 pi k for the first such t not before now, so the clock only moves
    // forward, by at most about 2.5 s. With rt = 10 the phase is 24.35, k becomes 4 and t is about
    // 10.31.
    const double target = (0.65 + 2 * M_PI * std::ceil((2.5 * rt - 0.65) / (2 * M_PI))) / 2.5;
    // The clock is set in whole milliseconds; the rounding shifts the phase by little more than
    // 0.001, which hardly changes the angle at a turning point.
    rig.clock.setWallTime(rig.clock.wallTime().addMSecs(qint64(std::llround((target - rt) * 1000))));
    rig.render();
    const HitRegions::Region *dismiss = rig.host.hitRegions().region(QStringLiteral("dismiss"));
    ASSERT_NE(dismiss, nullptr);
    // For a turned item m12 is the sine of the angle times its scale. At 1.15 degrees and full
    // size that is about 0.02, twice the bound.
    EXPECT_GT(std::abs(dismiss->toHost.m12()), 0.01) << "the banner is turned";
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("dismiss")));
    EXPECT_EQ(rig.calls.dismissals, 1);

    const QPointF join = rig.host.hitRegions().centreInHost(QStringLiteral("join"));
    sendClick(rig.host, join);
    // This count is the baseline for the slide-off below, which must leave it at one.
    EXPECT_EQ(rig.calls.joins.size(), 1);
    // A press that slides off the button before release does nothing.
    QMouseEvent press(QEvent::MouseButtonPress, join, rig.host.mapToGlobal(join), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Press and release are sent one by one, since a whole click would put both at the same point.
    // The release at (2, 2) is far from the button.
    QApplication::sendEvent(&rig.host, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), rig.host.mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.host, &release);
    EXPECT_EQ(rig.calls.joins.size(), 1);
}

TEST(DuckScenesInTheRootView, VelmoStylesGetTheirScenes)
{
    FixedSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt));
    // The view holds a pointer to the state, so the state is declared first and outlives it.
    ReminderOverlayView view(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    // No event under a character theme: the sky banner, clouds only.
    EXPECT_NE(dynamic_cast<SkyBannerOverlayView *>(view.scene()), nullptr);

    // The break comes last on purpose: the check after the loop expects the beach scene to be the
    // one left standing.
    const struct {
        SampleKind kind;
        OverlayAnimationStyle style;
    } cases[] = {{SampleKind::upcomingWithLink, OverlayAnimationStyle::thinkingDuck},
                 {SampleKind::startingNow, OverlayAnimationStyle::skyBanner},
                 {SampleKind::breakNow, OverlayAnimationStyle::duckBeachBreak}};
    for (const auto &c : cases) {
        state.setEvent(sampleEvent(c.kind, clock.wallTime()));
        state.setActiveStyle(c.style);
        // The style is checked before the scene, so a view that fell back to another style fails
        // here with a clear cause.
        ASSERT_EQ(view.shownStyle(), c.style);
        auto *character = dynamic_cast<CharacterScene *>(view.scene());
        ASSERT_NE(character, nullptr);
        // In the root view the scenes have to run live; a static preview would skip entrance and
        // exit.
        EXPECT_FALSE(character->isStaticPreview());
    }
    EXPECT_NE(dynamic_cast<DuckBeachBreakOverlayView *>(view.scene()), nullptr);
}
