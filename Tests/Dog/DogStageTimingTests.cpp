/*
 * Checks how the three dog scenes move through entrance, rest and exit, and what happens when one
 * interrupts another. `present` and `withdraw` start a movement and `play` lets time pass. `pose`
 * gives the values for one moment and can also be asked about a later moment that has not been
 * played yet. Changes of stage or phase are different: the tests play across them before they
 * look. Offsets are measured from the resting place, with positive Y lower on the screen.
 */
#include "SceneChecks.h"

#include "Overlay/Dog/BalloonBunchDrawing.h"
#include "Overlay/Dog/TobbinBalloonsOverlayView.h"
#include "Overlay/Dog/TobbinMeadowDrawing.h"
#include "Overlay/Dog/TobbinNewspaperOverlayView.h"
#include "Overlay/Dog/TobbinPlayBreakOverlayView.h"
#include "Overlay/OverlayWindowController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velmo;
using namespace velmo::test;

namespace {

using Stage = TobbinNewspaperOverlayView::NewspaperStage;
using Phase = TobbinPlayBreakOverlayView::TobbinBreakPhase;
// One frame at 60 per second, the step used where a test watches a whole movement instead of
// single moments.
constexpr double kFrame = 1.0 / 60.0;

ReminderEvent breakEvent() { return sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()); }
ReminderEvent nowEvent() { return sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()); }

} // namespace

TEST(BalloonsTimeline, FloatsUpTogetherTheCardALittleLaterAndLeavesUpwards)
{
    SceneRig<TobbinBalloonsOverlayView> rig;
    // The two middle numbers are the offsets of the dog and the card, which wait 320 and 360 below
    // their places.
    EXPECT_TRUE(rig.scene->pose(rig.now()) == (TobbinBalloonsOverlayView::Pose{0, 320, 360, 0}));
    rig.present();
    const double start = rig.now();
    // Takes seconds since the entrance. `start` is read once, so the same call works before and
    // after time is played.
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_TRUE(pose(0) == (TobbinBalloonsOverlayView::Pose{0, 320, 360, 0}));
    // The card's spring waits 0.08 s; the dog's starts at once.
    EXPECT_LT(pose(0.05).tobbinFloatY, 320);
    // Compared exactly: until 0.08 s the card's spring has not begun, so the value is still the
    // untouched start.
    EXPECT_EQ(pose(0.07).cardFloatY, 360);
    EXPECT_LT(pose(0.1).cardFloatY, 360);
    // The fades are over by 0.36 s. The springs only draw near their end, so at 4 s they get a
    // looser tolerance of 0.001.
    EXPECT_NEAR(pose(0.36).contentOpacity, 1, 1e-9);
    EXPECT_NEAR(pose(0.36).backdropVisible, 1, 1e-9);
    rig.play(4);
    EXPECT_NEAR(pose(4).tobbinFloatY, 0, 1e-3);
    EXPECT_NEAR(pose(4).cardFloatY, 0, 1e-3);

    rig.withdraw();
    const double exitAt = rig.now();
    // 0 is the resting offset, so even the first frame of the exit must not dip below the resting
    // place.
    double lastDog = 0, lastCard = 0;
    // 0.48 s is 28.8 frames, so the loop stops at frame 28, about 0.467 s; the end itself is
    // checked after it.
    for (double at = kFrame; at <= 0.48 + 1e-9; at += kFrame) {
        const TobbinBalloonsOverlayView::Pose p = rig.scene->pose(exitAt + at);
        ASSERT_LE(p.tobbinFloatY, lastDog + 1e-9) << "never back down";
        ASSERT_LE(p.cardFloatY, lastCard + 1e-9);
        lastDog = p.tobbinFloatY;
        lastCard = p.cardFloatY;
    }
    EXPECT_TRUE(rig.scene->pose(exitAt + 0.48) == (TobbinBalloonsOverlayView::Pose{0, -360, -400, 0}));

    // Presented again during the exit: back to the start at once.
    rig.play(0.2);
    // This comes 0.2 s into an exit of 0.48 s. The new entrance starts from the full offsets and
    // does not carry on from where the exit had got to.
    rig.present();
    EXPECT_TRUE(rig.scene->pose(rig.now()) == (TobbinBalloonsOverlayView::Pose{0, 320, 360, 0}));
}

