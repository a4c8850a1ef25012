/*
 * Renders one moment of an entrance twice, once through the sample renderer and once through a
 * live overlay controller, and demands identical pixels. Both paths get the same style, kind,
 * screen size, elapsed seconds and start time, so a difference can only come from how the picture
 * is produced. The live path runs in a fixed order: show the event, let the event loop present the
 * panel, play the clock forward, then grab the image.
 */
#include "ImageDifference.h"
#include "ManualDelayScheduler.h"
#include "OffscreenScreens.h"
#include "Overlay/OverlayPanel.h"
#include "Overlay/OverlayWindowController.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneRenderer.h"
#include "Platform/DelayScheduler.h"
#include "Platform/GlobalEscapeMonitor.h"
#include "Platform/UrlOpener.h"
#include "RecordingUrlOpener.h"
#include "SampleOverlay.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

// What velmo-render draws is what a screen shows: the same moment of the
// same entrance, in a real panel presented by the overlay controller.
TEST(VelmoRender, EntranceFramesEqualTheSameFramesInARealOverlayPanel)
{
    const QSize screen(1920, 1080);
    // A platform that cannot take the 1920 by 1080 test screen leads to a skipped test, not a
    // failed one.
    if (!setOffscreenScreens({{QString(), QRect(QPoint(0, 0), screen)}}))
        GTEST_SKIP() << "needs Qt's offscreen platform";
    // The new screen's geometry reaches its windows through the event loop.
    QCoreApplication::processEvents();
    struct Case {
        OverlayAnimationStyle style;
        double seconds;
        const char *kind;
    };
    const Case cases[] = {
        {OverlayAnimationStyle::thinkingDuck, 0.1, "upcoming"},
        {OverlayAnimationStyle::skyBanner, 0.3, "now"},
        {OverlayAnimationStyle::duckBeachBreak, 0.2, "break"},
        {OverlayAnimationStyle::auroraPulse, 0.15, "upcoming"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.style).toStdString());
        SampleOverlay::Request request;
        request.style = c.style;
        request.seconds = c.seconds;
        request.screen = screen;
        request.kind = QString::fromLatin1(c.kind);
        const QImage fromTool = SampleOverlay::render(request);

        const QDateTime now = SampleOverlay::start().toUTC();
        FixedSceneClock clock(now);
        QPointer<ReminderOverlayView> view;
        OverlayWindowController::Services services;
        services.urlOpener = std::make_shared<RecordingUrlOpener>();
        services.delays = std::make_shared<ManualDelayScheduler>();
        services.globalEscapeMonitor = std::make_unique<GlobalEscapeMonitor>();
        // The factory captures the view pointer and the clock by reference. Both are declared
        // before the controller and so outlive it. The QPointer does not own the view; it merely
        // lets the test reach what the controller was given.
        services.contentFactory = [&](OverlayPresentationState *state, std::function<void()> onDismiss,
                                      std::function<void(double)> onSnooze, std::function<void(const QUrl &)> onJoin) {
            view = new ReminderOverlayView(state, std::move(onDismiss), std::move(onSnooze), std::move(onJoin), clock);
            return view.data();
        };
        OverlayWindowController controller(
            OverlayConfiguration(CharacterTheme::minimal, c.style, 0.42, std::nullopt), std::move(services));
        controller.show(SampleOverlay::event(request, now));
        // The panel covers the screen before the overlay is presented.
        ASSERT_TRUE(view);
        ASSERT_EQ(view->size(), screen);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(controller.state()->isPresented());
        // The clock moves only after the panel is presented, so the seconds played here are
        // seconds of the entrance, as in the request.
        SceneRenderer::play(*view, clock, c.seconds);
        EXPECT_EQ(maxDifference(view->renderImage(), fromTool), 0);
        controller.hide();
    }
    // Objects released with deleteLater wait for an event loop to take control again, which does
    // not happen inside a test body, so their deletion is flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
