/*
 * Turns a MeetingCard into rectangles, text positions and wrapped or shortened strings, without
 * painting anything. layoutAuroraCard walks down the card with a running y, and each block moves y
 * past itself before the next is placed, so the order of the blocks in the code is their order on
 * the card. Heights and widths come from the fonts in fonts(), which AuroraPulseCard also paints
 * with, so measured and drawn text agree. The width is fixed, while the height is whatever y has
 * reached at the end.
 */
#include "Overlay/AuroraCardLayout.h"

#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QFontMetricsF>

#include <algorithm>

namespace velmo {

namespace {

using SceneFonts::Weight;

constexpr double kStackSpacing = 20;
constexpr double kLabelIconGap = 6;


double lineHeight(const QFont &font) { return QFontMetricsF(font).height(); }

using LabelBox = AuroraCardLayout::LabelBox;

// Centres icon and text separately within rowHeight, so labels of different fonts can share one
// row. With a 14 pixel font in a row 18 high, the icon starts 2 below the top. The font must be
// sized in pixels, since pixelSize() is -1 for one sized in points.
LabelBox layoutLabel(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font, QPointF topLeft,
                     double rowHeight)
{
    LabelBox box;
    const double iconSide = font.pixelSize();
    const double textHeight = lineHeight(font);
    double x = topLeft.x();
    if (symbol) {
        box.icon = QRectF(x, topLeft.y() + (rowHeight - iconSide) / 2, iconSide, iconSide);
        x += iconSide + kLabelIconGap;
    }
    box.textTopLeft = QPointF(x, topLeft.y() + (rowHeight - textHeight) / 2);
    box.width = x - topLeft.x() + SceneText::width(text, font);
    return box;
}

// Gives the same width as layoutLabel's box.width, for callers that need it before they know where
// the label goes. The two must change together, or bezels no longer fit their labels.
double labelWidth(std::optional<SceneSymbol> symbol, const QString &text, const QFont &font)
{
    return (symbol ? font.pixelSize() + kLabelIconGap : 0) + SceneText::width(text, font);
}

} // namespace

const AuroraCardLayout::Fonts &AuroraCardLayout::fonts()
{
    // Built on the first call rather than at program start, because QFont needs the application
    // object to exist.
    static const Fonts f{
        .kind = SceneFonts::tracked(SceneFonts::rounded(12, Weight::bold), 1.1),
        .preview = SceneFonts::tracked(SceneFonts::rounded(10, Weight::bold), 0.8),
        .countdown = SceneFonts::monospaced(15, Weight::semibold),
        .title = SceneFonts::rounded(30, Weight::bold),
        .time = SceneFonts::system(15, Weight::medium),
        .bullet = SceneFonts::system(13),
        .location = SceneFonts::system(14, Weight::medium),
        .notes = SceneFonts::system(14),
        .join = SceneFonts::system(14, Weight::semibold),
        .snooze = SceneFonts::system(14, Weight::medium),
        .dismiss = SceneFonts::system(14, Weight::semibold),
        .esc = SceneFonts::monospaced(11, Weight::medium),
    };
    return f;
}

// Null when the card has no such button. The pointer leads into buttons, so it lasts only as long
// as this layout and its list stay unchanged.
const AuroraCardLayout::Button *AuroraCardLayout::button(const QString &id) const
{
    for (const Button &b : buttons) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

AuroraCardLayout layoutAuroraCard(const MeetingCard &card)
{
    const AuroraCardLayout::Fonts &f = AuroraCardLayout::fonts();
    AuroraCardLayout layout;
    const double kPadding = AuroraCardLayout::padding;
    const double kContentWidth = AuroraCardLayout::contentWidth;
    double y = kPadding;
    const double left = kPadding, right = kPadding + kContentWidth;

    // Header row: kind pill, flexible space, preview pill, countdown.
    const QString kind = card.header.value_or(QString());
    const double kindTextH = lineHeight(f.kind);
    const QSizeF kindPill(12 + 10 + 8 + SceneText::width(kind, f.kind) + 12, 6 + std::max(10.0, kindTextH) + 6);
    const QSizeF countdownPill(12 + SceneText::width(card.countdown, f.countdown) + 12,
                               6 + lineHeight(f.countdown) + 6);
    const QString preview = QStringLiteral("PREVIEW");
    const QSizeF previewPill(8 + SceneText::width(preview, f.preview) + 8, 4 + lineHeight(f.preview) + 4);
    // The preview pill counts towards the height only when shown; all the pills are then centred
    // on headerMid.
    double headerH = std::max(kindPill.height(), countdownPill.height());
    if (card.showsPreviewPill)
        headerH = std::max(headerH, previewPill.height());
    const double headerMid = y + headerH / 2;
    layout.kindPill = QRectF(QPointF(left, headerMid - kindPill.height() / 2), kindPill);
    layout.dot = QRectF(left + 12, headerMid - 5, 10, 10);
    layout.kindText = QPointF(left + 12 + 10 + 8, headerMid - kindTextH / 2);
    // Anchored at its right edge, so a wider countdown moves the pill's left edge, and the preview
    // pill with it.
    layout.countdownPill =
        QRectF(QPointF(right - countdownPill.width(), headerMid - countdownPill.height() / 2), countdownPill);
    layout.countdownText = layout.countdownPill.topLeft() + QPointF(12, 6);
    if (card.showsPreviewPill) {
        layout.previewPill = QRectF(QPointF(layout.countdownPill.left() - 8 - previewPill.width(),
                                             headerMid - previewPill.height() / 2),
                                     previewPill);
        layout.previewText = layout.previewPill.topLeft() + QPointF(8, 4);
    }
    y += headerH + kStackSpacing;

    // Title, then the time line 8 below it.
    layout.titleLines = SceneText::wrap(card.title.value_or(QString()), f.title, kContentWidth, 2);
    layout.titleTopLeft = QPointF(left, y);
    // The last line adds its full height instead of a line spacing, so two lines take one spacing
    // plus one height. An empty title adds nothing, and this check keeps the line count from going
    // to -1.
    if (!layout.titleLines.isEmpty())
        y += SceneText::lineSpacing(f.title) * double(layout.titleLines.size() - 1) + lineHeight(f.title);
    y += 8;
    double timeRowH = lineHeight(f.time);
    // The tallest of the three fonts sets the row, so it must be known before the time label is
    // placed.
    if (card.location)
        timeRowH = std::max({timeRowH, lineHeight(f.location), lineHeight(f.bullet)});
    layout.time = layoutLabel(card.timeSymbol, card.timeText, f.time, QPointF(left, y), timeRowH);
    if (card.location) {
        const QString bullet = QStringLiteral("\u2022");
        double x = left + layout.time.width + 12;
        layout.bullet = QPointF(x, y + (timeRowH - lineHeight(f.bullet)) / 2);
        x += SceneText::width(bullet, f.bullet) + 12;
        // Keeps room for the location's icon and gap, 14 + 6 = 20. With x at 200 and the right
        // edge at 512, 292 is left for the text. A long time text could push this below zero,
        // hence the clamp.
        const double available = std::max(0.0, right - x - f.location.pixelSize() - kLabelIconGap);
        layout.locationText = SceneText::elideMiddle(*card.location, f.location, available);
        layout.location = layoutLabel(card.locationSymbol, layout.locationText, f.location, QPointF(x, y), timeRowH);
    }
    y += timeRowH;

    if (card.notes) {
        y += kStackSpacing;
        layout.noteLines = SceneText::wrap(*card.notes, f.notes, kContentWidth, 2);
        layout.notesTopLeft = QPointF(left, y);
        y += SceneText::lineSpacing(f.notes) * double(layout.noteLines.size() - 1) + lineHeight(f.notes);
    }

    y += kStackSpacing;
    // The painted divider is 1 high, so the action row starts 21 below this.
    layout.dividerY = y;
    y += 1 + kStackSpacing;

    // Action row: join, snooze, flexible space, key-cap hint, dismiss.
    struct ButtonStyle {
        const CardButton *button;
        QFont font;
        double padH;
    };
    QList<ButtonStyle> leading;
    const CardButton *dismiss = card.button(QStringLiteral("dismiss"));
    if (const CardButton *join = card.button(QStringLiteral("join")))
        leading.append({join, f.join, 16});
    if (const CardButton *snooze = card.button(QStringLiteral("snooze")))
        leading.append({snooze, f.snooze, 12});
    // Dismiss is included here because the row's height, and so its middle line, must be settled
    // before any button is placed.
    QList<ButtonStyle> all = leading;
    if (dismiss)
        all.append({dismiss, f.dismiss, 16});
    double rowH = 0;
    for (const ButtonStyle &s : all)
        rowH = std::max(rowH, 9 + std::max(lineHeight(s.font), double(s.font.pixelSize())) + 9);
    const QString esc = QStringLiteral("Esc");
    const QSizeF escSize(6 + SceneText::width(esc, f.esc) + 6, 3 + lineHeight(f.esc) + 3);
    // The key cap counts even when it is not shown, so the row keeps at least this height with no
    // buttons at all.
    rowH = std::max(rowH, escSize.height());
    const double rowMid = y + rowH / 2;
    // Centres each bezel on rowMid and copies id, label and symbol out of the card, so the
    // finished button does not point back to it.
    auto place = [&](const ButtonStyle &s, double x) {
        AuroraCardLayout::Button b;
        b.id = s.button->id;
        b.text = s.button->label;
        b.symbol = s.button->symbol;
        b.font = s.font;
        const double contentH = std::max(lineHeight(s.font), double(s.font.pixelSize()));
        const double width = s.padH + labelWidth(b.symbol, b.text, s.font) + s.padH;
        const double height = 9 + contentH + 9;
        b.bezel = QRectF(x, rowMid - height / 2, width, height);
        b.label = layoutLabel(b.symbol, b.text, s.font, QPointF(x + s.padH, b.bezel.top() + 9), contentH);
        return b;
    };
    double x = left;
    for (const ButtonStyle &s : leading) {
        layout.buttons.append(place(s, x));
        // QRectF::right() is exactly x plus width, so a bezel from 28 that is 90 wide puts the
        // next one at 130.
        x = layout.buttons.last().bezel.right() + 12;
    }
    // The right limit for the key cap: the content edge, or 12 left of dismiss if there is one. A
    // dismiss button 80 wide spans 432 to 512, and the cap then ends at 420.
    double trailing = right;
    if (dismiss) {
        const ButtonStyle s{dismiss, f.dismiss, 16};
        const double width = s.padH + labelWidth(std::nullopt, dismiss->label, s.font) + s.padH;
        layout.buttons.append(place(s, right - width));
        trailing = right - width - 12;
    }
    if (card.showsEscKeyCap) {
        layout.escCap = QRectF(QPointF(trailing - escSize.width(), rowMid - escSize.height() / 2), escSize);
        layout.escText = layout.escCap.topLeft() + QPointF(6, 3);
    }
    y += rowH + kPadding;
    layout.size = QSizeF(AuroraCardLayout::width, y);

    return layout;
}

} // namespace velmo
