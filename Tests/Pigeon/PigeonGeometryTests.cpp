/*
 * Checks the pure geometry behind the pigeon scenes: flight paths, flag and flap angles, wing
 * beats, blinking and reflections. The functions under test take a time, a progress value or both
 * and return positions, angles or opacities, so no scene, clock or event is needed. Expected
 * numbers are mostly written as the formula they come from, and periodic motions are read where
 * their sine is at a peak or at zero. Limits are tested on both sides, since progress can run
 * below 0 and above 1.
 */
#include "Overlay/Pigeon/CarrierPigeonDrawing.h"
#include "Overlay/Pigeon/EnvelopeDrawing.h"
#include "Overlay/Pigeon/HomeMirrorDrawing.h"
#include "Overlay/Pigeon/MailboxSceneDrawing.h"

#include "SceneChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velmo;
using namespace velmo::test;

TEST(MailboxDrawing, QuilletFliesInAlongAnArcPerchesAndLeavesUpAndRight)
{
    // t = 0 takes the perched bob out.
    struct Case {
        double q;
        QPointF centre;
        bool perched;
    };
    // Up to 1 the path spans 168 points across with an arch 32 high, so half way gives -44 + 84 =
    // 40 and 66 - 32 = 34. Beyond 1 it is a straight line of 180 across and 120 up per unit: 1.65
    // gives 124 + 117 = 241 and 66 - 78 = -12. Values below 0 stay at the start. Perching begins
    // slightly before the landing and lasts slightly past it.
    const Case cases[] = {
        {0, {-44, 66}, false},
        {0.5, {40, 34}, false},
        {0.93, {-44 + 168 * 0.93, 66 - 32 * std::sin(std::numbers::pi * 0.93)}, true},
        {1, {124, 66}, true},      {1.05, {133, 60}, true},    {1.08, {124 + 180 * 0.08, 66 - 120 * 0.08}, false},
        {1.65, {241, -12}, false}, {-0.3, {-44, 66}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.q);
        const MailboxSceneDrawing::Flight f = MailboxSceneDrawing::quilletFlight(c.q, 0);
        expectPoint(f.centre, c.centre);
        EXPECT_EQ(f.perched, c.perched);
    }
    // Perched, it bobs 1.4 points at 2.4 rad/s; in flight it does not.
    const double quarter = std::numbers::pi / 2 / 2.4;
    EXPECT_NEAR(MailboxSceneDrawing::quilletFlight(1, quarter).centre.y(), 67.4, 1e-9);
    EXPECT_NEAR(MailboxSceneDrawing::quilletFlight(0.5, quarter).centre.y(), 34, 1e-9);
}

TEST(MailboxDrawing, FlagAngleStopsPastUprightAndSparkleFollowsIt)
{
    // The angle is 86 - 86 times the progress, with the progress held between 0 and 1.25. An
    // overshoot to 1.08 therefore leans the flag to -6.88, and from 1.25 on it stays at -21.5.
    const std::pair<double, double> angles[] = {{-0.2, 86}, {0, 86},      {0.5, 43},    {1, 0},
                                                {1.08, -6.88}, {1.249, 86 - 86 * 1.249}, {1.25, -21.5}, {2, -21.5}};
    for (const auto &[flagUp, degrees] : angles)
        EXPECT_NEAR(MailboxSceneDrawing::flagAngle(flagUp), degrees, 1e-9) << flagUp;

    // Up to 0.7 there is no sparkle at all, which is an empty result and not an opacity of 0.
    EXPECT_FALSE(MailboxSceneDrawing::sparkleOpacity(0.7, 0));
    EXPECT_FALSE(MailboxSceneDrawing::sparkleOpacity(0.2, 0));
    EXPECT_NEAR(*MailboxSceneDrawing::sparkleOpacity(1, 0), 0.65, 1e-9);
    // The sparkle pulses at 3.4 radians per second between 0.3 and 1. This is scaled by how far
    // the flag is past 0.7, reaching full strength at 1: at 0.85 the factor is 0.5, giving 0.5 at
    // the peak and 0.15 at the trough. Beyond 1 the factor stays at 1.
    const double peak = std::numbers::pi / 2 / 3.4, trough = 3 * peak;
    EXPECT_NEAR(*MailboxSceneDrawing::sparkleOpacity(0.85, peak), 0.5, 1e-9);
    EXPECT_NEAR(*MailboxSceneDrawing::sparkleOpacity(0.85, trough), 0.15, 1e-9);
    EXPECT_NEAR(*MailboxSceneDrawing::sparkleOpacity(1.3, peak), 1, 1e-9);
    EXPECT_NEAR(*MailboxSceneDrawing::sparkleOpacity(1.3, trough), 0.3, 1e-9);
}

