#pragma once

#include "Overlay/Dog/BalloonMeetingCard.h"
#include "Overlay/Dog/TobbinHeadPicture.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/SceneCardView.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/DrawingShadow.h"

#include <array>
#include <optional>

namespace velmo {

// Tobbin's scene for an upcoming meeting: the dog floats up from below the
// screen under a bunch of five balloons, and beside it the meeting card rises
// under a canopy of five balloons of its own. While shown, the dog bobs, the
// card bobs and tilts gently and every balloon sways on its string; on
// dismissal both float off upwards and fade.
class TobbinBalloonsOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    struct Pose {
        double backdropVisible, tobbinFloatY, cardFloatY, contentOpacity;
        bool operator==(const Pose &) const = default;
    };
    // The idle motion at timeline time `t`: none in a static preview.
    struct Idle {
        double dogBob, cardBob, cardTiltDegrees;
    };

    TobbinBalloonsOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                              const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once the scrim is in, the dog's rig and the card column (floating in,
    // or bobbing and swaying at rest), each within its reach.
    std::optional<QList<QRectF>> motionBounds(double t) const override;

    Pose pose(double t) const;
    Idle idle(double referenceT) const;
    // Where the dog's 230 x 340 canvas and the card's frame lie on the host.
    QTransform dogTransform(double t, double referenceT) const;
    QTransform cardTransform(const QSizeF &cardSize, double t, double referenceT) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    // The column of canopy and card: its frame on the host.
    QTransform columnTransform(const QSizeF &cardSize, double t, double referenceT) const;
    bool anyValueMoves(double t) const;
    // A bunch's strings and its balloons, each from its kept picture.
    void paintBunch(QPainter &painter, int rig, double referenceT);

    Animated<double> m_tobbinFloatY;
    Animated<double> m_cardFloatY;
    Animated<double> m_contentOpacity;

    SceneCardView m_card{BalloonMeetingCard::style()};
    GroupOpacity m_group;
    DrawingShadow m_rigShadow;
    TobbinHeadPicture m_head{TobbinDogArt::inkPen(3), TobbinDogArt::inkPen(2)};
    std::array<std::array<CachedLayer, 5>, 2> m_balloons; // the dog's, the canopy's
    DrawingShadow m_cardShadow;
};

} // namespace velmo
