#pragma once

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"
#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace velmo {

// The compact cream pill under a break scene: the break's time range, its
// countdown chip and a single "Dismiss" button. Every break scene shows the
// same bar in its own palette.
class MinimalBreakBar {
public:
    struct Colors {
        QColor cardLight, cardDark; // the pill's gradient, top to bottom
        QColor ink, inkSoft;
        QColor gold;        // the countdown chip
        QColor dismissFill; // "Dismiss"
        QColor dismissText;
    };

    explicit MinimalBreakBar(const Colors &colors) : m_colors(colors) {}

    struct Layout {
        QSizeF size;
        QRectF clockIcon;
        QPointF timeText;
        QRectF chip;
        QPointF chipText;
        QRectF dismiss;
        QPointF dismissText;
    };

    // The bar's content for the event at `now` (time range without a date).
    static MeetingCard card(const ReminderEvent &event, const QDateTime &now);
    static Layout layout(const MeetingCard &card);

    // Paints the bar with its top left at (0, 0) of the painter's frame.
    void paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame);
    // The same with its top left where `toHost` puts it.
    void paintAt(QPainter &painter, const MeetingCard &card, const SceneFrame &frame, const QTransform &toHost);
    const Layout &layoutFor(const MeetingCard &card);
    void addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                       const SceneCallbacks &callbacks);

private:
    void paintContent(QPainter &painter, const MeetingCard &card, const Layout &l, const QPainterPath &pill,
                      bool pressed, bool hovered) const;

    Colors m_colors;
    std::optional<MeetingCard> m_card;
    Layout m_layout;
    BlurredShape m_shadow;
    CachedLayer m_picture;
};

} // namespace velmo
