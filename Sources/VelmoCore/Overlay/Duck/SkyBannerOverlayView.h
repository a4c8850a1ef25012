#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/OutlineProfile.h"
#include "Overlay/SceneKit/SceneCardView.h"
#include "Overlay/SceneKit/SizedEntranceScene.h"

#include <optional>

namespace velmo {

// Velmo's scene for a meeting starting now (and what a character overlay
// shows without an event): across a blue-tinted sky the aviator duck's red
// plane flies in from the right towing the meeting card as a waving cream
// banner, while cloud banks rise along the bottom and puffs drift by. On exit
// the plane flies out to the left and the sky and clouds go.
class SkyBannerOverlayView final : public SizedEntranceScene {
    Q_OBJECT
public:
    struct Pose {
        double flightOffsetX, flightBankDegrees, backdropVisible, cloudsOffsetY;
        bool operator==(const Pose &) const = default;
    };

    SkyBannerOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                         const SceneClock &clock, QObject *parent = nullptr);

    void appear() override;
    void paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits) override;
    bool isAnimating(double t) const override;
    // Once the plane has flown in and the clouds have risen, the plane, the
    // sparkles and the drifting puffs move, each within its own reach.
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    // The outlines of the cloud bank and the banner's flight, in the frames
    // in which they move on.
    QList<QRectF> steppedBounds(double t) const override;
    Pose pose(double t) const;

    // Where the flight starts for a screen `width` wide; the exit ends at its negative.
    static double offRight(double width) { return 0.65 * width + 460; }

    static const CardHeaderTexts &headerTexts();
    static const SceneCard::Style &cardStyle();

    // The banner card's frame on the host at `t`.
    QTransform cardTransform(const QSizeF &cardSize, double t, double referenceT) const;

protected:
    Scrim scrim() const override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void runSizedEntrance(double at) override;
    void runSizedExit(double at) override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    // The assembly's transform (offset, then bank about its resting centre)
    // and its size for a card of `cardSize`.
    QTransform assemblyTransform(const QSizeF &assemblySize, double t) const;
    static QSizeF assemblySize(const QSizeF &cardSize);
    // At rest: flown in, the clouds risen, with an event to show.
    bool isResting(double t) const;
    // The banks' sway at `referenceT`, in the steps their pictures move by.
    double steppedBankSway(double referenceT) const;
    // The box the flight's first `width` points reach, shadows and sparkles
    // included, `right` more to the right.
    QRectF flightBounds(const QSizeF &assembly, double t, double width, double right) const;
    // The flight's bounds in a frame in which the banner moves on a step.
    QList<QRectF> steppedBannerBounds(double t, double referenceT) const;
    struct HeldBanner {
        double referenceT; // of its pose
        MeetingCard card;
    };
    // The banner as it is held at `t`; none unless at rest.
    const HeldBanner *heldBanner(double t) const;
    // How far (in points) any part of the banner or its outline lies apart
    // between its poses at two reference times.
    double bannerShift(const QSizeF &cardSize, double t, double fromT, double toT) const;
    // The cloud bank shows with the sky, whether or not there is an event.
    void paintCloudBank(QPainter &painter, const SceneFrame &frame);
    void paintBanks(QPainter &painter, double width, double t);

    Animated<double> m_flightOffsetX;
    Animated<double> m_flightBankDegrees;
    Animated<double> m_cloudsOffsetY;

    SceneCardView m_card{cardStyle()};
    BlurredShape m_planeShadow;
    BlurredShape m_bannerShadow;
    GroupOpacity m_bankGroup;
    CachedLayer m_backBank;
    CachedLayer m_frontBank;
    CachedLayer m_airframe;
    // Where the banks' outlines run, for the host's width.
    mutable OutlineProfile m_backBankEdges;
    mutable OutlineProfile m_frontBankEdges;
    mutable double m_bankEdgesWidth = -1;
    // At rest, the sway whose outlines were last repainted: the banks are
    // painted there until the next step.
    mutable std::optional<double> m_restingBankSway;
    // At rest, the banner's last repainted pose and card: it is painted so
    // until some part of it would move on by a device pixel, or the card
    // changes.
    mutable std::optional<HeldBanner> m_heldBanner;
    // A device pixel, in points, as the last frame was painted.
    double m_devicePixel = 0.5;
};

} // namespace velmo
