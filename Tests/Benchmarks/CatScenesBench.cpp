// Paint time of one frame of each cat scene on a 2560x1440 screen, across its
// entrance and at rest (see Support/SceneFrames.h).

#include "Support/SceneFrames.h"

using namespace velmo;
using namespace velmo::bench;

namespace {

constexpr auto kTag = OverlayAnimationStyle::mirraHangingTag;
constexpr auto kKeyboard = OverlayAnimationStyle::mirraKeyboardMeeting;
constexpr auto kPothos = OverlayAnimationStyle::mirraPothosBreak;

// The keyboard's entrance runs 2.5 s and the pothos' 1.9 s before they rest.
void BM_HangingTagEntranceFrame(benchmark::State &s) { paintSceneFrames(s, kTag, SampleKind::upcoming, 72); }
void BM_HangingTagRestingFrame(benchmark::State &s) { paintSceneFrames(s, kTag, SampleKind::upcoming, 0); }
void BM_KeyboardEntranceFrame(benchmark::State &s) { paintSceneFrames(s, kKeyboard, SampleKind::startingNow, 156); }
void BM_KeyboardRestingFrame(benchmark::State &s) { paintSceneFrames(s, kKeyboard, SampleKind::startingNow, 0); }
void BM_PothosBreakEntranceFrame(benchmark::State &s) { paintSceneFrames(s, kPothos, SampleKind::breakNow, 120); }
void BM_PothosBreakRestingFrame(benchmark::State &s) { paintSceneFrames(s, kPothos, SampleKind::breakNow, 0); }

} // namespace

BENCHMARK(BM_HangingTagEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HangingTagRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KeyboardEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KeyboardRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PothosBreakEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PothosBreakRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
