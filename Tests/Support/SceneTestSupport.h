#pragma once

#include "Models/Meeting.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneHost.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneRenderer.h"

#include "ImageDifference.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace velmo::test {

// What the scene's buttons raised.
struct RecordedCalls {
    int dismissals = 0;
    QList<double> snoozes;
    QList<QUrl> joins;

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
    m.endTime = m.startTime.addSecs(kind == SampleKind::breakNow ? 300 : 1800);
    const TriggerKind trigger = kind == SampleKind::upcomingWithLink || kind == SampleKind::upcomingAtPlace
        ? TriggerKind::upcoming
        : TriggerKind::startingNow;
    return ReminderEvent(m, trigger, now, preview);
}

// One scene in a host on a fake clock, as a panel of `size` would show it.
template <typename SceneType>
struct SceneRig {
    FixedSceneClock clock;
    OverlayPresentationState state{OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt)};
    RecordedCalls calls;
    SceneHost host{clock};
    SceneType *scene = nullptr;

    explicit SceneRig(QSize size = QSize(1440, 900), bool isStaticPreview = false,
                      std::optional<ReminderEvent> event = std::nullopt)
    {
        state.setEvent(event ? *event : sampleEvent(SampleKind::upcomingWithLink, clock.wallTime()));
        host.resize(size);
        auto owned = std::make_unique<SceneType>(&state, isStaticPreview, calls.callbacks(), clock);
        scene = owned.get();
        host.setScene(std::move(owned));
    }

    double now() const { return clock.monotonicSeconds(); }
    void play(double seconds) { SceneRenderer::play(host, clock, seconds); }
    void present() { state.setPresented(true); }
    void withdraw() { state.setPresented(false); }
    QImage render() { return host.renderImage(); }
};

// The colour at a host point, unpremultiplied, with its alpha.
inline QColor pixelAt(const QImage &image, QPointF p)
{
    return image.pixelColor(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
}

inline void expectColorNear(const QColor &actual, const QColor &expected, int tolerance, const char *what)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << what;
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << what;
}

inline double referenceT(const FixedSceneClock &clock) { return SceneClock::referenceSeconds(clock.wallTime()); }

// A press and a release of the left button at a point of the widget.
inline void sendClick(QWidget &widget, QPointF point)
{
    const QPointF global = widget.mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

inline QStringList buttonIds(const MeetingCard &card)
{
    QStringList ids;
    for (const CardButton &b : card.buttons)
        ids.append(b.id);
    return ids;
}

// The card a scene's static preview shows for `event`.
template <typename SceneType>
MeetingCard cardFor(const ReminderEvent &event)
{
    SceneRig<SceneType> rig(QSize(1440, 900), true, event);
    return *rig.scene->card(rig.clock.wallTime());
}

// Presents the scene, plays it for `settle` seconds (to rest, or into its
// entrance once the scrim has faded in), then paints 80 frames (across a
// countdown's change of second) as the window system would: each only where
// its tick asked, over the frame before. The result must be the whole frame
// (within `tolerance`: a turned picture is drawn in bands, which may round
// a step apart where a band ends on an antialiased edge).
template <typename SceneType>
void expectRestingFramesWhole(SampleKind kind, double settle, int tolerance = 1)
{
    SceneRig<SceneType> rig(QSize(1440, 900), false, sampleEvent(kind, FixedSceneClock().wallTime()));
    rig.host.show();
    rig.present();
    rig.play(0.2);
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect()) << "the fading scrim repaints everything";
    rig.play(settle - 0.2);
    QImage screen = rig.render();
    for (int frame = 0; frame < 80; ++frame) {
        rig.clock.advance(1.0 / 60.0);
        rig.host.tick();
        const QRegion dirty = rig.host.lastUpdateRegion();
        qint64 area = 0;
        for (const QRect &r : dirty)
            area += qint64(r.width()) * r.height();
        ASSERT_LT(area, qint64(rig.host.width()) * rig.host.height() / 2) << "frame " << frame;
        rig.host.render(&screen, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
    }
    EXPECT_LE(maxDifference(screen, rig.render()), tolerance) << "something moved outside the repainted parts";

    // A change from outside the animations repaints everything.
    rig.withdraw();
    EXPECT_EQ(rig.host.lastUpdateRect(), rig.host.rect());
}

} // namespace velmo::test
