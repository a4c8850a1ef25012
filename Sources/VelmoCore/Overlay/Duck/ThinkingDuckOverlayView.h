#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/RestingLayer.h"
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
    // bob and sway, each within its reach; the duck moves on in steps (see
    // steppedBounds()).
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    // The thinking duck's reach, in the frames in which it moves on.
    QList<QRectF> steppedBounds(double t) const override;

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
    // At rest: come in, grown its cloud and dots.
    bool isResting(double t) const;
    // At rest and thinking, the duck is held in one pose at a time.
    bool isDuckHeld(double t) const { return isResting(t) && m_stage == DuckStage::thinking; }
    // Where the duck, swaying about its feet, and its shadow reach at `t`.
    QRectF duckReach(double t) const;
    // How far (in points) any part of the thinking duck lies apart between
    // its poses at two reference times; infinite when it blinks between.
    double duckShift(double fromT, double toT) const;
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
    // Thinking, the duck sways and breathes slowly but is costly to paint:
    // it is painted in the pose it was last repainted in (a reference time)
    // until some part of it would move on by a device pixel.
    mutable std::optional<double> m_restingDuckT;
    // The held pose as a picture: the thought dots' boxes reach over the
    // duck's head, and a frame that repaints them shows that much of it.
    RestingLayer m_heldDuck;
    std::optional<double> m_heldDuckT;
    // A device pixel, in points, as the last frame was painted.
    double m_devicePixel = 0.5;
};

} // namespace velmo
