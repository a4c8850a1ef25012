#pragma once

#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

namespace velmo {

// The full meeting card of the storybook scenes (the duck's thought cloud and
// the towed sky banner): header pill, preview pill and countdown, title, time
// and place, notes, and the Join, Snooze, Esc and Dismiss row, in brown ink on
// cream. Each scene gives its own width, margins, accents and outline; the
// layout is worked out once per card content and reused from frame to frame.
namespace StorybookCard {

struct Style {
    double width = 590;
    QMarginsF padding{52, 44, 52, 44}; // left, top, right, bottom
    double headerTracking = 0.85;
    int notesMaxLines = 2;
    double notesOpacity = 0.86;
    QColor ink, inkSoft;
    // Accents: dot and pill tint, header text; by whether the meeting starts now.
    QColor startingAccent, startingAccentDeep, upcomingAccent, upcomingAccentDeep;
    QColor goldFill;     // countdown and "Snooze 2m"
    QColor joinFill;     // "Join Meeting"
    QColor joinText;
};

struct LabelBox {
    QRectF icon;
    QPointF text; // top left of the text
    QString shownText;
    double width = 0;
};

struct Button {
    QString id;
    QRectF bezel;
    LabelBox label;
    std::optional<SceneSymbol> symbol;
    QFont font;
};

struct Layout {
    QSizeF size;
    QRectF headerPill, dot;
    QPointF headerText;
    QRectF previewPill;
    QPointF previewText;
    QRectF countdownPill;
    QPointF countdownText;
    QStringList titleLines;
    QPointF titleTopLeft;
    LabelBox time;
    QPointF bullet;
    std::optional<LabelBox> location;
    QStringList noteLines;
    QPointF notesTopLeft;
    QList<Button> buttons;
    QRectF escCap;
    QPointF escText;

    const Button *button(const QString &id) const;
};

Layout layout(const MeetingCard &card, const Style &style);

// Paints the card's content (not its outline, nor its countdown) in the
// card's own frame, whose top left is (0, 0); the pressed or hovered button
// of `frame` is shaded.
void paintContent(QPainter &painter, const MeetingCard &card, const Layout &layout, const Style &style,
                  const SceneFrame &frame);
// The countdown pill, which overlaps nothing else of the card: the one part
// that changes every second, so it is kept apart from the still content.
void paintCountdown(QPainter &painter, const MeetingCard &card, const Layout &layout, const Style &style);
// Where paintCountdown() paints, its top left corner whole points away from
// `origin` (the top left of the still content's picture).
QRectF countdownBounds(const Layout &layout, QPointF origin);

// Change whenever what paintContent() / paintCountdown() paint changes: the
// card's texts and the pressed or hovered button / the countdown.
std::size_t contentKey(const MeetingCard &card, const Layout &layout, const SceneFrame &frame);
std::size_t countdownKey(const MeetingCard &card, const Layout &layout);

// Registers the card's buttons with the transform from the card's frame to
// the host, each raising its request through `callbacks`.
void addHitRegions(HitRegions &hits, const MeetingCard &card, const Layout &layout, const QTransform &toHost,
                   const SceneCallbacks &callbacks);

// A card's layout, rebuilt only when its content changes.
class LayoutCache {
public:
    const Layout &get(const MeetingCard &card, const Style &style);

private:
    std::optional<MeetingCard> m_card;
    Layout m_layout;
};

} // namespace StorybookCard

} // namespace velmo
