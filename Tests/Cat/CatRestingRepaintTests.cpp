#include "CatSceneTestSupport.h"

#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// From the entrance's first frame after the scrim (0.42 s at the most) until
// the scene has come to rest, each frame is painted only where it moves.
template <typename SceneType>
void expectEntranceFramesWhole(SampleKind kind, int frames, double largestShare)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(0.2);
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect()) << "the scrim's fade repaints everything";
    rig.play(0.25);
    expectPartialFramesWhole(rig, frames, largestShare);
}

} // namespace

TEST(CatRestingRepaint, HangingTagRepaintsOnlyTheTagAndTheCat)
{
    expectRestingFramesWhole<MirraHangingTagOverlayView>(SampleKind::upcomingWithLink, 1.0 / 3, 2.5, 0.2);
    expectEntranceFramesWhole<MirraHangingTagOverlayView>(SampleKind::upcomingWithLink, 120, 0.45);
}

TEST(CatRestingRepaint, KeyboardRepaintsOnlyTheCatAndTheCountdown)
{
    expectRestingFramesWhole<MirraKeyboardOverlayView>(SampleKind::startingNow, 1.0 / 3, 3.5, 0.2);
    // The walk in, the hop, the bounce and the screen's switch.
    expectEntranceFramesWhole<MirraKeyboardOverlayView>(SampleKind::startingNow, 150, 0.6);
}

TEST(CatRestingRepaint, PothosRepaintsOnlyTheShelfAndItsBar)
{
    expectRestingFramesWhole<MirraPothosBreakOverlayView>(SampleKind::breakNow, 1.0 / 3, 3.5, 0.2);
    // The rise, the stretch, the relaxing and the nap.
    expectEntranceFramesWhole<MirraPothosBreakOverlayView>(SampleKind::breakNow, 120, 0.45);
}
