// Paint time of one frame of each duck scene on a 2560x1440 screen: across
// its entrance (replayed over and over, so the busiest frames, with cards
// fading through their layers and shadows being remade, are all in it) and
// at rest, with the p50, p99 and slowest frame. Each frame repaints what the
// host's tick asked for onto the frame before, as the window system keeps
// it: at rest only the moving parts.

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
#include <vector>

using namespace velmo;

namespace {

// The style alone picks the timing. With `now` at 9:55, thinkingDuck gets a meeting at 10:00 and
// an upcoming trigger, while the other styles get one that starts at 9:55 and a startingNow
// trigger. Start time and kind test the same style, so change both together.
ReminderEvent sampleEvent(OverlayAnimationStyle style, const QDateTime &now)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Quarterly planning with the whole team");
    meeting.startTime = style == OverlayAnimationStyle::thinkingDuck ? now.addSecs(300) : now;
    meeting.endTime = meeting.startTime.addSecs(1800);
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
    meeting.notes = QStringLiteral("Bring the numbers for the second half.");
    // The break overwrites the meeting's title, end, link and source but keeps its start and
    // notes. Its 300 seconds match the five minutes in the title.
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

// `entranceFrames`: replay the entrance every this many frames (0: measure at rest, 3 s in).
void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    const QDateTime start(QDate(2026, 3, 10), QTime(9, 55), QTimeZone::utc());
    FixedSceneClock clock(start);
    OverlayPresentationState presentation(
        OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt));
    presentation.setEvent(sampleEvent(style, start));
    presentation.setActiveStyle(style);
    // The view is given a pointer to the presentation, which is declared first and so is destroyed
    // after it.
    ReminderOverlayView view(&presentation, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    const QSize screen(2560, 1440);
    view.resize(screen);
    presentation.setPresented(true);
    SceneRenderer::play(view, clock, entranceFrames == 0 ? 3.0 : 0.0);

    // One full, untimed paint fills the frame before the loop, because later passes draw only the
    // dirty region over what is already there.
    QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    view.show();
    view.tick();
    view.render(&frame, QPoint(), QRegion(view.rect()), QWidget::RenderFlags());
    std::vector<double> frameMs;
    double pixels = 0;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        // Scene time advances a sixtieth of a second per pass however long painting takes, so a
        // slow machine steps through the same moments as a fast one.
        clock.advance(1.0 / 60.0);
        // At rest the first test fails, which also keeps the modulo from dividing by zero. With
        // 84, passes 84, 168 and so on hide and present again, before the timer starts.
        if (entranceFrames > 0 && ++n % entranceFrames == 0)
            presentation.setPresented(false), presentation.setPresented(true);
        timer.start();
        view.tick();
        const QRegion dirty = view.lastUpdateRegion();
        // The offset is the dirty region's own corner, so the pixels land where they belong in the
        // full-size frame instead of at its top left.
        view.render(&frame, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
        frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(frame.constBits());
        // A region's rectangles do not overlap, so their areas add up without counting a pixel
        // twice.
        for (const QRect &r : dirty)
            pixels += double(r.width()) * double(r.height());
    }
    // Average share of the screen per frame: 368,640 pixels a frame out of 3,686,400 gives 10. The
    // check avoids dividing by zero frames.
    if (!frameMs.empty())
        state.counters["repainted_pct"] =
            100.0 * pixels / double(frameMs.size()) / double(screen.width() * screen.height());
    bench::reportFramePercentiles(state, frameMs, {50, 99});
}

// 84 frames at 60 a second replay the entrance every 1.4 seconds of scene time; the 72 used for
// the sky banner makes it 1.2.
void BM_ThinkingDuckEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::thinkingDuck, 84); }
void BM_ThinkingDuckRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::thinkingDuck, 0); }
void BM_SkyBannerEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::skyBanner, 72); }
void BM_SkyBannerRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::skyBanner, 0); }
void BM_BeachBreakEntranceFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::duckBeachBreak, 84); }
void BM_BeachBreakRestingFrame(benchmark::State &s) { paintFrames(s, OverlayAnimationStyle::duckBeachBreak, 0); }

} // namespace

// At 10 ms a frame, two seconds give about 200 frames, so a little over two 84-frame entrances.
BENCHMARK(BM_ThinkingDuckEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ThinkingDuckRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkyBannerEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkyBannerRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeachBreakEntranceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeachBreakRestingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
