/*
 * Checks the shapes and motion formulas of the duck scenes as plain numbers, without painting
 * anything. Some tests compare a few hand-worked times or amounts; others step through a stretch
 * of time and check that a bound holds at each sample. The functions take the time, phase or
 * opening amount as an argument, so tests can ask for any moment directly. In these coordinates y
 * grows downwards, so a lift makes y smaller.
 */
#include "Overlay/Duck/AviatorPlaneDrawing.h"
#include "Overlay/Duck/BeachIslandDrawing.h"
#include "Overlay/Duck/SkyBannerDrawings.h"
#include "Overlay/Duck/SkyCloudsDrawing.h"
#include "Overlay/Duck/StorybookDuckDrawing.h"
#include "Overlay/Duck/ThoughtCloudShape.h"

#include "SceneChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velmo;
using namespace velmo::test;

TEST(BeachIslandGeometry, DeckChairOpensAndClampsOvershoot)
{
    struct Case {
        double c;
        QPointF back, seat, legAEnd, legBEnd;
        double shadow;
    };
    // Every part moves in a straight line between closed and open, so 0.5 lies halfway: the back's
    // x is (246 + 174) / 2 = 210 and the shadow (90 + 224) / 2 = 157. Amounts of 1.3 and -0.2 must
    // give the same chair as 1 and 0. The feet of the legs trade sides on the way: 208 and 234
    // closed, 286 and 196 open.
    const Case cases[] = {
        {0, {246, 162}, {268, 228}, {208, 258}, {234, 258}, 90},
        {0.5, {210, 170}, {313, 227}, {247, 258}, {215, 258}, 157},
        {1, {174, 178}, {358, 226}, {286, 258}, {196, 258}, 224},
        {1.3, {174, 178}, {358, 226}, {286, 258}, {196, 258}, 224},
        {-0.2, {246, 162}, {268, 228}, {208, 258}, {234, 258}, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.c);
        const BeachIslandDrawing::Chair chair = BeachIslandDrawing::chair(c.c);
        expectPoint(chair.backTop, c.back);
        expectPoint(chair.seatEnd, c.seat);
        // The legs hang from fixed offsets to the back and the seat, so they stay attached at
        // every amount. Fully open, this one starts at (204, 218).
        expectPoint(chair.legAStart, c.back + QPointF(30, 40));
        expectPoint(chair.legAEnd, c.legAEnd);
        expectPoint(chair.legBStart, c.seat + QPointF(-20, 4));
        expectPoint(chair.legBEnd, c.legBEnd);
        EXPECT_DOUBLE_EQ(chair.shadowWidth, c.shadow);
    }
}

TEST(BeachIslandGeometry, DuckHopsInAnArcOntoTheChair)
{
    // t = 0 takes the breathing bob out.
    struct Case {
        double d;
        QPointF origin;
        double degrees;
    };
    // Halfway, the straight line between the ends gives (188, 206), and the hop lifts the duck
    // another 38 to 168. The turn is then half of -24 degrees. Amounts outside 0 to 1 stop at the
    // ends.
    const Case cases[] = {
        {0, {116, 216}, 0}, {0.5, {188, 206 - 38}, -12}, {1, {260, 196}, -24}, {1.4, {260, 196}, -24}, {-1, {116, 216}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d);
        const QTransform t = BeachIslandDrawing::duckTransform(c.d, 0);
        expectPoint(t.map(QPointF(0, 0)), c.origin, 1e-9);
        // Subtracting the mapped origin removes the translation. What remains is the scale as the
        // vector's length and the rotation as its angle.
        const QPointF unit = t.map(QPointF(1, 0)) - t.map(QPointF(0, 0));
        EXPECT_NEAR(std::hypot(unit.x(), unit.y()), 1.12, 1e-9);
        EXPECT_NEAR(std::atan2(unit.y(), unit.x()) * 180 / std::numbers::pi, c.degrees, 1e-9);
    }
    // The breathing bob: ±1.8 points at 2.2 rad/s.
    const double quarter = std::numbers::pi / 2 / 2.2;
    // A quarter turn at 2.2 rad/s puts the bob at its full 1.8, which is added to the resting 196.
    EXPECT_NEAR(BeachIslandDrawing::duckTransform(1, quarter).map(QPointF(0, 0)).y(), 197.8, 1e-9);
}

