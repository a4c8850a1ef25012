/*
 * Builds a character scene in a host on a hand-driven clock, so tests can step animations and
 * render pictures at exact times. The rig puts a sample event into the presentation state, creates
 * the scene on that state and clock, and gives it to the host. Button presses come back through
 * callbacks into a record the test can read.
 */
#pragma once

#include "Models/Meeting.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneHost.h"
#include "Overlay/SceneKit/SceneRenderer.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace velmo::test {

// What the scene's buttons raised.
struct RecordedCalls {
    int dismissals = 0;
    QList<double> snoozes;
    QList<QUrl> joins;

    // The callbacks hold a pointer to this record, so it must stay in place and outlive the scene
    // that uses them.
    SceneCallbacks callbacks()
    {
        return {[this] { ++dismissals; }, [this](double s) { snoozes.append(s); },
                [this](const QUrl &u) { joins.append(u); }};
    }
};

enum class SampleKind { upcomingWithLink, upcomingAtPlace, startingNow, breakNow };

// A meeting five minutes after `now` (or at `now`), thirty minutes long; a
// five-minute break starting at `now`.
inline ReminderEvent sampleEvent(SampleKind kind, const QDateTime &now, bool preview = false)
{
    Meeting m;
    // A fixed id keeps samples identical from run to run; two samples therefore share it and can't
    // stand for different meetings.
    m.id = QUuid::fromString(QStringLiteral("{0E7A1C52-3D4B-4F6A-8B9C-1D2E3F405162}"));
    m.title = QStringLiteral("Design review");
    m.source = MeetingSource::calendar(QStringLiteral("Work"));
    switch (kind) {
    case SampleKind::upcomingWithLink:
        m.startTime = now.addSecs(300);
        m.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
        m.notes = QStringLiteral("Bring the sketches.");
        break;
    case SampleKind::upcomingAtPlace:
        m.startTime = now.addSecs(300);
        m.locationOrLink = QStringLiteral("Room 4B");
        break;
    case SampleKind::startingNow:
        m.startTime = now;
        m.locationOrLink = QStringLiteral("https://meet.example.com/abc-defg-hij");
        break;
    case SampleKind::breakNow:
        m.title = QStringLiteral("Short Break (5m)");
        m.startTime = now;
        m.source = MeetingSource::breakReminder(BreakKind::short_);
        break;
    }
    // With now at 12:00, an upcoming meeting runs from 12:05 to 12:35 and a break from 12:00 to
    // 12:05.
    m.endTime = m.startTime.addSecs(kind == SampleKind::breakNow ? 300 : 1800);
    const TriggerKind trigger = kind == SampleKind::upcomingWithLink || kind == SampleKind::upcomingAtPlace
        ? TriggerKind::upcoming
        : TriggerKind::startingNow;
    return ReminderEvent(m, trigger, now, preview);
}

// One character scene in a host on a fake clock, as a panel of `size` would show it.
template <typename SceneType>
struct SceneRig {
    // Member order matters: the host is built from the clock, and it is destroyed before the
    // calls, state and clock that its scene was given.
    FixedSceneClock clock;
    OverlayPresentationState state{OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt)};
    RecordedCalls calls;
    SceneHost host{clock};
    // Borrowed: the host owns the scene, so this is valid only while the host keeps it.
    SceneType *scene = nullptr;

    explicit SceneRig(QSize size = QSize(1440, 900), bool isStaticPreview = false,
                      std::optional<ReminderEvent> event = std::nullopt)
    {
        // The event is set before the scene is built, so the scene's constructor already finds it
        // in the state.
        state.setEvent(event ? *event : sampleEvent(SampleKind::upcomingWithLink, clock.wallTime()));
        host.resize(size);
        auto owned = std::make_unique<SceneType>(&state, isStaticPreview, calls.callbacks(), clock);
        // Taken before the move, which leaves the unique pointer empty.
        scene = owned.get();
        host.setScene(std::move(owned));
    }

    double now() const { return clock.monotonicSeconds(); }
    void play(double seconds) { SceneRenderer::play(host, clock, seconds); }
    void present() { state.setPresented(true); }
    void withdraw() { state.setPresented(false); }
    QImage render() { return host.renderImage(); }
};

} // namespace velmo::test
