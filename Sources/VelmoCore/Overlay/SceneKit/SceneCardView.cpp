/*
 * Lays out one card at a time and paints it as two keyed layers. Painting and hit regions both go
 * through layout(), so buttons react where they are drawn.
 */
#include "Overlay/SceneKit/SceneCardView.h"

namespace velmo {

const SceneCard::Layout &SceneCardView::layout(const MeetingCard &card) const
{
    // Only the card is compared, not m_style, which is held by reference: a style altered later
    // keeps the old layout until the card differs.
    if (!m_card || *m_card != card) {
        m_card = card;
        m_layout = SceneCard::layout(card, m_style);
    }
    return m_layout;
}

void SceneCardView::paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame, const QRectF &bounds,
                          const std::function<void(QPainter &)> &background)
{
    const SceneCard::Layout &l = layout(card);
    m_content.paint(painter, bounds, SceneCard::contentKey(card, l, frame), [&](QPainter &p) {
        if (background)
            background(p);
        SceneCard::paintContent(p, card, l, m_style, frame);
    });
    // Comes second, so the countdown lies over the background.
    m_countdown.paint(painter, SceneCard::countdownBounds(l, bounds.topLeft()), SceneCard::countdownKey(card, l),
                      [&](QPainter &p) { SceneCard::paintCountdown(p, card, l, m_style); });
}

void SceneCardView::addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                                  const SceneCallbacks &callbacks) const
{
    SceneCard::addHitRegions(hits, card, layout(card), toHost, callbacks);
}

} // namespace velmo
