#pragma once

#include "Overlay/AuroraCardLayout.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/SceneKit/Animated.h"
#include "Overlay/SceneKit/AngularFill.h"
#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/GroupOpacity.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/RestingLayer.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SmoothScaler.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <optional>
#include <utility>

namespace velmo {

// The plain overlay without a character: the screen darkens and a frosted
// dark card with a slowly turning, breathing coloured halo rises into the
// centre, showing the reminder's kind, a live countdown, the meeting's title,
// time, place and notes, and the buttons to join, snooze or dismiss.
class AuroraPulseCard final : public Scene {
    Q_OBJECT
public:
    AuroraPulseCard(OverlayPresentationState *state, SceneCallbacks callbacks, const SceneClock &clock,
                    QObject *parent = nullptr);
    ~AuroraPulseCard() override;

    void appear() override;
    void disappear() override;
    void paint(QPainter &painter, const SceneFrame &frame, HitRegions &hits) override;
    bool isAnimating(double t) const override;
    std::optional<double> nextWake(double t) const override;
    // Once the card has come to rest, only the halo, the border and the dot
    // move, all within the halo's and the card's reach.
    std::optional<QList<QRectF>> motionBounds(double t) const override;
    // The backdrop: black at the configured opacity while presented.
    QBrush background(double t) const override;

    // The card as it reads at `now` (the header's last one-second tick before
    // it); none while the state holds no event.
    std::optional<MeetingCard> card(const QDateTime &now) const;
    // Where the card sits on the host at monotonic time `t`, and its size.
    QTransform cardTransform(double t) const;
    // The same at a presentation value: 1 where it rests.
    QTransform cardTransformAt(double presentation) const;
    QSizeF cardSize(const QDateTime &now) const;

    // The halo's palette for an event's kind: five colours, first and last equal.
    static QList<QColor> palette(TriggerKind kind);
    static const CardHeaderTexts &headerTexts();

    double haloRotation(double t) const { return m_haloRotation.value(t); }
    double pulseScale(double t) const { return m_pulseScale.value(t); }
    double presentation(double t) const { return m_presentation.value(t); }

private:
    using Layout = AuroraCardLayout;

    void presentedChanged();
    void eventChanged();
    void startAmbientAnimations(double t);
    QDateTime headerNow(const QDateTime &now) const;
    const Layout &layoutFor(const MeetingCard &card) const;

    void paintAuroraCard(QPainter &painter, const SceneFrame &frame, const MeetingCard &card, const Layout &layout,
                         const ReminderEvent &event, const std::function<QPointF(QPointF)> &restPhase);
    void paintHalo(QPainter &painter, const QList<QColor> &colors, double rotation, double opacity);
    void paintCardBody(QPainter &painter, const MeetingCard &card, const Layout &layout, const SceneFrame &frame);
    void paintHeaderRow(QPainter &painter, const MeetingCard &card, const Layout &layout);
    void paintCountdown(QPainter &painter, const MeetingCard &card, const Layout &layout);
    void paintActionRow(QPainter &painter, const MeetingCard &card, const Layout &layout, const SceneFrame &frame);

    QPointer<OverlayPresentationState> m_state;
    SceneCallbacks m_callbacks;
    Animated<double> m_presentation{0.0};
    Animated<double> m_haloRotation{0.0};
    Animated<double> m_pulseScale{0.96};
    QDateTime m_headerEpoch;
    bool m_shown = false;

    mutable std::optional<std::pair<QDateTime, MeetingCard>> m_cardCache;
    mutable std::optional<MeetingCard> m_layoutCard;
    mutable std::optional<Layout> m_layout;
    BlurredShape m_haloMask;
    BlurredShape m_shadow;
    GroupOpacity m_group;
    AngularFill m_haloFill;
    SmoothScaler m_haloScaler;
    AngularFill m_borderFill;
    // The card's still parts (shadow, background, texts, buttons), drawn
    // again only when what they show changes.
    struct BodyKey {
        MeetingCard card;
        QRectF previewPill;
        QString hoveredId;
        QString pressedId;
        bool operator==(const BodyKey &) const = default;
    };
    RestingLayer m_body;
    std::optional<BodyKey> m_bodyKey;
};

} // namespace velmo
