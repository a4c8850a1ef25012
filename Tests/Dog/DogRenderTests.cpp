/*
 * Renders the three dog overlays and checks sampled pixels, clicks, partial repaints and the fit
 * to the screen. `SceneRig` ties a scene to a host, a clock and a record of the actions called;
 * `true` as its second argument makes a static preview, which needs no playing. Pixel tests lay
 * out the card the scene shows and map points through the scene's own transforms into the image.
 * Click tests run the entrance with `present` and `play`, then render before they look up hit
 * regions, because those depend on the moment shown.
 */
#include "SceneChecks.h"

#include "Overlay/Dog/BalloonBunchDrawing.h"
#include "Overlay/Dog/BalloonMeetingCard.h"
#include "Overlay/Dog/NewspaperFrontPage.h"
#include "Overlay/Dog/TobbinBalloonsOverlayView.h"
#include "Overlay/Dog/TobbinMeadowDrawing.h"
#include "Overlay/Dog/TobbinNewspaperOverlayView.h"
#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/Dog/TobbinPlayBreakOverlayView.h"
#include "Overlay/SceneKit/MinimalBreakBar.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;
using namespace velmo::test;

namespace {

// The scrim's top: scrimTop at `opacity` over nothing.
void expectScrim(const QImage &image, double opacity)
{
    // A pixel in the corner, away from the card and the figures, so it holds the scrim alone. Its
    // alpha is the opacity on a scale of 0 to 255, for example 0.46 * 255 = 117.3, give or take 3.
    const QColor scrim = at(image, {4, 1});
    EXPECT_NEAR(scrim.alpha(), opacity * 255, 3);
    EXPECT_NEAR(scrim.redF(), TobbinPalette::scrimTop.redF(), 0.03);
    EXPECT_NEAR(scrim.greenF(), TobbinPalette::scrimTop.greenF(), 0.03);
    EXPECT_NEAR(scrim.blueF(), TobbinPalette::scrimTop.blueF(), 0.03);
}

} // namespace

TEST(DogStaticPreview, BalloonsShowTheDogTheCanopyAndTheCard)
{
    SceneRig<TobbinBalloonsOverlayView> rig(QSize(1440, 900), true);
    const QImage image = rig.render();
    expectScrim(image, 0.46);
    // The balloons' sway depends on this time, so the transforms and the balloon centre below are
    // all asked for at the same `rt`.
    const double rt = referenceT(rig.clock);

    // An empty part of the card, right of the short title: cream.
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    // Needs the card and the style the scene itself uses, or the sampled points would miss the
    // parts they are meant for.
    const SceneCard::Layout layout = SceneCard::layout(card, BalloonMeetingCard::style());
    const QTransform toCard = rig.scene->cardTransform(layout.size, rig.now(), rt);
    // On the 438 wide card this is x = 398. It is blank only while the sample's title is short.
    const QPointF blank(layout.size.width() - 40, layout.titleTopLeft.y() + 10);
    expectNear(at(image, toCard.map(blank)), TobbinPalette::cardLight, 16, "card");
    // The badge is terracotta, just inside its leading end.
    expectNear(at(image, toCard.map(QPointF(layout.headerPill.left() + 6, layout.headerPill.center().y()))),
               TobbinPalette::terracotta, 14, "badge");
    // The knot at the top centre is gold.
    expectNear(at(image, toCard.map(QPointF(layout.size.width() / 2, 2))), TobbinPalette::goldAccent, 14, "knot");

    // The dog's coral balloon, in the middle of the rig.
    const QTransform toRig = rig.scene->dogTransform(rig.now(), rt);
    // The centre moves with time, so it is computed for `rt`; the sample is then taken (8, 10)
    // away from it, still inside the balloon.
    const QPointF coral = BalloonBunchDrawing::balloonCentre(BalloonBunchDrawing::Rig::dog, 4, rt);
    expectNear(at(image, toRig.map(coral + QPointF(8, 10))), TobbinPalette::balloonCoral, 12, "balloon");
}

