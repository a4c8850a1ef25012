#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneCardView.h"
#include "Overlay/SceneKit/SizedEntranceScene.h"

#include <array>
#include <optional>

namespace velmo {

// Velmo's scene for an upcoming meeting: over a sky-blue scrim the duck
// waddles in from the left, stops left of centre and hops, and its thought
// rises to the upper right as a small dot, a larger dot and the cloud-shaped
// meeting card. On exit the thought shrinks away and the duck waddles off to
// the right.
class ThinkingDuckOverlayView final : public SizedEntranceScene {
    Q_OBJECT
public:
    enum class DuckStage { hidden, waddlingIn, thinking, waddlingOut };

    // The view-state values at one moment.
    struct Pose {
        DuckStage stage;
        double backdropVisible, duckOffsetX, duckHopY, dot1Visible, dot2Visible, cloudVisible;
        bool operator==(const Pose &) const = default;
    };

    ThinkingDuckOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                            const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the duck stands thinking, only the cloud, the dots and the duck
    // bob and sway, each within its reach.
    std::optional<QList<QRectF>> motionBounds(double t) const override;

    DuckStage stage() const { return m_stage; }
    Pose pose(double t) const;

    static const CardHeaderTexts &headerTexts();
    static const SceneCard::Style &cardStyle();
    // Where the thought cloud's card frame lies on the host at `t`.
    QTransform cardTransform(const QSizeF &cardSize, double t, double referenceT) const;

protected:
    Scrim scrim() const override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void runSizedEntrance(double at) override;
    void runSizedExit(double at) override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    void paintDuck(QPainter &painter, QPointF centre, double t, double referenceT);
    void paintDot(QPainter &painter, QPointF centre, double diameter, double visibility, BlurredShape &shadow,
                  GroupOpacity &group);

    DuckStage m_stage;
    Animated<double> m_duckOffsetX;
    Animated<double> m_duckHopY;
    Animated<double> m_dot1Visible;
    Animated<double> m_dot2Visible;
    Animated<double> m_cloudVisible;

    SceneCardView m_card{cardStyle()};
    BlurredShape m_cardShadow;
    std::array<BlurredShape, 2> m_dotShadows;
    std::array<GroupOpacity, 2> m_dotGroups;
    std::array<BlurredShape, 2> m_duckShadows; // waddling, standing
    GroupOpacity m_cloudGroup;
};

} // namespace velmo
