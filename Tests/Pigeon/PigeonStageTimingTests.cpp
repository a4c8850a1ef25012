/*
 * Checks how the pigeon scenes move over time, without drawing anything. The rig's clock advances
 * only through play(), and pose() can be asked about any moment, so tests compare poses at exact
 * times after present() or withdraw(). The mirror break is followed through entrance, rest, early
 * exit and static preview, and all three scenes are then held to the controller's exit delay.
 */
#include "CharacterSceneRig.h"

#include "Overlay/OverlayWindowController.h"
#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// One frame at 60 per second, in seconds, about 0.0167.
constexpr double kFrame = 1.0 / 60.0;

ReminderEvent breakEvent() { return sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()); }

} // namespace

TEST(MirrorBreakTimeline, RoomRisesThenThePigeonFliesToTheMirror)
{
    SceneRig<PigeonMirrorBreakOverlayView> rig(QSize(1440, 900), false, breakEvent());
    // Before it is presented the scene sits at an offset of 48; present() moves the start of the
    // entrance to 50.
    EXPECT_EQ(rig.scene->pose(rig.now()), (PigeonMirrorBreakOverlayView::Pose{0, 48, 0, 0}));
    rig.present();
    const double start = rig.now();
    // Reads the pose at a time counted from the presentation. It does not move the clock, so
    // stages that are due later still need play().
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(pose(0), (PigeonMirrorBreakOverlayView::Pose{0, 50, 0, 0}));
    EXPECT_GT(pose(0.1).backdropVisible, 0);
    EXPECT_LT(pose(0.1).sceneOffsetY, 50);
    rig.play(0.15);
    // The flight is a stage of its own that starts between 0.15 and 0.17 seconds, after the room
    // has begun to rise.
    EXPECT_EQ(pose(0.15).quilletArrived, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.17).quilletArrived, 0);
    rig.play(3);
    // 0.15 + 0.02 + 3 seconds have been played by now.
    const PigeonMirrorBreakOverlayView::Pose rest = pose(3.17);
    EXPECT_NEAR(rest.sceneOffsetY, 0, 1e-6);
    EXPECT_NEAR(rest.sceneOpacity, 1, 1e-6);
    EXPECT_NEAR(rest.quilletArrived, 1, 1e-6);
    EXPECT_EQ(rest.backdropVisible, 1);

    rig.withdraw();
    const double exitAt = rig.now();
    // 0.43 seconds after withdrawing, the exit is complete: the comparison is exact. The pigeon's
    // value ends at 1.65, past the 1 of its place at the mirror, so it flies on and does not turn
    // back.
    EXPECT_EQ(rig.scene->pose(exitAt + 0.43), (PigeonMirrorBreakOverlayView::Pose{0, 40, 0, 1.65}));
}

TEST(MirrorBreakTimeline, EarlyExitNeverLandsAndAnEntranceStartsOver)
{
    SceneRig<PigeonMirrorBreakOverlayView> rig(QSize(1440, 900), false, breakEvent());
    rig.present();
    // Withdrawn before the flight stage is due, so the pending stage has to be stopped or it would
    // start during the exit.
    rig.play(0.1);
    rig.withdraw();
    EXPECT_FALSE(rig.scene->stages().isRunning());
    double last = 0;
    for (double at = 0; at < 1; at += kFrame) {
        rig.play(kFrame);
        const double q = rig.scene->pose(rig.now()).quilletArrived;
        // The value may stand still but not drop: a drop would show the pigeon turning back.
        ASSERT_GE(q, last) << "straight across in one flight";
        last = q;
    }
    EXPECT_EQ(last, 1.65);

    rig.present();
    // Presenting again begins at the same pose as a first entrance, with nothing left of the 1.65.
    EXPECT_EQ(rig.scene->pose(rig.now()), (PigeonMirrorBreakOverlayView::Pose{0, 50, 0, 0}));
}

TEST(MirrorBreakTimeline, StaticPreviewStaysArrived)
{
    SceneRig<PigeonMirrorBreakOverlayView> rig(QSize(1440, 900), true, breakEvent());
    rig.present();
    rig.play(0.5);
    rig.withdraw();
    rig.play(0.5);
    // Presenting and withdrawing leave the preview in its resting pose, and no stage is started.
    EXPECT_EQ(rig.scene->pose(rig.now()), (PigeonMirrorBreakOverlayView::Pose{1, 0, 1, 1}));
    EXPECT_FALSE(rig.scene->stages().isRunning());
}

// Every exit has played out before the controller takes the panels away.
TEST(PigeonExits, FinishWithinTheControllersHideDelay)
{
    auto check = [](auto &rig, OverlayAnimationStyle style) {
        rig.present();
        rig.play(3);
        rig.withdraw();
        const double delay = OverlayWindowController::exitDelay(style);
        const double exitAt = rig.now();
        // If the pose at the delay equals the one a minute into the exit, nothing was still moving
        // when the panels go.
        EXPECT_TRUE(rig.scene->pose(exitAt + delay) == rig.scene->pose(exitAt + 60)) << rawValue(style).toStdString();
    };
    SceneRig<QuilletMailboxOverlayView> mailbox;
    check(mailbox, OverlayAnimationStyle::quilletMailbox);
    SceneRig<CarrierPigeonOverlayView> carrier(QSize(1440, 900), false,
                                               sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    check(carrier, OverlayAnimationStyle::carrierPigeon);
    SceneRig<PigeonMirrorBreakOverlayView> mirror(QSize(1440, 900), false, breakEvent());
    check(mirror, OverlayAnimationStyle::pigeonMirrorBreak);
}