TEST(DogStaticPreview, NewspaperShowsTheSeatedDogAndTheOpenPage)
{
    SceneRig<TobbinNewspaperOverlayView> rig(QSize(1440, 900), true,
                                             sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    const QImage image = rig.render();
    expectScrim(image, 0.48);
    const QDateTime now = rig.clock.wallTime();
    const SceneCard::Layout layout = SceneCard::layout(*rig.scene->card(now), NewspaperFrontPage::style());
    const NewspaperFrontPage::Masthead &masthead = NewspaperFrontPage::masthead();
    const QTransform toPage = rig.scene->pageTransform(layout.size, rig.now());
    // Newsprint beside the headline, the top rule in dark ink, the chip in terracotta.
    expectNear(at(image, toPage.map(QPointF(layout.size.width() - 30, layout.titleTopLeft.y() + 8))),
               TobbinPalette::newsprintLight, 14, "page");
    expectNear(at(image, toPage.map(QPointF(layout.size.width() / 2, masthead.topRule.center().y()))),
               TobbinPalette::inkBrown, 20, "rule");
    expectNear(at(image, toPage.map(QPointF(layout.headerPill.left() + 5, layout.headerPill.center().y()))),
               TobbinPalette::terracotta, 14, "chip");
    // The masthead's letters are dark ink on the page: some pixel of its row is.
    int dark = 0;
    // Where a letter's strokes fall depends on the font, so no single pixel is relied on: 270
    // columns, from 100 to 369, are read along one line and more than 20 have to be dark.
    for (double x = 100; x < 370; x += 1) {
        const QColor c = at(image, toPage.map(QPointF(x, masthead.title.y() + 12)));
        dark += c.red() < 120 ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
    // The seated dog's white chest, in the middle of its canvas.
    const QTransform toDog = rig.scene->dogTransform(layout.size, rig.now());
    // Works out to (112.48, 155.68) in the dog's canvas: an offset of (4, 14) scaled by 1.12 from
    // the point (108, 140).
    expectNear(at(image, toDog.map(QPointF(108 + 1.12 * 4, 140 + 1.12 * 14))), TobbinPalette::ruffSnow, 24, "chest");
}

TEST(DogStaticPreview, PlayBreakBowsOnTheMeadowAboveItsBar)
{
    const ReminderEvent event = sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime());
    SceneRig<TobbinPlayBreakOverlayView> rig(QSize(1440, 900), true, event);
    const QImage image = rig.render();
    expectScrim(image, 0.44);
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const MinimalBreakBar::Layout bar = MinimalBreakBar::layout(card);
    // The meadow and the bar are placed together, so both transforms need the bar's size and the
    // bar is laid out first.
    const QTransform toMeadow = rig.scene->meadowTransform(bar.size, rig.now());
    const QTransform toBar = rig.scene->barTransform(bar.size, rig.now());
    // Grass on the mound's right side, away from the flowers and tufts.
    const QColor grass = at(image, toMeadow.map(QPointF(340, 215)));
    // Checks that the grass is opaque and clearly green rather than one palette colour, which
    // leaves room for shading.
    EXPECT_EQ(grass.alpha(), 255);
    EXPECT_GT(grass.green(), grass.red() + 40);
    // The ball rests at (370, 202).
    expectNear(at(image, toMeadow.map(QPointF(366, 200))), TobbinPalette::tennisBall, 30, "ball");
    // The bar's Dismiss button in terracotta.
    expectNear(at(image, toBar.map(QPointF(bar.dismiss.left() + 7, bar.dismiss.center().y()))),
               TobbinPalette::terracotta, 12, "dismiss");
    // The bar's cream is the dog's, not the beach's.
    const QColor cream = at(image, toBar.map(QPointF(bar.size.width() / 2, bar.size.height() - 4)));
    EXPECT_NEAR(cream.blue(), TobbinPalette::cardDark.blue(), 14);
}

TEST(DogStaticPreview, NoEventDrawsOnlyTheScrim)
{
    SceneRig<TobbinNewspaperOverlayView> rig(QSize(640, 400), true);
    // Takes away the event the rig came with before anything is rendered; the scene must then
    // leave no card and no clickable region.
    rig.state.setEvent(std::nullopt);
    const QImage image = rig.render();
    expectScrim(image, 0.48);
    // Two neighbouring pixels at the middle of the 640 by 400 screen agree, so no edge of a page
    // runs between them.
    EXPECT_EQ(at(image, {320, 200}).alpha(), at(image, {320, 201}).alpha());
    EXPECT_TRUE(rig.host.hitRegions().regions().isEmpty());
}

TEST(DogClicks, ReachTheButtonsOfATiltedBalloonCard)
{
    SceneRig<TobbinBalloonsOverlayView> rig;
    rig.present();
    rig.play(3);
    // A moment when the card swings to its full 1.2 degrees.
    const double rt = referenceT(rig.clock);
    // The tilt follows sin(1.15 t + 0.5), which peaks where 1.15 t + 0.5 is pi/2 plus whole turns.
    // `ceil` picks the first peak not before `rt`, so the clock never goes back. For `rt` = 0 the
    // result is (pi/2 - 0.5) / 1.15, about 0.93 s.
    const double target = (M_PI / 2 - 0.5 + 2 * M_PI * std::ceil((1.15 * rt + 0.5 - M_PI / 2) / (2 * M_PI))) / 1.15;
    // Rounding to whole milliseconds misses the peak by half a millisecond at most, which hardly
    // changes the angle. The render that follows brings the hit regions up to the new moment.
    rig.clock.setWallTime(rig.clock.wallTime().addMSecs(qint64(std::llround((target - rt) * 1000))));
    rig.render();
    const HitRegions::Region *snooze = rig.host.hitRegions().region(QStringLiteral("snooze"));
    ASSERT_NE(snooze, nullptr);
    // For a pure turn this entry is the sine of the angle. The sine of 1.2 degrees is about 0.021,
    // so 0.015 rules out an upright card.
    EXPECT_GT(std::abs(snooze->toHost.m12()), 0.015) << "the card is turned";
    // The centre is given in host coordinates, so the click lands on the turned button and not
    // where it would be on an upright card.
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("snooze")));
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("join")));
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("dismiss")));
    EXPECT_EQ(rig.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(rig.calls.joins, QList<QUrl>({QUrl(QStringLiteral("https://meet.example.com/abc-defg-hij"))}));
    EXPECT_EQ(rig.calls.dismissals, 1);
    EXPECT_FALSE(rig.state.isPresented() == false && !rig.state.event()) << "pressing never hides the scene";
    // A click reports the action and leaves the event in place, even for Dismiss.
    EXPECT_TRUE(rig.state.event());
}