TEST(BalloonsTimeline, IdleMotionAndTheStaticPreview)
{
    SceneRig<TobbinBalloonsOverlayView> live;
    // At t = pi / 3.4 the dog's bob is at its full 7, as in 7 sin(1.7 t) with 1.7 t = pi / 2. The
    // card's bob and tilt have rates and phases of their own, so the two never look locked
    // together.
    const struct {
        double t, dogBob, cardBob, tilt;
    } cases[] = {
        {0, 0, std::sin(1.1) * 6, std::sin(0.5) * 1.2},
        {std::numbers::pi / 3.4, 7, std::sin(1.45 * std::numbers::pi / 3.4 + 1.1) * 6,
         std::sin(1.15 * std::numbers::pi / 3.4 + 0.5) * 1.2},
    };
    for (const auto &c : cases) {
        const TobbinBalloonsOverlayView::Idle idle = live.scene->idle(c.t);
        EXPECT_NEAR(idle.dogBob, c.dogBob, 1e-9);
        EXPECT_NEAR(idle.cardBob, c.cardBob, 1e-9);
        EXPECT_NEAR(idle.cardTiltDegrees, c.tilt, 1e-9);
    }

    SceneRig<TobbinBalloonsOverlayView> preview(QSize(1440, 900), true);
    // An arbitrary time: the idle motion of a preview must be zero whatever time is asked for.
    const TobbinBalloonsOverlayView::Idle still = preview.scene->idle(123.4);
    EXPECT_EQ(still.dogBob, 0);
    EXPECT_EQ(still.cardBob, 0);
    EXPECT_EQ(still.cardTiltDegrees, 0);
    // Presenting and withdrawing must not move a preview either; it stays at rest and fully
    // visible.
    preview.present();
    preview.play(0.5);
    preview.withdraw();
    preview.play(0.5);
    EXPECT_TRUE(preview.scene->pose(preview.now()) == (TobbinBalloonsOverlayView::Pose{1, 0, 0, 1}));
}

TEST(BalloonsTimeline, BalloonsSwayOutOfStepOnTheirStrings)
{
    using BalloonBunchDrawing::Rig;
    // At t = 0 each balloon is off its place by (3.5 sin p, 2.5 cos p) of its phase.
    const double phases[] = {0, 1.4, 2.3, 0.8, 3.1};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (const Rig rig : {Rig::dog, Rig::canopy}) {
            // The canopy uses the dog's phases moved on by 1.8, so the two bunches differ: balloon
            // 1 has 1.4 on the dog's rig and 3.2 on the canopy.
            const double p = phases[i] + (rig == Rig::canopy ? 1.8 : 0);
            const QPointF place =
                BalloonBunchDrawing::anchor(rig) + BalloonBunchDrawing::balloons(rig)[size_t(i)].offset;
            const QPointF centre = BalloonBunchDrawing::balloonCentre(rig, i, 0);
            // Balloon 0 of the dog has phase 0, so at t = 0 it is off by (0, 2.5): no sway and the
            // full bob.
            EXPECT_NEAR(centre.x() - place.x(), 3.5 * std::sin(p), 1e-9);
            EXPECT_NEAR(centre.y() - place.y(), 2.5 * std::cos(p), 1e-9);
            // The string ends under the balloon's sway, not its bob.
            const QPointF end = BalloonBunchDrawing::stringEnd(rig, i, 0);
            EXPECT_NEAR(end.x(), centre.x(), 1e-9);
            // Measured from `place` and not from `centre`: the end stays 4 below the balloon's
            // unmoved lower edge. If it followed the bob, it would be 2.5 off for balloon 0 of the
            // dog.
            EXPECT_NEAR(end.y(), place.y() + BalloonBunchDrawing::balloons(rig)[size_t(i)].radii.height() + 4, 1e-9);
        }
    }
    EXPECT_EQ(BalloonBunchDrawing::anchor(Rig::dog), QPointF(115, 226));
    EXPECT_EQ(BalloonBunchDrawing::anchor(Rig::canopy), QPointF(170, 146));
}

