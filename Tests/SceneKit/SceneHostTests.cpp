/*
 * Drives a real SceneHost widget with small scenes and a hand-moved clock, and checks when it
 * schedules frames, which area it repaints and how mouse input reaches a scene. SlidingScene emits
 * changed() once an animation has begun; the tests then read the host's timers, frame interval and
 * update region to see how it responded. Scene time moves through clock.advance(), while the event
 * loop runs on real time, so the two are moved separately. Clickable regions are registered during
 * painting, so the clicking test renders an image first.
 */
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

using namespace velmo;

namespace {

// A square that slides when told to, with one button drawn on a tilted,
// scaled card.
class SlidingScene : public Scene {
public:
    using Scene::Scene;

    // The animation begins at the clock's present time and changed() follows it, so a listener
    // that asks isAnimating() in response already sees the new motion.
    void slide(double to, double seconds)
    {
        x.animate(to, Curve::easeOut(seconds), clock().monotonicSeconds());
        Q_EMIT changed();
    }

    // The button is registered again on each paint, in the card's own coordinates together with
    // the card's transform. The red square follows the slide at frame.t and has no hit region.
    void paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits) override
    {
        ++paints;
        painter.fillRect(QRectF(x.value(frame.t), 0, 10, 10), Qt::red);
        hits.add(QStringLiteral("button"), QRectF(0, 0, 100, 40), cardTransform, [this] { ++clicks; });
    }
    bool isAnimating(double t) const override { return x.isAnimating(t); }
    // A wake time equal to t or already past counts as none, so a moment that has been reached is
    // not reported again.
    std::optional<double> nextWake(double t) const override
    {
        if (wakeAt && *wakeAt > t)
            return wakeAt;
        return std::nullopt;
    }

    // No value means the motion cannot be bounded. The list is set by hand in the tests and need
    // not match the path the square really takes.
    std::optional<QList<QRectF>> motionBounds(double t) const override
    {
        Q_UNUSED(t);
        return restingBounds;
    }

    Animated<double> x{0.0};
    std::optional<double> wakeAt;
    std::optional<QList<QRectF>> restingBounds;
    QTransform cardTransform;
    int paints = 0;
    int clicks = 0;
};

// Turns the event loop for at least ms of real time, so that timers and posted paints can run. It
// does not touch the scene clock.
void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Both events are delivered directly, so their effect is complete on return. Without releaseAt the
// button is let go where it was pressed. The release carries an empty set of held buttons, as Qt
// reports it once the last one is up.
void click(QWidget &widget, QPointF at, std::optional<QPointF> releaseAt = std::nullopt)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &press);
    const QPointF up = releaseAt.value_or(at);
    QMouseEvent release(QEvent::MouseButtonRelease, up, widget.mapToGlobal(up), Qt::LeftButton, {}, {});
    QApplication::sendEvent(&widget, &release);
}

// A shown 200 x 100 host with a sliding scene in it.
struct SlidingHost {
    // Declared first because the host and the scene are built from it; members are destroyed in
    // reverse order, so it also outlives them.
    FixedSceneClock clock;
    SceneHost host{clock};
    SlidingScene *scene = nullptr;

    SlidingHost()
    {
        host.resize(200, 100);
        auto owned = std::make_unique<SlidingScene>(clock);
        // The plain pointer is taken before ownership moves to the host, and is valid only as long
        // as the host keeps this scene.
        scene = owned.get();
        host.setScene(std::move(owned));
        host.show();
    }
};

} // namespace

TEST(SceneHostTest, TicksOnlyWhileSomethingMovesAndNeverWhenNothingDoes)
{
    SlidingHost rig;
    FixedSceneClock &clock = rig.clock;
    SceneHost &host = rig.host;
    SlidingScene *scene = rig.scene;
    // Lets the paints caused by showing the window finish, so that the count taken below is a
    // steady starting point.
    processEventsFor(60);
    EXPECT_FALSE(host.isFrameTimerActive());
    EXPECT_FALSE(host.isWakeTimerActive());
    const int idlePaints = host.paintCount();
    processEventsFor(120);
    EXPECT_EQ(host.paintCount(), idlePaints) << "a still scene is never repainted";

    scene->slide(100, 0.5);
    EXPECT_TRUE(host.isFrameTimerActive());
    processEventsFor(80);
    EXPECT_GT(host.paintCount(), idlePaints);

    // 0.6 s is past the end of the 0.5 s slide; tick() makes the host look at the scene again at
    // the new time.
    clock.advance(0.6);
    host.tick();
    EXPECT_FALSE(host.isFrameTimerActive()) << "the slide is over";

    // A discrete change ahead (a stage step, a countdown's next second) wakes it once.
    scene->wakeAt = clock.monotonicSeconds() + 30;
    host.tick();
    EXPECT_FALSE(host.isFrameTimerActive());
    EXPECT_TRUE(host.isWakeTimerActive());

    host.hide();
    EXPECT_FALSE(host.isWakeTimerActive());
    scene->slide(0, 0.5);
    EXPECT_FALSE(host.isFrameTimerActive()) << "a hidden host does not tick";
}

