/*
 * Leads one controller through three reminders in a row and checks which scene its first panel
 * holds after each. The URL opener and delay scheduler are test doubles passed in as services, and
 * the test waits for the presented state before it looks at a scene. The dismiss click goes
 * through the view's hit regions, as far as the callback set on the controller.
 */
#include "CatSceneTestSupport.h"
#include "ManualDelayScheduler.h"
#include "RecordingUrlOpener.h"

#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"
#include "Overlay/OverlayPanel.h"
#include "Overlay/OverlayWindowController.h"
#include "Overlay/ReminderOverlayView.h"
#include "Platform/DelayScheduler.h"
#include "Platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "AsyncTest.h"

using namespace velmo;
using namespace velmo::test;

// Under the Mirra theme the application's panels show the cat: the tag for
// an upcoming meeting, the keyboard for one that starts now, the shelf for a
// break; their buttons reach the controller.
TEST(CatScenesOnPanels, TheThemeShowsItsThreeScenes)
{
    OverlayWindowController::Services services;
    auto opener = std::make_shared<RecordingUrlOpener>();
    services.urlOpener = opener;
    services.delays = std::make_shared<ManualDelayScheduler>();
    OverlayWindowController controller(OverlayConfiguration(CharacterTheme::mirra, std::nullopt, 0.42, std::nullopt),
                                       std::move(services));
    int dismissals = 0;
    // The handler counts and hides nothing itself; the next reminder is shown straight after the
    // click.
    controller.onDismissRequested = [&] { ++dismissals; };
    // The panel and its content are looked up anew on each call, so no pointer is kept from one
    // show to the next. Content of another type gives null, which fails the type check below
    // instead of crashing.
    auto sceneOf = [&] {
        auto *view = qobject_cast<ReminderOverlayView *>(controller.panels().first()->content());
        return view ? view->scene() : nullptr;
    };

    controller.show(sampleEvent(SampleKind::upcomingWithLink, QDateTime::currentDateTimeUtc()));
    ASSERT_FALSE(controller.panels().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return controller.state()->isPresented(); }));
    EXPECT_TRUE(dynamic_cast<MirraHangingTagOverlayView *>(sceneOf()));
    auto *view = qobject_cast<ReminderOverlayView *>(controller.panels().first()->content());
    // The click point is the centre of the button's region, so the region has to exist first; the
    // assertion ends the test if it never appears.
    ASSERT_TRUE(waitUntil([&] { return view->hitRegions().region(QStringLiteral("dismiss")) != nullptr; }, 5000));
    EXPECT_TRUE(view->clickAt(view->hitRegions().centreInHost(QStringLiteral("dismiss"))));
    EXPECT_EQ(dismissals, 1);

    controller.show(sampleEvent(SampleKind::startingNow, QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(waitUntil([&] { return controller.state()->isPresented(); }));
    EXPECT_TRUE(dynamic_cast<MirraKeyboardOverlayView *>(sceneOf()));

    controller.show(sampleEvent(SampleKind::breakNow, QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(waitUntil([&] { return controller.state()->isPresented(); }));
    EXPECT_TRUE(dynamic_cast<MirraPothosBreakOverlayView *>(sceneOf()));
}
