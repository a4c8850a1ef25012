#pragma once

#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/SceneCard.h"

#include <functional>
#include <optional>

namespace velmo {

// A scene's meeting card as it is painted frame after frame: its layout is
// worked out once per content, its still content is kept as one picture
// (with whatever the scene paints behind it) and only the countdown, which
// changes every second, is painted into a picture of its own.
class SceneCardView {
public:
    explicit SceneCardView(const SceneCard::Style &style) : m_style(style) {}

    const SceneCard::Style &style() const { return m_style; }
    // The card's layout, rebuilt only when its content changes.
    const SceneCard::Layout &layout(const MeetingCard &card) const;

    // Paints the card in its own frame (top left at (0, 0)): `background`
    // (the scene's paper and outline, if it is as still as the content) and
    // the content into one picture covering `bounds`, then the countdown.
    void paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame, const QRectF &bounds,
               const std::function<void(QPainter &)> &background = {});
    void addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                       const SceneCallbacks &callbacks) const;

private:
    const SceneCard::Style &m_style;
    mutable std::optional<MeetingCard> m_card;
    mutable SceneCard::Layout m_layout;
    CachedLayer m_content;
    CachedLayer m_countdown;
};

} // namespace velmo
