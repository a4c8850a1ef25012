// Paint time of one frame of each duck scene on a 2560x1440 screen, across
// its entrance and at rest (see Support/SceneFrames.h).

#include "Support/SceneFrames.h"

using namespace velmo;

namespace {

bench::SampleMeeting meetingFor(OverlayAnimationStyle style)
{
    if (style == OverlayAnimationStyle::thinkingDuck)
        return bench::SampleMeeting::upcoming;
    if (style == OverlayAnimationStyle::duckBeachBreak)
        return bench::SampleMeeting::breakNow;
    return bench::SampleMeeting::startingNow;
}

void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    bench::paintSceneFrames(state, CharacterTheme::velmo, style, meetingFor(style), entranceFrames);
}

void BM_ThinkingDuckEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::thinkingDuck, 84); }
void BM_ThinkingDuckRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::thinkingDuck, 0); }
void BM_SkyBannerEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::skyBanner, 72); }
void BM_SkyBannerRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::skyBanner, 0); }
void BM_BeachBreakEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::duckBeachBreak, 84); }
void BM_BeachBreakRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::duckBeachBreak, 0); }

} // namespace

BENCHMARK(BM_ThinkingDuckEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ThinkingDuckRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkyBannerEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkyBannerRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeachBreakEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeachBreakRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
