// How long the per-minute break regeneration and the per-frame countdown
// texts take. Figures only; nothing here fails on time.
#include "Models/BreakModels.h"
#include "Models/Meeting.h"
#include "Models/ReminderTimeFormatter.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace velmo;

namespace {

BreakSettings enabledSettings(qint64 shortInterval)
{
    BreakSettings settings;
    settings.enabled = true;
    settings.shortBreakIntervalMinutes = shortInterval;
    return settings;
}

// What the sync coordinator does every minute: the next four breaks within a day.
void BM_NextFourBreaks(benchmark::State &state)
{
    const BreakSettings settings = enabledSettings(state.range(0));
    const QTimeZone zone("Europe/Berlin");
    // This is 23:00 in Berlin, three hours before the clocks there jump from 02:00 to 03:00, so
    // the day looked ahead crosses the change.
    QDateTime from(QDate(2026, 3, 28), QTime(22, 0), QTimeZone::utc());
    for (auto _ : state) {
        auto breaks = BreakScheduleGenerator::upcomingBreaks(settings, from, 86400, 4, 60, zone);
        benchmark::DoNotOptimize(breaks);
        // Moves on a minute, as the real caller would, so successive iterations do not ask the
        // same question.
        from = from.addSecs(60);
    }
}
BENCHMARK(BM_NextFourBreaks)->Arg(30)->Arg(1)->Unit(benchmark::kMicrosecond);

// On 29 March 2026 Berlin has no 02:30, because the clocks go from 02:00 straight to 03:00. Each
// call therefore has to resolve a local time that does not exist.
void BM_AnchorOnDaylightSavingDay(benchmark::State &state)
{
    BreakSettings settings;
    settings.initialStartHour = 2;
    settings.initialStartMinute = 30;
    const QTimeZone zone("Europe/Berlin");
    // Noon UTC is 14:00 in Berlin, so the date is the 29th in both zones.
    const QDateTime day(QDate(2026, 3, 29), QTime(12, 0), QTimeZone::utc());
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.anchorDate(day, zone));
}
BENCHMARK(BM_AnchorOnDaylightSavingDay)->Unit(benchmark::kMicrosecond);

// 10,000 rows of label and countdown, from two days ahead to two days past.
void BM_LabelAndCountdown10k(benchmark::State &state)
{
    const ReminderRule rules[] = {ReminderRule::atStart(), ReminderRule::beforeStart(300),
                                  ReminderRule::beforeAndAtStart(60), ReminderRule::beforeStart(5400)};
    constexpr int count = 10'000;
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < count; ++i) {
            // Four days are 345,600 s, and a 10,000th of that is 34.56. Row 0 has 172,800 s left,
            // row 5000 has none, and row 9999 is 172,765.44 s past.
            const double remaining = 172800.0 - i * 34.56;
            // The lengths are summed so that both texts are needed and the compiler cannot drop
            // the calls.
            total += rules[i % 4].displayName().size();
            total += ReminderTimeFormatter::countdownText(remaining).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LabelAndCountdown10k)->Unit(benchmark::kMillisecond);

// One overlay redraw's text for a running break.
void BM_OverlayCountdownText(benchmark::State &state)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Short Break (5m)");
    meeting.startTime = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    meeting.endTime = meeting.startTime.addSecs(300);
    meeting.source = MeetingSource::breakReminder(BreakKind::short_);
    const ReminderEvent event(meeting, TriggerKind::startingNow, meeting.startTime);
    // 42 s into a 300 s break, so 258 s remain until its end.
    const QDateTime now = meeting.startTime.addSecs(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReminderTimeFormatter::overlayCountdownText(event, now));
}
BENCHMARK(BM_OverlayCountdownText);

} // namespace
