/*
 * Pins down when each part of the three duck scenes moves, from entrance to rest to exit. A rig
 * presents or withdraws a scene and plays its clock forward, which lets the scene's timed steps
 * run; the pose is then read for a given time. A pose can be read ahead of the clock, but a step
 * that has not run yet has no effect on it, so the tests play past a step before they expect its
 * motion. Further tests cover exits that cut an entrance short, entrances that start over and a
 * host without a size. The last one holds the exits against the controller's hide delay.
 */
#include "DuckSceneTestSupport.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"
#include "Overlay/OverlayWindowController.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

using Stage = ThinkingDuckOverlayView::DuckStage;
// The loops play the clock one frame of a 60 Hz screen at a time, so that a value wrong for a few
// frames only is still caught.
constexpr double kFrame = 1.0 / 60.0;

} // namespace

// The plays add up to 0.65, 0.67, 0.80, 0.92 and 3.92 seconds after presenting. Each pair of
// checks brackets one step from both sides, so a step that moves by a few hundredths fails.
TEST(ThinkingDuckTimeline, EntranceWaddlesInThenHopsAndThinksInThreeBeats)
{
    SceneRig<ThinkingDuckOverlayView> rig;
    EXPECT_EQ(rig.scene->stage(), Stage::hidden);
    // Until it is presented the duck stands at a fixed -780, which does not depend on the host's
    // width.
    EXPECT_EQ(rig.scene->pose(rig.now()).duckOffsetX, -780);
    rig.present();
    const double start = rig.now();
    // Times are given from the moment of presenting, which keeps them comparable with the sums of
    // the plays.
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(rig.scene->stage(), Stage::waddlingIn);
    EXPECT_DOUBLE_EQ(pose(0).duckOffsetX, -(0.56 * 1440 + 160)); // -966.4, off screen
    EXPECT_EQ(pose(0).backdropVisible, 0);

    rig.play(0.65);
    EXPECT_EQ(rig.scene->stage(), Stage::waddlingIn);
    EXPECT_EQ(pose(0.65).dot1Visible, 0);
    rig.play(0.02);
    // The step from walking to thinking falls between 0.65 and 0.67 s.
    EXPECT_EQ(rig.scene->stage(), Stage::thinking);
    EXPECT_GT(pose(0.7).dot1Visible, 0);
    // Negative is up, so the duck is in the air. The pose is read at 0.7 while the clock stands at
    // 0.67: the hop has begun and can be followed ahead.
    EXPECT_LT(pose(0.7).duckHopY, 0);
    EXPECT_EQ(pose(0.77).dot2Visible, 0);
    rig.play(0.13);
    EXPECT_GT(pose(0.8).dot2Visible, 0);
    EXPECT_EQ(pose(0.89).cloudVisible, 0);
    rig.play(0.12);
    EXPECT_GT(pose(0.92).cloudVisible, 0);

    rig.play(3);
    const ThinkingDuckOverlayView::Pose rest = pose(3.92);
    // The walk ends left of the middle, with the hop back at zero and all parts of the thought
    // fully shown.
    EXPECT_DOUBLE_EQ(rest.duckOffsetX, -268);
    EXPECT_DOUBLE_EQ(rest.duckHopY, 0);
    EXPECT_DOUBLE_EQ(rest.cloudVisible, 1);
    EXPECT_DOUBLE_EQ(rest.dot1Visible, 1);
    EXPECT_DOUBLE_EQ(rest.dot2Visible, 1);
    EXPECT_DOUBLE_EQ(rest.backdropVisible, 1);
}

// Leaving at 0.3 s comes before the thinking step at about 0.66 s. Were the steps not cancelled,
// the dots and the cloud would pop up over a duck that is walking away.
TEST(ThinkingDuckTimeline, ExitEarlyNeverShowsTheThought)
{
    SceneRig<ThinkingDuckOverlayView> rig;
    rig.present();
    rig.play(0.3);
    const double exitAt = rig.now();
    const double xAtExit = rig.scene->pose(exitAt).duckOffsetX;
    rig.withdraw();
    EXPECT_EQ(rig.scene->stage(), Stage::waddlingOut);
    // The steps must be stopped as soon as the scene is withdrawn, not at the next frame.
    EXPECT_FALSE(rig.scene->stages().isRunning());
    double lastX = xAtExit;
    for (double at = 0; at < 2.0; at += kFrame) {
        rig.play(kFrame);
        const ThinkingDuckOverlayView::Pose p = rig.scene->pose(rig.now());
        ASSERT_EQ(p.dot1Visible, 0) << at;
        ASSERT_EQ(p.dot2Visible, 0) << at;
        ASSERT_EQ(p.cloudVisible, 0) << at;
        // The duck came from the left and leaves to the right, so its offset must not fall from
        // one frame to the next. The tiny allowance is for rounding.
        ASSERT_GE(p.duckOffsetX, lastX - 1e-9) << "walks on to the right";
        lastX = p.duckOffsetX;
    }
    EXPECT_EQ(rig.scene->stage(), Stage::waddlingOut);
    EXPECT_DOUBLE_EQ(lastX, 0.62 * 1440 + 180); // 1072.8
}

