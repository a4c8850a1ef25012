#include "ImageDifference.h"
#include "SceneChecks.h"

#include "Overlay/AuroraPulseCard.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/CharacterScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmo;
using namespace velmo::test;

namespace {

// The event a style's theme would show it for.
SampleKind kindFor(OverlayAnimationStyle style)
{
    for (const CharacterTheme theme : randomizableThemes()) {
        const QDateTime now = FixedSceneClock().wallTime();
        if (resolvedAnimationStyle(theme, sampleEvent(SampleKind::breakNow, now), std::nullopt) == style
            && style != OverlayAnimationStyle::auroraPulse)
            return SampleKind::breakNow;
        if (resolvedAnimationStyle(theme, sampleEvent(SampleKind::startingNow, now), std::nullopt) == style
            && style != OverlayAnimationStyle::auroraPulse)
            return SampleKind::startingNow;
    }
    return SampleKind::upcomingWithLink;
}

} // namespace

// Every style builds a scene of its own (the plain card only for the plain
// style) that shows the event: a picture with the event differs from the
// same scene's picture without one, and offers the card's buttons.
TEST(EveryStyle, BuildsItsOwnSceneAndDrawsTheEvent)
{
    for (const OverlayAnimationStyle style : allOverlayAnimationStyles()) {
        SCOPED_TRACE(rawValue(style).toStdString());
        FixedSceneClock clock;
        OverlayPresentationState state(OverlayConfiguration(CharacterTheme::velmo, style, 0.42, std::nullopt));
        RecordedCalls calls;
        SceneHost host(clock);
        host.resize(1280, 800);
        state.setEvent(sampleEvent(kindFor(style), clock.wallTime()));
        host.setScene(ReminderOverlayView::makeScene(style, &state, calls.callbacks(), clock));
        ASSERT_NE(host.scene(), nullptr);

        const bool plain = dynamic_cast<AuroraPulseCard *>(host.scene()) != nullptr;
        if (style == OverlayAnimationStyle::auroraPulse) {
            EXPECT_TRUE(plain);
        } else {
            EXPECT_FALSE(plain) << "falls back to the plain card";
            auto *character = dynamic_cast<CharacterScene *>(host.scene());
            ASSERT_NE(character, nullptr);
            EXPECT_FALSE(character->isStaticPreview());
        }

        state.setPresented(true);
        SceneRenderer::play(host, clock, 5);
        const QImage shown = host.renderImage();
        EXPECT_NE(host.hitRegions().region(QStringLiteral("dismiss")), nullptr);
        state.setEvent(std::nullopt);
        const QImage empty = host.renderImage();
        EXPECT_GT(maxDifference(shown, empty), 120) << "nothing of the event is drawn";
    }
}
