#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/DrawingShadow.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MinimalBreakBar.h"

#include <optional>

namespace velmo {

// Quillet's break scene: under a dusky violet scrim a room corner rises
// into the middle of the screen (a shelf with a potted plant, an oval
// mirror and a glowing lamp); the pigeon flies over from the plant, lands
// at the mirror, its reflection fading into the glass, and preens every
// few seconds. Under the room the break bar shows the time, the countdown
// and "Dismiss". On exit the pigeon flies off to the upper right while the
// room sinks and fades.
class PigeonMirrorBreakOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    struct Pose {
        double backdropVisible, sceneOffsetY, sceneOpacity, quilletArrived;
        bool operator==(const Pose &) const = default;
    };

    PigeonMirrorBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                                 const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the room has risen and the pigeon stands at the mirror, only the
    // room's picture (lamp, pigeon, reflection) and the bar change.
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    Pose pose(double t) const;

    // The break bar's frame on the host at `t`.
    QTransform barTransform(const QSizeF &barSize, double t) const;
    // The room's top left corner on the host at `t`.
    QPointF roomTopLeft(const QSizeF &barSize, double t) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    bool isMoving(double t) const;

    Animated<double> m_sceneOffsetY;
    Animated<double> m_sceneOpacity;
    Animated<double> m_quilletArrived;

    mutable MinimalBreakBar m_bar;
    GroupOpacity m_group;
    GroupOpacity m_reflection;
    CachedLayer m_still;
    DrawingShadow m_shadow;
    DrawingShadow m_quilletShadow;
};

} // namespace velmo