TEST(ThinkingDuckTimeline, ExitBetweenHopAndLandingKeepsTheHopHeight)
{
    SceneRig<ThinkingDuckOverlayView> rig;
    rig.present();
    // At 0.7 s the hop has started and the first dot is showing, but the second dot and the
    // landing are still to come.
    rig.play(0.7);
    EXPECT_GT(rig.scene->pose(rig.now()).dot1Visible, 0);
    rig.withdraw();
    for (double at = 0; at < 1.5; at += kFrame) {
        rig.play(kFrame);
        ASSERT_EQ(rig.scene->pose(rig.now()).dot2Visible, 0);
        ASSERT_EQ(rig.scene->pose(rig.now()).cloudVisible, 0);
    }
    const ThinkingDuckOverlayView::Pose end = rig.scene->pose(rig.now());
    EXPECT_EQ(end.dot1Visible, 0);
    // The landing is one of the cancelled steps, so nothing brings the duck down again: it walks
    // off at the hop's full height of 12.
    EXPECT_NEAR(end.duckHopY, -12, 1e-6);
}

TEST(ThinkingDuckTimeline, PresentingAgainDuringTheExitStartsOverWithoutAnimation)
{
    SceneRig<ThinkingDuckOverlayView> rig;
    rig.present();
    rig.play(2);
    rig.withdraw();
    // Only 0.2 s into the exit the duck is still on its way out, and the thought need not be gone.
    rig.play(0.2);
    rig.present();
    // No time passes between presenting and this pose. The starting values must therefore be set
    // at once, not reached by an animation from where the exit had got to.
    const ThinkingDuckOverlayView::Pose p = rig.scene->pose(rig.now());
    EXPECT_EQ(rig.scene->stage(), Stage::waddlingIn);
    EXPECT_DOUBLE_EQ(p.duckOffsetX, -966.4);
    EXPECT_EQ(p.cloudVisible, 0);
    EXPECT_EQ(p.backdropVisible, 0);
    // One second is enough to pass the thinking step again, which shows that the steps were
    // started anew.
    rig.play(1);
    EXPECT_EQ(rig.scene->stage(), Stage::thinking);
}

TEST(ThinkingDuckTimeline, EntranceWaitsForTheRealScreenSize)
{
    // The starting point depends on the width: with a width of 0 the formula would give -160, in
    // plain sight once the host has grown. The entrance is therefore held back.
    SceneRig<ThinkingDuckOverlayView> rig(QSize(0, 0));
    rig.present();
    EXPECT_TRUE(rig.scene->isEntrancePending());
    rig.play(0.1);
    EXPECT_EQ(rig.scene->stage(), Stage::hidden);
    EXPECT_EQ(rig.scene->pose(rig.now()).duckOffsetX, -780);
    // The panel gets its screen's size; the first frame starts the entrance from it.
    rig.host.resize(2560, 1440);
    // It is the painted frame, after the resize, that starts the waiting entrance.
    rig.render();
    EXPECT_FALSE(rig.scene->isEntrancePending());
    EXPECT_EQ(rig.scene->stage(), Stage::waddlingIn);
    // For a width of 2560 this is -1593.6.
    EXPECT_DOUBLE_EQ(rig.scene->pose(rig.now()).duckOffsetX, -(0.56 * 2560 + 160));
}

