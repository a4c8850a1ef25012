#pragma once

#include "Overlay/Cat/DesktopMonitor.h"
#include "Overlay/Cat/MeetingScreenCard.h"
#include "Overlay/Cat/MirraKeyboardScene.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/SilhouetteShadow.h"

#include <optional>

namespace velmo {

// Mirra's scene for a meeting that starts now: a desktop monitor shows a code
// editor; the cat trots in along the keyboard below it, hops on and settles
// as a loaf on the keys, the keyboard bounces, "asdfjkl;;" pops up and the
// monitor switches to the meeting card. On exit she gets up, hops off and
// trots out to the right while the scene fades.
class MirraKeyboardOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    enum class MirraMeetingStage { hidden, trottingIn, sittingOnKeyboard, exiting };

    struct Pose {
        MirraMeetingStage stage;
        double backdropVisible, sceneOpacity, sceneOffsetY, mirraProgress, keyboardBounceY, screenSwitched,
            keyMashOpacity, keyMashOffsetY;
        bool operator==(const Pose &) const = default;
    };

    static constexpr PoseValue<double> kSceneOffsetY{40, 0, 42};
    static constexpr QSizeF kColumnSize{560, 474};
    static constexpr double kKeyboardTop = 300; // under the monitor's foot, overlapping it by 8
    static inline const QString kKeyMashText = QStringLiteral("asdfjkl;;");

    MirraKeyboardOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                             const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the scrim stands, only the column moves; seated, only the
    // breathing cat on the keys and the card's countdown change.
    std::optional<QList<QRectF>> motionBounds(double t) const override;

    MirraMeetingStage stage() const { return m_stage; }
    Pose pose(double t) const;
    // The scene column's top left on the host at `t`.
    QPointF columnOrigin(double t) const;
    // From the meeting card's frame to the host at `t`.
    QTransform cardTransform(double t) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    // True while one of the scene's own values is still animating.
    bool isMoving(double t) const;
    void paintKeyMash(QPainter &painter, double t);

    MirraMeetingStage m_stage;
    Animated<double> m_sceneOpacity;
    Animated<double> m_sceneOffsetY;
    Animated<double> m_mirraProgress;
    Animated<double> m_keyboardBounceY;
    Animated<double> m_screenSwitched;
    Animated<double> m_keyMashOpacity;
    Animated<double> m_keyMashOffsetY;

    DesktopMonitor m_monitor;
    mutable MeetingScreenCard m_card;
    MirraKeyboardScene m_keyboard;
    SilhouetteShadow m_keyboardShadow;
    SilhouetteShadow m_catShadow;
    CachedLayer m_keyMash;
    GroupOpacity m_group;
};

} // namespace velmo
