/*
 * Steps the three cat scenes through entrance, rest and exit on a clock moved by hand, and
 * compares their stages and poses with the expected timings. Presenting starts the entrance,
 * playing moves the clock on so that due stage changes happen, and withdrawing starts the exit. A
 * pose is computed for whatever time is passed in and does not move the clock. A test therefore
 * plays past a stage change first, and may then sample poses a little ahead of the clock.
 */
#include "CatSceneTestSupport.h"

#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"
#include "Overlay/OverlayWindowController.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

using KeyStage = MirraKeyboardOverlayView::MirraMeetingStage;
using Phase = MirraPothosBreakOverlayView::MirraBreakPhase;
// One frame at 60 Hz, the step at which the exit tests look for a value that changes when it
// should not.
constexpr double kFrame = 1.0 / 60.0;

ReminderEvent startingNow() { return sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()); }
ReminderEvent breakNow() { return sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()); }

} // namespace

// The plays bracket each change closely. She is still trotting at 1.37 s and sits by 1.39 s; the
// switch 0.18 s after that is still at 0 at 1.55 s; the badge, 0.52 s later again, is still full
// at 2.07 s and fading at 2.2 s.
TEST(KeyboardTimeline, CatSitsThenTheKeysBounceAndTheScreenSwitches)
{
    SceneRig<MirraKeyboardOverlayView> rig(QSize(1440, 900), false, startingNow());
    EXPECT_EQ(rig.scene->stage(), KeyStage::hidden);
    EXPECT_EQ(rig.scene->pose(rig.now()).sceneOffsetY, 40);
    rig.present();
    const double start = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(rig.scene->stage(), KeyStage::trottingIn);
    // An unpresented scene waits at 40 and jumps to 42 when presented, so the two values tell a
    // waiting scene from the first frame of its entrance.
    EXPECT_EQ(pose(0).sceneOffsetY, 42);
    EXPECT_EQ(pose(0).mirraProgress, 0);

    rig.play(1.37);
    EXPECT_EQ(rig.scene->stage(), KeyStage::trottingIn);
    EXPECT_EQ(pose(1.37).keyMashOpacity, 0);
    rig.play(0.02);
    EXPECT_EQ(rig.scene->stage(), KeyStage::sittingOnKeyboard);
    EXPECT_GT(pose(1.45).keyboardBounceY, 0);
    EXPECT_GT(pose(1.45).keyMashOpacity, 0);
    EXPECT_EQ(pose(1.55).screenSwitched, 0) << "the screen switches 0.18 s after she sits";
    rig.play(0.2);
    EXPECT_GT(pose(1.6).screenSwitched, 0);
    EXPECT_NEAR(pose(2.07).keyMashOpacity, 1, 1e-9) << "the badge fades 0.52 s later";
    rig.play(0.6);
    EXPECT_LT(pose(2.2).keyMashOpacity, 1);

    // The clock now stands at 4.19 s, after the last change. The values must have landed on their
    // targets, not just come near them; the badge keeps its raised offset of -36 although it is
    // invisible.
    rig.play(2);
    const MirraKeyboardOverlayView::Pose rest = pose(4.2);
    EXPECT_EQ(rest.stage, KeyStage::sittingOnKeyboard);
    EXPECT_DOUBLE_EQ(rest.mirraProgress, 1);
    EXPECT_DOUBLE_EQ(rest.keyboardBounceY, 0);
    EXPECT_DOUBLE_EQ(rest.screenSwitched, 1);
    EXPECT_DOUBLE_EQ(rest.keyMashOpacity, 0);
    EXPECT_DOUBLE_EQ(rest.keyMashOffsetY, -36);
    EXPECT_DOUBLE_EQ(rest.sceneOpacity, 1);
    EXPECT_DOUBLE_EQ(rest.backdropVisible, 1);
}

TEST(KeyboardTimeline, ExitBeforeSittingNeverSeatsTheCatOrSwitchesTheScreen)
{
    SceneRig<MirraKeyboardOverlayView> rig(QSize(1440, 900), false, startingNow());
    rig.present();
    // 1 s is before she would sit at about 1.38 s, so the seating, the switch and the badge are
    // all still to come when the exit begins.
    rig.play(1.0);
    rig.withdraw();
    EXPECT_EQ(rig.scene->stage(), KeyStage::exiting);
    EXPECT_FALSE(rig.scene->stages().isRunning());
    // The loop runs to about 3 s after the entrance, past the times of all the cancelled steps, so
    // one left running would show up in some frame.
    for (double at = 0; at < 2.0; at += kFrame) {
        rig.play(kFrame);
        const MirraKeyboardOverlayView::Pose p = rig.scene->pose(rig.now());
        ASSERT_EQ(p.stage, KeyStage::exiting) << at;
        ASSERT_EQ(p.screenSwitched, 0) << at;
        ASSERT_EQ(p.keyMashOpacity, 0) << at;
        ASSERT_EQ(p.keyboardBounceY, 0) << at;
    }
    EXPECT_DOUBLE_EQ(rig.scene->pose(rig.now()).mirraProgress, 1.82);
}

