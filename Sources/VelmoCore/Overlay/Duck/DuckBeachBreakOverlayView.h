#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MinimalBreakBar.h"

#include <QImage>

#include <array>
#include <optional>

namespace velmo {

// Velmo's break scene: under a blue scrim a small sand island rises into the
// middle of the screen, the deck chair unfolds, the duck hops onto it and
// leans back, and sunglasses drop onto its face; under the island a compact
// bar shows the break's time, countdown and "Dismiss". On exit the
// sunglasses come off and everything sinks and fades.
class DuckBeachBreakOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    struct Pose {
        double backdropVisible, sceneOffsetY, sceneOpacity, chairOpen, duckSeated, glassesProgress;
        bool operator==(const Pose &) const = default;
    };

    DuckBeachBreakOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                              const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once everything has risen and the duck lies back, only the island's
    // picture (the palm, the breathing duck) and the bar's countdown change.
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    Pose pose(double t) const;

    // The break bar's frame on the host at `t`.
    QTransform barTransform(const QSizeF &barSize, double t) const;

protected:
    Scrim scrim() const override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    // Where the island, the bar and their shadows draw on the host at `t`.
    QRectF sceneBounds(const QSizeF &barSize, double t) const;
    void paintIslandShadow(QPainter &painter, double chairOpen, double duckSeated, double glasses);

    Animated<double> m_sceneOffsetY;
    Animated<double> m_sceneOpacity;
    Animated<double> m_chairOpen;
    Animated<double> m_duckSeated;
    Animated<double> m_glassesProgress;

    // Mutable: its layout, made once per content, also gives the motion bounds.
    mutable MinimalBreakBar m_bar;
    GroupOpacity m_group;
    CachedLayer m_still;
    CachedLayer m_chair;
    // The island's blurred silhouette, remade only when the pose moves on.
    QImage m_shadow;
    QPointF m_shadowOrigin;
    std::array<int, 3> m_shadowKey{-1, -1, -1};
    qreal m_shadowScale = 0;
};

} // namespace velmo
