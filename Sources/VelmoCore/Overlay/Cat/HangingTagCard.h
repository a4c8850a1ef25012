#pragma once

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

namespace velmo {

// The gift tag on its cord that carries the hanging tag scene's meeting card:
// a hook and a cord above, the tag with its stitched border and grommet, and
// the "COMING UP" badge, countdown, title, time and place and the Join,
// Snooze and Dismiss buttons. Drawn in its own frame of 444 by 310 points
// whose top centre is the hook; the still parts are kept as a picture and only
// the countdown is painted again when its text changes.
class HangingTagCard {
public:
    static constexpr QSizeF kAssemblySize{444, 310};
    static constexpr QRectF kTagRect{0, 66, 444, 234};

    struct Label {
        QRectF icon;
        QPointF text;
        QString shownText;
        double width = 0;
    };
    struct Button {
        QString id;
        QRectF bezel;
        Label label;
    };
    struct Layout {
        QRectF badge;
        Label badgeLabel;
        QRectF countdownPill;
        QPointF countdownText;
        QStringList titleLines;
        QPointF titleTopLeft;
        Label time;
        QPointF bullet;
        std::optional<Label> location;
        QList<Button> buttons;

        const Button *button(const QString &id) const;
    };

    static const QString &badgeText();
    // The card's content for the event at `now`.
    static MeetingCard card(const ReminderEvent &event, const QDateTime &now);
    // In the assembly's frame.
    static Layout layout(const MeetingCard &card);

    // Paints the assembly in its own frame (top left at (0, 0)).
    void paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame);
    void addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                       const SceneCallbacks &callbacks);
    const Layout &layoutFor(const MeetingCard &card);

private:
    std::optional<MeetingCard> m_card;
    Layout m_layout;
    BlurredShape m_shadow;
    CachedLayer m_still;
    CachedLayer m_countdown;
};

} // namespace velmo
