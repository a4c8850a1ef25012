#include "CatSceneTestSupport.h"

#include "Overlay/Cat/DesktopMonitor.h"
#include "Overlay/Cat/HangingTagCard.h"
#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"
#include "Overlay/Cat/MirraPothosShelfScene.h"
#include "Overlay/ReminderOverlayView.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

using Pal = MirraPalette;

void expectScrim(const QImage &image, double opacity)
{
    const QColor scrim = at(image, {4, 4});
    EXPECT_NEAR(scrim.alpha(), opacity * 255, 3);
    expectNear(scrim, Pal::scrimTop, 4, "scrim");
}

} // namespace

TEST(CatStaticPreview, HangingTagShowsTheTiltedTagAndTheCat)
{
    SceneRig<MirraHangingTagOverlayView> rig(QSize(1440, 900), true);
    const QImage image = rig.render();
    expectScrim(image, 0.46);
    // Inside the tag, below its buttons: cream paper, turned with the tag.
    const QTransform toHost = rig.scene->tagTransform(rig.now(), -4.8);
    const QColor paper = at(image, toHost.map(QPointF(222, 285)));
    EXPECT_EQ(paper.alpha(), 255);
    EXPECT_GT(paper.red(), 240);
    EXPECT_GT(paper.green(), 225);
    // The grommet's gold ring at the top centre.
    expectNear(at(image, toHost.map(QPointF(222, 87 - 7.5))), Pal::goldAccent, 12, "grommet");
    // The cat's dark tail left of her body.
    const QPointF stage(720 - 330, 450 - 198);
    const QColor tail = at(image, stage + QPointF(-6 + 130 - 1.16 * 70, 124 + 178 - 1.16 * 10));
    EXPECT_EQ(tail.alpha(), 255);
    EXPECT_LT(tail.red(), 110);
}

TEST(CatStaticPreview, KeyboardShowsTheMeetingCardOnTheMonitor)
{
    SceneRig<MirraKeyboardOverlayView> rig(QSize(1440, 900), true,
                                           sampleEvent(SampleKind::startingNow, FixedSceneClock().wallTime()));
    const QImage image = rig.render();
    expectScrim(image, 0.48);
    // The card's paper, right of its short title, instead of the dark editor.
    const QColor paper = at(image, rig.scene->cardTransform(rig.now()).map(QPointF(500, 110)));
    EXPECT_EQ(paper.alpha(), 255);
    EXPECT_GT(paper.red(), 235);
    EXPECT_GT(paper.blue(), 190);
    // The bezel, left of the screen.
    const QPointF column = rig.scene->columnOrigin(rig.now());
    expectNear(at(image, column + QPointF(7, 135)), Pal::monitorBezel, 6, "bezel");
    // The badge is hidden in the preview: the last key of the top row shows.
    const QColor key = at(image, column + QPointF(450, 300 + 111));
    EXPECT_GT(key.red(), 240);
}

TEST(CatStaticPreview, PothosShowsTheShelfAboveItsBar)
{
    SceneRig<MirraPothosBreakOverlayView> rig(QSize(1440, 900), true,
                                              sampleEvent(SampleKind::breakNow, FixedSceneClock().wallTime()));
    const QImage image = rig.render();
    expectScrim(image, 0.45);
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const QSizeF barSize = MinimalBreakBar::layout(card).size;
    const QRectF shelf = rig.scene->shelfRect(barSize, rig.now());
    // The plank's warm wood near its left end, and the teal pot.
    const QColor plank = at(image, shelf.topLeft() + QPointF(100, 220));
    EXPECT_EQ(plank.alpha(), 255);
    EXPECT_GT(plank.red(), plank.blue() + 60);
    const QColor pot = at(image, shelf.topLeft() + QPointF(400, 175));
    EXPECT_GT(pot.green(), pot.red() + 30);
    // The bar's cream under the shelf.
    const QColor bar = at(image, rig.scene->barTransform(barSize, rig.now()).map(QPointF(14, barSize.height() / 2)));
    EXPECT_GT(bar.red(), 240);
}

TEST(CatClicks, ReachTheButtonsOfTheTurnedTag)
{
    SceneRig<MirraHangingTagOverlayView> rig(QSize(1440, 900), true);
    rig.host.show();
    rig.render();
    const MeetingCard card = *rig.scene->card(rig.clock.wallTime());
    const SceneCard::Layout layout = SceneCard::layout(card, HangingTagCard::style());
    // From the tag's frame, where the card is laid out, to the host.
    const QTransform tagToAssembly = QTransform::fromTranslate(0, HangingTagCard::kTagRect.top());
    const QTransform toHost =
        tagToAssembly * rig.scene->tagTransform(rig.now(), MirraHangingTagOverlayView::kPreviewMotion.tagAngle);
    // Near the dismiss button's lower far corner: turned back, the tag lifts
    // its right end, so the untilted place lies below the button.
    const QRectF dismiss = layout.button(QStringLiteral("dismiss"))->bezel;
    const QPointF corner = dismiss.bottomRight() + QPointF(-14, -3);
    const QPointF turned = toHost.map(corner);
    const QPointF unturned = (tagToAssembly * rig.scene->tagTransform(rig.now(), 0)).map(corner);
    ASSERT_GT(QLineF(turned, unturned).length(), 6);
    sendClick(rig.host, unturned);
    EXPECT_EQ(rig.calls.dismissals, 0) << "where the button would be without the tilt";
    sendClick(rig.host, turned);
    EXPECT_EQ(rig.calls.dismissals, 1);
    sendClick(rig.host, toHost.map(layout.button(QStringLiteral("snooze"))->bezel.center()));
    EXPECT_EQ(rig.calls.snoozes, QList<double>({120}));
}

TEST(CatScenesInTheRootView, MirraStylesGetTheirScenes)
{
    FixedSceneClock clock;
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::mirra, std::nullopt, 0.42, std::nullopt));
    const SceneCallbacks none{[] {}, [](double) {}, [](const QUrl &) {}};
    auto make = [&](OverlayAnimationStyle style) { return ReminderOverlayView::makeScene(style, &state, none, clock); };
    EXPECT_TRUE(dynamic_cast<MirraHangingTagOverlayView *>(make(OverlayAnimationStyle::mirraHangingTag).get()));
    EXPECT_TRUE(dynamic_cast<MirraKeyboardOverlayView *>(make(OverlayAnimationStyle::mirraKeyboardMeeting).get()));
    EXPECT_TRUE(dynamic_cast<MirraPothosBreakOverlayView *>(make(OverlayAnimationStyle::mirraPothosBreak).get()));
}

TEST(CatScenes, WithoutAnEventDrawOnlyTheScrim)
{
    SceneRig<MirraKeyboardOverlayView> rig(QSize(800, 600), true);
    rig.state.setEvent(std::nullopt);
    const QImage image = rig.render();
    const QColor middle = at(image, {400, 300});
    EXPECT_NEAR(middle.alpha(), 0.42 * 255, 3);
    expectNear(middle, Pal::scrimBottom, 4, "middle of the scrim");
    EXPECT_FALSE(rig.scene->isAnimating(rig.now()));
}