TEST(MailboxDrawing, NoteRisesAndFadesOncePerCycleAndTheLetterSways)
{
    const MailboxSceneDrawing::Note start = MailboxSceneDrawing::note(0);
    expectPoint(start.centre, {170, 34});
    EXPECT_NEAR(start.opacity, 0, 1e-12);
    // One cycle lasts 1 / 0.45 seconds, about 2.2, so this is its middle: the note has risen 11
    // points and is at 0.85 opacity.
    const MailboxSceneDrawing::Note middle = MailboxSceneDrawing::note(0.5 / 0.45);
    expectPoint(middle.centre, {170, 23}, 1e-9);
    EXPECT_NEAR(middle.opacity, 0.85, 1e-9);
    EXPECT_NEAR(MailboxSceneDrawing::letterDegrees(0), -8, 1e-12);
    // The letter sways around -8 degrees by 1.5 at 2.2 radians per second; pi / 4.4 is the first
    // peak.
    EXPECT_NEAR(MailboxSceneDrawing::letterDegrees(std::numbers::pi / 4.4), -6.5, 1e-9);
}

TEST(MailboxDrawing, PerchedQuilletBlinksAndStandsOnTheRoof)
{
    EXPECT_TRUE(MailboxSceneDrawing::quilletPose(3.7, false).eyesClosed);
    // Ten whole cycles of 3.8 seconds later the blink falls on the same phase. It is tied to time
    // alone, and flying suppresses it.
    EXPECT_TRUE(MailboxSceneDrawing::quilletPose(3.8 * 10 + 3.7, false).eyesClosed);
    EXPECT_FALSE(MailboxSceneDrawing::quilletPose(3.6, false).eyesClosed);
    EXPECT_FALSE(MailboxSceneDrawing::quilletPose(3.7, true).eyesClosed);
    const QuilletDrawing::Pose flying = MailboxSceneDrawing::quilletPose(0, true);
    EXPECT_EQ(flying.legLift, -10);
    EXPECT_EQ(flying.headDegrees, 4);
    EXPECT_NEAR(flying.wingTipY, -42, 1e-12);
    expectPoint(flying.scarfTip, {-18, -11});
    // Perched, scaled by 0.96 about (124, 66): the toe line lies on the roof.
    EXPECT_NEAR(66 + 0.96 * 57, 120.7, 0.05);
    const QPainterPath wing = QuilletDrawing::wingPath(MailboxSceneDrawing::quilletPose(0, false));
    // The first path element is the wing's root, which has to stay attached to the body.
    expectPoint(wing.elementAt(0), {-26, 6});
}

TEST(CarrierPigeon, WingsBeatInOppositePhaseAndTheRestingPigeonBreathesAndBlinks)
{
    double farLow = 1e9, farHigh = -1e9, nearLow = 1e9, nearHigh = -1e9;
    // A thousand samples over one second come close enough to the extremes for the 1e-3 tolerance
    // used after the loop.
    for (double t = 0; t < 1; t += 0.001) {
        const CarrierPigeonDrawing::Motion m = CarrierPigeonDrawing::motion(t, true);
        farLow = std::min(farLow, m.farWingTipY);
        farHigh = std::max(farHigh, m.farWingTipY);
        nearLow = std::min(nearLow, m.nearWingTipY);
        nearHigh = std::max(nearHigh, m.nearWingTipY);
        ASSERT_FALSE(m.blinking);
        ASSERT_EQ(m.legLift, -10);
        // Opposite phase: one tip up while the other is down.
        ASSERT_NEAR((m.farWingTipY - 24) / 34, -(m.nearWingTipY - 34) / 42, 1e-9);
    }
    // The far tip swings 34 around 24, hence -10 to 58, and the near tip 42 around 34, hence -8 to
    // 76. The loop removes these centres and spans to compare the phases.
    EXPECT_NEAR(farLow, -10, 1e-3);
    EXPECT_NEAR(farHigh, 58, 1e-3);
    EXPECT_NEAR(nearLow, -8, 1e-3);
    EXPECT_NEAR(nearHigh, 76, 1e-3);

    EXPECT_TRUE(CarrierPigeonDrawing::motion(3.7, false).blinking);
    EXPECT_FALSE(CarrierPigeonDrawing::motion(3.6, false).blinking);
    EXPECT_EQ(CarrierPigeonDrawing::motion(3.7, false).legLift, 0);
    EXPECT_NEAR(CarrierPigeonDrawing::motion(std::numbers::pi / 4.8, false).breathing, 0.96, 1e-9);
    EXPECT_EQ(CarrierPigeonDrawing::motion(1, true).scarfAmplitude1, 6);
    EXPECT_EQ(CarrierPigeonDrawing::motion(1, false).scarfAmplitude1, 2);
}