TEST(DogClicks, TheNewspaperTakesClicksOnlyOnceItsPageShows)
{
    SceneRig<TobbinNewspaperOverlayView> rig(QSize(1440, 900), false,
                                             sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    rig.present();
    // The page starts to open a little after 0.81 s, so at 0.5 s the dog is still trotting in. The
    // 2 s played below bring the scene to 2.5 s, with the page open.
    rig.play(0.5);
    rig.render();
    EXPECT_TRUE(rig.host.hitRegions().regions().isEmpty()) << "the page has not unfolded yet";
    rig.play(2);
    rig.render();
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("join")));
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("snooze")));
    EXPECT_EQ(rig.calls.joins.size(), 1);
    EXPECT_EQ(rig.calls.snoozes, QList<double>({120}));
    EXPECT_EQ(rig.calls.dismissals, 0);
}

TEST(DogClicks, TheBreakBarOnlyDismisses)
{
    SceneRig<TobbinPlayBreakOverlayView> rig(QSize(1440, 900), false,
                                             sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()));
    rig.present();
    rig.play(0.3); // still rising
    rig.render();
    // One region in all: the bar can be dismissed before it has settled, and there is nothing else
    // on it to hit.
    EXPECT_EQ(rig.host.hitRegions().regions().size(), 1);
    sendClick(rig.host, rig.host.hitRegions().centreInHost(QStringLiteral("dismiss")));
    EXPECT_EQ(rig.calls.dismissals, 1);
    EXPECT_TRUE(rig.calls.snoozes.isEmpty());
    EXPECT_TRUE(rig.calls.joins.isEmpty());
}

