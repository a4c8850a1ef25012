// Paint time of one frame of each duck scene on a 2560x1440 screen: across
// its entrance (replayed over and over, so the busiest frames, with cards
// fading through their layers and shadows being remade, are all in it) and
// at rest, with the p50, p99 and slowest frame. Each frame repaints what the
// host's tick asked for onto the frame before, as the window system keeps
// it: at rest only the moving parts.

#include "Support/SceneFrames.h"

using namespace velmo;
using namespace velmo::bench;

namespace {

void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    const SampleKind kind = style == OverlayAnimationStyle::thinkingDuck ? SampleKind::upcoming
        : style == OverlayAnimationStyle::duckBeachBreak                 ? SampleKind::breakNow
                                                                         : SampleKind::startingNow;
    paintSceneFrames(state, style, kind, entranceFrames);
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
