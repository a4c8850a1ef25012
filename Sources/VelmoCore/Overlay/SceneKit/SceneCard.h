#pragma once

#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneFonts.h"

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

// The meeting card of the character scenes: header badge, preview pill and
// countdown, title, time and place, notes, an optional rule, and the Join,
// Snooze, Esc and Dismiss row. Every scene lays out the same rows in its own
// sizes, fonts and colours, given as a Style; the layout is worked out once
// per card content and reused from frame to frame. The card's outline and
// background are the scene's own and are painted by it.
namespace SceneCard {

// A capsule's look: fill, then the outline over it.
struct PillLook {
    QColor fill;
    QColor outline;           // transparent: none
    double outlineWidth = 0;
    bool outlineInside = false; // stroked inside the capsule's edge, else centred on it
};

struct ButtonLook {
    QFont font;
    double padH = 13, padV = 8;
    PillLook pill;
    QColor text;
};

// The header badge's colours, by whether the meeting starts now (a fixed
// header gives both the same).
struct BadgeColors {
    QColor marker; // the dot or the symbol
    QColor text;
    PillLook pill;
};

struct Style {
    double width = 590;
    QMarginsF padding{52, 44, 52, 44}; // left, top, right, bottom
    double stackSpacing = 14;          // between the header, title, notes and button rows
    double labelGap = 5;               // between a label's symbol and its text

    // Header badge: a dot (or the symbol, when given) and the header text.
    QFont headerFont = SceneFonts::tracked(SceneFonts::rounded(11, SceneFonts::Weight::heavy), 0.85);
    std::optional<SceneSymbol> badgeSymbol;
    QFont badgeSymbolFont = SceneFonts::system(10, SceneFonts::Weight::bold); // the symbol's size
    double dotSize = 8;
    double badgeGap = 6; // between the marker and the text
    double badgePadH = 10, badgePadV = 5;
    BadgeColors startingBadge, upcomingBadge;

    QFont previewFont = SceneFonts::tracked(SceneFonts::rounded(10, SceneFonts::Weight::bold), 0.7);
    QColor previewText;
    QColor previewFill;

    QFont countdownFont = SceneFonts::rounded(14, SceneFonts::Weight::bold);
    double countdownPadH = 11, countdownPadV = 5;
    PillLook countdownPill;
    QColor countdownText;
    // The countdown sits at the row's trailing end, or right after the badge.
    bool countdownAfterBadge = false;
    double headerSpacing = 8;
    // A box the scene fills itself (a stamp) at the header row's trailing
    // end; beside the title too, which then wraps in the narrower width.
    std::optional<QSizeF> headerAccessory;
    bool accessoryBesideTitle = false;
    double accessoryGap = 8; // the least space before the accessory
    // Between the header row and the title; the stack spacing when not given.
    std::optional<double> headerToTitle;

    QFont titleFont = SceneFonts::rounded(26, SceneFonts::Weight::heavy);
    int titleMaxLines = 2;
    QColor titleText;
    double titleToDetails = 6;

    QFont timeFont = SceneFonts::rounded(13.5, SceneFonts::Weight::semibold);
    QFont locationFont = SceneFonts::rounded(13, SceneFonts::Weight::medium);
    QFont bulletFont = SceneFonts::system(13);
    QColor bulletColor;
    QColor detailText;
    double detailSpacing = 10;

    QFont notesFont = SceneFonts::rounded(12.5, SceneFonts::Weight::medium);
    int notesMaxLines = 2;
    QColor notesText;

    // A hairline across the content before the buttons, with space above and below.
    std::optional<QColor> rule;
    double ruleSpacing = 0;

    double buttonsTopPadding = 2;
    double buttonSpacing = 10;
    ButtonLook join, snooze, dismiss;
    QColor pressedShade;
    QColor hoverShade;
    // With a card of this height the button row sits at its bottom.
    double minHeight = 0;

    QFont escFont = SceneFonts::monospaced(10.5, SceneFonts::Weight::bold);
    QColor escText;
    QColor escOutline;
};

// The colours a scene's palette gives its card.
struct Inks {
    QColor ink, inkSoft;
    // The header's accent and deep accent, by whether the meeting starts now.
    QColor startingAccent, startingAccentDeep, upcomingAccent, upcomingAccentDeep;
    QColor gold;     // countdown and "Snooze 2m"
    QColor joinFill; // "Join Meeting"
    QColor joinText;
};

// The full card (header of three, preview pill, notes, Esc key-cap): a dot
// and the header in the accent on its tint, brown ink on the scene's paper,
// the widths, paddings and fonts of the thought cloud.
Style fullCardStyle(const Inks &inks);

// The simple card (one fixed header with a symbol on a filled badge, no
// preview, notes or key-cap): smaller type, every capsule outlined inside
// its edge, a hairline above the buttons. `inks.startingAccent` fills the
// badge and "Join Meeting"; `inks.joinText` is the paper white of the badge's
// text and the "Dismiss" capsule.
Style simpleCardStyle(const Inks &inks, SceneSymbol badgeSymbol);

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
    QRectF headerPill, dot; // dot: the badge's dot or symbol
    QPointF headerText;
    QRectF previewPill;
    QPointF previewText;
    QRectF countdownPill;
    QPointF countdownText;
    QRectF headerAccessory;
    QStringList titleLines;
    QPointF titleTopLeft;
    LabelBox time;
    QPointF bullet;
    std::optional<LabelBox> location;
    QStringList noteLines;
    QPointF notesTopLeft;
    QRectF rule;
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

// A capsule in its look: the fill, then the outline (an inside outline runs
// half its width in from the edge).
void fillPill(QPainter &painter, const QRectF &rect, const PillLook &look);
void strokePill(QPainter &painter, const QRectF &rect, const PillLook &look);

} // namespace SceneCard

} // namespace velmo