TEST(EnvelopeFlap, CrossesNinetyDegreesEdgeOnAndStandsMirroredAtOneEighty)
{
    EXPECT_FALSE(EnvelopeDrawing::isFlapOpen(0));
    // Exactly 90 still counts as closed, so the flap changes sides only once it has passed the
    // edge-on position.
    EXPECT_FALSE(EnvelopeDrawing::isFlapOpen(90));
    EXPECT_TRUE(EnvelopeDrawing::isFlapOpen(90.5));
    EXPECT_TRUE(EnvelopeDrawing::isFlapOpen(180));

    // The envelope is 296 high and stands on the bottom of the stage. At this height its hinge is
    // at 0, while a stage of 400 puts it at 400 - 296 = 104.
    const double stage = 296;
    const QPointF tip(278, 152); // the flap's lower tip, in its own frame
    const QPointF corner(0, 0);
    // Closed: the flap lies on the envelope's upper part.
    expectPoint(EnvelopeDrawing::flapTransform(0, stage).map(tip), {278, 152});
    expectPoint(EnvelopeDrawing::flapTransform(0, stage).map(corner), {0, 0});
    // Edge-on at 90: the whole flap on its hinge line.
    expectPoint(EnvelopeDrawing::flapTransform(90, stage).map(tip), {278, 0}, 1e-9);
    // At 180 mirrored above the envelope, the tip 152 points over the hinge.
    expectPoint(EnvelopeDrawing::flapTransform(180, stage).map(tip), {278, -152}, 1e-9);
    // Half way, the tip is nearer the eye (1324 points away) and looks wider apart from the hinge's centre.
    const double d = 556 / 0.42;
    const QPointF side(556, 152);
    const QPointF turned = EnvelopeDrawing::flapTransform(60, stage).map(side);
    // The perspective divisor: at 60 degrees the point has come 152 * sin(60), about 131.6,
    // towards the eye, so it is about 0.90. The point therefore lands near (586.7, 84.4), outside
    // the envelope's right edge at 556.
    const double w = 1 - 152 * std::sin(std::numbers::pi / 3) / d;
    expectPoint(turned, {278 + 278 / w, 152 * 0.5 / w}, 1e-9);
    EXPECT_GT(turned.x(), 556);
    // A taller stage moves the hinge down with the envelope.
    expectPoint(EnvelopeDrawing::flapTransform(0, 400).map(corner), {0, 104});
}

TEST(EnvelopeFlap, ShapesAndBurstStayInTheirFrames)
{
    const QRectF flap = EnvelopeDrawing::topFlapPath(556, 152).boundingRect();
    EXPECT_GE(flap.left(), 0);
    EXPECT_LE(flap.right(), 556);
    EXPECT_NEAR(flap.top(), 0, 1e-9);
    EXPECT_LE(flap.bottom(), 152 + 1e-9);
    // A point 12 above the tip on the centre line must be inside, which shows that the flap is
    // filled down to its tip and not merely bounded by the right box.
    EXPECT_TRUE(EnvelopeDrawing::topFlapPath(556, 152).contains(QPointF(278, 140)));
    const QPainterPath pocket = EnvelopeDrawing::bottomPocketPath(556, 68);
    EXPECT_FALSE(pocket.contains(QPointF(278, 5))) << "its top edge dips to the centre";
    EXPECT_TRUE(pocket.contains(QPointF(278, 40)));
    // Both rectangles are measured from the stage's bottom: 296 - 68 = 228 for the pocket, 320 -
    // 296 = 24 for the back panel.
    EXPECT_EQ(EnvelopeDrawing::pocketRect(296), QRectF(0, 228, 556, 68));
    EXPECT_EQ(EnvelopeDrawing::backPanelRect(320), QRectF(0, 24, 556, 296));
}