TEST(NewspaperTimeline, TrotsInSitsAndUnfoldsThePage)
{
    SceneRig<TobbinNewspaperOverlayView> rig(QSize(1440, 900), false, nowEvent());
    EXPECT_EQ(rig.scene->stage(), Stage::hidden);
    // Hidden is not quite the start of the entrance: the offset is -440 here and -460 once
    // presented.
    EXPECT_EQ(rig.scene->pose(rig.now()).tobbinOffsetX, -440);
    EXPECT_FALSE(rig.scene->isTrotting()) << "seated while hidden";
    rig.present();
    const double start = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_TRUE(pose(0) == (TobbinNewspaperOverlayView::Pose{Stage::trottingIn, 0, -460, 0, 0.14, 0}));
    EXPECT_TRUE(rig.scene->isTrotting());
    EXPECT_TRUE(rig.scene->isCarryingPaper());
    EXPECT_NEAR(pose(0.34).tobbinOpacity, 1, 1e-9);
    // The slide ends by 0.92 s, which is after the stage has turned to reading, so the dog may
    // still be gliding when it stops trotting.
    EXPECT_NEAR(pose(0.92).tobbinOffsetX, 0, 1e-9);

    // 0.81 s and, after the next step, 0.83 s enclose the change to reading. The paper must still
    // be at exactly 0.14 of its height before it.
    rig.play(0.81);
    EXPECT_EQ(rig.scene->stage(), Stage::trottingIn);
    EXPECT_EQ(pose(0.81).paperScaleY, 0.14);
    rig.play(0.02);
    EXPECT_EQ(rig.scene->stage(), Stage::reading);
    EXPECT_FALSE(rig.scene->isTrotting());
    EXPECT_GT(pose(0.9).paperScaleY, 0.14);
    rig.play(3);
    EXPECT_NEAR(pose(3.83).paperScaleY, 1, 1e-3);
    EXPECT_NEAR(pose(3.83).paperOpacity, 1, 1e-3);

    rig.withdraw();
    EXPECT_EQ(rig.scene->stage(), Stage::exiting);
    EXPECT_TRUE(rig.scene->isTrotting());
    EXPECT_FALSE(rig.scene->isCarryingPaper()) << "it trots off without the paper";
    const double exitAt = rig.now();
    // The paper goes first, in 0.28 s. The dog takes the full 0.48 s and leaves at +460, on the
    // other side from the -460 where it came in.
    EXPECT_NEAR(rig.scene->pose(exitAt + 0.28).paperScaleY, 0.16, 1e-9);
    EXPECT_NEAR(rig.scene->pose(exitAt + 0.28).paperOpacity, 0, 1e-9);
    const TobbinNewspaperOverlayView::Pose gone = rig.scene->pose(exitAt + 0.48);
    EXPECT_EQ(gone.stage, Stage::exiting);
    EXPECT_NEAR(gone.tobbinOffsetX, 460, 1e-9);
    EXPECT_NEAR(gone.tobbinOpacity + gone.paperOpacity + gone.backdropVisible, 0, 1e-9);
}

