#pragma once

#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/CharacterScene.h"
#include "Overlay/SceneKit/DrawingShadow.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/SceneCard.h"
#include "Overlay/SceneKit/SceneCardView.h"

#include <optional>

namespace velmo {

// Quillet's scene for an upcoming meeting: a blue mailbox on a wooden post
// rises into view, Quillet flies in from the left along a low arc and lands
// on its roof, the red flag swings up with a twinkling sparkle and a
// postcard with the meeting pops in beside the mailbox. Perched, Quillet
// bobs, blinks and hums a note. On exit the flag drops, Quillet takes off to
// the upper right and the postcard and the mailbox fade and sink away.
class QuilletMailboxOverlayView final : public CharacterScene {
    Q_OBJECT
public:
    struct Pose {
        double backdropVisible, mailboxOffsetY, mailboxOpacity, quilletArrived, flagUp, postcardScale,
            postcardOffsetX, postcardOpacity;
        bool operator==(const Pose &) const = default;
    };

    QuilletMailboxOverlayView(OverlayPresentationState *state, bool isStaticPreview, SceneCallbacks callbacks,
                              const SceneClock &clock, QObject *parent = nullptr);

    bool isAnimating(double t) const override;
    // Once everything has arrived, only the mailbox's picture (the letter,
    // the sparkle, Quillet and its note) and the postcard's countdown change.
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    Pose pose(double t) const;

    static const QString &headerText();
    static const SceneCard::Style &cardStyle();
    // Where the postcard's frame lies on the host at `t`.
    QTransform cardTransform(const QSizeF &cardSize, double t) const;
    // The mailbox picture's top left corner on the host at `t`.
    QPointF mailboxTopLeft(double t) const;

protected:
    Scrim scrim() const override;
    void runEntrance(double at) override;
    void runExit(double at) override;
    MeetingCard buildCard(const ReminderEvent &event, const QDateTime &now) const override;
    void paintScene(QPainter &painter, const SceneFrame &frame, const ReminderEvent &event, HitRegions &hits) override;

private:
    bool isMoving(double t) const;
    void paintMailbox(QPainter &painter, QPointF topLeft, double t, double referenceT);
    void paintPostcard(QPainter &painter, const MeetingCard &card, const SceneFrame &frame);
    // Paints the postcard's pictures while it is still hidden, so its first
    // frames in view do not pay for them.
    void preparePostcard(const QPainter &painter, const MeetingCard &card, const SceneFrame &frame);

    Animated<double> m_mailboxOffsetY;
    Animated<double> m_mailboxOpacity;
    Animated<double> m_quilletArrived;
    Animated<double> m_flagUp;
    Animated<double> m_postcardScale;
    Animated<double> m_postcardOffsetX;
    Animated<double> m_postcardOpacity;

    SceneCardView m_card;
    std::size_t m_preparedKey = 0;
    GroupOpacity m_mailboxGroup;
    GroupOpacity m_cardGroup;
    CachedLayer m_mailboxStill;
    DrawingShadow m_mailboxShadow;
    DrawingShadow m_quilletShadow;
};

} // namespace velmo
