#pragma once

#include "Overlay/OverlayPresentationState.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/StageTimeline.h"

#include <QColor>
#include <QPointer>

namespace velmo {

// What every mascot scene shares: it reads the presentation state and never
// writes it, enters when the overlay is presented (or appears while it is)
// and exits when it is withdrawn, runs the staged part of its entrance on a
// timeline that an exit or a removal cancels, and, as a static preview,
// stands in its arrived pose and never enters or exits.
class CharacterScene : public Scene {
    Q_OBJECT
public:
    CharacterScene(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                   const SceneClock &clock, QObject *parent = nullptr);

    void appear() override;
    void disappear() override;
    void advance(double t) override;
    bool isAnimating(double t) const override;
    std::optional<double> nextWake(double t) const override;

    bool isStaticPreview() const { return m_isStaticPreview; }
    OverlayPresentationState *state() const { return m_state; }
    const SceneCallbacks &callbacks() const { return m_callbacks; }
    const StageTimeline &stages() const { return m_stages; }
    // An entrance waits for the scene's real size when it needs one.
    bool isEntrancePending() const { return m_entrancePending; }

    // The backdrop: a vertical gradient of colour A, B, A at three opacities.
    struct Scrim {
        QColor a;
        double topOpacity;
        QColor b;
        double middleOpacity;
        double bottomOpacity;
    };
    static void paintScrim(QPainter &painter, const QSizeF &size, const Scrim &scrim, double visibility);

protected:
    // At monotonic time `at`, with the scene's current size.
    virtual void runEntrance(double at) = 0;
    virtual void runExit(double at) = 0;
    // Whether the entrance's positions depend on the screen's width.
    virtual bool entranceNeedsSize() const { return false; }
    // Whether any view-state value is still moving at `t`.
    virtual bool fieldsAnimating(double t) const = 0;
    // Whether a hidden scene's appearance (no entrance) needs its own pose set.
    virtual void appearHidden(double at) { Q_UNUSED(at); }

    StageTimeline &stageTimeline() { return m_stages; }
    const ReminderEvent *event() const;

private:
    void presentedChanged();
    void enter(double at);

    QPointer<OverlayPresentationState> m_state;
    SceneCallbacks m_callbacks;
    bool m_isStaticPreview;
    bool m_entrancePending = false;
    StageTimeline m_stages;
};

} // namespace velmo