TEST(ThinkingDuckTimeline, AppearingWhilePresentedEntersAtOnceAndStaticPreviewNever)
{
    SceneRig<ThinkingDuckOverlayView> hidden;
    EXPECT_EQ(hidden.scene->stage(), Stage::hidden);

    SceneRig<ThinkingDuckOverlayView> preview(QSize(1440, 900), true);
    // Presenting and withdrawing must both leave a static preview as it is: resting at -268 with
    // its cloud shown.
    preview.present();
    preview.play(1);
    preview.withdraw();
    preview.play(1);
    EXPECT_EQ(preview.scene->stage(), Stage::thinking);
    EXPECT_DOUBLE_EQ(preview.scene->pose(preview.now()).duckOffsetX, -268);
    EXPECT_DOUBLE_EQ(preview.scene->pose(preview.now()).cloudVisible, 1);

    // This part is put together by hand, because the state has to be presented before the scene
    // joins its host.
    FixedSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt));
    state.setEvent(sampleEvent(SampleKind::upcomingWithLink, clock.wallTime()));
    state.setPresented(true);
    SceneHost host(clock);
    host.resize(1440, 900);
    auto scene = std::make_unique<ThinkingDuckOverlayView>(&state, false, SceneCallbacks{}, clock);
    // The host takes ownership in the next line; the plain pointer serves to look at the scene
    // while the host keeps it.
    ThinkingDuckOverlayView *raw = scene.get();
    host.setScene(std::move(scene));
    EXPECT_EQ(raw->stage(), Stage::waddlingIn);
    EXPECT_TRUE(raw->stages().isRunning());
    // Taken out of its host, the scene cancels its steps.
    raw->disappear();
    EXPECT_FALSE(raw->stages().isRunning());
    clock.advance(1);
    host.tick();
    // After a second a running scene would be thinking. Still walking in means that no cancelled
    // step fired late.
    EXPECT_EQ(raw->stage(), Stage::waddlingIn);
}

TEST(SkyBannerTimeline, FlightComesFromTheRightAndLeavesToTheLeft)
{
    SceneRig<SkyBannerOverlayView> rig(QSize(1000, 800));
    // Before presenting, the flight waits off the right side with a bank of -5 degrees; the
    // entrance itself starts from -5.5.
    EXPECT_DOUBLE_EQ(rig.scene->pose(rig.now()).flightOffsetX, 1110);
    EXPECT_DOUBLE_EQ(rig.scene->pose(rig.now()).flightBankDegrees, -5);
    rig.present();
    const double start = rig.now();
    SkyBannerOverlayView::Pose p = rig.scene->pose(start);
    EXPECT_DOUBLE_EQ(p.flightOffsetX, 1110);
    EXPECT_DOUBLE_EQ(p.flightBankDegrees, -5.5);
    EXPECT_DOUBLE_EQ(p.cloudsOffsetY, 140);
    EXPECT_EQ(p.backdropVisible, 0);
    EXPECT_GT(rig.scene->pose(start + 0.5).flightOffsetX, 0);
    // The flight has arrived by 1.05 s. The clouds take longer, so they are checked only after
    // three seconds of play.
    p = rig.scene->pose(start + 1.05);
    EXPECT_NEAR(p.flightOffsetX, 0, 1e-9);
    EXPECT_NEAR(p.flightBankDegrees, 0, 1e-9);
    rig.play(3);
    EXPECT_NEAR(rig.scene->pose(rig.now()).cloudsOffsetY, 0, 1e-6);

    rig.withdraw();
    const double exitAt = rig.now();
    // The exit is read ahead: half a second after withdrawing, the flight is as far left as it
    // started on the right.
    p = rig.scene->pose(exitAt + 0.5);
    EXPECT_DOUBLE_EQ(p.flightOffsetX, -1110);
    EXPECT_DOUBLE_EQ(p.flightBankDegrees, -6);
    EXPECT_DOUBLE_EQ(p.cloudsOffsetY, 140);
    EXPECT_DOUBLE_EQ(p.backdropVisible, 0);
    // Without any width the flight still starts 460 to the right.
    EXPECT_EQ(SkyBannerOverlayView::offRight(0), 460);

    // Presenting again mid-exit starts over from the right at once.
    rig.play(0.2);
    rig.present();
    p = rig.scene->pose(rig.now());
    EXPECT_DOUBLE_EQ(p.flightOffsetX, 1110);
    EXPECT_DOUBLE_EQ(p.flightBankDegrees, -5.5);
    EXPECT_DOUBLE_EQ(p.cloudsOffsetY, 140);
}

TEST(SkyBannerTimeline, StaticPreviewRestsInTheMiddle)
{
    // The preview ignores presenting: a third of a second later, when a live flight would still be
    // coming in, it rests in the middle.
    SceneRig<SkyBannerOverlayView> rig(QSize(1440, 900), true);
    rig.present();
    rig.play(0.3);
    const SkyBannerOverlayView::Pose p = rig.scene->pose(rig.now());
    EXPECT_EQ(p.flightOffsetX, 0);
    EXPECT_EQ(p.flightBankDegrees, 0);
    EXPECT_EQ(p.backdropVisible, 1);
    EXPECT_EQ(p.cloudsOffsetY, 0);
}

