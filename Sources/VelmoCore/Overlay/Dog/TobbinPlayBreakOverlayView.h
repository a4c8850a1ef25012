#pragma once

#include "Overlay/Dog/TobbinHeadPicture.h"
#include "Overlay/SceneKit/MinimalBreakBar.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/DrawingShadow.h"

#include <optional>

namespace velmo {

// Tobbin's break scene: in a small meadow the dog trots in from the left with
// a tennis ball in its mouth, lets it go (it arcs onto the grass to the
// right), drops into a play bow while gold motion arcs pulse, and rises
// again. Below the meadow a compact bar shows the break's time, its
// countdown and "Dismiss". On exit everything sinks and fades.
class TobbinPlayBreakOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    enum class TobbinBreakPhase { hidden, fetchingBall, playBowing, exiting };

    struct Pose {
        TobbinBreakPhase phase;
        double backdropVisible, sceneOpacity, sceneOffsetY, trotProgress, ballDropped, bowAmount;
        bool operator==(const Pose &) const = default;
    };

    TobbinPlayBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                               const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the scrim is in, everything moves within the meadow's and the
    // bar's box, wherever it has risen to.
    std::optional<QList<QRectF>> motionBounds(double t) const override;

    TobbinBreakPhase phase() const { return m_phase; }
    Pose pose(double t) const;
    // Where the meadow's 560 x 270 box and the bar lie on the host at `t`.
    QTransform meadowTransform(const QSizeF &barSize, double t) const;
    QTransform barTransform(const QSizeF &barSize, double t) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    bool anyValueMoves(double t) const;

    TobbinBreakPhase m_phase;
    Animated<double> m_sceneOpacity;
    Animated<double> m_sceneOffsetY;
    Animated<double> m_trotProgress;
    Animated<double> m_ballDropped;
    Animated<double> m_bowAmount;

    mutable MinimalBreakBar m_bar;
    GroupOpacity m_group;
    CachedLayer m_mound;
    DrawingShadow m_shadow;
    TobbinHeadPicture m_head{TobbinDogArt::inkPen(3.2), TobbinDogArt::inkPen(2)};
};

} // namespace velmo
