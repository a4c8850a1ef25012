/*
 * Drives a small CharacterScene subclass through its host to check when entrance, exit and staged
 * steps run. Changes of the presentation state reach the scene directly, while SceneRenderer::play
 * moves the clock on and lets due steps and animations proceed. The scene logs its hooks, so the
 * tests can compare the order of events as well as the backdrop and hit regions. A preview rests
 * in its final look and leaves those hooks alone.
 */
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneHost.h"
#include "Overlay/SceneKit/SceneRenderer.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace velmo;

namespace {

// A scene of the shared frame: it slides a value in, with two staged steps
// after the scrim, and logs what ran.
class TestScene final : public CharacterScene {
public:
    using CharacterScene::CharacterScene;

    QStringList log;
    Animated<double> slide{0.0};

protected:
    Scrim scrim() const override { return {QColor(0, 0, 80), 0.5, QColor(0, 0, 40), 0.4, 0.5}; }
    void runEntrance(double t) override
    {
        log << "entrance";
        // Values are reset before anything is animated, since a scene can be presented again after
        // an earlier run left slide at 1. The backdrop is likewise hidden without a curve first,
        // so its fade starts from 0.
        slide.set(0);
        setBackdropVisible(false, std::nullopt, t);
        setBackdropVisible(true, Curve::easeOut(0.3), t);
        // The second delay counts from the first step, so the steps run 0.5 s and 1.0 s after the
        // entrance. The slide starts from the step's due time, not from the frame that happened to
        // run it.
        runStages(t, {{0.5, [this](double at) { log << "step 1"; slide.animate(1, Curve::easeOut(0.2), at); }},
                      {0.5, [this](double) { log << "step 2"; }}});
    }
    void runExit(double t) override
    {
        log << "exit";
        // Without this, steps still waiting from the entrance would fire during the exit.
        cancelStages();
        setBackdropVisible(false, Curve::easeIn(0.3), t);
    }
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override
    {
        return MeetingCards::breakBar(event, now);
    }
    void paintScene(QPainter &, const SceneFrame &, const ReminderEvent &event, HitRegions &hits) override
    {
        const MeetingCard card = buildCard(event, clock().wallTime());
        // The button covers x 10 to 90 and y 10 to 40 under an identity transform, which is why a
        // click at 50, 25 hits it. Regions are registered while painting, so a click needs a
        // rendered frame first.
        addButton(hits, *card.button("dismiss"), PathBuilder().rect(QRectF(10, 10, 80, 30)).path(), QTransform());
    }
};

ReminderEvent sampleEvent()
{
    Meeting m;
    m.id = QUuid::createUuid();
    m.title = QStringLiteral("Break");
    m.startTime = QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc());
    m.source = MeetingSource::breakReminder(BreakKind::short_);
    return ReminderEvent(m, TriggerKind::startingNow, m.startTime);
}

// Member order matters: the host owns the scene, which is built on the clock and the state.
// Declared after them, the host is destroyed before them.
struct Fixture {
    FixedSceneClock clock;
    OverlayPresentationState state{OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt)};
    SceneHost host{clock};
    // Not owned; valid only while the host keeps the scene.
    TestScene *scene = nullptr;
    int dismissals = 0;

    void build(bool preview)
    {
        host.resize(200, 100);
        auto owned = std::make_unique<TestScene>(&state, preview,
                                                 SceneCallbacks{[this] { ++dismissals; }, nullptr, nullptr}, clock);
        // Taken before the move, after which owned is empty.
        scene = owned.get();
        host.setScene(std::move(owned));
    }
};

} // namespace

TEST(CharacterSceneTest, PresentedFlagDrivesEntranceAndExitAndAnExitDropsPendingSteps)
{
    Fixture f;
    f.state.setEvent(sampleEvent());
    f.build(false);
    EXPECT_TRUE(f.scene->log.isEmpty()) << "hidden until presented";
    EXPECT_DOUBLE_EQ(f.scene->backdrop(f.clock.monotonicSeconds()), 0);

    f.state.setPresented(true);
    // Stops at 0.6 s, between the two steps, so that one of them is still pending when the exit
    // comes.
    SceneRenderer::play(f.host, f.clock, 0.6);
    EXPECT_EQ(f.scene->log, (QStringList{"entrance", "step 1"}));
    EXPECT_DOUBLE_EQ(f.scene->backdrop(f.clock.monotonicSeconds()), 1);
    EXPECT_EQ(f.host.sceneClock().monotonicSeconds(), f.clock.monotonicSeconds());

    f.state.setPresented(false);
    SceneRenderer::play(f.host, f.clock, 2);
    EXPECT_EQ(f.scene->log, (QStringList{"entrance", "step 1", "exit"})) << "step 2 never runs";
    EXPECT_DOUBLE_EQ(f.scene->backdrop(f.clock.monotonicSeconds()), 0);

    // Presented again: a fresh entrance from the reset values.
    f.state.setPresented(true);
    // Read before any time is played: setting the flag has already run the entrance, which put
    // slide back from 1 to 0.
    EXPECT_DOUBLE_EQ(f.scene->slide.value(f.clock.monotonicSeconds()), 0);
    SceneRenderer::play(f.host, f.clock, 1.1);
    EXPECT_EQ(f.scene->log.mid(3), (QStringList{"entrance", "step 1", "step 2"}));
}

TEST(CharacterSceneTest, AppearingWhilePresentedEntersAtOnceAndRemovalCancelsTheSteps)
{
    Fixture f;
    f.state.setEvent(sampleEvent());
    f.state.setPresented(true);
    f.build(false);
    // No frame has been played; handing the scene to the host was enough to start the entrance.
    EXPECT_EQ(f.scene->log, QStringList{"entrance"});
    EXPECT_TRUE(f.scene->stages().isRunning());
    f.scene->disappear();
    EXPECT_FALSE(f.scene->stages().isRunning());
}

TEST(CharacterSceneTest, AStaticPreviewRestsAndIgnoresThePresentedFlag)
{
    Fixture f;
    f.state.setEvent(sampleEvent());
    f.build(true);
    f.state.setPresented(true);
    f.state.setPresented(false);
    EXPECT_TRUE(f.scene->log.isEmpty());
    EXPECT_DOUBLE_EQ(f.scene->backdrop(f.clock.monotonicSeconds()), 1);
}

TEST(CharacterSceneTest, DrawsOnlyTheScrimWithoutAnEventAndItsButtonsWithOne)
{
    Fixture f;
    f.build(true);
    QImage image = f.host.renderImage();
    // The two samples match the alphas given in scrim(): 0.5 at the top edge and 0.4 in the
    // middle.
    EXPECT_NEAR(image.pixelColor(100, 1).alphaF(), 0.5, 0.02);
    EXPECT_NEAR(image.pixelColor(100, 50).alphaF(), 0.4, 0.02);
    EXPECT_TRUE(f.host.hitRegions().regions().isEmpty());
    EXPECT_FALSE(f.scene->isAnimating(f.clock.monotonicSeconds())) << "nothing plays without an event";

    f.state.setEvent(sampleEvent());
    // Needed before the click, as this frame registers the button.
    f.host.renderImage();
    EXPECT_TRUE(f.scene->isAnimating(f.clock.monotonicSeconds()));
    ASSERT_TRUE(f.host.clickAt(QPointF(50, 25)));
    EXPECT_EQ(f.dismissals, 1);
}