TEST(NewspaperTimeline, AnEarlyExitNeverUnfoldsThePageAndANewEntranceStartsOver)
{
    SceneRig<TobbinNewspaperOverlayView> rig(QSize(1440, 900), false, nowEvent());
    rig.present();
    rig.play(0.5);
    rig.withdraw();
    // The exit must stop the pending step to reading. Left running, it would open the page about
    // 0.3 s later, in the middle of the exit; the 1.5 s watched below go well past that moment.
    EXPECT_FALSE(rig.scene->stages().isRunning());
    for (double at = 0; at < 1.5; at += kFrame) {
        rig.play(kFrame);
        ASSERT_EQ(rig.scene->stage(), Stage::exiting);
        ASSERT_EQ(rig.scene->pose(rig.now()).paperOpacity, 0);
        // The exit takes the scale towards 0.16 even from 0.14, so the unseen paper may grow by
        // that much and no more.
        ASSERT_LE(rig.scene->pose(rig.now()).paperScaleY, 0.16 + 1e-9);
    }
    rig.present();
    rig.play(0.3);
    rig.withdraw();
    // No time passes between the exit and this entrance. The steps count afresh from this call,
    // which is why 0.83 s are played before the stage is read again.
    rig.present();
    EXPECT_TRUE(rig.scene->pose(rig.now())
                == (TobbinNewspaperOverlayView::Pose{Stage::trottingIn, 0, -460, 0, 0.14, 0}));
    rig.play(0.83);
    EXPECT_EQ(rig.scene->stage(), Stage::reading);
}

TEST(PlayBreakTimeline, TrotsLetsTheBallGoBowsAndRises)
{
    SceneRig<TobbinPlayBreakOverlayView> rig(QSize(1440, 900), false, breakEvent());
    // The fourth value is the scene's vertical offset: 48 while hidden, 50 at the start of an
    // entrance and 44 at the end of an exit.
    EXPECT_TRUE(rig.scene->pose(rig.now()) == (TobbinPlayBreakOverlayView::Pose{Phase::hidden, 0, 0, 48, 0, 0, 0}));
    rig.present();
    const double start = rig.now();
    auto pose = [&](double at) { return rig.scene->pose(start + at); };
    EXPECT_TRUE(pose(0) == (TobbinPlayBreakOverlayView::Pose{Phase::fetchingBall, 0, 0, 50, 0, 0, 0}));
    // Uninterrupted: the trot at 0.12 s, the phase at 1.02 s, the bow at 1.28 s, the rise at 3.63 s.
    const struct {
        double at;
        Phase phase;
        bool trotting, ballGone, bowing;
    } beats[] = {
        {0.11, Phase::fetchingBall, false, false, false}, {0.14, Phase::fetchingBall, true, false, false},
        {1.01, Phase::fetchingBall, true, false, false},  {1.04, Phase::playBowing, true, true, false},
        {1.27, Phase::playBowing, true, true, false},     {1.30, Phase::playBowing, true, true, true},
    };
    // The beats count from the entrance while `play` takes a length of time, so the difference is
    // played: 0.03 s from 0.11 to 0.14.
    double played = 0;
    // The beats come in pairs, one just before a step and one just after it, so a step that comes
    // too early is caught as well as one that comes too late.
    for (const auto &beat : beats) {
        SCOPED_TRACE(beat.at);
        rig.play(beat.at - played);
        played = beat.at;
        EXPECT_EQ(rig.scene->phase(), beat.phase);
        EXPECT_EQ(pose(beat.at).trotProgress > 0, beat.trotting);
        EXPECT_EQ(pose(beat.at).ballDropped > 0, beat.ballGone);
        EXPECT_EQ(pose(beat.at).bowAmount > 0, beat.bowing);
    }
    // This is 0.01 s before the rise, so the bow must still be almost full.
    rig.play(3.62 - played);
    EXPECT_NEAR(pose(3.62).bowAmount, 1, 1e-3) << "held";
    // Playing to 3.65 s crosses the rise at 3.63 s. The pose is then asked for a little ahead, at
    // 3.7 s, when the bow has begun to ease.
    rig.play(0.03);
    EXPECT_LT(pose(3.7).bowAmount, 1);
    rig.play(3);
    // 3.62 + 0.03 + 3 = 6.65 s, the moment the rig has reached.
    const TobbinPlayBreakOverlayView::Pose rest = pose(6.65);
    EXPECT_EQ(rest.phase, Phase::playBowing) << "until an exit";
    EXPECT_NEAR(rest.bowAmount, 0, 1e-3);
    EXPECT_NEAR(rest.trotProgress, 1, 1e-9);
    EXPECT_NEAR(rest.ballDropped, 1, 1e-3);
    EXPECT_NEAR(rest.sceneOffsetY, 0, 1e-3);
}

