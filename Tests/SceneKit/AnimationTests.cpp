/*
 * Exercises timed curves, springs, animated values and the step timeline by passing every time in
 * as a plain number of seconds, so no case waits on a real clock. A Curve turns elapsed time into
 * progress, an Animated value uses a curve to move from what it shows now to a target, and a
 * StageTimeline runs callbacks once advance reaches their due times. Values are asked for at
 * chosen moments after set or animate, while a timeline acts only inside advance.
 */
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Curve.h"
#include "Overlay/SceneKit/StageTimeline.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmo;

namespace {

struct EaseCase {
    const char *name;
    Curve curve;
    // Elapsed time in seconds, not a fraction of the duration: 2.0 on a four-second curve is its
    // half-way point.
    double x;
    double expected;
};

} // namespace

// The repeat rows follow from lap arithmetic. Ten seconds into eight-second laps is 2 s into the
// second, so 2 / 8 = 0.25. With autoreverse a two-second curve takes 4 s there and back: at 3 s it
// has come half way back, 0.5, and at 4.5 s it is 0.5 s into a new forward lap, 0.25. A finite
// count rests at 1 when its laps are over.
TEST(CurveTest, TimedCurvesFollowTheirBezierAndRepeatRules)
{
    // Expected values of the standard curves, as browsers and animation tools give them.
    const EaseCase cases[] = {
        {"linear half", Curve::linear(1), 0.5, 0.5},
        {"easeInOut half", Curve::easeInOut(1), 0.5, 0.5},
        {"easeIn half", Curve::easeIn(1), 0.5, 0.3153},
        {"easeOut half", Curve::easeOut(1), 0.5, 0.6847},
        {"easeIn quarter", Curve::easeIn(1), 0.25, 0.0935},
        {"timing 0.25,0.1,0.25,1 half", Curve::timing(0.25, 0.1, 0.25, 1, 1), 0.5, 0.8024},
        {"duration scales time", Curve::easeInOut(4), 2.0, 0.5},
        {"before the delay", Curve::linear(1).delayed(0.5), 0.4, 0},
        {"after the delay", Curve::linear(1).delayed(0.5), 1.0, 0.5},
        {"finished", Curve::easeOut(0.3), 5, 1},
        {"forever, second lap", Curve::linear(8).repeatForever(false), 10, 0.25},
        {"autoreverse, coming back", Curve::linear(2).repeatForever(true), 3, 0.5},
        {"autoreverse, third lap", Curve::linear(2).repeatForever(true), 4.5, 0.25},
        {"two laps then rest", Curve::linear(1).repeatCount(2, false), 7, 1},
    };
    for (const EaseCase &c : cases)
        EXPECT_NEAR(c.curve.progress(c.x), c.expected, 2e-3) << c.name;

    // An endless curve has no total, so callers must check the optional before using it. A delay
    // counts towards the total: 0.25 + 0.4 = 0.65.
    EXPECT_FALSE(Curve::linear(8).repeatForever(false).totalDuration().has_value());
    EXPECT_DOUBLE_EQ(*Curve::easeIn(0.4).delayed(0.25).totalDuration(), 0.65);
}

TEST(CurveTest, EasingsRunFromZeroToOneWithoutGoingBack)
{
    for (const Curve &curve : {Curve::easeIn(1), Curve::easeOut(1), Curve::easeInOut(1), Curve::timing(0.2, 0.9, 0.3, 1, 1)}) {
        double last = 0;
        for (int i = 0; i <= 100; ++i) {
            const double value = curve.progress(i / 100.0);
            // The slack of 1e-9 forgives rounding in the Bezier solution, not a visible step back.
            EXPECT_GE(value, last - 1e-9);
            last = value;
        }
        // The ends are compared without the 2e-3 tolerance used above, because a value that stops
        // just short of 1 would never quite reach its target.
        EXPECT_DOUBLE_EQ(curve.progress(0), 0);
        EXPECT_DOUBLE_EQ(curve.progress(1), 1);
    }
}

TEST(AnimatedTest, SetJumpsAndTimedAnimationsRunFromTheValueOnScreen)
{
    Animated<double> value(0.0);
    value.set(5);
    EXPECT_DOUBLE_EQ(value.value(0), 5);
    EXPECT_FALSE(value.isAnimating(0));

    // The third argument is the start time on the same scale that value() is asked with, so the
    // run covers 10 to 11 and the end itself no longer counts as animating.
    value.animate(15, Curve::linear(1), 10);
    EXPECT_DOUBLE_EQ(value.value(9), 5) << "before it began";
    EXPECT_DOUBLE_EQ(value.value(10.5), 10);
    EXPECT_TRUE(value.isAnimating(10.5));
    EXPECT_DOUBLE_EQ(value.value(11), 15);
    EXPECT_FALSE(value.isAnimating(11));

    // Retargeted half way: the new run starts where the old one was.
    value.animate(0, Curve::linear(1), 20);
    // At 20.5 the run from 15 to 0 stands at 7.5, which becomes the new start. One second into the
    // two-second run the value is 7.5 + 92.5 / 2 = 53.75.
    value.animate(100, Curve::linear(2), 20.5);
    EXPECT_NEAR(value.value(20.5), 7.5, 1e-9);
    EXPECT_NEAR(value.value(21.5), 53.75, 1e-9);
    EXPECT_EQ(value.target(), 100);

    Animated<QPointF> point(QPointF(0, 0));
    // Both coordinates share one progress, so a point travels in a straight line whatever the
    // easing.
    point.animate(QPointF(10, -20), Curve::easeInOut(1), 0);
    EXPECT_NEAR(point.value(0.5).x(), 5, 1e-6);
    EXPECT_NEAR(point.value(0.5).y(), -10, 1e-6);
}

