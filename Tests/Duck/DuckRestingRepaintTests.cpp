#include "SceneChecks.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

TEST(DuckRestingRepaint, ThinkingDuckRepaintsOnlyTheCloudTheDotsAndTheDuck)
{
    expectRestingFramesWhole<ThinkingDuckOverlayView>(SampleKind::upcomingWithLink, 0.5);
}

TEST(DuckRestingRepaint, SkyBannerRepaintsOnlyTheFlightTheBankAndThePuffs)
{
    expectRestingFramesWhole<SkyBannerOverlayView>(SampleKind::startingNow, 0.5);
}

TEST(DuckRestingRepaint, BeachBreakRepaintsOnlyTheIslandAndItsBar)
{
    expectRestingFramesWhole<DuckBeachBreakOverlayView>(SampleKind::breakNow, 0.5);
}