TEST(SceneHostTest, RestingMotionIsPaintedAtHalfTheRateOfAnEntrance)
{
    SlidingHost rig;
    FixedSceneClock &clock = rig.clock;
    SceneHost &host = rig.host;
    SlidingScene *scene = rig.scene;
    scene->slide(100, 5);
    const int entranceInterval = host.frameIntervalMs();
    // 17 ms is one frame at 60 per second, 1000 / 60 = 16.7, rounded up.
    EXPECT_LE(entranceInterval, 17);

    // Motion the scene can bound is its slow resting motion.
    scene->restingBounds = QList<QRectF>{QRectF(0, 0, 120, 10)};
    clock.advance(0.02);
    host.tick();
    host.tick();
    EXPECT_TRUE(host.isFrameTimerActive());
    EXPECT_EQ(host.frameIntervalMs(), 33);

    scene->restingBounds.reset();
    scene->slide(0, 1);
    EXPECT_EQ(host.frameIntervalMs(), entranceInterval) << "an unbounded change is painted at the screen's rate again";
}

TEST(SceneHostTest, AWindowWaitingBesideTheScreensPaintsNoFrames)
{
    FixedSceneClock clock;
    QWidget window;
    window.resize(200, 100);
    auto *host = new SceneHost(clock, &window);
    host->resize(200, 100);
    auto owned = std::make_unique<SlidingScene>(clock);
    SlidingScene *scene = owned.get();
    host->setScene(std::move(owned));
    // Moved before it is shown, so the host is never visible on a screen before the slide starts.
    window.move(-20000, 0);
    window.show();
    scene->slide(100, 5);
    EXPECT_FALSE(host->isFrameTimerActive()) << "nobody sees it move";
    EXPECT_TRUE(host->lastUpdateRegion().isEmpty());

    window.move(0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->isFrameTimerActive()) << "on a screen, it moves again";
    EXPECT_EQ(host->lastUpdateRect(), host->rect());
}

TEST(SceneHostTest, AfterALongPauseBetweenFramesEverythingIsRepainted)
{
    SlidingHost rig;
    FixedSceneClock &clock = rig.clock;
    SceneHost &host = rig.host;
    SlidingScene *scene = rig.scene;
    scene->restingBounds = QList<QRectF>{QRectF(0, 0, 20, 10)};
    scene->slide(100, 10);
    clock.advance(1.0 / 30);
    host.tick();
    clock.advance(1.0 / 30);
    host.tick();
    // The expected area is one pixel wider and taller than the 20 x 10 bound. The bound's left and
    // top already lie on the widget's edge.
    EXPECT_EQ(host.lastUpdateRect(), QRect(0, 0, 21, 11)) << "only the bounded motion";

    // Frames held up (a busy desktop): things moved further than any bounds follow.
    clock.advance(0.5);
    host.tick();
    EXPECT_EQ(host.lastUpdateRect(), host.rect());
    // One frame after the pause, at the usual distance of 1/30 s, is enough to return to bounded
    // updates.
    clock.advance(1.0 / 30);
    host.tick();
    EXPECT_EQ(host.lastUpdateRect(), QRect(0, 0, 21, 11));
}