TEST(PlayBreakTimeline, AnExitDuringTheTrotBowsStillHoldingTheBall)
{
    SceneRig<TobbinPlayBreakOverlayView> rig(QSize(1440, 900), false, breakEvent());
    rig.present();
    // At 0.6 s the trot has begun, at 0.12 s, but the ball is not let go until 1.02 s. The loop
    // below goes on to 4.6 s, past the times of all the later steps, so one that the exit failed
    // to cancel would show.
    rig.play(0.6);
    rig.withdraw();
    EXPECT_EQ(rig.scene->phase(), Phase::exiting);
    for (double at = 0; at < 4; at += kFrame) {
        rig.play(kFrame);
        const TobbinPlayBreakOverlayView::Pose p = rig.scene->pose(rig.now());
        ASSERT_EQ(p.ballDropped, 0) << "the ball stays in the mouth";
        ASSERT_EQ(p.bowAmount, 0);
        ASSERT_EQ(p.phase, Phase::exiting);
    }
    const TobbinPlayBreakOverlayView::Pose end = rig.scene->pose(rig.now());
    EXPECT_EQ(end.sceneOffsetY, 44);
    EXPECT_EQ(end.sceneOpacity, 0);

    rig.present();
    EXPECT_TRUE(rig.scene->pose(rig.now())
                == (TobbinPlayBreakOverlayView::Pose{Phase::fetchingBall, 0, 0, 50, 0, 0, 0}));
}

TEST(PlayBreakTimeline, MeadowFormulas)
{
    EXPECT_EQ(TobbinMeadowDrawing::dogX(0), 86);
    EXPECT_EQ(TobbinMeadowDrawing::dogX(1), 228);
    // Progress beyond either end is held, so the dog stays between 86 and 228.
    EXPECT_EQ(TobbinMeadowDrawing::dogX(1.2), 228);
    EXPECT_EQ(TobbinMeadowDrawing::dogX(-0.1), 86);

    // Below 0.15 the result is empty, as the ball has not left the mouth yet.
    EXPECT_FALSE(TobbinMeadowDrawing::groundBall(0));
    EXPECT_FALSE(TobbinMeadowDrawing::groundBall(0.149));
    const struct {
        double dropped;
        QPointF centre;
    } flight[] = {{0.15, {282, 166}}, {0.575, {326, 184 - 28}}, {1, {370, 202}}, {1.12, {370, 202}}};
    // 0.575 is halfway from 0.15 to 1, so x is midway between 282 and 370, at 326. The height is
    // midway between 166 and 202, at 184, raised by 28 for the arc.
    for (const auto &f : flight) {
        SCOPED_TRACE(f.dropped);
        const auto ball = TobbinMeadowDrawing::groundBall(f.dropped);
        ASSERT_TRUE(ball);
        EXPECT_NEAR(ball->centre.x(), f.centre.x(), 1e-9);
        EXPECT_NEAR(ball->centre.y(), f.centre.y(), 1e-9);
    }

    // The arcs fade in as the trot goes from 0.65 to 1: 0.825 is halfway and gives half of 0.65.
    // The second argument makes them pulse, from 0.65 at 0 up to 1 at pi / 10.4, and progress
    // above 1 counts as 1.
    EXPECT_EQ(TobbinMeadowDrawing::motionArcsOpacity(0.65, 0), 0);
    EXPECT_NEAR(TobbinMeadowDrawing::motionArcsOpacity(1, 0), 0.65, 1e-9);
    EXPECT_NEAR(TobbinMeadowDrawing::motionArcsOpacity(0.825, 0), 0.325, 1e-9);
    EXPECT_NEAR(TobbinMeadowDrawing::motionArcsOpacity(1.2, std::numbers::pi / 10.4), 1, 1e-9);

    // The ball's spring overshoots past 1; the ball never flies past its landing.
    SceneRig<TobbinPlayBreakOverlayView> rig(QSize(1440, 900), false, breakEvent());
    rig.present();
    double most = 0;
    for (double at = 0; at < 2.5; at += kFrame) {
        rig.play(kFrame);
        // Keeps the largest value seen, since the overshoot lasts a few frames and is gone once
        // the spring settles.
        most = std::max(most, rig.scene->pose(rig.now()).ballDropped);
    }
    EXPECT_GT(most, 1.01);
    EXPECT_EQ(TobbinMeadowDrawing::groundBall(most)->centre, QPointF(370, 202));
}

