#include "DuckSceneTestSupport.h"
#include "SceneTestHelpers.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

template <typename SceneType>
void expectRestingFramesWhole(SampleKind kind)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FixedSceneClock().wallTime()));
    velmo::test::expectRestingFramesWhole(rig, 2.5);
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
