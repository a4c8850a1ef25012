#pragma once

#include "Overlay/Cat/MirraPothosShelfScene.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MinimalBreakBar.h"
#include "Overlay/SceneKit/SilhouetteShadow.h"

#include <optional>

namespace velmo {

// Mirra's break scene: above a compact break bar, a sunlit shelf carries a
// teal pot with a trailing pothos; the cat lying on it stretches out long,
// relaxes, then curls up into a sleeping loaf while "z", "z", "Z" float up.
class MirraPothosBreakOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    enum class MirraBreakPhase { hidden, stretching, napping, exiting };

    struct Pose {
        MirraBreakPhase phase;
        double backdropVisible, sceneOpacity, sceneOffsetY, stretchAmount;
        bool operator==(const Pose &) const = default;
    };

    static constexpr PoseValue<double> kSceneOffsetY{48, 0, 50};
    static constexpr double kSpacing = 14;

    MirraPothosBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                                const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the scrim stands, only the column moves; at rest, the shelf's
    // picture (sunbeam, plant, the breathing cat and her Zzz) and the bar's
    // countdown change.
    std::optional<QList<QRectF>> motionBounds(double t) const override;

    MirraBreakPhase phase() const { return m_phase; }
    Pose pose(double t) const;
    // Where the shelf drawing and the bar lie on the host at `t`.
    QRectF shelfRect(const QSizeF &barSize, double t) const;
    QTransform barTransform(const QSizeF &barSize, double t) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    MirraBreakPhase m_phase;
    Animated<double> m_sceneOpacity;
    Animated<double> m_sceneOffsetY;
    Animated<double> m_stretchAmount;

    MirraPothosShelfScene m_shelf;
    // Its own drawing for the shadow's small pictures, so the shelf's cached
    // parts are never made again at the shadow's resolution.
    MirraPothosShelfScene m_shelfAtRest;
    SilhouetteShadow m_shelfShadow;
    mutable MinimalBreakBar m_bar;
    GroupOpacity m_group;
};

} // namespace velmo
