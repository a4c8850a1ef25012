#pragma once

#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneCardView.h"

#include <QPainter>
#include <QSizeF>

namespace velmo {

// The full meeting card that fills the keyboard scene's monitor once the cat
// has sat down: "MIRRA • MEETING NOW" or "MIRRA • TIME TO PAUSE CODING" (a
// break is headed like a meeting), the preview pill, countdown, title, time
// (with the date when the meeting is not today) and place, one line of notes,
// and the Join, Snooze, Esc and Dismiss row at the bottom of the screen.
class MeetingScreenCard {
public:
    static constexpr QSizeF kSize{536, 248};

    static const CardHeaderTexts &headerTexts();
    static const SceneCard::Style &style();
    static MeetingCard card(const ReminderEvent &event, const QDateTime &now);

    // Paints the card with its top left at (0, 0).
    void paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame);
    const SceneCard::Layout &layout(const MeetingCard &card) const { return m_view.layout(card); }
    void addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                       const SceneCallbacks &callbacks) const
    {
        m_view.addHitRegions(hits, card, toHost, callbacks);
    }

private:
    SceneCardView m_view{style()};
};

} // namespace velmo
