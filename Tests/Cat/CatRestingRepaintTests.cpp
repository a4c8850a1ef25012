#include "CatSceneTestSupport.h"
#include "ImageDifference.h"

#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Presents the scene, lets it come to rest, then paints 80 frames (across a
// countdown's change of second) as the window system would: each only where
// its tick asked, over the frame before. The result must be the whole frame.
template <typename SceneType>
void expectRestingFramesWhole(SampleKind kind, double settle)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FakeSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(0.5);
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect()) << "the entrance repaints everything";
    rig.play(settle);
    QImage screen = rig.render();
    for (int frame = 0; frame < 80; ++frame) {
        rig.clock.advance(1.0 / 60.0);
        rig.host.tick();
        const QRegion dirty = rig.host.lastUpdateRegion();
        qint64 area = 0;
        for (const QRect &r : dirty)
            area += qint64(r.width()) * r.height();
        ASSERT_LT(area, qint64(rig.host.width()) * rig.host.height() / 3) << "frame " << frame;
        rig.host.render(&screen, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
    }
    EXPECT_LE(maxDifference(screen, rig.render()), 1) << "something moved outside the repainted parts";

    rig.withdraw();
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect());
}

} // namespace

TEST(CatRestingRepaint, HangingTagRepaintsOnlyTheTagAndTheCat)
{
    expectRestingFramesWhole<MirraHangingTagOverlayView>(SampleKind::upcomingWithLink, 2.5);
}

TEST(CatRestingRepaint, KeyboardRepaintsOnlyTheCatAndTheCountdown)
{
    expectRestingFramesWhole<MirraKeyboardOverlayView>(SampleKind::startingNow, 3.5);
}

TEST(CatRestingRepaint, PothosRepaintsOnlyTheShelfAndItsBar)
{
    expectRestingFramesWhole<MirraPothosBreakOverlayView>(SampleKind::breakNow, 3.5);
}