TEST(KeyboardTimeline, ExitAfterTheSwitchKeepsTheCardAndFadesLate)
{
    SceneRig<MirraKeyboardOverlayView> rig(QSize(1440, 900), false, startingNow());
    rig.present();
    rig.play(3);
    rig.withdraw();
    const double exitAt = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(exitAt + at); };
    EXPECT_EQ(rig.scene->stage(), KeyStage::exiting);
    EXPECT_EQ(pose(0.5).screenSwitched, 1);
    EXPECT_EQ(pose(0.54).sceneOpacity, 1) << "the fade waits 0.54 s";
    EXPECT_LT(pose(0.8).sceneOpacity, 1);
    EXPECT_GT(pose(0.5).mirraProgress, 1);
    // The fade starts at 0.54 s and is over by 1.02 s, together with the drop to 28 and the walk
    // off to 1.82.
    EXPECT_NEAR(pose(1.02).sceneOpacity, 0, 1e-9);
    EXPECT_NEAR(pose(1.02).sceneOffsetY, 28, 1e-6);
    EXPECT_NEAR(pose(1.02).mirraProgress, 1.82, 1e-6);

    // Presenting again jumps back to the code screen and the start of the walk.
    rig.present();
    // Nothing was played since the withdrawal, so this entrance interrupts an exit that has just
    // begun. The values must jump to their starts, the switched screen from 1 to 0, and not ease
    // there from the exit.
    const MirraKeyboardOverlayView::Pose again = rig.scene->pose(rig.now());
    EXPECT_EQ(again.stage, KeyStage::trottingIn);
    EXPECT_EQ(again.screenSwitched, 0);
    EXPECT_EQ(again.mirraProgress, 0);
    EXPECT_EQ(again.sceneOffsetY, 42);
}

TEST(PothosTimeline, StretchRelaxThenNap)
{
    SceneRig<MirraPothosBreakOverlayView> rig(QSize(1440, 900), false, breakNow());
    EXPECT_EQ(rig.scene->phase(), Phase::hidden);
    EXPECT_EQ(rig.scene->pose(rig.now()).sceneOffsetY, 48);
    rig.present();
    const double start = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(rig.scene->phase(), Phase::stretching);
    EXPECT_EQ(pose(0).sceneOffsetY, 50);

    rig.play(0.21);
    EXPECT_EQ(pose(0.21).stretchAmount, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.5).stretchAmount, 0);
    EXPECT_NEAR(pose(0.94).stretchAmount, 1, 1e-6);
    // The phase does not change when she starts to relax at about 1.38 s: it stays at stretching
    // until the nap. The falling stretch amount is the sign of relaxing.
    rig.play(1.15);
    EXPECT_NEAR(pose(1.37).stretchAmount, 1, 1e-6);
    EXPECT_LT(pose(1.5).stretchAmount, 1);
    EXPECT_EQ(rig.scene->phase(), Phase::stretching);
    rig.play(0.32);
    EXPECT_EQ(rig.scene->phase(), Phase::napping) << "the nap begins at 1.69 s, while she still relaxes";
    EXPECT_GT(pose(1.7).stretchAmount, 0);
    EXPECT_NEAR(pose(1.82).stretchAmount, 0, 1e-6);
}

TEST(PothosTimeline, ExitDuringTheStretchNeverRelaxesOrNaps)
{
    SceneRig<MirraPothosBreakOverlayView> rig(QSize(1440, 900), false, breakNow());
    rig.present();
    rig.play(0.6);
    const double stretched = rig.scene->pose(rig.now()).stretchAmount;
    EXPECT_GT(stretched, 0);
    rig.withdraw();
    // Withdrawn at 0.6 s and followed for 2.5 s, the scene passes both 1.38 s and 1.69 s, where
    // relaxing and napping would have begun.
    for (double at = 0; at < 2.5; at += kFrame) {
        rig.play(kFrame);
        const MirraPothosBreakOverlayView::Pose p = rig.scene->pose(rig.now());
        ASSERT_EQ(p.phase, Phase::exiting) << at;
        // The stretch under way runs out; she never relaxes or naps.
        ASSERT_GE(p.stretchAmount, stretched) << at;
    }
    EXPECT_EQ(rig.scene->pose(rig.now()).sceneOffsetY, 44);

    // A second entrance starts the whole sequence again, from no stretch.
    rig.present();
    EXPECT_EQ(rig.scene->phase(), Phase::stretching);
    EXPECT_EQ(rig.scene->pose(rig.now()).stretchAmount, 0);
}

