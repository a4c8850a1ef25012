/*
 * Keeps the scene on show in step with the state's resolved style. The constructor builds the
 * first scene, and after that the state's change signal leads to updateScene, which asks makeScene
 * for a new one only if the style differs. The scene is handed to the host base class, which owns
 * it from then on.
 */
#include "Overlay/ReminderOverlayView.h"

#include "Overlay/AuroraPulseCard.h"
#include "Overlay/Cat/MirraHangingTagOverlayView.h"
#include "Overlay/Cat/MirraKeyboardOverlayView.h"
#include "Overlay/Cat/MirraPothosBreakOverlayView.h"
#include "Overlay/Duck/DuckBeachBreakOverlayView.h"
#include "Overlay/Duck/SkyBannerOverlayView.h"
#include "Overlay/Duck/ThinkingDuckOverlayView.h"
#include "Overlay/Pigeon/CarrierPigeonOverlayView.h"
#include "Overlay/Pigeon/PigeonMirrorBreakOverlayView.h"
#include "Overlay/Pigeon/QuilletMailboxOverlayView.h"

namespace velmo {

ReminderOverlayView::ReminderOverlayView(OverlayPresentationState *state, std::function<void()> onDismiss,
                                         std::function<void(double)> onSnooze,
                                         std::function<void(const QUrl &)> onJoin, QWidget *parent)
    : ReminderOverlayView(state, std::move(onDismiss), std::move(onSnooze), std::move(onJoin), SceneClock::system(),
                          parent)
{
}

ReminderOverlayView::ReminderOverlayView(OverlayPresentationState *state, std::function<void()> onDismiss,
                                         std::function<void(double)> onSnooze,
                                         std::function<void(const QUrl &)> onJoin, const SceneClock &clock,
                                         QWidget *parent)
    : SceneHost(clock, parent), m_state(state),
      m_callbacks{std::move(onDismiss), std::move(onSnooze), std::move(onJoin)}
{
    // Passing this as the receiver ends the connection along with the view. Without a state there
    // is nothing to follow, and no scene is built.
    if (m_state)
        connect(m_state, &OverlayPresentationState::resolvedActiveStyleChanged, this,
                &ReminderOverlayView::updateScene);
    updateScene();
}

// Needs no view, as state, callbacks and clock are all passed in. The caller owns the result,
// which is never null.
std::unique_ptr<Scene> ReminderOverlayView::makeScene(OverlayAnimationStyle style, OverlayPresentationState *state,
                                                      const SceneCallbacks &callbacks, const SceneClock &clock)
{
    // Captures by reference, which is fine because it is only called before this function returns.
    auto plainCard = [&] { return std::make_unique<AuroraPulseCard>(state, callbacks, clock); };
    // Every style has its own line; a character scene replaces the plain card
    // on its line when it is drawn.
    switch (style) {
    case OverlayAnimationStyle::skyBanner:
        return std::make_unique<SkyBannerOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::quilletMailbox:
        // The false means no static preview, so the scene starts hidden and waits for its
        // entrance.
        return std::make_unique<QuilletMailboxOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::carrierPigeon:
        return std::make_unique<CarrierPigeonOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::thinkingDuck:
        return std::make_unique<ThinkingDuckOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::duckBeachBreak:
        return std::make_unique<DuckBeachBreakOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::pigeonMirrorBreak:
        return std::make_unique<PigeonMirrorBreakOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::mirraHangingTag:
        return std::make_unique<MirraHangingTagOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::mirraKeyboardMeeting:
        return std::make_unique<MirraKeyboardOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::mirraPothosBreak:
        return std::make_unique<MirraPothosBreakOverlayView>(state, false, callbacks, clock);
    case OverlayAnimationStyle::tobbinBalloons: return plainCard();
    case OverlayAnimationStyle::tobbinNewspaper: return plainCard();
    case OverlayAnimationStyle::tobbinPlayBreak: return plainCard();
    case OverlayAnimationStyle::auroraPulse: return plainCard();
    }
    // Reached only by a value that matches no enumerator; it still gets a working card.
    return plainCard();
}

void ReminderOverlayView::updateScene()
{
    // The pointer clears itself when the state is destroyed; the scene on show then stays as it
    // is.
    if (!m_state)
        return;
    const OverlayAnimationStyle style = m_state->resolvedActiveStyle();
    // Keeping the scene lets its animation run on when the signal repeats the same style. The
    // style is what counts, not the kind of scene: going from tobbinBalloons to auroraPulse builds
    // a new plain card. On the first call m_style is empty and equals no style, so a scene is
    // built.
    if (m_style == style && scene())
        return;
    m_style = style;
    setScene(makeScene(style, m_state, m_callbacks, sceneClock()));
}

} // namespace velmo
