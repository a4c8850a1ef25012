#pragma once

#include "Models/Meeting.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/StageTimeline.h"

#include <QColor>
#include <QPointer>

#include <optional>

namespace velmo {

// The frame every character scene shares: the inputs, the static-preview
// rule, the backdrop scrim, the drawing that runs only while an event is
// shown, the entrance and exit driven by the presented flag and the staged
// steps that an exit, a new entrance or removal cancel.
//
// A scene gives its scrim, its entrance and exit (resetting its values with
// set() and starting its animations with animate() at the time given), and
// paints its drawing and card for the event. A scene whose characters start a
// fixed distance away derives from this frame directly; one that places them
// from the screen's width derives from SizedEntranceScene.
class CharacterScene : public Scene {
    Q_OBJECT
public:
    // One value's fixed points: where a live scene starts (hidden), where a
    // static preview keeps it (the scene at rest, not always where an
    // entrance ends) and where every entrance puts it before it plays (for
    // some offsets a little beyond the hidden value).
    template <typename T>
    struct PoseValue {
        T initial;
        T preview;
        T reset;
        T start(bool isStaticPreview) const { return isStaticPreview ? preview : initial; }
    };

    // The backdrop: a vertical gradient of three stops, top, middle and bottom.
    struct Scrim {
        QColor outer;
        double topOpacity;
        QColor middle;
        double middleOpacity;
        double bottomOpacity;
    };

    CharacterScene(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                   const SceneClock &clock, QObject *parent = nullptr);

    bool isStaticPreview() const { return m_isStaticPreview; }
    OverlayPresentationState *state() const { return m_state; }
    const SceneCallbacks &callbacks() const { return m_callbacks; }
    double backdrop(double t) const { return m_backdrop.value(t); }
    const StageTimeline &stages() const { return m_stages; }

    void appear() override;
    void disappear() override;
    void advance(double t) override;
    // The scrim at its present opacity, over the scene's size.
    QBrush background(double t) const override;
    void paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits) override;
    // Periodic motion plays while an event is shown; besides that, while the
    // scrim fades.
    bool isAnimating(double t) const override;
    std::optional<double> nextWake(double t) const override;

    // True once the scrim has faded in or out and no staged step waits:
    // from then on only the scene's own values may still move.
    bool isSettled(double t) const { return !m_backdrop.isAnimating(t) && !m_stages.isRunning(); }
    // True once the scrim has faded in or out: from then on a scene whose
    // motion bounds follow its moving parts need not repaint the whole host.
    bool isBackdropSettled(double t) const { return !m_backdrop.isAnimating(t); }

    // The card or bar for the state's event at `now`; none without an event.
    std::optional<MeetingCard> card(const QDateTime &now) const;

    // The scene's button for a card button, taking clicks through `toHost`.
    void addButton(HitRegions &hits, const CardButton &button, const QPainterPath &shape,
                   const QTransform &toHost) const;

protected:
    virtual Scrim scrim() const = 0;
    // `t`: the monotonic moment the entrance or exit begins.
    virtual void runEntrance(double t) = 0;
    virtual void runExit(double t) = 0;
    // The scene's card or bar for an event at `now`.
    virtual MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const = 0;
    // Only called while the state holds an event.
    virtual void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event,
                            HitRegions &hits) = 0;

    // The scrim shown or hidden, with a curve or at once.
    void setBackdropVisible(bool visible, std::optional<Curve> curve, double t);
    // Starts the staged steps of an entrance; any earlier ones are dropped.
    void runStages(double t, QList<StageTimeline::Step> steps) { m_stages.run(t, std::move(steps)); }
    void cancelStages() { m_stages.cancel(); }

private:
    void presentedChanged();

    QPointer<OverlayPresentationState> m_state;
    bool m_isStaticPreview;
    SceneCallbacks m_callbacks;
    Animated<double> m_backdrop;
    StageTimeline m_stages;
};

} // namespace velmo