TEST(AnimatedTest, SpringsSettleOnTheTargetAndOvershootOnlyWhenUnderdamped)
{
    struct Case {
        double damping;
        bool overshoots;
    };
    for (const Case c : {Case{0.5, true}, Case{0.8, true}, Case{1.0, false}, Case{1.6, false}}) {
        Animated<double> value(0.0);
        value.animate(1, Curve::spring(0.48, c.damping), 0);
        double peak = 0;
        for (int i = 0; i <= 400; ++i)
            peak = std::max(peak, value.value(i / 100.0));
        // The margin of 0.001 keeps rounding near the target from counting as overshoot; the peak
        // is sampled every 10 ms over 4 s.
        EXPECT_EQ(peak > 1.001, c.overshoots) << "damping " << c.damping << " peak " << peak;
        const std::optional<double> end = value.endTime();
        ASSERT_TRUE(end.has_value());
        EXPECT_LT(*end, 6.0);
        // At its end time the spring gives the exact target, so no tiny remainder is left when
        // animation stops.
        EXPECT_DOUBLE_EQ(value.value(*end), 1);
        EXPECT_FALSE(value.isAnimating(*end));
    }

    // A response of 0.48 s with damping 0.8 is nearly there after half a second.
    Animated<double> card(0.0);
    card.animate(1, Curve::spring(0.48, 0.8), 0);
    EXPECT_NEAR(card.value(0.5), 1, 0.03);
    EXPECT_NEAR(card.value(0), 0, 1e-12);
}

TEST(AnimatedTest, ARetargetedSpringKeepsItsValueAndVelocity)
{
    Animated<double> value(0.0);
    value.animate(1, Curve::spring(0.5, 0.7), 0);
    const double at = 0.12;
    const double before = value.value(at);
    const double velocityBefore = value.velocity(at);
    // Guards the test itself: with hardly any speed at the moment of the turn, the momentum check
    // below would prove nothing.
    ASSERT_GT(velocityBefore, 0.5);

    value.animate(0, Curve::spring(0.5, 0.7), at);
    EXPECT_NEAR(value.value(at), before, 1e-9) << "no jump";
    EXPECT_NEAR(value.velocity(at), velocityBefore, 0.05 * velocityBefore) << "momentum kept";
    // Still moving up for a moment before it turns back to 0.
    EXPECT_GT(value.value(at + 0.02), before);
    EXPECT_NEAR(value.value(at + 5), 0, 1e-9);
}

TEST(AnimatedTest, ADelayedSpringWaitsAtTheValueOnScreen)
{
    Animated<double> value(2.0);
    // Starting at 1 with a delay of 0.3, the spring first moves at 1.3. The wait already counts as
    // animating, so whoever drives frames by isAnimating keeps going until the movement begins.
    value.animate(4, Curve::spring(0.4, 1).delayed(0.3), 1);
    EXPECT_DOUBLE_EQ(value.value(1.2), 2);
    EXPECT_GT(value.value(1.5), 2.5);
    EXPECT_TRUE(value.isAnimating(1.2));
}

TEST(StageTimelineTest, StepsApplyAtCumulativeDelaysWithTheirDueTimes)
{
    StageTimeline timeline;
    QStringList log;
    auto step = [&](const char *name) { return [&log, name](double at) { log << QStringLiteral("%1@%2").arg(name).arg(at); }; };
    // Each delay counts from the step before it, so the steps fall due at 10.5, 10.75 and 11.75.
    timeline.run(10, {{0.5, step("a")}, {0.25, step("b")}, {1.0, step("c")}});

    timeline.advance(10.4);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(timeline.nextDueTime(), 10.5);
    // A late frame applies everything that fell due, each with its own moment.
    timeline.advance(10.9);
    EXPECT_EQ(log, (QStringList{"a@10.5", "b@10.75"}));
    EXPECT_TRUE(timeline.isRunning());
    timeline.advance(11.75);
    EXPECT_EQ(log.last(), "c@11.75");
    EXPECT_FALSE(timeline.isRunning());
    EXPECT_FALSE(timeline.nextDueTime().has_value());
}

TEST(StageTimelineTest, CancelAndRestartDropTheStepsOfTheEarlierRun)
{
    StageTimeline timeline;
    QStringList log;
    timeline.run(0, {{1, [&](double) { log << "old"; }}});
    const quint64 first = timeline.generation();
    timeline.cancel();
    // Cancelling raises the generation too, so a number remembered from an earlier run no longer
    // matches.
    EXPECT_GT(timeline.generation(), first);
    timeline.advance(5);
    EXPECT_TRUE(log.isEmpty());

    // A step that restarts the timeline: what the old run still had never applies.
    timeline.run(0, {{1, [&](double at) {
                          log << "restart";
                          // Runs inside advance, while the old list is still being worked through.
                          // The new step is due at 1 + 2 = 3; "stale" was due at 1.5, within the
                          // same advance(2), and must be dropped all the same.
                          timeline.run(at, {{2, [&](double) { log << "new"; }}});
                      }},
                     {0.5, [&](double) { log << "stale"; }}});
    timeline.advance(2);
    EXPECT_EQ(log, (QStringList{"restart"}));
    timeline.advance(3);
    EXPECT_EQ(log, (QStringList{"restart", "new"}));
}
