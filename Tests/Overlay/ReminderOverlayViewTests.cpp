/*
 * Checks how the overlay's root view picks and replaces its scene. The tests share one pattern:
 * build a presentation state and a fixed clock, give both to a view, then change the state and
 * read the result back through the view at once. No event loop runs in between, so a changed state
 * has to reach the scene synchronously. State and clock are declared before the view and are
 * therefore destroyed after it.
 */
#include "Overlay/AuroraPulseCard.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Builds a meeting that starts at 09:05 UTC and a reminder timed 300 seconds earlier, at 09:00.
// Each call draws a new UUID, so two events from here count as different meetings although title
// and time are equal.
ReminderEvent sampleEvent(bool isBreak = false)
{
    Meeting m;
    m.id = QUuid::createUuid();
    m.title = QStringLiteral("Stand-up");
    m.startTime = QDateTime(QDate(2026, 1, 5), QTime(9, 5), QTimeZone::utc());
    if (isBreak)
        m.source = MeetingSource::breakReminder(BreakKind::short_);
    return ReminderEvent(m, TriggerKind::upcoming, m.startTime.addSecs(-300));
}

std::unique_ptr<ReminderOverlayView> makeView(OverlayPresentationState &state, const SceneClock &clock)
{
    return std::make_unique<ReminderOverlayView>(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
}

} // namespace

TEST(ReminderOverlayViewTest, ShowsTheSceneOfTheResolvedStyleForEveryStyle)
{
    FixedSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt));
    auto view = makeView(state, clock);
    // With neither an active nor a configured style the theme decides: velmo gives the sky banner
    // here, minimal gives aurora pulse at the end of this test.
    EXPECT_EQ(view->shownStyle(), OverlayAnimationStyle::skyBanner) << "no event, a character theme";
    for (OverlayAnimationStyle style : allOverlayAnimationStyles()) {
        state.setActiveStyle(style);
        EXPECT_EQ(view->shownStyle(), style) << rawValue(style).toStdString();
        EXPECT_NE(view->scene(), nullptr);
    }
    // Clearing the active style hands the choice back to the configuration, so the last style of
    // the loop must not linger.
    state.setActiveStyle(std::nullopt);
    state.setConfiguration(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt));
    EXPECT_EQ(view->shownStyle(), OverlayAnimationStyle::auroraPulse);
    EXPECT_NE(dynamic_cast<AuroraPulseCard *>(view->scene()), nullptr);
}

TEST(ReminderOverlayViewTest, KeepsTheSceneWhileTheStyleStaysAndBuildsAFreshOneWhenItChanges)
{
    FixedSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt));
    auto view = makeView(state, clock);
    Scene *idle = view->scene();

    // The next showing of the no-event style keeps the view already in place.
    state.setEvent(sampleEvent());
    state.setActiveStyle(OverlayAnimationStyle::auroraPulse);
    state.setPresented(true);
    EXPECT_EQ(view->scene(), idle);
    state.setEvent(sampleEvent(true));
    EXPECT_EQ(view->scene(), idle) << "a new event of the same style";

    // Another style replaces it at once, starting from its hidden pose.
    state.setPresented(false);
    state.setActiveStyle(OverlayAnimationStyle::carrierPigeon);
    Scene *pigeon = view->scene();
    EXPECT_NE(pigeon, idle);
    auto *delivery = dynamic_cast<CarrierPigeonOverlayView *>(pigeon);
    ASSERT_NE(delivery, nullptr);
    EXPECT_EQ(delivery->stage(), CarrierPigeonOverlayView::DeliveryStage::hidden);
    EXPECT_EQ(delivery->backdrop(clock.monotonicSeconds()), 0);

    // A scene shown while already presented appears presented.
    state.setPresented(true);
    state.setActiveStyle(OverlayAnimationStyle::auroraPulse);
    auto *card = dynamic_cast<AuroraPulseCard *>(view->scene());
    ASSERT_NE(card, nullptr);
    // Nothing in this test advances the clock, so a value of 1 means the card stands fully shown
    // at once instead of playing its entrance.
    EXPECT_DOUBLE_EQ(card->presentation(clock.monotonicSeconds()), 1);
}

TEST(ReminderOverlayViewTest, PassesItsCallbacksOnUnchanged)
{
    FixedSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt));
    QStringList log;
    ReminderOverlayView view(
        &state, [&] { log << "dismiss"; }, [&](double s) { log << QString::number(s); },
        [&](const QUrl &u) { log << u.toString(); }, clock);
    EXPECT_TRUE(log.isEmpty()) << "the root never calls them itself";
    view.callbacks().onSnooze(120);
    view.callbacks().onDismiss();
    view.callbacks().onJoin(QUrl(QStringLiteral("https://x.example")));
    // One shared log proves the order of the calls as well as their arguments; the snooze length
    // 120.0 is logged as "120".
    EXPECT_EQ(log, (QStringList{"120", "dismiss", "https://x.example"}));
}
