#include "SceneTestSupport.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;


TEST(DuckRestingRepaint, ThinkingDuckRepaintsOnlyTheCloudTheDotsAndTheDuck)
{
    expectRestingFramesWhole<ThinkingDuckOverlayView>(SampleKind::upcomingWithLink, 3);
}

TEST(DuckRestingRepaint, SkyBannerRepaintsOnlyTheFlightTheBankAndThePuffs)
{
    expectRestingFramesWhole<SkyBannerOverlayView>(SampleKind::startingNow, 3);
}

TEST(DuckRestingRepaint, BeachBreakRepaintsOnlyTheIslandAndItsBar)
{
    expectRestingFramesWhole<DuckBeachBreakOverlayView>(SampleKind::breakNow, 3);
}