TEST(BeachIslandGeometry, GlintFlashesOnceEveryThreePointTwoSeconds)
{
    // The flash is half a sine over the first 0.6 seconds: 0.85 at 0.3, and sin(π/4) of that at
    // 0.15. From 0.6 on it rests at a quarter of the peak, 0.2125. 3.5 is one period plus 0.3, so
    // the peak returns.
    const std::pair<double, double> cases[] = {
        {0, 0}, {0.3, 0.85}, {0.15, 0.85 * std::sin(std::numbers::pi / 4)}, {0.6, 0.2125}, {2, 0.2125}, {3.5, 0.85}};
    for (const auto &[t, a] : cases)
        EXPECT_NEAR(BeachIslandDrawing::glintOpacity(t), a, 1e-9) << t;
}

TEST(TowingRopes, FanOutFromThePlaneToTheBannersEdges)
{
    const QSizeF canvas(34, 220);
    const SkyBannerDrawings::Rope upper = SkyBannerDrawings::upperRope(canvas, 0, 0, 0);
    const SkyBannerDrawings::Rope lower = SkyBannerDrawings::lowerRope(canvas, 0, 0, 0);
    // Both ropes run past the 34-wide canvas on both sides, from -64 or -66 to 48. The control
    // point's x is 0.2 of the width, 6.8.
    expectPoint(upper.start, {-64, 124});
    expectPoint(upper.end, {48, 64});
    expectPoint(upper.control, {6.8, 98});
    expectPoint(lower.start, {-66, 140});
    expectPoint(lower.end, {48, 160});
    expectPoint(lower.control, {6.8, 156});

    // Bobbing in step moves the ropes whole; the sway pushes the middles apart.
    const SkyBannerDrawings::Rope moved = SkyBannerDrawings::upperRope(canvas, 5, 5, 0);
    expectPoint(moved.start - upper.start, {0, 5});
    expectPoint(moved.control - upper.control, {0, 5});
    const double phase = std::numbers::pi / 2;
    EXPECT_NEAR(SkyBannerDrawings::upperRope(canvas, 0, 0, phase).control.y() - upper.control.y(), 3.5, 1e-9);
    // The lower rope sways the opposite way and 0.7 times as far: 0.7 * 3.5 = 2.45.
    EXPECT_NEAR(SkyBannerDrawings::lowerRope(canvas, 0, 0, phase).control.y() - lower.control.y(), -2.45, 1e-9);
}

TEST(WavingBanner, NotchStaysNearHalfHeightAndOutlineStaysClosed)
{
    const QSizeF size(540, 240);
    // Steps through one full turn of the phase. The ASSERT checks stop at the first bad phase
    // instead of reporting every later one too.
    for (double p = 0; p < 2 * std::numbers::pi; p += 0.05) {
        const QPointF notch = SkyBannerDrawings::wavingBannerNotch(size, p);
        ASSERT_NEAR(notch.x(), 540 - 26, 1e-9);
        ASSERT_LE(std::abs(notch.y() - 120), 2.25) << p;
        const QPainterPath path = SkyBannerDrawings::wavingBannerPath(size, p);
        // First and last elements are compared exactly, so the outline must end on its starting
        // point and not merely near it.
        ASSERT_EQ(path.elementAt(0).x, path.elementAt(path.elementCount() - 1).x);
        ASSERT_EQ(path.elementAt(0).y, path.elementAt(path.elementCount() - 1).y);
        ASSERT_TRUE(path.contains(QPointF(270, 120)));
        // This point is 4 inside the right edge but beyond the notch at 514, so it must be outside
        // the shape.
        ASSERT_FALSE(path.contains(QPointF(536, 120))) << "the notch cuts into the tail";
    }
}

TEST(SkyClouds, PuffsDriftRightAndWrap)
{
    const QSizeF screen(1000, 800);
    // Puff 1: x = fmod(0.12 * 1260 + 44 t, 1260) - 130 at 0.2 of the height.
    expectPoint(SkyCloudsDrawing::puffPosition(0, screen, 0), {0.12 * 1260 - 130, 160});
    expectPoint(SkyCloudsDrawing::puffPosition(0, screen, 10), {0.12 * 1260 + 440 - 130, 160});
    const double wrapAt = (1260 - 0.12 * 1260) / 44;
    // The wrap comes after (1260 - 151.2) / 44 = 25.2 seconds. There the puff jumps from x 1130 to
    // -130, both off the 1000-wide screen. The extra microsecond makes sure that rounding doesn't
    // leave it just before the jump, and moves it far less than the tolerance.
    EXPECT_NEAR(SkyCloudsDrawing::puffPosition(0, screen, wrapAt + 1e-6).x(), -130, 1e-3);
    expectPoint(SkyCloudsDrawing::puffPosition(2, screen, 0), {0.37 * 1260 - 130, 560});

    // The bank reaches past both screen edges whatever its sway.
    for (double t = 0; t < 14; t += 0.5) {
        const QRectF back = SkyCloudsDrawing::backBankPath(1000, t).boundingRect();
        const QRectF front = SkyCloudsDrawing::frontBankPath(1000, t).boundingRect();
        ASSERT_LE(front.left(), -40);
        ASSERT_GE(front.right(), 1120);
        ASSERT_LE(back.left(), -40);
        // The bounds alone would not show a gap inside the bank, so two points are tested for
        // being filled, one of them 40 past the right screen edge.
        ASSERT_TRUE(SkyCloudsDrawing::frontBankPath(1000, t).contains(QPointF(40, 149)));
        ASSERT_TRUE(SkyCloudsDrawing::frontBankPath(1000, t).contains(QPointF(1040, 149)));
    }
}

