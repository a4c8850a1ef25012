#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/DrawingShadow.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/SceneCard.h"
#include "Overlay/SceneKit/SceneCardView.h"
#include "Overlay/SceneKit/SizedEntranceScene.h"

#include <optional>

namespace velmo {

// Quillet's scene for a meeting starting now: a carrier pigeon flies in
// from the upper left with a small letter, an envelope grows in the middle
// of the screen, its flap swings open in perspective while a sparkle
// flashes where the wax seal breaks, and an air-mail letter with the
// meeting rises out of it. On exit the letter sinks back, the flap closes,
// the envelope shrinks away and the pigeon flies off to the upper right.
class CarrierPigeonOverlayView final : public SizedEntranceScene {
    Q_OBJECT
public:
    enum class DeliveryStage { hidden, flyingIn, openingFlap, letterOpen, exiting };

    struct Pose {
        DeliveryStage stage;
        double backdropVisible;
        QPointF pigeonOffset;
        double pigeonRotation, envelopeScale, envelopeOpacity, flapAngle, letterRiseY, letterOpacity, sealBurstScale,
            sealBurstOpacity;
        bool operator==(const Pose &) const = default;
    };

    CarrierPigeonOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                             const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the letter has risen, only the pigeon (bobbing and blinking) and
    // the letter's countdown change.
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    DeliveryStage stage() const { return m_stage; }
    Pose pose(double t) const;
    // The pigeon's bob at scene time `referenceT` in the present stage.
    double bob(double referenceT) const;

    static const CardHeaderTexts &headerTexts();
    static const SceneCard::Style &cardStyle();
    // Where the letter card's frame lies on the host at `t`.
    QTransform cardTransform(const QSizeF &cardSize, double t) const;

protected:
    Scrim scrim() const override;
    void runSizedEntrance(double at) override;
    void runSizedExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    bool isMoving(double t) const;
    // The envelope stage's frame (its own coordinates, top left at (0, 0)) on the host.
    QTransform stageTransform(double stageHeight, double t) const;
    QTransform pigeonTransform(double t, double referenceT) const;
    void paintStage(QPainter &painter, const MeetingCard &card, const SceneFrame &frame, double stageHeight);
    void paintLetter(QPainter &painter, const MeetingCard &card, const SceneFrame &frame);
    // Paints the letter's pictures while it is still hidden, so its first
    // frames in view do not pay for them.
    void prepareLetter(const QPainter &painter, const MeetingCard &card, const SceneFrame &frame);

    DeliveryStage m_stage;
    Animated<QPointF> m_pigeonOffset;
    Animated<double> m_pigeonRotation;
    Animated<double> m_envelopeScale;
    Animated<double> m_envelopeOpacity;
    Animated<double> m_flapAngle;
    Animated<double> m_letterRiseY;
    Animated<double> m_letterOpacity;
    Animated<double> m_sealBurstScale;
    Animated<double> m_sealBurstOpacity;

    SceneCardView m_card;
    std::size_t m_preparedKey = 0;
    GroupOpacity m_stageGroup;
    GroupOpacity m_letterGroup;
    GroupOpacity m_burstGroup;
    DrawingShadow m_panelShadow;
    DrawingShadow m_letterShadow;
    BlurredShape m_flapSealShadow;
    BlurredShape m_pocketSealShadow;
    DrawingShadow m_pigeonShadow;
    CachedLayer m_pigeonBack;
    CachedLayer m_pigeonFront;
};

} // namespace velmo
