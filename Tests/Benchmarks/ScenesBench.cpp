// Paint time of one frame of every overlay scene, the plain card included, on
// a 2560x1440 screen, in one table: across its entrance (replayed over and
// over, so the busiest frames, with cards fading through their layers and
// shadows being remade, are all in it) and at rest, with the p50, p99 and
// slowest frame and the share of the screen repainted. Each frame repaints
// what the host's tick asked for onto the frame before, as the window system
// keeps it: at rest only the moving parts. A style shows up here once the
// overlay draws a scene of its own for it.

#include "Overlay/AuroraPulseCard.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneRenderer.h"
#include "Support/FramePercentiles.h"
#include "Support/LateBenchmarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QTimeZone>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <string>
#include <typeinfo>
#include <vector>

using namespace velmo;

namespace {

enum class EventKind { upcoming, startingNow, breakNow };

ReminderEvent sampleEvent(EventKind kind, const QDateTime &now)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Quarterly planning with the whole team");
    meeting.startTime = kind == EventKind::upcoming ? now.addSecs(300) : now;
    meeting.endTime = meeting.startTime.addSecs(1800);
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
    meeting.notes = QStringLiteral("Bring the numbers for the second half.");
    if (kind == EventKind::breakNow) {
        meeting.title = QStringLiteral("Short Break (5m)");
        meeting.endTime = now.addSecs(300);
        meeting.locationOrLink.reset();
        meeting.source = MeetingSource::breakReminder(BreakKind::short_);
    }
    return ReminderEvent(meeting, kind == EventKind::upcoming ? TriggerKind::upcoming : TriggerKind::startingNow, now);
}

// The kind of event a theme shows the style for; upcoming for the plain card.
EventKind eventKindFor(OverlayAnimationStyle style, const QDateTime &now)
{
    for (const CharacterTheme theme : randomizableThemes()) {
        for (const EventKind kind : {EventKind::upcoming, EventKind::startingNow, EventKind::breakNow}) {
            if (resolvedAnimationStyle(theme, sampleEvent(kind, now)) == style)
                return kind;
        }
    }
    return EventKind::upcoming;
}

const QDateTime &start()
{
    static const QDateTime at(QDate(2026, 3, 10), QTime(9, 55), QTimeZone::utc());
    return at;
}

// `entranceFrames`: replay the entrance every this many frames (0: measure at rest, 3 s in).
void paintFrames(benchmark::State &state, OverlayAnimationStyle style, int entranceFrames)
{
    FixedSceneClock clock(start());
    OverlayPresentationState presentation(OverlayConfiguration(CharacterTheme::velmo, style, 0.42, std::nullopt));
    presentation.setEvent(sampleEvent(eventKindFor(style, start()), start()));
    presentation.setActiveStyle(style);
    ReminderOverlayView view(&presentation, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    const QSize screen(2560, 1440);
    // Sized before it is presented, as a panel's view is.
    const QSize before = view.size();
    view.resize(screen);
    QResizeEvent resized(screen, before);
    QCoreApplication::sendEvent(&view, &resized);
    presentation.setPresented(true);
    SceneRenderer::play(view, clock, entranceFrames == 0 ? 3.0 : 0.0);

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
        clock.advance(1.0 / 60.0);
        if (entranceFrames > 0 && ++n % entranceFrames == 0)
            presentation.setPresented(false), presentation.setPresented(true);
        timer.start();
        view.tick();
        const QRegion dirty = view.lastUpdateRegion();
        view.render(&frame, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
        frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(frame.constBits());
        for (const QRect &r : dirty)
            pixels += double(r.width()) * double(r.height());
    }
    if (!frameMs.empty())
        state.counters["repainted_pct"] =
            100.0 * pixels / double(frameMs.size()) / double(screen.width() * screen.height());
    bench::reportFramePercentiles(state, frameMs, {50, 99});
}

// A style the overlay has no scene of its own for shows the plain card,
// which has its own line already.
bool drawsOwnScene(OverlayAnimationStyle style)
{
    if (style == OverlayAnimationStyle::auroraPulse)
        return true;
    FixedSceneClock clock(start());
    OverlayPresentationState presentation(OverlayConfiguration(CharacterTheme::velmo, style, 0.42, std::nullopt));
    const std::unique_ptr<Scene> scene = ReminderOverlayView::makeScene(style, &presentation, {}, clock);
    return !dynamic_cast<AuroraPulseCard *>(scene.get());
}

void registerScenes()
{
    for (const OverlayAnimationStyle style : allOverlayAnimationStyles()) {
        if (!drawsOwnScene(style))
            continue;
        const std::string name = "Scene/" + rawValue(style).toStdString();
        // About an entrance and a half per replay; 360 frames are six seconds of it.
        benchmark::RegisterBenchmark((name + "/entrance").c_str(),
                                     [style](benchmark::State &s) { paintFrames(s, style, 90); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(360);
        benchmark::RegisterBenchmark((name + "/rest").c_str(),
                                     [style](benchmark::State &s) { paintFrames(s, style, 0); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(360);
    }
}

const bench::RegisterLate registration(registerScenes);

} // namespace