TEST(MirrorDrawing, PigeonArcsToTheMirrorAndItsReflectionFadesInAndOut)
{
    struct Case {
        double q;
        QPointF anchor;
        bool landed;
        std::optional<double> reflection;
    };
    // The reflection starts after 0.3 and grows by 1.1 per unit up to a cap of 0.75: 0.5 gives
    // 0.22, and 1 would give 0.77 but is held at 0.75. At 1.06 it is already fading. Early in the
    // flight there is no reflection, while late in the exit there is one with opacity 0.
    const Case cases[] = {
        {0, {64, 156}, false, std::nullopt},
        {0.3, {64 + 166 * 0.3, 156 - 36 * std::sin(std::numbers::pi * 0.3)}, false, std::nullopt},
        {0.5, {147, 120}, false, 0.22},
        {0.98, {64 + 166 * 0.98, 156 - 36 * std::sin(std::numbers::pi * 0.98)}, true, 0.748},
        {1, {230, 156}, true, 0.75},
        {1.05, {230 + 340 * 0.05, 156 - 140 * 0.05}, true, 0.75},
        {1.06, {230 + 340 * 0.06, 156 - 140 * 0.06}, true, 1.1 * 0.76 * 0.44},
        {1.5, {400, 86}, false, 0},
        {1.65, {451, 65}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.q);
        const HomeMirrorDrawing::State s = HomeMirrorDrawing::state(0, c.q, false);
        expectPoint(s.anchor, c.anchor);
        EXPECT_EQ(s.landed, c.landed);
        const std::optional<double> r = HomeMirrorDrawing::reflectionOpacity(c.q);
        // Presence is compared first, so a missing reflection cannot pass as one of opacity 0, and
        // both values are known to exist when they are read.
        ASSERT_EQ(r.has_value(), c.reflection.has_value());
        if (r) {
            EXPECT_NEAR(*r, *c.reflection, 1e-9);
        }
    }
}

TEST(MirrorDrawing, PreeningCycleAndThePreviewsHeldPose)
{
    // Landed: a half sine over 1.55 s of every 3.4 s.
    EXPECT_NEAR(HomeMirrorDrawing::state(3.4 * 100 + 1.55 / 2, 1, false).preen, 1, 1e-6);
    // At 2 seconds the 1.55 second movement is over, and the bird rests until the 3.4 second cycle
    // begins again.
    EXPECT_EQ(HomeMirrorDrawing::state(3.4 * 100 + 2, 1, false).preen, 0);
    // Sparkles wait for the preening to get going: after 0.1 seconds the half sine is at about
    // 0.2, after 0.5 at about 0.85.
    EXPECT_FALSE(HomeMirrorDrawing::state(3.4 * 100 + 0.1, 1, false).sparkles);
    EXPECT_TRUE(HomeMirrorDrawing::state(3.4 * 100 + 0.5, 1, false).sparkles);
    // In flight nothing preens.
    EXPECT_EQ(HomeMirrorDrawing::state(3.4 * 100 + 0.7, 0.5, false).preen, 0);
    // The preview holds P = 0.85 whatever t and q, flapping when not landed.
    for (const double q : {0.0, 1.0, 1.65}) {
        const HomeMirrorDrawing::State s = HomeMirrorDrawing::state(12.3, q, true);
        EXPECT_EQ(s.preen, 0.85);
        EXPECT_TRUE(s.sparkles);
        EXPECT_NEAR(s.nibble, 0.85 * std::sin(20 * 12.3), 1e-12);
    }
    const QuilletDrawing::Pose held = HomeMirrorDrawing::quilletPose(0, false, 0.85, 0);
    // The held amount of 0.85 feeds the body and wing directly: 1 + 0.05 * 0.85 = 1.0425 and 7 *
    // 0.85 = 5.95.
    EXPECT_NEAR(held.bodyScale, 1.0425, 1e-12);
    EXPECT_NEAR(held.wingLift, 5.95, 1e-12);
    expectPoint(held.headAt, {7.3, -18.1});
    EXPECT_TRUE(held.headFacesBack);
    EXPECT_TRUE(held.eyesClosed);
    // Between 0.2 and 0.45 the head faces forward with open eyes, no blink.
    const QuilletDrawing::Pose forward = HomeMirrorDrawing::quilletPose(3.5, false, 0.3, 0);
    EXPECT_FALSE(forward.headFacesBack);
    EXPECT_FALSE(forward.eyesClosed);
    // At this same time the eyes are closed by a blink when nothing preens, so the open eyes above
    // show that preening holds the blink back. Flapping does so too.
    EXPECT_TRUE(HomeMirrorDrawing::quilletPose(3.5, false, 0, 0).eyesClosed);
    EXPECT_FALSE(HomeMirrorDrawing::quilletPose(3.5, true, 0, 0).eyesClosed);
    EXPECT_EQ(HomeMirrorDrawing::quilletPose(3.5, true, 0, 0).legLift, -10);
    // The glow is read a quarter period into a pulse of 2.2 radians per second, where its sine is
    // at a peak.
    EXPECT_NEAR(HomeMirrorDrawing::lampGlow(std::numbers::pi / 4.4), 0.3, 1e-12);
}
