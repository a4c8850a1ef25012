#pragma once

#include "Overlay/SceneKit/HitRegions.h"
#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <optional>

namespace velmo {

// What Tobbin's two meeting cards (the balloon card and the newspaper front
// page) share: the time-and-place row, the pills and the button row, laid
// out once per card content and painted in the dog's brown ink.
namespace TobbinCardParts {

// An optional symbol and a line of text, side by side.
struct Label {
    std::optional<SceneSymbol> symbol;
    QRectF icon;
    QPointF text; // top left of the text
    QString shownText;
    QFont font;
    double width = 0;
};

// A text (with its symbol) on a capsule: badges, countdowns, buttons.
struct Pill {
    QRectF rect;
    Label label;
    bool tabular = false; // digits in equal cells, for countdowns
};

struct Look {
    QColor fill, border, text;
    double borderWidth;
};

// The clock row: the time range, and the place after a bullet when there is one.
struct DetailRow {
    Label time;
    std::optional<QPointF> bullet;
    std::optional<Label> place;
    double height = 0;
};

struct Button {
    QString id;
    Pill pill;
};

double labelWidth(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font);
// The height a label's row takes: its line or its symbol.
double labelHeight(const QFont &font);
// A label whose box starts at `topLeft`, centred in a row of `rowHeight`.
Label placeLabel(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, QPointF topLeft,
                 double rowHeight);
// A pill of the label padded by `padH`, `padV`, its left edge at `x`, centred on `midY`.
Pill placePill(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, double padH, double padV,
               double x, double midY);
QSizeF pillSize(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, double padH, double padV);
Pill countdownPill(const QString &text, const QFont &font, double padH, double padV, double right, double midY);

DetailRow detailRow(const MeetingCard &card, double left, double top, double width);
// Join and Snooze from the left, Dismiss at `right`; `height` receives the row's height.
QList<Button> buttonRow(const MeetingCard &card, double left, double right, double top, double *height);

// A capsule filled and bordered inside its outline.
void paintCapsule(QPainter &painter, const QRectF &rect, const QBrush &fill, const QColor &border, double width);
void paintPill(QPainter &painter, const Pill &pill, const Look &look);
void paintLabel(QPainter &painter, const Label &label, const QColor &color);
void paintDetailRow(QPainter &painter, const DetailRow &row);
// The buttons, the one held down or under the pointer in `frame` shaded.
void paintButtons(QPainter &painter, const QList<Button> &buttons, const SceneFrame &frame);
void addHitRegions(HitRegions &hits, const MeetingCard &card, const QList<Button> &buttons, const QTransform &toHost,
                   const SceneCallbacks &callbacks);

// Changes whenever what a card paints besides its countdown changes.
std::size_t contentKey(const MeetingCard &card, const SceneFrame &frame);
// The box a pill paints in, whole points from `origin`, so a picture of it
// lands on the same pixels as the card's own.
QRectF pillBounds(const Pill &pill, QPointF origin);

} // namespace TobbinCardParts

} // namespace velmo
