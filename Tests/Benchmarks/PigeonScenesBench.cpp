// Paint time of one frame of each pigeon scene on a 2560x1440 screen, across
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
    meeting.startTime = style == OverlayAnimationStyle::quilletMailbox ? now.addSecs(300) : now;
    meeting.endTime = meeting.startTime.addSecs(1800);
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
    meeting.notes = QStringLiteral("Bring the numbers for the second half.");
    if (style == OverlayAnimationStyle::pigeonMirrorBreak) {
        meeting.title = QStringLiteral("Short Break (5m)");
        meeting.endTime = now.addSecs(300);
        meeting.locationOrLink.reset();
        meeting.source = MeetingSource::breakReminder(BreakKind::short_);
    }
    const TriggerKind kind =
        style == OverlayAnimationStyle::quilletMailbox ? TriggerKind::upcoming : TriggerKind::startingNow;
    return ReminderEvent(meeting, kind, now);
}

void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    bench::paintSceneFrames(
        state, CharacterTheme::quillet, style, [style](const QDateTime &now) { return sampleEvent(style, now); },
        entranceFrames);
}

void BM_MailboxEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::quilletMailbox, 84); }
void BM_MailboxRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::quilletMailbox, 0); }
void BM_CarrierPigeonEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::carrierPigeon, 96); }
void BM_CarrierPigeonRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::carrierPigeon, 0); }
void BM_MirrorBreakEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::pigeonMirrorBreak, 84); }
void BM_MirrorBreakRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::pigeonMirrorBreak, 0); }

} // namespace

BENCHMARK(BM_MailboxEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MailboxRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CarrierPigeonEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CarrierPigeonRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MirrorBreakEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MirrorBreakRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
