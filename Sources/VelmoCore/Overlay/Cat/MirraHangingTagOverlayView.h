#pragma once

#include "Overlay/Cat/HangingTagCard.h"
#include "Overlay/Cat/MirraCatArt.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/GroupOpacity.h"

#include <optional>

namespace velmo {

// Mirra's scene for an upcoming meeting: a gift tag carrying the meeting card
// swings down on its cord, and the cat seated beside it taps it with a raised
// paw every few seconds, setting it swinging and throwing a small sparkle.
// All its motion is timed from the entrance.
class MirraHangingTagOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    // One frame of the tapping: how far the paw is up (0 to 1), how bright
    // the sparkle is (0 to 1) and the tag's turn in degrees, clockwise.
    struct TagPawMotion {
        double pawLift, tapSparkle, tagAngle;
        bool operator==(const TagPawMotion &) const = default;
    };
    struct Pose {
        double backdropVisible, tagDropY, tagOpacity, catOffsetX, catOpacity;
        bool operator==(const Pose &) const = default;
    };

    static constexpr PoseValue<double> kTagDropY{-260, 0, -260};
    static constexpr PoseValue<double> kCatOffsetX{-54, 0, -54};
    // The tilt, paw and sparkle a static preview keeps.
    static constexpr TagPawMotion kPreviewMotion{1.0, 0.92, -4.8};
    static constexpr QSizeF kStageSize{660, 396};

    MirraHangingTagOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                               const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the scrim stands, only tag and cat move: they drop and slide in
    // or away, the tag swings about its hook and the cat breathes and taps.
    // Hung, the tag moves on in steps (see steppedBounds()).
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    // The hung tag's reach, in the frames in which it swings on.
    QList<QRectF> steppedBounds(double t) const override;

    Pose pose(double t) const;
    // The motion at `referenceT` (wall seconds since 2001).
    TagPawMotion computeTagAndPawMotion(double referenceT) const;
    // The tap cycle `seconds` after the entrance (clamped at 0).
    static TagPawMotion motionSinceEntrance(double seconds);
    // Where the cat's pupils look for a motion.
    static QPointF eyeLookOffset(const TagPawMotion &motion);

    // From the tag assembly's frame to the host at `t`, turned by `tagAngle`.
    QTransform tagTransform(double t, double tagAngle) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    QPointF stageOrigin() const;
    QRectF catRect(double t) const;
    // Where the tag reaches at `t`, whichever way it swings.
    QRectF tagReach(double t) const;
    // Dropped in and fully shown, the tag hangs from its hook.
    bool isTagHung(double t) const;
    struct HungTag {
        double angle;
        MeetingCard card;
    };
    // The tag as it is held at `t`; none unless hung.
    const HungTag *hungTag(double t) const;

    Animated<double> m_tagDropY;
    Animated<double> m_tagOpacity;
    Animated<double> m_catOffsetX;
    Animated<double> m_catOpacity;
    double m_entranceReference;

    HangingTagCard m_tag;
    GroupOpacity m_tagGroup;
    GroupOpacity m_catGroup;
    MirraCatArt::HeadLayers m_catHead;
    // Hung, the tag swings slowly but is costly to paint: it is painted at
    // the angle it was last repainted at until some part of it would move on
    // by a device pixel, or its card changes.
    mutable std::optional<HungTag> m_hungTag;
    // A device pixel, in points, as the last frame was painted.
    double m_devicePixel = 0.5;
};

} // namespace velmo
