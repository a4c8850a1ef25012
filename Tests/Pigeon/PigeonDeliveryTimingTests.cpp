/*
 * Steps the two delivery scenes through entrance, rest and exit on a controlled clock and checks
 * the pose at chosen moments. A rig presents or withdraws the scene and plays time forward; pose
 * can also be asked about a moment ahead of the clock, which shows how animations already begun
 * will go on. Later steps of a sequence start only once time has been played past them, so the
 * checks sit just before and just after each start. Interrupted entrances are covered too.
 */
#include "CharacterSceneRig.h"

#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace velmo;
using namespace velmo::test;

namespace {

// One frame at 60 per second; the exit loops advance by this much to look at each frame in
// between, not just at the end.
constexpr double kFrame = 1.0 / 60.0;
using Delivery = CarrierPigeonOverlayView::DeliveryStage;

ReminderEvent nowEvent() { return sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()); }

} // namespace

TEST(MailboxTimeline, MailboxRisesQuilletFliesInThenFlagAndPostcard)
{
    SceneRig<QuilletMailboxOverlayView> rig;
    // The idle pose is not the pose an entrance begins with: the second value is 48 here but 50
    // right after present, and an exit ends at 44.
    EXPECT_EQ(rig.scene->pose(rig.now()), (QuilletMailboxOverlayView::Pose{0, 48, 0, 0, 0, 0.84, -56, 0}));
    rig.present();
    const double start = rig.now();
    // Times are counted from the moment of presenting, so an argument should match the sum of the
    // play calls so far, such as 0.11 + 0.02 + 0.34 = 0.47.
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(pose(0), (QuilletMailboxOverlayView::Pose{0, 50, 0, 0, 0, 0.84, -56, 0}));
    EXPECT_GT(pose(0.05).mailboxOpacity, 0);
    rig.play(0.11);
    // The flight begins between 0.11 and 0.13 seconds; flag and postcard follow together between
    // 0.47 and 0.49.
    EXPECT_EQ(pose(0.11).quilletArrived, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.13).quilletArrived, 0);
    rig.play(0.34);
    EXPECT_EQ(pose(0.47).flagUp, 0);
    EXPECT_EQ(pose(0.47).postcardOpacity, 0);
    rig.play(0.02);
    EXPECT_GT(pose(0.49).flagUp, 0);
    EXPECT_GT(pose(0.49).postcardOpacity, 0);
    rig.play(3);
    const QuilletMailboxOverlayView::Pose rest = pose(3.49);
    EXPECT_NEAR(rest.mailboxOffsetY, 0, 1e-6);
    EXPECT_NEAR(rest.quilletArrived, 1, 1e-6);
    EXPECT_NEAR(rest.flagUp, 1, 1e-6);
    EXPECT_NEAR(rest.postcardScale, 1, 1e-6);
    EXPECT_NEAR(rest.postcardOffsetX, 0, 1e-6);
    EXPECT_NEAR(rest.postcardOpacity, 1, 1e-6);

    rig.withdraw();
    const double exitAt = rig.now();
    // On the way out the flag is down again after 0.25 seconds, before the whole exit has finished
    // at 0.45.
    EXPECT_NEAR(rig.scene->pose(exitAt + 0.25).flagUp, 0, 1e-9);
    EXPECT_EQ(rig.scene->pose(exitAt + 0.45), (QuilletMailboxOverlayView::Pose{0, 44, 0, 1.65, 0, 0.88, -32, 0}));
}

TEST(MailboxTimeline, ExitBeforeTheLandingNeverRaisesTheFlagOrShowsThePostcard)
{
    // At 0.05 the flight has not started yet, at 0.3 it is under way; in both cases the step that
    // raises the flag is still pending and must be dropped.
    for (const double exitAfter : {0.05, 0.3}) {
        SCOPED_TRACE(exitAfter);
        SceneRig<QuilletMailboxOverlayView> rig;
        rig.present();
        rig.play(exitAfter);
        rig.withdraw();
        double last = rig.scene->pose(rig.now()).quilletArrived;
        for (double at = 0; at < 1; at += kFrame) {
            rig.play(kFrame);
            const QuilletMailboxOverlayView::Pose p = rig.scene->pose(rig.now());
            ASSERT_LE(p.flagUp, 1e-12);
            ASSERT_LE(p.postcardOpacity, 1e-12);
            // The flight value may only grow. Falling back towards 0 would show the bird turning
            // round instead of carrying on to 1.65.
            ASSERT_GE(p.quilletArrived, last - 1e-9) << "one flight across and away";
            last = p.quilletArrived;
        }
        EXPECT_EQ(last, 1.65);
        // Presented again: everything back at once, no animation back.
        rig.present();
        EXPECT_EQ(rig.scene->pose(rig.now()), (QuilletMailboxOverlayView::Pose{0, 50, 0, 0, 0, 0.84, -56, 0}));
    }
}

