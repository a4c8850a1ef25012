#include "CatSceneTestSupport.h"

#include "Overlay/Cat/HangingTagCard.h"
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
    // Where the cat's box cuts across the hung tag, the tag's turned picture
    // is resampled from another first pixel and may round a few steps apart.
    expectRestingFramesWhole<MirraHangingTagOverlayView>(SampleKind::upcomingWithLink, 1.0 / 3, 2.5, 0.2, 8);
    expectEntranceFramesWhole<MirraHangingTagOverlayView>(SampleKind::upcomingWithLink, 120, 0.45);
}

TEST(CatRestingRepaint, TheHungTagIsRepaintedOnceItHasSwungOnAPixelOrItsCardChanges)
{
    SceneRig<MirraHangingTagOverlayView> rig(QSize(1440, 900), false,
                                             sampleEvent(SampleKind::upcomingWithLink, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(3);
    // Low on the tag, where it swings furthest, clear of the cat.
    const QPoint low = rig.scene->tagTransform(rig.now(), 0)
                           .map(QPointF(HangingTagCard::kAssemblySize.width() / 2,
                                        HangingTagCard::kAssemblySize.height() - 40))
                           .toPoint();
    // Two taps of the paw, and the calm swing between them.
    const HeldRepaints tag = countHeldRepaints(rig, low, 270, true);
    EXPECT_GE(tag.newCards, 8) << "its countdown turns once a second";
    EXPECT_GT(tag.frames, 30) << "the tag swings";
    EXPECT_LT(tag.frames, 200) << "but is repainted only once some of it has moved on by a pixel";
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
