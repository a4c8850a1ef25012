/*
 * Measures a meeting card into rectangles and text positions, paints it from them and makes its
 * buttons clickable. layout() combines a card with a Style; the paint functions then read the
 * resulting Layout together with the same card and style, and measure no text again. The countdown
 * is painted apart from the rest, and each of the two has its own hash key by which a change can
 * be noticed. Positions are relative to the card's top left corner, and addHitRegions() takes the
 * transform from there to the host.
 */
#include "Overlay/SceneKit/SceneCard.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneText.h"

#include <algorithm>
#include <cmath>

namespace velmo::SceneCard {

namespace {

using SceneFonts::Weight;

// Symbols are squares as high as the font's pixel size. QFont reports -1 for a font sized in
// points, so the fonts of a Style must be sized in pixels.
double iconSide(const QFont &font) { return font.pixelSize(); }

// Counts the symbol's height even for a label without one, so buttons with the same font and
// padding are equally high whether or not they carry a symbol.
double contentHeight(const QFont &font) { return std::max(SceneText::lineHeight(font), iconSide(font)); }

// The gap counts only next to a symbol: with a 13 pixel font, a gap of 5 and a text 40 wide, the
// label is 58 wide with a symbol and 40 without.
double labelWidth(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, double gap)
{
    return (symbol ? iconSide(font) + gap : 0) + SceneText::width(text, font);
}

// Centres the symbol and the text line separately in the row, since their heights differ: a symbol
// of 13 in a row of 20 starts 3.5 below the top. Without a symbol the text starts at `topLeft` and
// the icon rectangle is left untouched.
LabelBox placeLabel(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, QPointF topLeft,
                    double rowHeight, double gap)
{
    LabelBox box;
    box.shownText = text;
    double x = topLeft.x();
    if (symbol) {
        box.icon = QRectF(x, topLeft.y() + (rowHeight - iconSide(font)) / 2, iconSide(font), iconSide(font));
        x += iconSide(font) + gap;
    }
    box.text = QPointF(x, topLeft.y() + (rowHeight - SceneText::lineHeight(font)) / 2);
    box.width = labelWidth(symbol, text, font, gap);
    return box;
}

// The last line adds its own height rather than a full spacing: three lines with a spacing of 24
// and a height of 22 take 2 * 24 + 22 = 70.
double linesHeight(const QStringList &lines, const QFont &font)
{
    if (lines.isEmpty())
        return 0;
    return SceneText::lineSpacing(font) * double(lines.size() - 1) + SceneText::lineHeight(font);
}

// Every id other than "join" and "snooze" gets the dismiss look. The reference points into
// `style`, which has to outlive it.
const ButtonLook &lookOf(const QString &id, const Style &style)
{
    if (id == QLatin1String("join"))
        return style.join;
    if (id == QLatin1String("snooze"))
        return style.snooze;
    return style.dismiss;
}

// The badge shows either a symbol or a dot; layout() reserves a square of this side and
// paintContent() makes the same choice when it fills that square.
double markerSide(const Style &style) { return style.badgeSymbol ? iconSide(style.badgeSymbolFont) : style.dotSize; }

const BadgeColors &badgeColors(const MeetingCard &card, const Style &style)
{
    return card.isStartingNow ? style.startingBadge : style.upcomingBadge;
}

// An outline width of 0 makes strokePill() return early, so such a pill is its fill alone.
PillLook filled(const QColor &fill) { return {fill, Qt::transparent, 0, false}; }

PillLook outlined(const QColor &fill, const QColor &outline, double width, bool inside)
{
    return {fill, outline, width, inside};
}

} // namespace

// Sets the colours and the three button looks; sizes, spacings and the other fonts stay as Style
// initialises them. simpleCardStyle() starts from this result, so a change here reaches that card
// too, wherever it does not set its own value.
Style fullCardStyle(const Inks &inks)
{
    Style s;
    s.startingBadge = {inks.startingAccent, inks.startingAccentDeep, filled(withOpacity(inks.startingAccent, 0.14))};
    s.upcomingBadge = {inks.upcomingAccent, inks.upcomingAccentDeep, filled(withOpacity(inks.upcomingAccent, 0.14))};
    s.previewText = inks.inkSoft;
    s.previewFill = withOpacity(inks.ink, 0.08);
    s.countdownPill = outlined(withOpacity(inks.gold, 0.65), withOpacity(inks.ink, 0.28), 1.2, false);
    s.countdownText = inks.ink;
    s.titleText = inks.ink;
    s.bulletColor = withOpacity(inks.ink, 0.35);
    s.detailText = inks.inkSoft;
    s.notesText = withOpacity(inks.inkSoft, 0.86);
    s.join = {SceneFonts::rounded(13.5, Weight::bold), 15, 8, outlined(inks.joinFill, inks.ink, 1.8, false),
              inks.joinText};
    s.snooze = {SceneFonts::rounded(13, Weight::bold), 12, 8,
                outlined(withOpacity(inks.gold, 0.55), withOpacity(inks.ink, 0.55), 1.5, false), inks.ink};
    s.dismiss = {SceneFonts::rounded(13, Weight::bold), 13, 8,
                 outlined(withOpacity(inks.ink, 0.1), withOpacity(inks.ink, 0.35), 1.4, false), inks.ink};
    s.pressedShade = withOpacity(inks.ink, 0.14);
    // The one colour here that does not come from `inks`: a thin white that lightens a button
    // under the pointer in any palette.
    s.hoverShade = QColor::fromRgbF(1, 1, 1, 0.16f);
    s.escText = withOpacity(inks.inkSoft, 0.75);
    s.escOutline = withOpacity(inks.ink, 0.28);
    return s;
}

// Whatever is not assigned below, such as the title and detail colours, the pressed and hover
// shades and the Esc colours, carries over from the full card.
Style simpleCardStyle(const Inks &inks, SceneSymbol badgeSymbol)
{
    Style s = fullCardStyle(inks);
    s.width = 438;
    s.padding = QMarginsF(22, 20, 22, 18);
    s.stackSpacing = 12;
    s.headerFont = SceneFonts::tracked(SceneFonts::rounded(10.5, Weight::heavy), 0.8);
    s.badgeSymbol = badgeSymbol;
    s.badgeSymbolFont = SceneFonts::system(10.5, Weight::bold);
    s.badgeGap = 5;
    s.badgePadH = 11;
    s.badgePadV = 5;
    // Both states share this badge, so `isStartingNow` does not alter how the pill of this card
    // looks.
    const BadgeColors badge{inks.joinText, inks.joinText, outlined(inks.startingAccent, inks.ink, 1.6, true)};
    s.startingBadge = badge;
    s.upcomingBadge = badge;
    s.countdownFont = SceneFonts::rounded(12.5, Weight::heavy);
    s.countdownPill = outlined(withOpacity(inks.gold, 0.75), withOpacity(inks.ink, 0.35), 1.4, true);
    s.titleFont = SceneFonts::rounded(20, Weight::heavy);
    s.titleToDetails = 5;
    s.timeFont = SceneFonts::rounded(13, Weight::semibold);
    s.locationFont = SceneFonts::rounded(12.5, Weight::semibold);
    s.bulletColor = withOpacity(inks.inkSoft, 0.45);
    // Zero lines makes layout() leave out the notes together with the spacing above them.
    s.notesMaxLines = 0;
    s.rule = withOpacity(inks.ink, 0.14);
    s.buttonsTopPadding = 0;
    s.buttonSpacing = 8;
    const QFont button = SceneFonts::rounded(12.5, Weight::bold);
    s.join = {button, 14, 7.5, outlined(inks.joinFill, inks.ink, 1.8, true), inks.joinText};
    s.snooze = {button, 13, 7.5, outlined(withOpacity(inks.gold, 0.7), inks.ink, 1.6, true), inks.ink};
    s.dismiss = {button, 13, 7.5, outlined(withOpacity(inks.joinText, 0.84), withOpacity(inks.ink, 0.55), 1.6, true),
                 inks.ink};
    return s;
}

// Null when the layout has no such button. The pointer leads into `buttons`, so it lasts only as
// long as that list is neither changed nor destroyed.
const Button *Layout::button(const QString &id) const
{
    for (const Button &b : buttons) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

// Works downwards with `y` as the top of the next row. Each row first finds its height from its
// tallest item and then centres its items on the row's middle, so the height must be final before
// anything is placed. The card's width is fixed by the style; its height is whatever `y` reaches.
Layout layout(const MeetingCard &card, const Style &style)
{
    const QFont &header = style.headerFont;
    Layout l;
    const double left = style.padding.left();
    const double right = style.width - style.padding.right();
    const double contentWidth = right - left;
    const double gap = style.labelGap;
    double y = style.padding.top();

    // Header row: badge, flexible space, preview pill, countdown (or the
    // countdown right after the badge), the scene's accessory.
    const QString headerText = card.header.value_or(QString());
    // The marker and its gap are counted even when the header is missing, as the pill and the
    // marker are painted in that case too.
    const double marker = markerSide(style);
    const QSizeF pill(style.badgePadH + marker + style.badgeGap + SceneText::width(headerText, header)
                          + style.badgePadH,
                      style.badgePadV + std::max(marker, SceneText::lineHeight(header)) + style.badgePadV);
    // Measured with tabularWidth() because paintCountdown() draws the text with drawTabular(); the
    // two have to go together for the text to fit its pill.
    const QSizeF countdown(style.countdownPadH + SceneText::tabularWidth(card.countdown, style.countdownFont)
                               + style.countdownPadH,
                           style.countdownPadV + SceneText::lineHeight(style.countdownFont) + style.countdownPadV);
    const QString preview = QStringLiteral("PREVIEW");
    // The paddings of 8 and 4 come back as the text's offset further down; both places must change
    // together.
    const QSizeF previewPill(8 + SceneText::width(preview, style.previewFont) + 8,
                             4 + SceneText::lineHeight(style.previewFont) + 4);
    double rowH = std::max(pill.height(), countdown.height());
    if (card.showsPreviewPill)
        rowH = std::max(rowH, previewPill.height());
    // An accessory beside the title does not make this row taller: it hangs from the row's top and
    // reaches down into the title block, which makes room for it below.
    if (style.headerAccessory && !style.accessoryBesideTitle)
        rowH = std::max(rowH, style.headerAccessory->height());
    double mid = y + rowH / 2;
    l.headerPill = QRectF(QPointF(left, mid - pill.height() / 2), pill);
    l.dot = QRectF(left + style.badgePadH, mid - marker / 2, marker, marker);
    l.headerText = QPointF(left + style.badgePadH + marker + style.badgeGap, mid - SceneText::lineHeight(header) / 2);
    // The right end of what is still free in the row; items placed from the right move it
    // leftwards. On the simple card it starts at 438 - 22 = 416, so without an accessory a
    // countdown 60 wide placed from the right begins at 356.
    double trailing = right;
    if (style.headerAccessory) {
        const QSizeF accessory = *style.headerAccessory;
        const double top = style.accessoryBesideTitle ? y : mid - accessory.height() / 2;
        l.headerAccessory = QRectF(QPointF(right - accessory.width(), top), accessory);
        trailing = l.headerAccessory.left() - style.accessoryGap;
    }
    const double countdownLeft = style.countdownAfterBadge ? l.headerPill.right() + style.headerSpacing
                                                           : trailing - countdown.width();
    l.countdownPill = QRectF(QPointF(countdownLeft, mid - countdown.height() / 2), countdown);
    l.countdownText = l.countdownPill.topLeft() + QPointF(style.countdownPadH, style.countdownPadV);
    // A countdown right after the badge takes nothing from the right end, so the preview pill then
    // moves up to the accessory or the card's padding.
    if (!style.countdownAfterBadge)
        trailing = l.countdownPill.left() - style.headerSpacing;
    if (card.showsPreviewPill) {
        l.previewPill = QRectF(QPointF(trailing - previewPill.width(), mid - previewPill.height() / 2), previewPill);
        l.previewText = l.previewPill.topLeft() + QPointF(8, 4);
    }
    y += rowH + style.headerToTitle.value_or(style.stackSpacing);

    // Title block: the title's lines, then the time and place row.
    const bool besideAccessory = style.headerAccessory && style.accessoryBesideTitle;
    const double titleWidth = besideAccessory ? l.headerAccessory.left() - style.accessoryGap - left : contentWidth;
    l.titleLines = SceneText::wrap(card.title.value_or(QString()), style.titleFont, titleWidth, style.titleMaxLines);
    l.titleTopLeft = QPointF(left, y);
    y += linesHeight(l.titleLines, style.titleFont);
    // The details row uses the full width again, so it must start below the accessory: if the
    // title ends at 88 and the accessory at 100, `y` becomes 100.
    if (besideAccessory)
        y = std::max(y, l.headerAccessory.bottom());
    y += style.titleToDetails;
    rowH = contentHeight(style.timeFont);
    // Time, bullet and place are centred in one common height, so differing font sizes still share
    // a middle line.
    if (card.location)
        rowH = std::max({rowH, contentHeight(style.locationFont), SceneText::lineHeight(style.bulletFont)});
    l.time = placeLabel(card.timeSymbol, card.timeText, style.timeFont, QPointF(left, y), rowH, gap);
    if (card.location) {
        double x = left + l.time.width + style.detailSpacing;
        const QString bullet = QStringLiteral("\u2022");
        l.bullet = QPointF(x, y + (rowH - SceneText::lineHeight(style.bulletFont)) / 2);
        x += SceneText::width(bullet, style.bulletFont) + style.detailSpacing;
        // What is left for the place's text after its symbol and gap: with the right edge at 416,
        // `x` at 200, a symbol of 12 and a gap of 5, that is 199. A long time text could make it
        // negative, hence the floor of 0.
        const double available = std::max(0.0, right - x - iconSide(style.locationFont) - gap);
        const QString shown = SceneText::elideMiddle(*card.location, style.locationFont, available);
        l.location = placeLabel(card.locationSymbol, shown, style.locationFont, QPointF(x, y), rowH, gap);
    }
    y += rowH;

    // Notes that are not laid out leave `noteLines` empty, which is what paintContent() checks.
    if (card.notes && style.notesMaxLines > 0) {
        y += style.stackSpacing;
        l.noteLines = SceneText::wrap(*card.notes, style.notesFont, contentWidth, style.notesMaxLines);
        l.notesTopLeft = QPointF(left, y);
        y += linesHeight(l.noteLines, style.notesFont);
    }
    y += style.stackSpacing;
    if (style.rule) {
        l.rule = QRectF(left, y + style.ruleSpacing, contentWidth, 1);
        // The rule counts as an item of the stack, with a spacing of its own on both sides: with a
        // rule spacing of 2 and a stack spacing of 12, `y` moves on by 2 + 1 + 2 + 12 = 17.
        y += style.ruleSpacing + 1 + style.ruleSpacing + style.stackSpacing;
    }
    y += style.buttonsTopPadding;

    // Button row: join, snooze, flexible space, Esc key-cap, dismiss.
    rowH = 0;
    for (const CardButton &b : card.buttons) {
        const ButtonLook &look = lookOf(b.id, style);
        rowH = std::max(rowH, look.padV + contentHeight(look.font) + look.padV);
    }
    const QString esc = QStringLiteral("Esc");
    const QSizeF escSize(6 + SceneText::width(esc, style.escFont) + 6, 3 + SceneText::lineHeight(style.escFont) + 3);
    if (card.showsEscKeyCap)
        rowH = std::max(rowH, escSize.height());
    // Pushes the button row down until the card reaches its least height: for 300 with a bottom
    // padding of 18 and a row of 32, the row starts at 250 or lower. Taller content is not
    // affected.
    y = std::max(y, style.minHeight - style.padding.bottom() - rowH);
    mid = y + rowH / 2;
    // Reads `mid` by reference, so it may only be called once `mid` is the middle of the button
    // row. Bezel and label are both centred on it, which keeps the padding above and below equal.
    auto place = [&](const CardButton &b, double x) {
        const ButtonLook &look = lookOf(b.id, style);
        Button button;
        button.id = b.id;
        button.symbol = b.symbol;
        button.font = look.font;
        const double h = look.padV + contentHeight(look.font) + look.padV;
        const double w = look.padH + labelWidth(b.symbol, b.label, look.font, gap) + look.padH;
        button.bezel = QRectF(x, mid - h / 2, w, h);
        button.label = placeLabel(b.symbol, b.label, look.font,
                                  QPointF(x + look.padH, mid - contentHeight(look.font) / 2),
                                  contentHeight(look.font), gap);
        return button;
    };
    double x = left;
    trailing = right;
    for (const CardButton &b : card.buttons) {
        // Dismiss sits against the right edge wherever it comes in the list, while the others run
        // from the left in card order. The width must be worked out as in place(), or the bezel
        // would not end at `right`.
        if (b.id == QLatin1String("dismiss")) {
            const ButtonLook &look = lookOf(b.id, style);
            const double w = look.padH + labelWidth(b.symbol, b.label, look.font, gap) + look.padH;
            l.buttons.append(place(b, right - w));
            trailing = right - w - style.buttonSpacing;
        } else {
            l.buttons.append(place(b, x));
            x = l.buttons.last().bezel.right() + style.buttonSpacing;
        }
    }
    // Has to follow the loop, which moves `trailing` to the left of the dismiss button; without
    // that button the key-cap ends at the right padding.
    if (card.showsEscKeyCap) {
        l.escCap = QRectF(QPointF(trailing - escSize.width(), mid - escSize.height() / 2), escSize);
        l.escText = l.escCap.topLeft() + QPointF(6, 3);
    }
    y += rowH + style.padding.bottom();
    l.size = QSizeF(style.width, y);
    return l;
}

// Kept apart from strokePill() so that a button's pressed or hover shade can go between the fill
// and the outline.
void fillPill(QPainter &painter, const QRectF &rect, const PillLook &look)
{
    painter.fillPath(capsulePath(rect), look.fill);
}

void strokePill(QPainter &painter, const QRectF &rect, const PillLook &look)
{
    if (look.outlineWidth <= 0 || look.outline.alpha() == 0)
        return;
    // A stroke is centred on its path, so half its width would reach past `rect`. For an inside
    // outline 1.8 wide, the path moves in by 0.9 and the outer edge ends on `rect`.
    const double inset = look.outlineInside ? look.outlineWidth / 2 : 0;
    painter.strokePath(capsulePath(rect.adjusted(inset, inset, -inset, -inset)),
                       strokePen(look.outline, look.outlineWidth));
}

// Of `frame`, only the pressed and hovered ids matter here, and contentKey() includes both.
// Anything new that changes this picture needs a place in that key as well.
void paintContent(QPainter &painter, const MeetingCard &card, const Layout &l, const Style &style,
                  const SceneFrame &frame)
{
    const BadgeColors &badge = badgeColors(card, style);

    // Header row.
    fillPill(painter, l.headerPill, badge.pill);
    strokePill(painter, l.headerPill, badge.pill);
    if (style.badgeSymbol) {
        drawSceneSymbol(painter, *style.badgeSymbol, l.dot, badge.marker);
    } else {
        QPainterPath dot;
        dot.addEllipse(l.dot);
        painter.fillPath(dot, badge.marker);
    }
    SceneText::drawLine(painter, card.header.value_or(QString()), style.headerFont, badge.text, l.headerText);
    if (card.showsPreviewPill) {
        painter.fillPath(capsulePath(l.previewPill), style.previewFill);
        SceneText::drawLine(painter, QStringLiteral("PREVIEW"), style.previewFont, style.previewText, l.previewText);
    }
    // The countdown is painted apart: it changes every second.

    // Title, time and place.
    SceneText::drawLines(painter, l.titleLines, style.titleFont, style.titleText, l.titleTopLeft);
    drawSceneSymbol(painter, card.timeSymbol, l.time.icon, style.detailText);
    SceneText::drawLine(painter, l.time.shownText, style.timeFont, style.detailText, l.time.text);
    if (l.location) {
        SceneText::drawLine(painter, QStringLiteral("\u2022"), style.bulletFont, style.bulletColor, l.bullet);
        drawSceneSymbol(painter, card.locationSymbol, l.location->icon, style.detailText);
        SceneText::drawLine(painter, l.location->shownText, style.locationFont, style.detailText, l.location->text);
    }
    if (!l.noteLines.isEmpty())
        SceneText::drawLines(painter, l.noteLines, style.notesFont, style.notesText, l.notesTopLeft);
    if (style.rule)
        painter.fillRect(l.rule, *style.rule);

    // Buttons, plain: their look is their label on a capsule.
    for (const Button &b : l.buttons) {
        const ButtonLook &look = lookOf(b.id, style);
        fillPill(painter, b.bezel, look.pill);
        // Pressed wins when a button is both pressed and hovered. The shade lies over the fill but
        // under the outline, symbol and text, which keep their full colours.
        if (frame.pressedId == b.id)
            painter.fillPath(capsulePath(b.bezel), style.pressedShade);
        else if (frame.hoveredId == b.id)
            painter.fillPath(capsulePath(b.bezel), style.hoverShade);
        strokePill(painter, b.bezel, look.pill);
        if (b.symbol)
            drawSceneSymbol(painter, *b.symbol, b.label.icon, look.text);
        SceneText::drawLine(painter, b.label.shownText, b.font, look.text, b.label.text);
    }
    if (card.showsEscKeyCap) {
        painter.strokePath(continuousRoundedRect(l.escCap, 5), strokePen(style.escOutline, 1));
        SceneText::drawLine(painter, QStringLiteral("Esc"), style.escFont, style.escText, l.escText);
    }
}

// Draws at the place and size layout() found for the countdown's text, so a new text needs a new
// layout first, or the pill would keep the old width.
void paintCountdown(QPainter &painter, const MeetingCard &card, const Layout &l, const Style &style)
{
    fillPill(painter, l.countdownPill, style.countdownPill);
    strokePill(painter, l.countdownPill, style.countdownPill);
    SceneText::drawTabular(painter, card.countdown, style.countdownFont, style.countdownText, l.countdownText);
}

QRectF countdownBounds(const Layout &l, QPointF origin)
{
    // Its stroke and antialiased edge reach past the pill; the corner lies
    // whole points from `origin`, so both pictures land on the same pixels.
    const QRectF pill = l.countdownPill.adjusted(-2, -2, 2, 2);
    // Rounding the distance from `origin`, not the position, keeps the corner on the origin's
    // sub-pixel grid. With the origin at 0.5 and the grown pill from 298.4 to 362.4, the corner is
    // 0.5 + 297 = 297.5 and the width is 64.9 rounded up to 65, which covers the pill to 362.5.
    const QPointF corner = origin + QPointF(std::floor(pill.left() - origin.x()), std::floor(pill.top() - origin.y()));
    return QRectF(corner, QSizeF(std::ceil(pill.right() - corner.x()), std::ceil(pill.bottom() - corner.y())));
}

// The pill's rectangle is included because it can move while the text stays the same, for instance
// when the header changes. Colours and fonts are not, so keys compare only within one style.
std::size_t countdownKey(const MeetingCard &card, const Layout &l)
{
    return qHashMulti(0, card.countdown, l.countdownPill.left(), l.countdownPill.top(), l.countdownPill.width(),
                      l.countdownPill.height());
}

std::size_t contentKey(const MeetingCard &card, const Layout &l, const SceneFrame &frame)
{
    // Not the countdown's text, but where its pill ends places the preview pill.
    size_t seed = qHashMulti(0, card.header.value_or(QString()), l.previewPill.left(), card.title.value_or(QString()),
                             card.timeText, card.location.value_or(QString()), card.notes.value_or(QString()));
    // The earlier hash seeds this one, and each button's hash seeds the next, so the order of the
    // buttons counts too.
    seed = qHashMulti(seed, card.isStartingNow, card.showsPreviewPill, card.showsEscKeyCap, int(card.locationSymbol),
                      frame.pressedId, frame.hoveredId);
    for (const CardButton &b : card.buttons)
        seed = qHashMulti(seed, b.id, b.label);
    return seed;
}

// Buttons are matched by id, and one that the card does not have gets no region. The shape handed
// over is the capsule that paintContent() fills, in card coordinates, with `toHost` leading to the
// host's.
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

} // namespace velmo::SceneCard