// The plays add up to 0.15, 0.17, 0.51, 0.53, 0.89, 0.91 and 3.91 s. The chair, the duck and the
// glasses each get one check just before and one just after their step.
TEST(BeachBreakTimeline, ChairDuckAndSunglassesFollowInTurn)
{
    SceneRig<DuckBeachBreakOverlayView> rig(QSize(1440, 900), false,
                                            sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()));
    // The scene waits 48 below its place and jumps to 52 when presented, so that it rises from
    // there.
    EXPECT_EQ(rig.scene->pose(rig.now()).sceneOffsetY, 48);
    rig.present();
    const double start = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(pose(0).sceneOffsetY, 52);
    EXPECT_EQ(pose(0).sceneOpacity, 0);
    rig.play(0.15);
    EXPECT_EQ(pose(0.15).chairOpen, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.17).chairOpen, 0);
    rig.play(0.34);
    EXPECT_EQ(pose(0.51).duckSeated, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.53).duckSeated, 0);
    rig.play(0.36);
    EXPECT_EQ(pose(0.89).glassesProgress, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.91).glassesProgress, 0);
    rig.play(3);
    const DuckBeachBreakOverlayView::Pose rest = pose(3.91);
    EXPECT_NEAR(rest.sceneOffsetY, 0, 1e-6);
    EXPECT_NEAR(rest.chairOpen, 1, 1e-6);
    EXPECT_NEAR(rest.duckSeated, 1, 1e-6);
    EXPECT_NEAR(rest.glassesProgress, 1, 1e-6);
}

TEST(BeachBreakTimeline, EarlyExitLetsTheChairFinishButNeverSeatsTheDuck)
{
    SceneRig<DuckBeachBreakOverlayView> rig(QSize(1440, 900), false,
                                            sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()));
    rig.present();
    // At 0.3 s the chair's step has run and the duck's, at about 0.52 s, has not.
    rig.play(0.3);
    rig.withdraw();
    for (double at = 0; at < 2; at += kFrame) {
        rig.play(kFrame);
        ASSERT_EQ(rig.scene->pose(rig.now()).duckSeated, 0);
        ASSERT_EQ(rig.scene->pose(rig.now()).glassesProgress, 0);
    }
    const DuckBeachBreakOverlayView::Pose end = rig.scene->pose(rig.now());
    // A motion already begun runs on to its end, so the chair is fully open, though by then the
    // scene is transparent.
    EXPECT_NEAR(end.chairOpen, 1, 1e-6);
    EXPECT_EQ(end.sceneOffsetY, 44);
    EXPECT_EQ(end.sceneOpacity, 0);

    rig.present();
    const DuckBeachBreakOverlayView::Pose again = rig.scene->pose(rig.now());
    EXPECT_EQ(again.sceneOffsetY, 52);
    // Presenting again must fold the chair at once, or the second entrance would begin with it
    // open.
    EXPECT_EQ(again.chairOpen, 0);
}

// Every exit has played out before the controller takes the panels away.
TEST(DuckExits, FinishWithinTheControllersHideDelay)
{
    const QDateTime wall = FixedSceneClock().wallTime();
    // The check is generic because each scene has its own pose type; it needs no more than that
    // poses can be compared.
    auto check = [](auto &rig, OverlayAnimationStyle style) {
        rig.present();
        // Three seconds bring the scene to rest, so that the exit is measured from the complete
        // picture.
        rig.play(3);
        rig.withdraw();
        const double delay = OverlayWindowController::exitDelay(style);
        const double exitAt = rig.now();
        const auto atDelay = rig.scene->pose(exitAt + delay);
        // A minute later all exit motion is long over. If the pose at the delay equals that one,
        // nothing was cut off when the panels went.
        const auto later = rig.scene->pose(exitAt + 60);
        EXPECT_TRUE(atDelay == later) << rawValue(style).toStdString();
    };
    SceneRig<ThinkingDuckOverlayView> thought;
    check(thought, OverlayAnimationStyle::thinkingDuck);
    SceneRig<SkyBannerOverlayView> banner;
    check(banner, OverlayAnimationStyle::skyBanner);
    SceneRig<DuckBeachBreakOverlayView> beach(QSize(1440, 900), false, sampleEvent(SampleKind::breakNow, wall));
    check(beach, OverlayAnimationStyle::duckBeachBreak);
}
