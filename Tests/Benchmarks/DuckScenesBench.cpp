// Paint time of one frame of each duck scene on a 2560x1440 screen, across
// its entrance and at rest (see Support/SceneFrames.h).

#include "Support/SceneFrames.h"

#include <QUuid>

using namespace velmo;

namespace {

ReminderEvent sampleEvent(OverlayAnimationStyle style, const QDateTime &now)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Quarterly planning with the whole team");
    meeting.startTime = style == OverlayAnimationStyle::thinkingDuck ? now.addSecs(300) : now;
    meeting.endTime = meeting.startTime.addSecs(1800);
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
    meeting.notes = QStringLiteral("Bring the numbers for the second half.");
    if (style == OverlayAnimationStyle::duckBeachBreak) {
        meeting.title = QStringLiteral("Short Break (5m)");
        meeting.endTime = now.addSecs(300);
        meeting.locationOrLink.reset();
        meeting.source = MeetingSource::breakReminder(BreakKind::short_);
    }
    const TriggerKind kind =
        style == OverlayAnimationStyle::thinkingDuck ? TriggerKind::upcoming : TriggerKind::startingNow;
    return ReminderEvent(meeting, kind, now);
}

void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    bench::paintSceneFrames(
        state, CharacterTheme::velmo, style, [style](const QDateTime &now) { return sampleEvent(style, now); },
        entranceFrames);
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
