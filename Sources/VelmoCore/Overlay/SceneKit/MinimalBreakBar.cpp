/*
 * Measures, paints and makes clickable a one-row pill holding a clock symbol with the time text, a
 * countdown chip and a dismiss button. The measured layout is kept with the card it came from, and
 * painting and hit testing both read it there, so the clickable capsule matches the painted one.
 * Painting draws the shadow first and the rest through a cached picture. Measuring and drawing
 * have to use the same fonts and label, or the texts drift out of their boxes.
 */
#include "Overlay/SceneKit/MinimalBreakBar.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QHashFunctions>
#include <QLinearGradient>

#include <algorithm>

namespace velmo {

namespace {

using SceneFonts::Weight;

constexpr double kLabelGap = 5;

const QFont &timeFont()
{
    // A function-local static builds the font on first use, not during static initialisation, when
    // no Qt application object exists yet. Its pixel size is also the side of the clock icon.
    static const QFont f = SceneFonts::rounded(14, Weight::semibold);
    return f;
}
const QFont &chipFont()
{
    static const QFont f = SceneFonts::rounded(15, Weight::heavy);
    return f;
}
const QFont &dismissFont()
{
    static const QFont f = SceneFonts::rounded(13.5, Weight::bold);
    return f;
}

} // namespace

MeetingCard MinimalBreakBar::card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::breakBar(event, now);
}

MinimalBreakBar::Layout MinimalBreakBar::layout(const MeetingCard &card)
{
    Layout l;
    const double timeH = std::max(SceneText::lineHeight(timeFont()), double(timeFont().pixelSize()));
    const double timeW = timeFont().pixelSize() + kLabelGap + SceneText::width(card.timeText, timeFont());
    // The paddings of 13 and 6 come back as the offset of `chipText`, as the button's 16 and 7 do
    // for `dismissText`; each pair has to change together.
    const QSizeF chip(13 + SceneText::tabularWidth(card.countdown, chipFont()) + 13,
                      6 + SceneText::lineHeight(chipFont()) + 6);
    const QString dismiss = QStringLiteral("Dismiss");
    const QSizeF button(16 + SceneText::width(dismiss, dismissFont()) + 16, 7 + SceneText::lineHeight(dismissFont()) + 7);
    // The tallest element sets the row and the others are centred on its middle: a `rowH` of 32
    // puts `mid` at 27 and makes the bar 54 high.
    const double rowH = std::max({timeH, chip.height(), button.height()});
    const double top = 11, mid = top + rowH / 2;
    // x walks from left to right. With a 14 pixel icon, a time text 100 wide and a chip 66 wide,
    // the chip starts at 18 + 119 + 14 = 151 and the button at 151 + 66 + 14 = 231.
    double x = 18;
    l.clockIcon = QRectF(x, mid - timeFont().pixelSize() / 2.0, timeFont().pixelSize(), timeFont().pixelSize());
    l.timeText = QPointF(x + timeFont().pixelSize() + kLabelGap, mid - SceneText::lineHeight(timeFont()) / 2);
    x += timeW + 14;
    l.chip = QRectF(QPointF(x, mid - chip.height() / 2), chip);
    l.chipText = l.chip.topLeft() + QPointF(13, 6);
    x += chip.width() + 14;
    l.dismiss = QRectF(QPointF(x, mid - button.height() / 2), button);
    l.dismissText = l.dismiss.topLeft() + QPointF(16, 7);
    x += button.width() + 18;
    l.size = QSizeF(x, top + rowH + 11);
    return l;
}

const MinimalBreakBar::Layout &MinimalBreakBar::layoutFor(const MeetingCard &card)
{
    // The whole card is compared, so a change in a field the bar does not show also measures
    // again. The layout is overwritten in place: a reference handed out earlier then describes the
    // new card.
    if (!m_card || *m_card != card) {
        m_card = card;
        m_layout = layout(card);
    }
    return m_layout;
}

void MinimalBreakBar::paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    const Layout &l = layoutFor(card);
    const QPainterPath pill = capsulePath(QRectF(QPointF(0, 0), l.size));
    m_shadow.drawShadow(painter, pill, withOpacity(m_colors.ink, 0.28), 18, QPointF(0, 8));
    // The bar changes with its texts and symbol (the countdown, once a
    // second) and with its button's state; in between it is one picture.
    // Its long, level outline costs Qt's rasterizer more than the whole
    // picture does.
    const bool pressed = frame.pressedId == QLatin1String("dismiss");
    const bool hovered = !pressed && frame.hoveredId == QLatin1String("dismiss");
    // Half of the outline's width of 3 falls outside the pill, so the picture needs at least 1.5
    // more on each side.
    const QRectF bounds = QRectF(QPointF(0, 0), l.size).adjusted(-2, -2, 2, 2);
    // Whatever varies in `paintContent` has to be in this key, or an outdated picture could stay
    // on screen. The colours are left out because they are set once, at construction.
    m_picture.paint(painter, bounds,
                    qHashMulti(0, card.timeText, int(card.timeSymbol), card.countdown, pressed, hovered),
                    [&](QPainter &p) { paintContent(p, card, l, pill, pressed, hovered); });
}

void MinimalBreakBar::paintContent(QPainter &painter, const MeetingCard &card, const Layout &l,
                                   const QPainterPath &pill, bool pressed, bool hovered) const
{
    QLinearGradient background(QPointF(0, 0), QPointF(0, l.size.height()));
    background.setColorAt(0, m_colors.cardLight);
    background.setColorAt(1, m_colors.cardDark);
    painter.fillPath(pill, background);
    painter.strokePath(pill, strokePen(m_colors.ink, 3));

    drawSceneSymbol(painter, card.timeSymbol, l.clockIcon, m_colors.inkSoft);
    SceneText::drawLine(painter, card.timeText, timeFont(), m_colors.inkSoft, l.timeText);

    const QPainterPath chip = capsulePath(l.chip);
    painter.fillPath(chip, withOpacity(m_colors.gold, 0.72));
    painter.strokePath(chip, strokePen(withOpacity(m_colors.ink, 0.32), 1.4));
    SceneText::drawTabular(painter, card.countdown, chipFont(), m_colors.ink, l.chipText);

    const QPainterPath dismiss = capsulePath(l.dismiss);
    painter.fillPath(dismiss, m_colors.dismissFill);
    // The tint goes over the fill but under the outline and label, which keep their full colours.
    if (pressed)
        painter.fillPath(dismiss, withOpacity(m_colors.ink, 0.18));
    else if (hovered)
        painter.fillPath(dismiss, QColor::fromRgbF(1, 1, 1, 0.14f));
    painter.strokePath(dismiss, strokePen(m_colors.ink, 1.8));
    SceneText::drawLine(painter, QStringLiteral("Dismiss"), dismissFont(), m_colors.dismissText, l.dismissText);
}

void MinimalBreakBar::paintAt(QPainter &painter, const MeetingCard &card, const SceneFrame &frame,
                              const QTransform &toHost)
{
    painter.save();
    // Combined with the painter's present transform, not replacing it: `toHost` applies first,
    // then whatever was already set.
    painter.setTransform(toHost, true);
    paint(painter, card, frame);
    painter.restore();
}

void MinimalBreakBar::addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                                    const SceneCallbacks &callbacks)
{
    const CardButton *button = card.button(QStringLiteral("dismiss"));
    if (!button)
        return;
    // `toHost` has to be the transform the bar was painted with, or clicks land beside the button.
    addCardButton(hits, *button, capsulePath(layoutFor(card).dismiss), toHost, callbacks);
}

} // namespace velmo
