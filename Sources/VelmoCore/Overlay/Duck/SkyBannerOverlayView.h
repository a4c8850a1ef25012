#pragma once

#include "Overlay/CharacterScene.h"
#include "Overlay/Duck/StorybookCard.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MeetingCard.h"

#include <optional>

namespace velmo {

// Velmo's scene for a meeting starting now (and what a character overlay
// shows without an event): across a blue-tinted sky the aviator duck's red
// plane flies in from the right towing the meeting card as a waving cream
// banner, while cloud banks rise along the bottom and puffs drift by. On exit
// the plane flies out to the left and the sky and clouds go.
class SkyBannerOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    struct Pose {
        double flightOffsetX, flightBankDegrees, backdropVisible, cloudsOffsetY;
        bool operator==(const Pose &) const = default;
    };

    SkyBannerOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                         const SceneClock &clock, QObject *parent = nullptr);

    void paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits) override;
    Pose pose(double t) const;

    // Where the flight starts for a screen `width` wide; the exit ends at its negative.
    static double offRight(double width) { return 0.65 * width + 460; }

    static const CardHeaderTexts &headerTexts();
    static const StorybookCard::Style &cardStyle();
    std::optional<MeetingCard> card(const QDateTime &now) const;

    // The banner card's frame on the host at `t`.
    QTransform cardTransform(const QSizeF &cardSize, double t, double referenceT) const;

protected:
    void runEntrance(double at) override;
    void runExit(double at) override;
    bool entranceNeedsSize() const override { return true; }
    bool fieldsAnimating(double t) const override;
    void appearHidden(double at) override;

private:
    // The assembly's transform (offset, then bank about its resting centre)
    // and its size for a card of `cardSize`.
    QTransform assemblyTransform(const QSizeF &assemblySize, double t) const;
    static QSizeF assemblySize(const QSizeF &cardSize);

    Animated<double> m_flightOffsetX;
    Animated<double> m_flightBankDegrees;
    Animated<double> m_backdropVisible;
    Animated<double> m_cloudsOffsetY;

    StorybookCard::LayoutCache m_layout;
    BlurredShape m_planeShadow;
    BlurredShape m_bannerShadow;
    GroupOpacity m_bankGroup;
};

} // namespace velmo