TEST(CarrierPigeonTimeline, FliesInOpensTheFlapThenTheLetterRises)
{
    SceneRig<CarrierPigeonOverlayView> rig(QSize(1440, 900), false, nowEvent());
    EXPECT_EQ(rig.scene->stage(), Delivery::hidden);
    // The hidden pose has its own offset; presenting moves the pigeon to a start that depends on
    // the screen width.
    EXPECT_EQ(rig.scene->pose(rig.now()).pigeonOffset, QPointF(-760, -260));
    rig.present();
    const double start = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_EQ(rig.scene->stage(), Delivery::flyingIn);
    EXPECT_EQ(pose(0).pigeonOffset, QPointF(-1015.2, -220)); // -(0.58 * 1440 + 180)
    EXPECT_EQ(pose(0).pigeonRotation, 10);
    EXPECT_EQ(pose(0).envelopeScale, 0.28);
    EXPECT_EQ(pose(0).letterRiseY, 96);
    // The fly-in ends near the centre at -20; only later does the pigeon move aside to its resting
    // place at -176.
    EXPECT_NEAR(pose(0.68).pigeonOffset.x(), -20, 1e-6);

    // The flap starts between 0.63 and 0.65 seconds and the letter between 0.88 and 0.90, each
    // shown by a stage that changes within one 0.02 step.
    rig.play(0.63);
    EXPECT_EQ(rig.scene->stage(), Delivery::flyingIn);
    EXPECT_EQ(pose(0.63).flapAngle, 0);
    rig.play(0.02);
    EXPECT_EQ(rig.scene->stage(), Delivery::openingFlap);
    EXPECT_GT(pose(0.7).flapAngle, 0);
    EXPECT_GT(pose(0.7).sealBurstOpacity, 0);
    EXPECT_NEAR(pose(1.0).flapAngle, 180, 1e-6);
    rig.play(0.23);
    EXPECT_EQ(rig.scene->stage(), Delivery::openingFlap);
    EXPECT_EQ(pose(0.88).letterOpacity, 0);
    rig.play(0.02);
    EXPECT_EQ(rig.scene->stage(), Delivery::letterOpen);
    EXPECT_GT(pose(0.92).letterOpacity, 0);
    rig.play(3);
    const CarrierPigeonOverlayView::Pose rest = pose(3.9);
    EXPECT_NEAR(rest.pigeonOffset.x(), -176, 1e-6);
    EXPECT_NEAR(rest.pigeonOffset.y(), -186, 1e-6);
    EXPECT_NEAR(rest.envelopeScale, 1, 1e-6);
    EXPECT_NEAR(rest.letterRiseY, -36, 1e-6);
    EXPECT_NEAR(rest.sealBurstOpacity, 0, 1e-9);
    EXPECT_NEAR(rest.sealBurstScale, 1.45, 1e-9);
    // At rest it bobs 2.2 points; flying, 6.
    const double quarter = std::numbers::pi / 2 / 2.6;
    // A sine at 2.6 radians per second peaks after a quarter period, about 0.6 seconds, so this
    // reads the full height of the bob. The exit check below does the same with 9 radians per
    // second.
    EXPECT_NEAR(rig.scene->bob(quarter), 2.2, 1e-9);

    rig.withdraw();
    EXPECT_EQ(rig.scene->stage(), Delivery::exiting);
    EXPECT_NEAR(rig.scene->bob(std::numbers::pi / 2 / 9), 6, 1e-9);
    const CarrierPigeonOverlayView::Pose gone = rig.scene->pose(rig.now() + 0.51);
    EXPECT_EQ(gone.pigeonOffset, QPointF(1072.8, -310)); // 0.62 * 1440 + 180
    EXPECT_EQ(gone.pigeonRotation, -14);
    EXPECT_EQ(gone.envelopeScale, 0.86);
    EXPECT_EQ(gone.letterRiseY, 64);
    EXPECT_EQ(gone.flapAngle, 0);
    EXPECT_NEAR(gone.sealBurstScale, 1.45, 1e-9) << "the exit leaves the burst as it is";
}

TEST(CarrierPigeonTimeline, EarlyExitNeverOpensTheEnvelope)
{
    SceneRig<CarrierPigeonOverlayView> rig(QSize(1440, 900), false, nowEvent());
    rig.present();
    rig.play(0.4);
    const QPointF atExit = rig.scene->pose(rig.now()).pigeonOffset;
    rig.withdraw();
    // The stage sequence has to stop with the withdrawal. If it ran on, the flap step due at about
    // 0.65 seconds would open the envelope while the pigeon is leaving.
    EXPECT_FALSE(rig.scene->stages().isRunning());
    // The loop runs from 0.4 to about 1.9 seconds after presenting, well past the moments when
    // flap and letter would have started.
    for (double at = 0; at < 1.5; at += kFrame) {
        rig.play(kFrame);
        ASSERT_EQ(rig.scene->stage(), Delivery::exiting);
        const CarrierPigeonOverlayView::Pose p = rig.scene->pose(rig.now());
        ASSERT_LE(p.flapAngle, 1e-12);
        ASSERT_LE(p.letterOpacity, 1e-12);
        ASSERT_LE(p.sealBurstOpacity, 1e-12);
    }
    EXPECT_GT(atExit.x(), -1015.2) << "it flies off from where the fly-in had brought it";
    rig.present();
    EXPECT_EQ(rig.scene->stage(), Delivery::flyingIn);
    // A new showing starts from the small envelope again, not from the scale the exit left behind.
    EXPECT_EQ(rig.scene->pose(rig.now()).envelopeScale, 0.28);
}

TEST(CarrierPigeonTimeline, StaticPreviewRestsDelivered)
{
    SceneRig<CarrierPigeonOverlayView> rig(QSize(1440, 900), true, nowEvent());
    rig.present();
    rig.play(1);
    const CarrierPigeonOverlayView::Pose p = rig.scene->pose(rig.now());
    EXPECT_EQ(p.stage, Delivery::letterOpen);
    // Exact comparison works here because the preview takes its final values directly, whereas the
    // played entrance is compared with a tolerance.
    EXPECT_EQ(p.pigeonOffset, QPointF(-176, -186));
    EXPECT_EQ(p.flapAngle, 180);
    EXPECT_EQ(p.letterRiseY, -36);
    EXPECT_EQ(p.sealBurstOpacity, 0);
    EXPECT_EQ(p.backdropVisible, 1);
}
