#include "CatSceneTestSupport.h"

#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

template <typename SceneType>
void expectRestingFramesWhole(SampleKind kind, double settle)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FakeSceneClock().wallTime()));
    velmo::test::expectRestingFramesWhole(rig, settle, 1.0 / 3);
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
