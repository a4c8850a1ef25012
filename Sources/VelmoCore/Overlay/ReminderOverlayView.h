#pragma once

#include "Models/CharacterTheme.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneHost.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace velmo {

// The root view of every overlay panel. It draws nothing of its own: it shows
// the one scene of the state's resolved style, keeps that scene while the
// style stays, and builds a fresh one (from its hidden pose) when the style
// changes. The callbacks go to the scenes unchanged; this view never calls them.
class ReminderOverlayView : public SceneHost {
    Q_OBJECT
public:
    ReminderOverlayView(OverlayPresentationState *state, std::function<void()> onDismiss,
                        std::function<void(double)> onSnooze, std::function<void(const QUrl &)> onJoin,
                        QWidget *parent = nullptr);
    // The same on another clock (tests, offscreen rendering).
    ReminderOverlayView(OverlayPresentationState *state, std::function<void()> onDismiss,
                        std::function<void(double)> onSnooze, std::function<void(const QUrl &)> onJoin,
                        const SceneClock &clock, QWidget *parent = nullptr);

    OverlayPresentationState *state() const { return m_state; }
    const SceneCallbacks &callbacks() const { return m_callbacks; }
    // The style of the scene on show.
    std::optional<OverlayAnimationStyle> shownStyle() const { return m_style; }

    // The scene for a style: a character scene, or the plain card for the plain style.
    static std::unique_ptr<Scene> makeScene(OverlayAnimationStyle style, OverlayPresentationState *state,
                                            const SceneCallbacks &callbacks, const SceneClock &clock);

private:
    void updateScene();

    QPointer<OverlayPresentationState> m_state;
    SceneCallbacks m_callbacks;
    std::optional<OverlayAnimationStyle> m_style;
};

} // namespace velmo