// At rest and through the entrance once the scrim is in: frames painted only
// where each tick asked add up to the whole frame.
TEST(DogRestingRepaint, BalloonsRepaintOnlyTheRigAndTheCardColumn)
{
    // The card tilts: its picture is turned.
    expectRestingFramesWhole<TobbinBalloonsOverlayView>(SampleKind::upcomingWithLink, 0.5, 4.7, 0.3, 8);
    // The same check during the entrance: 0.1 + 0.3 = 0.4 s, just after the fades, which are over
    // by 0.36 s. The call above is at 4.7 + 0.3 = 5 s.
    expectRestingFramesWhole<TobbinBalloonsOverlayView>(SampleKind::upcomingWithLink, 0.5, 0.1, 0.3, 8);
}

TEST(DogRestingRepaint, NewspaperRepaintsOnlyTheDogTheCountdownAndTheDate)
{
    expectRestingFramesWhole<TobbinNewspaperOverlayView>(SampleKind::startingNow, 0.5, 4.7, 0.3);
    // 0.4 s falls in the trot, and 0.8 s comes just before the page starts to open, so the change
    // of stage follows closely.
    for (const double from : {0.4, 0.8})
        expectRestingFramesWhole<TobbinNewspaperOverlayView>(SampleKind::startingNow, 0.5, from - 0.3, 0.3);
}

TEST(DogRestingRepaint, PlayBreakRepaintsOnlyTheMeadowAndItsBar)
{
    expectRestingFramesWhole<TobbinPlayBreakOverlayView>(SampleKind::breakNow, 0.5, 4.7, 0.3);
    // 0.4 s falls in the trot, 1.0 s just before the ball is let go at 1.02 s, and 3.5 s just
    // before the rise at 3.63 s. The two times passed add up to `from`.
    for (const double from : {0.4, 1.0, 3.5})
        expectRestingFramesWhole<TobbinPlayBreakOverlayView>(SampleKind::breakNow, 0.5, from - 0.3, 0.3);
}

// The three sizes a screen commonly has: everything lies on it, centred.
TEST(DogScenesFitTheScreen, AtEverySize)
{
    for (const QSize size : {QSize(1920, 1080), QSize(2560, 1440), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        // A preview already stands at its resting place, so no entrance has to be played before
        // measuring.
        SceneRig<TobbinBalloonsOverlayView> balloons(size, true);
        const MeetingCard card = *balloons.scene->card(balloons.clock.wallTime());
        const QSizeF cardSize = SceneCard::layout(card, BalloonMeetingCard::style()).size;
        // A preview has no idle tilt, so the mapped box is that of the upright card.
        const QRectF cardBox = balloons.scene->cardTransform(cardSize, 0, 0).mapRect(QRectF(QPointF(0, 0), cardSize));
        const QRectF rig = balloons.scene->dogTransform(0, 0).mapRect(QRectF(0, 0, 230, 340));
        EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(cardBox.united(rig)));
        // The rig's left edge and the card's right edge are the ends of the row, so equal margins
        // put their mean at half the width: 960 on a 1920 wide screen.
        EXPECT_NEAR((cardBox.right() + rig.left()) / 2, size.width() / 2.0, 1) << "the row is centred";
    }
}
