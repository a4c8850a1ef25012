/*
 * Measures a meeting card into a Layout, then paints and hit-tests from those measurements, so
 * that what is drawn and what can be clicked coincide. Measuring and painting draw on the same
 * fonts and button looks. The picture comes in two parts, the content and the countdown, each with
 * its own key function, so that a tick of the countdown need not repaint the rest. Painting and
 * hit-testing expect a Layout made from the same card and style; LayoutCache keeps the latest one.
 */
#include "Overlay/Duck/StorybookCard.h"

#include "Overlay/Duck/StorybookInk.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <algorithm>
#include <cmath>

namespace velmo::StorybookCard {

namespace {

using SceneFonts::Weight;

constexpr double kStackSpacing = 14;
constexpr double kLabelGap = 5;

struct Fonts {
    QFont preview = SceneFonts::tracked(SceneFonts::rounded(10, Weight::bold), 0.7);
    QFont countdown = SceneFonts::rounded(14, Weight::bold);
    QFont title = SceneFonts::rounded(26, Weight::heavy);
    QFont time = SceneFonts::rounded(13.5, Weight::semibold);
    QFont bullet = SceneFonts::system(13);
    QFont location = SceneFonts::rounded(13, Weight::medium);
    QFont notes = SceneFonts::rounded(12.5, Weight::medium);
    QFont join = SceneFonts::rounded(13.5, Weight::bold);
    QFont snooze = SceneFonts::rounded(13, Weight::bold);
    QFont esc = SceneFonts::monospaced(10.5, Weight::bold);
    QFont dismiss = SceneFonts::rounded(13, Weight::bold);
};

// Built on the first call rather than at program start, because a QFont needs the application
// object to exist.
const Fonts &fonts()
{
    static const Fonts f;
    return f;
}

// Kept out of the shared Fonts because its tracking comes from the style.
QFont headerFont(const Style &style)
{
    return SceneFonts::tracked(SceneFonts::rounded(11, Weight::heavy), style.headerTracking);
}

// A symbol is a square as tall as the font's pixel size. QFont reports -1 for a font sized in
// points, so the fonts here must be sized in pixels.
double iconSide(const QFont &font) { return font.pixelSize(); }

double contentHeight(const QFont &font) { return std::max(SceneText::lineHeight(font), iconSide(font)); }

// Must add up the same parts as placeLabel: with a symbol at 13.5 pixels, the text starts 13.5 + 5
// = 18.5 into the label.
double labelWidth(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font)
{
    return (symbol ? iconSide(font) + kLabelGap : 0) + SceneText::width(text, font);
}

// Icon and text are each centred in `rowHeight` on their own, so labels in different fonts line up
// along one row. The text is stored as given; any eliding has to be done before the call.
LabelBox placeLabel(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, QPointF topLeft,
                    double rowHeight)
{
    LabelBox box;
    box.shownText = text;
    double x = topLeft.x();
    if (symbol) {
        box.icon = QRectF(x, topLeft.y() + (rowHeight - iconSide(font)) / 2, iconSide(font), iconSide(font));
        x += iconSide(font) + kLabelGap;
    }
    box.text = QPointF(x, topLeft.y() + (rowHeight - SceneText::lineHeight(font)) / 2);
    box.width = labelWidth(symbol, text, font);
    return box;
}

double linesHeight(const QStringList &lines, const QFont &font)
{
    // Without this, no lines would count as minus one line spacing plus a line height.
    if (lines.isEmpty())
        return 0;
    // Spacing applies only between lines: two lines take one spacing plus one line height.
    return SceneText::lineSpacing(font) * double(lines.size() - 1) + SceneText::lineHeight(font);
}

struct ButtonLook {
    QFont font;
    double padH, padV;
    QColor fill, outline, text;
    double outlineWidth;
};

// Any id other than "join" and "snooze" gets the dismiss look. layout() takes its paddings and
// font from here and paintContent its colours, so a change of padding also moves the hit regions.
ButtonLook lookOf(const QString &id, const Style &style)
{
    const Fonts &f = fonts();
    if (id == QLatin1String("join"))
        return {f.join, 15, 8, style.joinFill, style.ink, style.joinText, 1.8};
    if (id == QLatin1String("snooze"))
        return {f.snooze, 12, 8, withOpacity(style.goldFill, 0.55), withOpacity(style.ink, 0.55), style.ink, 1.5};
    return {f.dismiss, 13, 8, withOpacity(style.ink, 0.1), withOpacity(style.ink, 0.35), style.ink, 1.4};
}

} // namespace

// Gives the first match, or null when the card has no such button. The pointer leads into this
// layout's own list and lasts only as long as that list is unchanged.
const Button *Layout::button(const QString &id) const
{
    for (const Button &b : buttons) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

// Works from top to bottom with `y` as the running edge: each row first finds its tallest item,
// then centres its items on that height. The width is fixed by the style, and only the height
// follows the content.
Layout layout(const MeetingCard &card, const Style &style)
{
    const Fonts &f = fonts();
    const QFont header = headerFont(style);
    Layout l;
    const double left = style.padding.left();
    const double right = style.width - style.padding.right();
    const double contentWidth = right - left;
    double y = style.padding.top();

    // Header row: pill, flexible space, preview pill, countdown.
    const QString headerText = card.header.value_or(QString());
    // Left padding, dot, gap, text, right padding; the dot's 8 is also the least inner height.
    const QSizeF pill(10 + 8 + 6 + SceneText::width(headerText, header) + 10,
                      5 + std::max(8.0, SceneText::lineHeight(header)) + 5);
    // Measured with tabularWidth because paintCountdown draws with drawTabular; the two have to
    // match for the text to fit its pill.
    const QSizeF countdown(11 + SceneText::tabularWidth(card.countdown, f.countdown) + 11,
                           5 + SceneText::lineHeight(f.countdown) + 5);
    const QString preview = QStringLiteral("PREVIEW");
    const QSizeF previewPill(8 + SceneText::width(preview, f.preview) + 8, 4 + SceneText::lineHeight(f.preview) + 4);
    double rowH = std::max(pill.height(), countdown.height());
    if (card.showsPreviewPill)
        rowH = std::max(rowH, previewPill.height());
    double mid = y + rowH / 2;
    l.headerPill = QRectF(QPointF(left, mid - pill.height() / 2), pill);
    l.dot = QRectF(left + 10, mid - 4, 8, 8);
    l.headerText = QPointF(left + 10 + 8 + 6, mid - SceneText::lineHeight(header) / 2);
    l.countdownPill = QRectF(QPointF(right - countdown.width(), mid - countdown.height() / 2), countdown);
    l.countdownText = l.countdownPill.topLeft() + QPointF(11, 5);
    if (card.showsPreviewPill) {
        // Placed from the countdown's left edge, so a wider countdown pushes this pill to the
        // left.
        l.previewPill = QRectF(QPointF(l.countdownPill.left() - 8 - previewPill.width(), mid - previewPill.height() / 2),
                               previewPill);
        l.previewText = l.previewPill.topLeft() + QPointF(8, 4);
    }
    y += rowH + kStackSpacing;

    // Title block: up to two lines of title, then the time and place row.
    l.titleLines = SceneText::wrap(card.title.value_or(QString()), f.title, contentWidth, 2);
    l.titleTopLeft = QPointF(left, y);
    y += linesHeight(l.titleLines, f.title) + 6;
    rowH = contentHeight(f.time);
    if (card.location)
        rowH = std::max({rowH, contentHeight(f.location), SceneText::lineHeight(f.bullet)});
    l.time = placeLabel(card.timeSymbol, card.timeText, f.time, QPointF(left, y), rowH);
    if (card.location) {
        double x = left + l.time.width + 10;
        const QString bullet = QStringLiteral("\u2022");
        l.bullet = QPointF(x, y + (rowH - SceneText::lineHeight(f.bullet)) / 2);
        x += SceneText::width(bullet, f.bullet) + 10;
        // The time keeps its full width and the location gets what remains. With left 20, right
        // 400, a time 90 wide and a bullet 5 wide, `x` is 20 + 90 + 10 + 5 + 10 = 135, leaving 400
        // - 135 - 13 - 5 = 247 for the text. A long time could make this negative, hence the
        // clamp.
        const double available = std::max(0.0, right - x - iconSide(f.location) - kLabelGap);
        const QString shown = SceneText::elideMiddle(*card.location, f.location, available);
        l.location = placeLabel(card.locationSymbol, shown, f.location, QPointF(x, y), rowH);
    }
    y += rowH;

    // A card without notes adds neither the gap nor any height, so the buttons move up.
    if (card.notes) {
        y += kStackSpacing;
        l.noteLines = SceneText::wrap(*card.notes, f.notes, contentWidth, style.notesMaxLines);
        l.notesTopLeft = QPointF(left, y);
        y += linesHeight(l.noteLines, f.notes);
    }
    y += kStackSpacing + 2;

    // Button row: join, snooze, flexible space, Esc key-cap, dismiss.
    rowH = 0;
    // The row height has to be known before the first button is placed, since `place` centres on
    // `mid`.
    for (const CardButton &b : card.buttons) {
        const ButtonLook look = lookOf(b.id, style);
        rowH = std::max(rowH, look.padV + contentHeight(look.font) + look.padV);
    }
    const QString esc = QStringLiteral("Esc");
    const QSizeF escSize(6 + SceneText::width(esc, f.esc) + 6, 3 + SceneText::lineHeight(f.esc) + 3);
    if (card.showsEscKeyCap)
        rowH = std::max(rowH, escSize.height());
    mid = y + rowH / 2;
    auto place = [&](const CardButton &b, double x) {
        const ButtonLook look = lookOf(b.id, style);
        Button button;
        button.id = b.id;
        button.symbol = b.symbol;
        button.font = look.font;
        const double h = look.padV + contentHeight(look.font) + look.padV;
        const double w = look.padH + labelWidth(b.symbol, b.label, look.font) + look.padH;
        button.bezel = QRectF(x, mid - h / 2, w, h);
        button.label = placeLabel(b.symbol, b.label, look.font, QPointF(x + look.padH, mid - contentHeight(look.font) / 2),
                                  contentHeight(look.font));
        return button;
    };
    double x = left;
    double trailing = right;
    // Dismiss is pinned to the right edge wherever it stands in the list, while the others run
    // from the left in card order, 10 apart. `trailing` then marks where the Esc key-cap ends: 10
    // left of dismiss, or at the right edge when there is none.
    for (const CardButton &b : card.buttons) {
        if (b.id == QLatin1String("dismiss")) {
            const ButtonLook look = lookOf(b.id, style);
            const double w = look.padH + labelWidth(b.symbol, b.label, look.font) + look.padH;
            l.buttons.append(place(b, right - w));
            trailing = right - w - 10;
        } else {
            l.buttons.append(place(b, x));
            x = l.buttons.last().bezel.right() + 10;
        }
    }
    if (card.showsEscKeyCap) {
        l.escCap = QRectF(QPointF(trailing - escSize.width(), mid - escSize.height() / 2), escSize);
        l.escText = l.escCap.topLeft() + QPointF(6, 3);
    }
    y += rowH + style.padding.bottom();
    l.size = QSizeF(style.width, y);
    return l;
}

// Paints in the layout's own coordinates, with the card's top left at zero; the painter must
// already be moved to where the card belongs.
void paintContent(QPainter &painter, const MeetingCard &card, const Layout &l, const Style &style,
                  const SceneFrame &frame)
{
    const Fonts &f = fonts();
    const QColor accent = card.isStartingNow ? style.startingAccent : style.upcomingAccent;
    const QColor deep = card.isStartingNow ? style.startingAccentDeep : style.upcomingAccentDeep;

    // Header row.
    painter.fillPath(capsulePath(l.headerPill), withOpacity(accent, 0.14));
    painter.fillPath(StorybookInk::ellipse(l.dot), accent);
    SceneText::drawLine(painter, card.header.value_or(QString()), headerFont(style), deep, l.headerText);
    if (card.showsPreviewPill) {
        painter.fillPath(capsulePath(l.previewPill), withOpacity(style.ink, 0.08));
        SceneText::drawLine(painter, QStringLiteral("PREVIEW"), f.preview, style.inkSoft, l.previewText);
    }
    // The countdown is painted apart: it changes every second.

    // Title, time and place.
    SceneText::drawLines(painter, l.titleLines, f.title, style.ink, l.titleTopLeft);
    drawSceneSymbol(painter, card.timeSymbol, l.time.icon, style.inkSoft);
    SceneText::drawLine(painter, l.time.shownText, f.time, style.inkSoft, l.time.text);
    if (l.location) {
        SceneText::drawLine(painter, QStringLiteral("\u2022"), f.bullet, withOpacity(style.ink, 0.35), l.bullet);
        drawSceneSymbol(painter, card.locationSymbol, l.location->icon, style.inkSoft);
        SceneText::drawLine(painter, l.location->shownText, f.location, style.inkSoft, l.location->text);
    }
    if (!l.noteLines.isEmpty())
        SceneText::drawLines(painter, l.noteLines, f.notes, withOpacity(style.inkSoft, style.notesOpacity),
                             l.notesTopLeft);

    // Buttons, plain: their look is their label on a capsule.
    for (const Button &b : l.buttons) {
        const ButtonLook look = lookOf(b.id, style);
        const QPainterPath bezel = capsulePath(b.bezel);
        painter.fillPath(bezel, look.fill);
        // Pressed wins over hovered, as a button under the pointer can be both. The tint goes
        // between fill and outline, so the outline keeps its colour.
        if (frame.pressedId == b.id)
            painter.fillPath(bezel, withOpacity(style.ink, 0.14));
        else if (frame.hoveredId == b.id)
            painter.fillPath(bezel, QColor::fromRgbF(1, 1, 1, 0.16f));
        painter.strokePath(bezel, strokePen(look.outline, look.outlineWidth));
        if (b.symbol)
            drawSceneSymbol(painter, *b.symbol, b.label.icon, look.text);
        SceneText::drawLine(painter, b.label.shownText, b.font, look.text, b.label.text);
    }
    if (card.showsEscKeyCap) {
        painter.strokePath(continuousRoundedRect(l.escCap, 5), strokePen(withOpacity(style.ink, 0.28), 1));
        SceneText::drawLine(painter, QStringLiteral("Esc"), f.esc, withOpacity(style.inkSoft, 0.75), l.escText);
    }
}

void paintCountdown(QPainter &painter, const MeetingCard &card, const Layout &l, const Style &style)
{
    const QPainterPath countdown = capsulePath(l.countdownPill);
    painter.fillPath(countdown, withOpacity(style.goldFill, 0.65));
    painter.strokePath(countdown, strokePen(withOpacity(style.ink, 0.28), 1.2));
    SceneText::drawTabular(painter, card.countdown, fonts().countdown, style.ink, l.countdownText);
}

// For an origin of 0 and a pill from 300.3 to 360.7, the widened edges are 298.3 and 362.7; the
// corner floors to 298 and the width is 64.7 rounded up to 65. The margin of 2 covers the 0.6 by
// which the 1.2 wide outline reaches outside, with room for antialiasing.
QRectF countdownBounds(const Layout &l, QPointF origin)
{
    // Its stroke and antialiased edge reach past the pill; the corner lies
    // whole points from `origin`, so both pictures land on the same pixels.
    const QRectF pill = l.countdownPill.adjusted(-2, -2, 2, 2);
    const QPointF corner = origin + QPointF(std::floor(pill.left() - origin.x()), std::floor(pill.top() - origin.y()));
    return QRectF(corner, QSizeF(std::ceil(pill.right() - corner.x()), std::ceil(pill.bottom() - corner.y())));
}

// The pill's frame belongs in the key because the text can stay the same while the header row's
// height moves the pill. The style is not included, so keys compare only within one style.
std::size_t countdownKey(const MeetingCard &card, const Layout &l)
{
    return qHashMulti(0, card.countdown, l.countdownPill.left(), l.countdownPill.top(), l.countdownPill.width(),
                      l.countdownPill.height());
}

// A tick that keeps the countdown's width leaves this key alone. One that changes the width alters
// it only when the preview pill is shown, as that pill then moves. Hovering or pressing a button
// changes the key too, since the tints are part of the content.
std::size_t contentKey(const MeetingCard &card, const Layout &l, const SceneFrame &frame)
{
    // Not the countdown's text, but where its pill ends places the preview pill.
    size_t seed = qHashMulti(0, card.header.value_or(QString()), l.previewPill.left(), card.title.value_or(QString()),
                             card.timeText, card.location.value_or(QString()), card.notes.value_or(QString()));
    seed = qHashMulti(seed, card.isStartingNow, card.showsPreviewPill, card.showsEscKeyCap, int(card.locationSymbol),
                      frame.pressedId, frame.hoveredId);
    // Each hash seeds the next, so the order of the buttons counts as well as their texts.
    for (const CardButton &b : card.buttons)
        seed = qHashMulti(seed, b.id, b.label);
    return seed;
}

// Uses the capsule rather than its bounding box, so the corners outside the rounded ends do not
// respond. Buttons are matched by id, and one that the card does not have is skipped.
void addHitRegions(HitRegions &hits, const MeetingCard &card, const Layout &layout, const QTransform &toHost,
                   const SceneCallbacks &callbacks)
{
    for (const Button &b : layout.buttons) {
        const CardButton *button = card.button(b.id);
        if (!button)
            continue;
        addCardButton(hits, *button, capsulePath(b.bezel), toHost, callbacks);
    }
}

// Lays out again only when the card differs from the last one. The style is not compared, so a
// cache must stay with a single style. The returned reference is to the cache's own layout, which
// the next call with another card overwrites.
const Layout &LayoutCache::get(const MeetingCard &card, const Style &style)
{
    if (!m_card || *m_card != card) {
        m_card = card;
        m_layout = layout(card, style);
    }
    return m_layout;
}

} // namespace velmo::StorybookCard
