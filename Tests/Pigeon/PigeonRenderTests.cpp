#include "CharacterSceneRig.h"

#include "Overlay/Pigeon/HomePalette.h"
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"
#include "Overlay/ReminderOverlayView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;
using namespace velmo::test;

namespace {

// The colour at a host point, unpremultiplied, with its alpha.
QColor at(const QImage &image, QPointF p)
{
    return image.pixelColor(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
}

void expectNear(const QColor &actual, const QColor &expected, int tolerance, const char *what)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << what;
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << what;
}

} // namespace

TEST(PigeonStaticPreview, MirrorRoomStandsAboveItsBarWithThePigeonPreening)
{
    const ReminderEvent event = sampleEvent(SampleKind::breakNow, FakeSceneClock().wallTime());
    SceneRig<PigeonMirrorBreakOverlayView> rig(QSize(1440, 900), true, event);
    const QImage image = rig.render();
    const QColor scrim = at(image, {4, 4});
    EXPECT_NEAR(scrim.alpha(), 0.45 * 255, 3);
    expectNear(scrim, HomePalette::scrimTop, 4, "scrim");

    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const MinimalBreakBar::Layout bar = MinimalBreakBar::layout(card);
    const QPointF room = rig.scene->roomTopLeft(bar.size, rig.now());
    expectNear(at(image, room + QPointF(487, 134)), HomePalette::lampShade, 6, "lamp shade");
    const QColor shelf = at(image, room + QPointF(180, 236));
    EXPECT_EQ(shelf.alpha(), 255);
    EXPECT_GT(shelf.red(), 160);
    EXPECT_LT(shelf.blue(), 110);
    // The pigeon at the mirror, its breast puffed: pale cream left of the glass.
    const QColor breast = at(image, room + QPointF(230 + 30, 156 + 14));
    EXPECT_GT(breast.red(), 225);
    EXPECT_GT(breast.green(), 215);
    EXPECT_GT(breast.blue(), 195);
    // A sparkle on the glass at its fixed point.
    const QColor sparkle = at(image, room + QPointF(378, 74));
    EXPECT_GT(sparkle.red(), 230);
    EXPECT_LT(sparkle.blue(), 170);

    const QTransform barToHost = rig.scene->barTransform(bar.size, rig.now());
    expectNear(at(image, barToHost.map(QPointF(bar.dismiss.left() + 7, bar.dismiss.center().y()))),
               HomePalette::terracotta, 12, "dismiss button");
    EXPECT_TRUE(rig.host.clickAt(rig.host.hitRegions().centreInHost(QStringLiteral("dismiss"))));
    EXPECT_EQ(rig.calls.dismissals, 1);
    EXPECT_EQ(rig.host.hitRegions().regions().size(), 1);
}

TEST(PigeonScenesInTheRootView, QuilletStylesGetTheirScenes)
{
    FakeSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::quillet, std::nullopt, 0.42, std::nullopt));
    ReminderOverlayView view(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    state.setEvent(sampleEvent(SampleKind::breakNow, clock.wallTime()));
    state.setActiveStyle(OverlayAnimationStyle::pigeonMirrorBreak);
    ASSERT_EQ(view.shownStyle(), OverlayAnimationStyle::pigeonMirrorBreak);
    auto *mirror = dynamic_cast<PigeonMirrorBreakOverlayView *>(view.scene());
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->isStaticPreview());
}