TEST(ThoughtCloud, BumpsRiseAboveTheirEndsAndStayNearTheFrame)
{
    const QPainterPath cloud = thoughtCloudPath(QSizeF(590, 300));
    const QRectF bounds = cloud.boundingRect();
    // The bumps swell past the points they join (y 23 to 30 on top) towards
    // control points up to 12 beyond the frame.
    EXPECT_LT(bounds.top(), 23);
    // boundingRect follows the curves themselves and not their control points, so the limits here
    // are tighter than the control points would allow.
    EXPECT_GT(bounds.top(), -12);
    EXPECT_GT(bounds.bottom(), 300 - 23);
    EXPECT_LT(bounds.bottom(), 311);
    EXPECT_LT(bounds.left(), 26);
    EXPECT_GT(bounds.right(), 590 - 26);
    EXPECT_TRUE(cloud.contains(QPointF(295, 150)));
    // Grows with the card's height.
    EXPECT_GT(thoughtCloudPath(QSizeF(590, 400)).boundingRect().height(), bounds.height() + 90);
}

TEST(StorybookDuck, WaddlingLiftsOneFootAtATimeAndThinkingBlinks)
{
    for (double t = 0; t < 3; t += 0.01) {
        const StorybookDuckDrawing::Motion m = StorybookDuckDrawing::motion(t, true, false);
        // A foot may be down while the other is down too; what must never happen is both in the
        // air at once.
        ASSERT_FALSE(m.leftLift > 0 && m.rightLift > 0) << t;
        ASSERT_LE(std::max(m.leftLift, m.rightLift), 11);
        ASSERT_EQ(m.bodyBob, 0);
    }
    // π/32 seconds is a quarter turn at 16 rad/s, the same pace as the wing's sin(1.6) at 0.1
    // seconds below.
    EXPECT_NEAR(StorybookDuckDrawing::motion(std::numbers::pi / 32, true, false).leftLift, 11, 1e-9);

    // With the open times below, these place the closing between 3.43 and 3.45 and the opening
    // between 3.59 and 3.61. The last one shows that the blink comes back.
    const double blink[] = {3.45, 3.59, 7.2 + 3.5};
    for (double t : blink)
        EXPECT_TRUE(StorybookDuckDrawing::motion(t, false, true).eyeClosed) << t;
    for (double t : {3.43, 3.61, 1.0})
        EXPECT_FALSE(StorybookDuckDrawing::motion(t, false, true).eyeClosed) << t;
    // 3.5 lies inside the blink, so only the missing thinking flag keeps the eye open.
    EXPECT_FALSE(StorybookDuckDrawing::motion(3.5, false, false).eyeClosed);

    // Neither flag: feet down, nothing bobs, the folded wing still swings.
    const StorybookDuckDrawing::Motion idle = StorybookDuckDrawing::motion(0.1, false, false);
    EXPECT_EQ(idle.leftLift + idle.rightLift + idle.bodyBob + idle.headBob, 0);
    EXPECT_NEAR(idle.wingSwing, 6 * std::sin(1.6), 1e-12);
}

TEST(AviatorPlane, BladesPulseButNeverVanish)
{
    double shortest = 1e9, longest = 0;
    for (double t = 0; t < 1; t += 0.001) {
        const AviatorPlaneDrawing::Motion m = AviatorPlaneDrawing::motion(t);
        // The blade length itself runs from 28 to 42; the limits below are for the part above the
        // constant 3.
        shortest = std::min(shortest, m.bladeLength - 3);
        longest = std::max(longest, m.bladeLength - 3);
        // The slack of 1e-12 only covers rounding at the two limits.
        ASSERT_GE(m.blurOpacity, 0.44 - 1e-12);
        ASSERT_LE(m.blurOpacity, 1 + 1e-12);
    }
    EXPECT_NEAR(shortest, 25, 1e-6);
    // Samples a millisecond apart come close to the peak but need not hit it, so this tolerance is
    // wider than the one for the shortest blade.
    EXPECT_NEAR(longest, 39, 1e-3);
}
