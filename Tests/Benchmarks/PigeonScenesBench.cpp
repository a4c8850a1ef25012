// Paint time of one frame of each pigeon scene on a 2560x1440 screen, across
// its entrance and at rest (see Support/SceneFrames.h).

#include "Support/SceneFrames.h"

using namespace velmo;

namespace {

// Styles not named here fall through to startingNow, as carrierPigeon does, so a new style needs
// its own branch if its scene belongs to another kind of meeting.
bench::SampleMeeting meetingFor(OverlayAnimationStyle style)
{
    if (style == OverlayAnimationStyle::quilletMailbox)
        return bench::SampleMeeting::upcoming;
    if (style == OverlayAnimationStyle::pigeonMirrorBreak)
        return bench::SampleMeeting::breakNow;
    return bench::SampleMeeting::startingNow;
}

// An entranceFrames of 0 marks the resting benchmarks; the entrance ones pass 84 or 96, the frame
// count for their style.
void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    bench::paintSceneFrames(state, CharacterTheme::quillet, style, meetingFor(style), entranceFrames);
}

// The two benchmarks of a pair differ only in the frame count, so the gap between their results is
// what the entrance adds.
void BM_MailboxEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::quilletMailbox, 84); }
void BM_MailboxRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::quilletMailbox, 0); }
void BM_CarrierPigeonEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::carrierPigeon, 96); }
void BM_CarrierPigeonRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::carrierPigeon, 0); }
void BM_MirrorBreakEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::pigeonMirrorBreak, 84); }
void BM_MirrorBreakRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::pigeonMirrorBreak, 0); }

} // namespace

// MinTime makes the library repeat frames until two seconds are gathered, so the number of frames
// differs between machines.
BENCHMARK(BM_MailboxEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MailboxRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CarrierPigeonEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CarrierPigeonRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MirrorBreakEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MirrorBreakRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
