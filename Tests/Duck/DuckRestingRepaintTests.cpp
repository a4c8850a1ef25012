#include "DuckSceneTestSupport.h"
#include "ImageDifference.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Presents the scene, lets it come to rest, then paints 80 frames (across a
// countdown's change of second) as the window system would: each only where
// its tick asked, over the frame before. The result must be the whole frame.
template <typename SceneType>
void expectRestingFramesWhole(SampleKind kind)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(0.5);
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect()) << "the entrance repaints everything";
    rig.play(2.5);
    QImage screen = rig.render();
    for (int frame = 0; frame < 80; ++frame) {
        rig.clock.advance(1.0 / 60.0);
        rig.host.tick();
        const QRegion dirty = rig.host.lastUpdateRegion();
        qint64 area = 0;
        for (const QRect &r : dirty)
            area += qint64(r.width()) * r.height();
        ASSERT_LT(area, qint64(rig.host.width()) * rig.host.height() / 2) << "frame " << frame;
        rig.host.render(&screen, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
    }
    EXPECT_LE(maxDifference(screen, rig.render()), 1) << "something moved outside the repainted parts";

    // A change from outside the animations repaints everything.
    rig.withdraw();
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect());
}

} // namespace

TEST(DuckRestingRepaint, ThinkingDuckRepaintsOnlyTheCloudTheDotsAndTheDuck)
{
    expectRestingFramesWhole<ThinkingDuckOverlayView>(SampleKind::upcomingWithLink);
}

TEST(DuckRestingRepaint, SkyBannerRepaintsOnlyTheFlightTheBankAndThePuffs)
{
    expectRestingFramesWhole<SkyBannerOverlayView>(SampleKind::startingNow);
}

TEST(DuckRestingRepaint, BeachBreakRepaintsOnlyTheIslandAndItsBar)
{
    expectRestingFramesWhole<DuckBeachBreakOverlayView>(SampleKind::breakNow);
}
