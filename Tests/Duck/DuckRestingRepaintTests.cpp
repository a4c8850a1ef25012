#include "SceneChecks.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

TEST(DuckRestingRepaint, ThinkingDuckRepaintsOnlyTheCloudTheDotsAndTheDuck)
{
    expectRestingFramesWhole<ThinkingDuckOverlayView>(SampleKind::upcomingWithLink, 0.5);
}

TEST(DuckRestingRepaint, TheThinkingDuckIsRepaintedOnceItHasMovedOnAPixel)
{
    SceneRig<ThinkingDuckOverlayView> rig(QSize(1440, 900), false,
                                          sampleEvent(SampleKind::upcomingWithLink, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(3);
    ASSERT_EQ(rig.scene->stage(), ThinkingDuckOverlayView::DuckStage::thinking);
    // The duck's body, 268 points left of the middle, below the thought dots.
    const HeldRepaints duck = countHeldRepaints(rig, QPoint(720 - 268, 450 + 146 + 40), 120, false);
    EXPECT_GT(duck.frames, 10) << "the duck sways and breathes";
    EXPECT_LT(duck.frames, 80) << "but is repainted only once some of it has moved on by a pixel";
}

TEST(DuckRestingRepaint, SkyBannerRepaintsOnlyTheFlightTheBankAndThePuffs)
{
    expectRestingFramesWhole<SkyBannerOverlayView>(SampleKind::startingNow, 0.42);

    // Of the swaying bank only the two outlines: its flat inside and the sky
    // above it, far from the puffs and the flight, stay as they were.
    SceneRig<SkyBannerOverlayView> rig(QSize(1440, 900), false,
                                       sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(3);
    for (int frame = 0; frame < 30; ++frame) {
        rig.clock.advance(1.0 / 30);
        rig.host.tick();
        const QRegion repainted = rig.host.lastUpdateRegion();
        EXPECT_FALSE(repainted.contains(QPoint(60, 892))) << "inside the bank, frame " << frame;
        EXPECT_FALSE(repainted.contains(QPoint(1380, 895))) << "inside the bank, frame " << frame;
    }
}

TEST(DuckRestingRepaint, SkyBannerRepaintsTheBankOnlyWhenItStepsOnAPixel)
{
    SceneRig<SkyBannerOverlayView> rig(QSize(1440, 900), false,
                                       sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(3);
    // Four seconds painted in part, over which the banks sway on by several
    // pixels, look as the whole frame does.
    expectPartialFramesWhole(rig, 240, 0.42);

    // The bank's outlines lie below the puffs and the flight.
    const QRect bank(0, 760, 1440, 140);
    int bankFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        rig.clock.advance(1.0 / 30);
        rig.host.tick();
        if (rig.host.lastUpdateRegion().intersects(bank))
            ++bankFrames;
    }
    EXPECT_GT(bankFrames, 0) << "the bank sways";
    EXPECT_LT(bankFrames, 60) << "but moves on a pixel only every few frames";

    // Frames that come late (a busy desktop) find the bank swayed on by
    // several pixels; the screen still ends up as the whole frame.
    QImage screen = rig.render();
    for (const double late : {1.5, 0.2, 0.2}) {
        rig.clock.advance(late);
        rig.host.tick();
        const QRegion dirty = rig.host.lastUpdateRegion();
        rig.host.render(&screen, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
    }
    EXPECT_LE(maxDifference(screen, rig.render()), 1);
}

TEST(DuckRestingRepaint, SkyBannerRepaintsItsBannerOnceItHasMovedOnAPixelOrItsCardChanges)
{
    SceneRig<SkyBannerOverlayView> rig(QSize(1440, 900), false,
                                       sampleEvent(SampleKind::upcomingWithLink, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(3);
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, SkyBannerOverlayView::cardStyle());
    const QPoint middle = rig.scene->cardTransform(layout.size, rig.now(), referenceT(rig.clock))
                              .map(QPointF(layout.size.width() / 2, layout.size.height() / 2))
                              .toPoint();
    const HeldRepaints banner = countHeldRepaints(rig, middle, 120, true);
    EXPECT_GE(banner.newCards, 3) << "its countdown turns once a second";
    EXPECT_GT(banner.frames, 30) << "the banner bobs and waves on";
    EXPECT_LT(banner.frames, 100) << "but is repainted only once some of it has moved on by a pixel";
}

TEST(DuckRestingRepaint, BeachBreakRepaintsOnlyTheIslandAndItsBar)
{
    expectRestingFramesWhole<DuckBeachBreakOverlayView>(SampleKind::breakNow, 0.5);
}
