#include "DuckSceneTestSupport.h"
#include "ManualDelayScheduler.h"
#include "RecordingUrlOpener.h"

#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"
#include "Overlay/OverlayPanel.h"
#include "Overlay/OverlayWindowController.h"
#include "Overlay/ReminderOverlayView.h"
#include "Platform/DelayScheduler.h"
#include "Platform/UrlOpener.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "AsyncTest.h"

using namespace velmo;
using namespace velmo::test;

// The duck enters from the edge of the real screen it is shown on, as the
// application puts it up: the panel is laid out before it is presented.
TEST(DuckScenesOnPanels, EnterFromTheEdgeOfTheirScreen)
{
    OverlayWindowController::Services services;
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.delays = std::make_shared<ManualDelayScheduler>();
    OverlayWindowController controller(OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt),
                                       std::move(services));
    int dismissals = 0;
    controller.onDismissRequested = [&] { ++dismissals; };

    controller.show(sampleEvent(SampleKind::upcomingWithLink, QDateTime::currentDateTimeUtc()));
    ASSERT_FALSE(controller.panels().isEmpty());
    auto *view = qobject_cast<ReminderOverlayView *>(controller.panels().first()->content());
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitUntil([&] { return controller.state()->isPresented(); }));
    auto *duck = dynamic_cast<ThinkingDuckOverlayView *>(view->scene());
    ASSERT_TRUE(duck);
    const double width = controller.panels().first()->targetScreen()->geometry().width();
    EXPECT_EQ(duck->size().width(), width);
    // Before the entrance began, the walk stood at its reset value.
    EXPECT_DOUBLE_EQ(duck->pose(-1).duckOffsetX, -(0.56 * width + 160));

    ASSERT_TRUE(waitUntil([&] { return view->hitRegions().region(QStringLiteral("dismiss")) != nullptr; }, 5000));
    EXPECT_TRUE(view->clickAt(view->hitRegions().centreInHost(QStringLiteral("dismiss"))));
    EXPECT_EQ(dismissals, 1);

    // A break on the same panels gets the beach.
    controller.show(sampleEvent(SampleKind::breakNow, QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(waitUntil([&] { return controller.state()->isPresented(); }));
    EXPECT_TRUE(dynamic_cast<DuckBeachBreakOverlayView *>(view->scene()));
}
