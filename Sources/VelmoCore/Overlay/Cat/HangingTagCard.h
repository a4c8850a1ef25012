#pragma once

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneCardView.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace velmo {

// The gift tag on its cord that carries the hanging tag scene's meeting card:
// a hook and a cord above, the tag with its stitched border and grommet, and
// the "COMING UP" card on it. Drawn in its own frame of 444 by 310 points
// whose top centre is the hook; the still parts are kept as one picture and
// only the countdown is painted again when its text changes.
class HangingTagCard {
public:
    static constexpr QSizeF kAssemblySize{444, 310};
    // The tag in the assembly's frame; the card is laid out in the tag's own.
    static constexpr QRectF kTagRect{0, 66, 444, 234};

    static const QString &badgeText();
    static const SceneCard::Style &style();
    // The card's content for the event at `now`.
    static MeetingCard card(const ReminderEvent &event, const QDateTime &now);
    // In the tag's frame (its top left at (0, 0)).
    const SceneCard::Layout &layout(const MeetingCard &card) const { return m_view.layout(card); }

    // Paints the assembly in its own frame (top left at (0, 0)).
    void paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame);
    // `toHost`: from the assembly's frame to the host.
    void addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                       const SceneCallbacks &callbacks) const;

private:
    SceneCardView m_view{style()};
    BlurredShape m_shadow;
};

} // namespace velmo