TEST(HangingTagTimeline, TagDropsThenTheCatSlidesInAndTheTapsStartOver)
{
    SceneRig<MirraHangingTagOverlayView> rig;
    EXPECT_EQ(rig.scene->pose(rig.now()).tagDropY, -260);
    rig.present();
    const double start = rig.now();
    // Two starts are kept because the pose is asked for in the rig's own time, but the tap motion
    // in reference seconds taken from the wall clock.
    const double startReference = SceneClock::referenceSeconds(rig.clock.wallTime());
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_NEAR(pose(0.12).catOffsetX, -54, 1e-6) << "the cat follows 0.12 s later";
    EXPECT_GT(pose(0.1).tagDropY, -260);
    rig.play(3);
    EXPECT_DOUBLE_EQ(pose(3).tagDropY, 0);
    EXPECT_DOUBLE_EQ(pose(3).catOffsetX, 0);
    EXPECT_DOUBLE_EQ(pose(3).catOpacity, 1);
    // The tap cycle is timed from this entrance.
    const MirraHangingTagOverlayView::TagPawMotion tap = rig.scene->computeTagAndPawMotion(startReference + 1.22);
    EXPECT_NEAR(tap.pawLift, 1, 1e-6);
    EXPECT_NEAR(tap.tagAngle, MirraHangingTagOverlayView::motionSinceEntrance(1.22).tagAngle, 1e-5);

    rig.withdraw();
    const double exitAt = rig.now();
    // The exit ends at -220 and -46, not at the entrance's -260 and -54, so the next entrance has
    // to reset the offsets itself.
    EXPECT_NEAR(rig.scene->pose(exitAt + 0.44).tagDropY, -220, 1e-6);
    EXPECT_NEAR(rig.scene->pose(exitAt + 0.44).catOffsetX, -46, 1e-6);

    rig.play(1);
    rig.present();
    const double again = SceneClock::referenceSeconds(rig.clock.wallTime());
    // At the start of a cycle the angle is 0. Had the cycle run on from the first entrance 4 s
    // ago, the sway alone, 0.75 * sin(1.25 * 4), would give about -0.72.
    EXPECT_NEAR(rig.scene->computeTagAndPawMotion(again).tagAngle, 0, 1e-5);
    EXPECT_EQ(rig.scene->pose(rig.now()).tagDropY, -260);
}

TEST(CatStaticPreviews, RestInTheirPreviewPoseAndIgnorePresenting)
{
    SceneRig<MirraHangingTagOverlayView> tag(QSize(1440, 900), true);
    SceneRig<MirraKeyboardOverlayView> keyboard(QSize(1440, 900), true, startingNow());
    SceneRig<MirraPothosBreakOverlayView> pothos(QSize(1440, 900), true, breakNow());
    // The first round sees the untouched previews; the second sees them after an entrance, some
    // playing and an exit, and expects the very same poses.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(tag.scene->pose(tag.now()), (MirraHangingTagOverlayView::Pose{1, 0, 1, 0, 1}));
        EXPECT_EQ(tag.scene->computeTagAndPawMotion(123.0), MirraHangingTagOverlayView::kPreviewMotion);
        EXPECT_EQ(keyboard.scene->pose(keyboard.now()),
                  (MirraKeyboardOverlayView::Pose{KeyStage::sittingOnKeyboard, 1, 1, 0, 1, 0, 1, 0, 0}));
        EXPECT_EQ(pothos.scene->pose(pothos.now()),
                  (MirraPothosBreakOverlayView::Pose{Phase::napping, 1, 1, 0, 0}));
        tag.present();
        keyboard.present();
        pothos.present();
        tag.play(0.3);
        keyboard.play(0.3);
        pothos.play(0.3);
        tag.withdraw();
        keyboard.withdraw();
        pothos.withdraw();
    }
}

// Every exit has played out before the controller takes the panels away.
TEST(CatExits, FinishWithinTheControllersHideDelay)
{
    // The pose a minute after the exit began stands for its final state, so one check serves all
    // three scenes without listing their end values. The comparison is exact: a value still easing
    // at the hide delay fails.
    auto check = [](auto &rig, OverlayAnimationStyle style, double settle) {
        rig.present();
        rig.play(settle);
        rig.withdraw();
        const double delay = OverlayWindowController::exitDelay(style);
        const double exitAt = rig.now();
        EXPECT_TRUE(rig.scene->pose(exitAt + delay) == rig.scene->pose(exitAt + 60)) << rawValue(style).toStdString();
        EXPECT_EQ(rig.scene->backdrop(exitAt + delay), 0);
    };
    // 0.5 s cuts each entrance short, with the keyboard cat still walking and the shelf cat in
    // mid-stretch; by 3 s the entrances have played out.
    for (const double settle : {0.5, 3.0}) {
        SceneRig<MirraHangingTagOverlayView> tag;
        check(tag, OverlayAnimationStyle::mirraHangingTag, settle);
        SceneRig<MirraKeyboardOverlayView> keyboard(QSize(1440, 900), false, startingNow());
        check(keyboard, OverlayAnimationStyle::mirraKeyboardMeeting, settle);
        SceneRig<MirraPothosBreakOverlayView> pothos(QSize(1440, 900), false, breakNow());
        check(pothos, OverlayAnimationStyle::mirraPothosBreak, settle);
    }
    // The keyboard scene's exit is over by 1.02 s, which leaves 0.04 s to spare; a longer exit
    // needs a longer delay here.
    EXPECT_DOUBLE_EQ(OverlayWindowController::exitDelay(OverlayAnimationStyle::mirraKeyboardMeeting), 1.06);
}
