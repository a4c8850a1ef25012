// Time from show(event) until both panels of two 2560x1440 screens have
// painted their first frame.

#include "../Support/OffscreenScreens.h"

#include "ManualDelayScheduler.h"
#include "RecordingUrlOpener.h"
#include "Overlay/OverlayPanel.h"
#include "Overlay/OverlayWindowController.h"
#include "Platform/DelayScheduler.h"
#include "Platform/UrlOpener.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <benchmark/benchmark.h>

using namespace velmo;

namespace {

// Notes which panels have been painted.
class PaintProbe final : public QObject {
public:
    // Forgets the paints of the previous showing, as the same panels may be watched again. Call it
    // after the panels exist and before events are processed, or their first paint is missed.
    void watch(const QList<OverlayPanel *> &panels)
    {
        painted.clear();
        for (OverlayPanel *panel : panels) {
            panel->removeEventFilter(this);
            panel->installEventFilter(this);
        }
        expected = panels.size();
    }
    // An empty panel list does not count as painted, so showUntilPainted returns only if show
    // leaves at least one panel to paint.
    bool done() const { return expected > 0 && painted.size() == expected; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A set, so a panel that paints twice before the other still counts once. Returning false
        // lets the panel handle the event itself.
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }

private:
    QSet<QObject *> painted;
    qsizetype expected = 0;
};

ReminderEvent sampleEvent(bool startingNow)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Quarterly planning with the whole team");
    meeting.startTime = QDateTime::currentDateTimeUtc().addSecs(300);
    meeting.endTime = meeting.startTime.addSecs(1800);
    meeting.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
    return ReminderEvent(meeting, startingNow ? TriggerKind::startingNow : TriggerKind::upcoming,
                         QDateTime::currentDateTimeUtc());
}

// The second screen starts at x = 2560, where the first ends. False means the screens could not be
// set up, and both benchmarks then skip.
bool twoLargeScreens()
{
    return velmo::test::setOffscreenScreens(
        {{QString(), QRect(0, 0, 2560, 1440)}, {QStringLiteral("RIGHT"), QRect(2560, 0, 2560, 1440)}});
}

void showUntilPainted(OverlayWindowController &controller, PaintProbe &probe, const ReminderEvent &event)
{
    controller.show(event);
    // Watched after show, since a first showing builds its panels there.
    probe.watch(controller.panels());
    // Painting happens inside the call that delivers the paint event.
    while (!probe.done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

OverlayConfiguration configurationFor(int64_t theme)
{
    return OverlayConfiguration(theme == 0 ? CharacterTheme::minimal : CharacterTheme::velmo, std::nullopt, 0.42,
                                std::nullopt);
}

// Panels already built by an earlier showing: the usual case.
void BM_ShowToFirstFrame(benchmark::State &state)
{
    if (!twoLargeScreens()) {
        state.SkipWithError("needs Qt's offscreen platform");
        return;
    }
    // Kept here as well as in services, which is moved into the controller, so that the loop can
    // still advance it.
    auto delays = std::make_shared<ManualDelayScheduler>();
    OverlayWindowController::Services services;
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.delays = delays;
    OverlayWindowController controller(configurationFor(state.range(0)), std::move(services));
    PaintProbe probe;
    const ReminderEvent event = sampleEvent(false);
    // An untimed first showing, so the panels are already built when the loop starts.
    showUntilPainted(controller, probe, event);
    for (auto _ : state) {
        state.PauseTiming();
        // Hiding, moving the manual delays on by two and clearing pending events happen off the
        // clock, so each showing starts from a settled, hidden overlay.
        controller.hide();
        delays->advance(2);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        showUntilPainted(controller, probe, event);
    }
    state.SetLabel(state.range(0) == 0 ? "theme minimal" : "theme velmo");
}
// Wall time is what counts, since the wait for a paint may include time off the CPU.
BENCHMARK(BM_ShowToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first showing after start: panels and views are built too.
void BM_FirstShowToFirstFrame(benchmark::State &state)
{
    if (!twoLargeScreens()) {
        state.SkipWithError("needs Qt's offscreen platform");
        return;
    }
    const ReminderEvent event = sampleEvent(true);
    for (auto _ : state) {
        state.PauseTiming();
        auto delays = std::make_shared<ManualDelayScheduler>();
        OverlayWindowController::Services services;
        services.urlOpener = std::make_shared<RecordingUrlOpener>();
        services.delays = delays;
        auto controller =
            std::make_unique<OverlayWindowController>(configurationFor(state.range(0)), std::move(services));
        PaintProbe probe;
        state.ResumeTiming();
        showUntilPainted(*controller, probe, event);
        state.PauseTiming();
        // Destroyed while the probe still exists and the timer is paused, so teardown is not in
        // the figure.
        controller.reset();
        // Plain processEvents does not deliver deferred deletions outside a running event loop, so
        // objects released with deleteLater would pile up from one iteration to the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The library expects the timer to be running when an iteration ends.
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "theme minimal" : "theme velmo");
}
BENCHMARK(BM_FirstShowToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