TEST(SceneHostTest, AClickReachesTheButtonThroughTheCardsTransform)
{
    FixedSceneClock clock;
    SceneHost host(clock);
    host.resize(800, 600);
    auto owned = std::make_unique<SlidingScene>(clock);
    SlidingScene *scene = owned.get();
    // The card: moved, scaled up and tilted by 12 degrees.
    scene->cardTransform.translate(400, 300);
    scene->cardTransform.rotate(12);
    scene->cardTransform.scale(1.5, 1.5);
    host.setScene(std::move(owned));
    host.show();
    // Painting registers the button, so this has to come before the first click.
    host.renderImage();

    // The transform scales first, then rotates, then moves: (50, 20) becomes (75, 30), then about
    // (67.1, 44.9), and lands near (467.1, 344.9) in the host.
    const QPointF centre = scene->cardTransform.map(QPointF(50, 20));
    click(host, centre);
    EXPECT_EQ(scene->clicks, 1);

    // Where the button would be without the transform, and just outside its
    // tilted edge, nothing happens.
    click(host, QPointF(50, 20));
    // The button ends at y = 40 on the card, so y = 43 is 3 units below it, or 4.5 pixels after
    // scaling.
    click(host, scene->cardTransform.map(QPointF(50, 43)));
    EXPECT_EQ(scene->clicks, 1);

    // Pressing on the button and letting go elsewhere is no click.
    click(host, centre, QPointF(10, 590));
    EXPECT_EQ(scene->clicks, 1);
}

TEST(SceneHostTest, ReplacingTheSceneTellsBothAndDropsTheOldButtons)
{
    struct Tracked : SlidingScene {
        using SlidingScene::SlidingScene;
        // Writes through log, which starts out null, so log has to be set before the scene is
        // given to the host.
        void appear() override { log->append("appear"); }
        void disappear() override { log->append("disappear"); }
        QStringList *log = nullptr;
    };
    FixedSceneClock clock;
    QStringList log;
    SceneHost host(clock);
    host.resize(300, 200);
    auto first = std::make_unique<Tracked>(clock);
    first->log = &log;
    host.setScene(std::move(first));
    host.renderImage();
    EXPECT_EQ(host.hitRegions().regions().size(), 1);
    auto second = std::make_unique<Tracked>(clock);
    second->log = &log;
    host.setScene(std::move(second));
    // The old scene is told before the new one. The regions are empty because the second scene has
    // not been painted yet.
    EXPECT_EQ(log, (QStringList{"appear", "disappear", "appear"}));
    EXPECT_TRUE(host.hitRegions().regions().isEmpty());
}

TEST(SceneHostTest, FadedGroupsLandInPlaceInsideAParentWindow)
{
    class FadedSquare : public Scene {
    public:
        using Scene::Scene;
        void paint(QPainter &painter, const SceneFrame &, HitRegions &) override
        {
            group.paint(painter, 0.5, QRectF(0, 0, 10, 10),
                        [](QPainter &p) { p.fillRect(QRectF(0, 0, 10, 10), Qt::white); });
        }
        bool isAnimating(double) const override { return false; }
        GroupOpacity group;
    };
    FixedSceneClock clock;
    QWidget window;
    window.resize(100, 100);
    // Keeps unpainted pixels at alpha 0, so the square's own alpha can be read from the grabbed
    // image.
    window.setAttribute(Qt::WA_TranslucentBackground);
    auto *host = new SceneHost(clock, &window);
    host->setGeometry(30, 20, 50, 50);
    host->setScene(std::make_unique<FadedSquare>(clock));
    window.show();
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The host sits at (30, 20), so the square covers x 30 to 39 and y 20 to 29 of the window. The
    // next two points lie outside the host, and inside the host but beyond the square.
    EXPECT_NEAR(QColor::fromRgba(image.pixel(35, 25)).alphaF(), 0.5, 0.02);
    EXPECT_EQ(qAlpha(image.pixel(25, 15)), 0);
    EXPECT_EQ(qAlpha(image.pixel(45, 35)), 0);
}

TEST(SceneHostPainting, ShownFramesArePaintedOffTheGuiThreadAndMatchARender)
{
    FixedSceneClock clock;
    SceneHost host(clock);
    host.resize(640, 400);
    host.setScene(std::make_unique<SlidingScene>(clock));
    host.show();
    QCoreApplication::processEvents();
    const QImage shown = host.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null thread would also differ from the current one, so it is ruled out before the
    // comparison below.
    ASSERT_NE(host.lastPaintThread(), nullptr);
    EXPECT_NE(host.lastPaintThread(), QThread::currentThread())
        << "a full-screen frame painted on the GUI thread wakes Qt's pool for every large fill";
    const QImage rendered = host.renderImage();
    // (5, 5) lies in the red square, the other two points on the far corner and in the middle of
    // the background.
    EXPECT_EQ(shown.pixel(5, 5), rendered.pixel(5, 5));
    EXPECT_EQ(shown.pixel(639, 399), rendered.pixel(639, 399));
    EXPECT_EQ(shown.pixel(320, 200), rendered.pixel(320, 200));
}
