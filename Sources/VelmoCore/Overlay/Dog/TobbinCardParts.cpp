/*
 * Turns a meeting card's texts and symbols into placed rectangles, then paints from those
 * rectangles without laying them out again. Sizes build up from the label metrics to the pills,
 * the detail row and the buttons. A placed button keeps only its id and geometry: its look is
 * found again by id when painting, and its hit area reuses the painted capsule. Nothing is kept
 * between calls except the fonts, which are built on first use.
 */
#include "Overlay/Dog/TobbinCardParts.h"

#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <algorithm>
#include <cmath>

namespace velmo::TobbinCardParts {

namespace {

using Pal = TobbinPalette;
using SceneFonts::Weight;

constexpr double kLabelGap = 5;

const QFont &timeFont()
{
    static const QFont f = SceneFonts::rounded(13, Weight::semibold);
    return f;
}
const QFont &placeFont()
{
    static const QFont f = SceneFonts::rounded(12.5, Weight::semibold);
    return f;
}
const QFont &bulletFont()
{
    static const QFont f = SceneFonts::system(13);
    return f;
}
const QFont &buttonFont()
{
    static const QFont f = SceneFonts::rounded(12.5, Weight::bold);
    return f;
}

// QFont::pixelSize() is -1 for a font sized in points, so label fonts have to be sized in pixels
// or the symbol's box turns negative.
double iconSide(const QFont &font) { return font.pixelSize(); }

struct ButtonStyle {
    double padH;
    Look look;
};

// The last line serves dismiss and whatever other id turns up. Layout reads `padH` and painting
// reads `look`, so both must ask with the same id.
ButtonStyle buttonStyle(const QString &id)
{
    if (id == QLatin1String("join"))
        return {14, {Pal::terracotta, Pal::inkBrown, Pal::creamWhite, 1.8}};
    if (id == QLatin1String("snooze"))
        return {13, {withOpacity(Pal::goldAccent, 0.7), Pal::inkBrown, Pal::inkBrown, 1.6}};
    return {13, {withOpacity(Pal::creamWhite, 0.84), withOpacity(Pal::inkBrown, 0.55), Pal::inkBrown, 1.6}};
}

} // namespace

double labelWidth(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font)
{
    // Without a symbol the gap goes too; with one, a 13 px font adds 13 + 5 = 18 to the text's
    // width.
    return (symbol ? iconSide(font) + kLabelGap : 0) + SceneText::width(text, font);
}

double labelHeight(const QFont &font)
{
    return std::max(SceneText::lineHeight(font), iconSide(font));
}

Label placeLabel(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, QPointF topLeft,
                 double rowHeight)
{
    Label label;
    label.symbol = symbol;
    label.shownText = text;
    label.font = font;
    double x = topLeft.x();
    if (symbol) {
        label.icon = QRectF(x, topLeft.y() + (rowHeight - iconSide(font)) / 2, iconSide(font), iconSide(font));
        x += iconSide(font) + kLabelGap;
    }
    label.text = QPointF(x, topLeft.y() + (rowHeight - SceneText::lineHeight(font)) / 2);
    label.width = labelWidth(symbol, text, font);
    return label;
}

QSizeF pillSize(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, double padH, double padV)
{
    return {padH + labelWidth(symbol, text, font) + padH, padV + labelHeight(font) + padV};
}

Pill placePill(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, double padH, double padV,
               double x, double midY)
{
    const QSizeF size = pillSize(symbol, text, font, padH, padV);
    Pill pill;
    pill.rect = QRectF(QPointF(x, midY - size.height() / 2), size);
    pill.label = placeLabel(symbol, text, font, QPointF(x + padH, pill.rect.top() + padV), labelHeight(font));
    return pill;
}

Pill countdownPill(const QString &text, const QFont &font, double padH, double padV, double right, double midY)
{
    // Measured with the same equal digit cells it is painted with, so a change of digits alone
    // leaves the pill's width as it was. The right edge is the fixed one: a longer text grows to
    // the left.
    const QSizeF size(padH + SceneText::tabularWidth(text, font) + padH, padV + SceneText::lineHeight(font) + padV);
    Pill pill;
    pill.rect = QRectF(QPointF(right - size.width(), midY - size.height() / 2), size);
    pill.label = placeLabel(std::nullopt, text, font, pill.rect.topLeft() + QPointF(padH, padV),
                            SceneText::lineHeight(font));
    pill.tabular = true;
    return pill;
}

DetailRow detailRow(const MeetingCard &card, double left, double top, double width)
{
    DetailRow row;
    row.height = labelHeight(timeFont());
    // The height has to be final before a label is placed, since each is centred in it; the place
    // and bullet fonts may need more than the time's.
    if (card.location)
        row.height = std::max({row.height, labelHeight(placeFont()), SceneText::lineHeight(bulletFont())});
    row.time = placeLabel(card.timeSymbol, card.timeText, timeFont(), QPointF(left, top), row.height);
    if (card.location) {
        double x = left + row.time.width + 10;
        row.bullet = QPointF(x, top + (row.height - SceneText::lineHeight(bulletFont())) / 2);
        x += SceneText::width(QStringLiteral("\u2022"), bulletFont()) + 10;
        // What is left for the place after its own symbol and gap, held at zero when the time
        // already fills the row. With `left` 0, `width` 300, `x` 150 and a 12 px symbol that is
        // 300 - 150 - 12 - 5 = 133.
        const double available = std::max(0.0, left + width - x - iconSide(placeFont()) - kLabelGap);
        const QString shown = SceneText::elideMiddle(*card.location, placeFont(), available);
        row.place = placeLabel(card.locationSymbol, shown, placeFont(), QPointF(x, top), row.height);
    }
    return row;
}

QList<Button> buttonRow(const MeetingCard &card, double left, double right, double top, double *height)
{
    const double rowHeight = 7.5 + labelHeight(buttonFont()) + 7.5;
    const double mid = top + rowHeight / 2;
    QList<Button> buttons;
    double x = left;
    for (const CardButton &b : card.buttons) {
        const ButtonStyle style = buttonStyle(b.id);
        // Dismiss is measured first so that it can end at `right`. It leaves `x` alone, so the
        // others pack from the left with gaps of 8 wherever it stands in the list.
        if (b.id == QLatin1String("dismiss")) {
            const double w = pillSize(b.symbol, b.label, buttonFont(), style.padH, 7.5).width();
            buttons.append({b.id, placePill(b.symbol, b.label, buttonFont(), style.padH, 7.5, right - w, mid)});
        } else {
            buttons.append({b.id, placePill(b.symbol, b.label, buttonFont(), style.padH, 7.5, x, mid)});
            x = buttons.last().pill.rect.right() + 8;
        }
    }
    if (height)
        *height = rowHeight;
    return buttons;
}

void paintCapsule(QPainter &painter, const QRectF &rect, const QBrush &fill, const QColor &border, double width)
{
    painter.fillPath(capsulePath(rect), fill);
    // A stroke is centred on its path, so the path moves in by half the width: a 1.8 border is
    // inset by 0.9 and its outer edge meets the fill's.
    const double inset = width / 2;
    painter.strokePath(capsulePath(rect.adjusted(inset, inset, -inset, -inset)), strokePen(border, width));
}

void paintLabel(QPainter &painter, const Label &label, const QColor &color)
{
    if (label.symbol)
        drawSceneSymbol(painter, *label.symbol, label.icon, color);
    SceneText::drawLine(painter, label.shownText, label.font, color, label.text);
}

void paintPill(QPainter &painter, const Pill &pill, const Look &look)
{
    paintCapsule(painter, pill.rect, look.fill, look.border, look.borderWidth);
    if (pill.tabular)
        SceneText::drawTabular(painter, pill.label.shownText, pill.label.font, look.text, pill.label.text);
    else
        paintLabel(painter, pill.label, look.text);
}

void paintDetailRow(QPainter &painter, const DetailRow &row)
{
    paintLabel(painter, row.time, Pal::inkBrownSoft);
    if (row.bullet)
        SceneText::drawLine(painter, QStringLiteral("\u2022"), bulletFont(), withOpacity(Pal::inkBrownSoft, 0.45),
                            *row.bullet);
    if (row.place)
        paintLabel(painter, *row.place, Pal::inkBrownSoft);
}

void paintButtons(QPainter &painter, const QList<Button> &buttons, const SceneFrame &frame)
{
    for (const Button &b : buttons) {
        const ButtonStyle style = buttonStyle(b.id);
        painter.fillPath(capsulePath(b.pill.rect), style.look.fill);
        // Pressed wins over hovered. The shade goes between the fill and the border so that the
        // border keeps its colour, which is why the capsule painted afterwards has a transparent
        // fill.
        if (frame.pressedId == b.id)
            painter.fillPath(capsulePath(b.pill.rect), withOpacity(Pal::inkBrown, 0.14));
        else if (frame.hoveredId == b.id)
            painter.fillPath(capsulePath(b.pill.rect), QColor::fromRgbF(1, 1, 1, 0.16f));
        paintCapsule(painter, b.pill.rect, Qt::transparent, style.look.border, style.look.borderWidth);
        paintLabel(painter, b.pill.label, style.look.text);
    }
}

void addHitRegions(HitRegions &hits, const MeetingCard &card, const QList<Button> &buttons, const QTransform &toHost,
                   const SceneCallbacks &callbacks)
{
    for (const Button &b : buttons) {
        if (const CardButton *button = card.button(b.id))
            addCardButton(hits, *button, capsulePath(b.pill.rect), toHost, callbacks);
    }
}

std::size_t contentKey(const MeetingCard &card, const SceneFrame &frame)
{
    std::size_t seed = qHashMulti(0, card.header.value_or(QString()), card.title.value_or(QString()), card.timeText,
                                  card.location.value_or(QString()), int(card.locationSymbol));
    // Hover and press belong in the key because paintButtons shades by them. The countdown stays
    // out, so its ticking leaves the key alone.
    seed = qHashMulti(seed, frame.pressedId, frame.hoveredId);
    for (const CardButton &b : card.buttons)
        seed = qHashMulti(seed, b.id, b.label);
    return seed;
}

QRectF pillBounds(const Pill &pill, QPointF origin)
{
    // Two points of margin are added, then the corner is floored and the size rounded up, both
    // relative to `origin`. With an origin at 10 and a pill from 20.3 to 80.3, the margin gives
    // 18.3 to 82.3, the corner lands on 18 and the width is 65, so the box still covers it all.
    const QRectF r = pill.rect.adjusted(-2, -2, 2, 2);
    const QPointF corner = origin + QPointF(std::floor(r.left() - origin.x()), std::floor(r.top() - origin.y()));
    return QRectF(corner, QSizeF(std::ceil(r.right() - corner.x()), std::ceil(r.bottom() - corner.y())));
}

} // namespace velmo::TobbinCardParts
