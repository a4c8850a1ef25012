// Paint time of one frame of the plain overlay card on a 2560x1440 screen
// while it animates (entrance spring, turning halo, breathing dot), with the
// p50 and p99 of the frames measured.

#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneRenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimeZone>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace velmo;

namespace {

ReminderEvent sampleEvent(const QDateTime &now)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Quarterly planning with the whole team");
    meeting.startTime = now.addSecs(300);
    meeting.endTime = meeting.startTime.addSecs(1800);
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
    meeting.notes = QStringLiteral("Bring the numbers for the second half.");
    return ReminderEvent(meeting, TriggerKind::upcoming, now);
}

void reportPercentiles(benchmark::State &state, std::vector<double> &frameMs)
{
    if (frameMs.empty())
        return;
    std::sort(frameMs.begin(), frameMs.end());
    auto at = [&](double q) { return frameMs[std::min(frameMs.size() - 1, size_t(q * double(frameMs.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["frames"] = double(frameMs.size());
}

// `startAt`: seconds after presenting where the measured frames begin (0: the
// entrance, with the card fading through its offscreen layer; 2: settled,
// with only the halo and the dot moving).
void paintFrames(benchmark::State &state, double startAt)
{
    const QDateTime start(QDate(2026, 3, 10), QTime(9, 55), QTimeZone::utc());
    FakeSceneClock clock(start);
    OverlayPresentationState presentation(
        OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt));
    presentation.setEvent(sampleEvent(start));
    presentation.setActiveStyle(OverlayAnimationStyle::auroraPulse);
    ReminderOverlayView view(&presentation, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    const QSize screen(2560, 1440);
    view.resize(screen);
    presentation.setPresented(true);
    SceneRenderer::play(view, clock, startAt);

    QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frameMs;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        if (++n % 30 == 0 && startAt == 0) // replay the entrance every half second
            presentation.setPresented(false), presentation.setPresented(true);
        timer.start();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        view.paintFrame(painter, screen);
        painter.end();
        frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(frame.constBits());
    }
    reportPercentiles(state, frameMs);
}

void BM_PlainCardEntranceFrame(benchmark::State &state) { paintFrames(state, 0); }
void BM_PlainCardSettledFrame(benchmark::State &state) { paintFrames(state, 2); }

} // namespace

BENCHMARK(BM_PlainCardEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCardSettledFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