TEST(PlayBreakTimeline, StaticPreviewBowsAtRestAndIgnoresPresenting)
{
    SceneRig<TobbinPlayBreakOverlayView> rig(QSize(1440, 900), true, breakEvent());
    const TobbinPlayBreakOverlayView::Pose still{Phase::playBowing, 1, 1, 0, 1, 1, 1};
    EXPECT_TRUE(rig.scene->pose(rig.now()) == still);
    rig.present();
    rig.play(1);
    rig.withdraw();
    rig.play(1);
    EXPECT_TRUE(rig.scene->pose(rig.now()) == still);

    SceneRig<TobbinNewspaperOverlayView> paper(QSize(1440, 900), true, nowEvent());
    paper.present();
    paper.play(1);
    EXPECT_TRUE(paper.scene->pose(paper.now()) == (TobbinNewspaperOverlayView::Pose{Stage::reading, 1, 0, 1, 1, 1}));
    // A preview is already at the reading stage. Starting the steps would take it back to the
    // trot.
    EXPECT_FALSE(paper.scene->stages().isRunning());
}

// Every exit has played out before the controller takes the panels away.
TEST(DogExits, FinishWithinTheControllersHideDelay)
{
    // At rest, everything has come to its end; early, a step of the entrance
    // still in flight (the trot) may go on, unseen.
    auto check = [](auto &rig, OverlayAnimationStyle style, auto seen) {
        // 3 s are enough for the page to open but end before the break scene's rise at 3.63 s, so
        // that exit begins from a held bow.
        rig.present();
        rig.play(3);
        rig.withdraw();
        const double exitAt = rig.now();
        const double delay = OverlayWindowController::exitDelay(style);
        // The pose a minute later stands for the final state. The two are equal only when nothing
        // is still moving at the end of the delay.
        EXPECT_TRUE(rig.scene->pose(exitAt + delay) == rig.scene->pose(exitAt + 60)) << rawValue(style).toStdString();
        rig.play(1);
        rig.present();
        rig.play(0.3);
        rig.withdraw();
        const auto gone = rig.scene->pose(rig.now() + delay);
        EXPECT_EQ(gone.backdropVisible, 0) << rawValue(style).toStdString();
        // Each scene has its own pose type, so `seen` picks out the opacities that decide whether
        // anything shows.
        EXPECT_NEAR(seen(gone), 0, 1e-9) << rawValue(style).toStdString();
    };
    SceneRig<TobbinBalloonsOverlayView> balloons;
    check(balloons, OverlayAnimationStyle::tobbinBalloons, [](const auto &p) { return p.contentOpacity; });
    SceneRig<TobbinNewspaperOverlayView> paper(QSize(1440, 900), false, nowEvent());
    // The dog and the paper fade separately, so their opacities are added: neither may be left
    // showing.
    check(paper, OverlayAnimationStyle::tobbinNewspaper,
          [](const auto &p) { return p.tobbinOpacity + p.paperOpacity; });
    SceneRig<TobbinPlayBreakOverlayView> play(QSize(1440, 900), false, breakEvent());
    check(play, OverlayAnimationStyle::tobbinPlayBreak, [](const auto &p) { return p.sceneOpacity; });
}
