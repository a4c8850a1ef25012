// Paint time of one frame of the plain overlay card on a 2560x1440 screen
// while it animates (entrance spring, turning halo, breathing dot), with the
// p50 and p99 of the frames measured. Frames are painted as the host paints
// them on screen: only the part its last tick asked to repaint. Also the
// processor time one second of the settled card costs at 60 frames a second.

#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneRenderer.h"
#include "Support/FramePercentiles.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimeZone>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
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

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The plain card presented on one large screen, `startAt` seconds into its
// entrance.
struct PlainCardOnScreen {
    explicit PlainCardOnScreen(double startAt)
        : start(QDate(2026, 3, 10), QTime(9, 55), QTimeZone::utc()), clock(start),
          presentation(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt)),
          view(&presentation, [] {}, [](double) {}, [](const QUrl &) {}, clock),
          frame(screen, QImage::Format_ARGB32_Premultiplied)
    {
        presentation.setEvent(sampleEvent(start));
        presentation.setActiveStyle(OverlayAnimationStyle::auroraPulse);
        view.resize(screen);
        view.show();
        frame.fill(Qt::transparent);
        presentation.setPresented(true);
        SceneRenderer::play(view, clock, startAt);
        paint();
    }

    // One tick of the host's frame timer and the repaint it asks for, as
    // the window system would deliver it: onto the kept backing image.
    void nextFrame()
    {
        clock.advance(1.0 / 60.0);
        view.tick();
        paint();
    }

    void paint()
    {
        const QRect dirty = view.lastUpdateRect();
        view.render(&frame, dirty.topLeft(), QRegion(dirty), QWidget::RenderFlags());
        benchmark::DoNotOptimize(frame.constBits());
    }

    const QSize screen{2560, 1440};
    QDateTime start;
    FixedSceneClock clock;
    OverlayPresentationState presentation;
    ReminderOverlayView view;
    QImage frame;
};

// `startAt`: seconds after presenting where the measured frames begin (0: the
// entrance, with the card fading through its offscreen layer and the whole
// screen repainted; 2: settled, with only the halo, the border and the dot
// moving).
void paintFrames(benchmark::State &state, double startAt)
{
    PlainCardOnScreen screen(startAt);
    std::vector<double> frameMs;
    double pixels = 0;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        if (++n % 40 == 0 && startAt == 0) {
            // Gone again, then the next entrance: 40 frames bring the spring to rest.
            state.PauseTiming();
            screen.presentation.setPresented(false);
            SceneRenderer::play(screen.view, screen.clock, 1.5);
            screen.paint();
            screen.presentation.setPresented(true);
            state.ResumeTiming();
        }
        timer.start();
        screen.nextFrame();
        frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        const QRect dirty = screen.view.lastUpdateRect();
        pixels += double(dirty.width()) * double(dirty.height());
    }
    bench::reportFramePercentiles(state, frameMs, {50, 90, 99});
    if (!frameMs.empty())
        state.counters["repainted_pct"] =
            100.0 * pixels / double(frameMs.size()) / double(screen.screen.width() * screen.screen.height());
}

void BM_PlainCardEntranceFrame(benchmark::State &state) { paintFrames(state, 0); }
void BM_PlainCardSettledFrame(benchmark::State &state) { paintFrames(state, 2); }

// Processor time (all threads: Qt fills large areas on several) of one
// second of the settled card at 60 frames a second, including the second's
// countdown change; as a share of one core.
void BM_PlainCardSettledSecondAt60Hz(benchmark::State &state)
{
    PlainCardOnScreen screen(2);
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = processCpuMs();
        for (int i = 0; i < 60; ++i)
            screen.nextFrame();
        cpuMs += processCpuMs() - before;
    }
    const double perSecond = cpuMs / double(state.iterations());
    state.counters["cpu_ms_per_s"] = perSecond;
    state.counters["core_pct"] = perSecond / 10.0;
}

} // namespace

BENCHMARK(BM_PlainCardEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCardSettledFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCardSettledSecondAt60Hz)->Unit(benchmark::kMillisecond)->MinTime(2.0);
