#include "Overlay/Cat/HangingTagCard.h"

#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/Cat/StorybookTagShape.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneSymbol.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

using Pal = MirraPalette;
using SceneFonts::Weight;

constexpr double kLabelGap = 5;
constexpr QPointF kHook(222, 0);
constexpr QPointF kGrommet(222, 87);

struct Fonts {
    QFont badgeIcon = SceneFonts::system(10.5, Weight::bold);
    QFont badge = SceneFonts::tracked(SceneFonts::rounded(10.5, Weight::heavy), 0.8);
    QFont countdown = SceneFonts::rounded(12.5, Weight::heavy);
    QFont title = SceneFonts::rounded(20, Weight::heavy);
    QFont time = SceneFonts::rounded(13, Weight::semibold);
    QFont bullet = SceneFonts::system(13);
    QFont location = SceneFonts::system(12.5, Weight::semibold);
    QFont button = SceneFonts::rounded(12.5, Weight::bold);
};

const Fonts &fonts()
{
    static const Fonts f;
    return f;
}

double iconSide(const QFont &font) { return font.pixelSize(); }
double contentHeight(const QFont &font) { return std::max(SceneText::lineHeight(font), iconSide(font)); }

HangingTagCard::Label placeLabel(bool withIcon, const QString &text, const QFont &font, const QFont &iconFont,
                                 QPointF topLeft, double rowHeight)
{
    HangingTagCard::Label label;
    label.shownText = text;
    double x = topLeft.x();
    if (withIcon) {
        const double side = iconSide(iconFont);
        label.icon = QRectF(x, topLeft.y() + (rowHeight - side) / 2, side, side);
        x += side + kLabelGap;
    }
    label.text = QPointF(x, topLeft.y() + (rowHeight - SceneText::lineHeight(font)) / 2);
    label.width = x - topLeft.x() + SceneText::width(text, font);
    return label;
}

struct ButtonLook {
    double padH;
    QColor fill, outline, text;
    double outlineWidth;
};

ButtonLook lookOf(const QString &id)
{
    if (id == QLatin1String("join"))
        return {14, Pal::terracotta, Pal::inkBrown, Pal::creamWhite, 1.8};
    if (id == QLatin1String("snooze"))
        return {13, withOpacity(Pal::goldAccent, 0.7), Pal::inkBrown, Pal::inkBrown, 1.6};
    return {13, withOpacity(Pal::creamWhite, 0.82), withOpacity(Pal::inkBrown, 0.55), Pal::inkBrown, 1.6};
}

// A stroke that stays inside the shape's edge, as a border does.
void strokeBorderCircle(QPainter &p, QPointF centre, double radius, const QColor &color, double width)
{
    p.strokePath(circlePath(centre, radius - width / 2), strokePen(color, width));
}

std::size_t stillKey(const MeetingCard &card, const SceneFrame &frame)
{
    std::size_t seed = qHashMulti(0, card.title.value_or(QString()), card.timeText, card.location.value_or(QString()),
                                  int(card.locationSymbol), frame.pressedId, frame.hoveredId);
    for (const CardButton &b : card.buttons)
        seed = qHashMulti(seed, b.id);
    return seed;
}

} // namespace

const HangingTagCard::Button *HangingTagCard::Layout::button(const QString &id) const
{
    for (const Button &b : buttons) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

const QString &HangingTagCard::badgeText()
{
    static const QString text = QStringLiteral("COMING UP");
    return text;
}

MeetingCard HangingTagCard::card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::simple(event, now, badgeText());
}

HangingTagCard::Layout HangingTagCard::layout(const MeetingCard &card)
{
    const Fonts &f = fonts();
    Layout l;
    const double left = kTagRect.left() + 26, right = kTagRect.right() - 26;
    double y = kTagRect.top() + 38;

    // Badge, flexible space, countdown.
    const double badgeInner = std::max(contentHeight(f.badge), iconSide(f.badgeIcon));
    const double badgeH = 5 + badgeInner + 5;
    const double countdownH = 5 + SceneText::lineHeight(f.countdown) + 5;
    const double rowH = std::max(badgeH, countdownH);
    const double mid = y + rowH / 2;
    l.badgeLabel = placeLabel(true, card.header.value_or(QString()), f.badge, f.badgeIcon,
                              QPointF(left + 12, mid - badgeInner / 2), badgeInner);
    l.badge = QRectF(left, mid - badgeH / 2, 12 + l.badgeLabel.width + 12, badgeH);
    const double countdownW = 12 + SceneText::tabularWidth(card.countdown, f.countdown) + 12;
    l.countdownPill = QRectF(right - countdownW, mid - countdownH / 2, countdownW, countdownH);
    l.countdownText = l.countdownPill.topLeft() + QPointF(12, 5);
    y += rowH + 11;

    // Title, then time and place.
    l.titleLines = SceneText::wrap(card.title.value_or(QString()), f.title, right - left, 2);
    l.titleTopLeft = QPointF(left, y);
    if (!l.titleLines.isEmpty())
        y += SceneText::lineSpacing(f.title) * double(l.titleLines.size() - 1) + SceneText::lineHeight(f.title);
    y += 5;
    double detailH = contentHeight(f.time);
    if (card.location)
        detailH = std::max({detailH, contentHeight(f.location), SceneText::lineHeight(f.bullet)});
    l.time = placeLabel(true, card.timeText, f.time, f.time, QPointF(left, y), detailH);
    if (card.location) {
        double x = left + l.time.width + 10;
        l.bullet = QPointF(x, y + (detailH - SceneText::lineHeight(f.bullet)) / 2);
        x += SceneText::width(QStringLiteral("\u2022"), f.bullet) + 10;
        const double available = std::max(0.0, right - x - iconSide(f.location) - kLabelGap);
        l.location = placeLabel(true, SceneText::elideMiddle(*card.location, f.location, available), f.location,
                                f.location, QPointF(x, y), detailH);
    }
    y += detailH + 11 + 2;

    // Join, Snooze, flexible space, Dismiss.
    const double buttonH = 7.5 + contentHeight(f.button) + 7.5;
    double x = left;
    for (const CardButton &b : card.buttons) {
        const ButtonLook look = lookOf(b.id);
        const double labelW = (b.symbol ? iconSide(f.button) + kLabelGap : 0) + SceneText::width(b.label, f.button);
        const double w = look.padH + labelW + look.padH;
        const double bx = b.id == QLatin1String("dismiss") ? right - w : x;
        Button button;
        button.id = b.id;
        button.bezel = QRectF(bx, y, w, buttonH);
        button.label = placeLabel(b.symbol.has_value(), b.label, f.button, f.button, QPointF(bx + look.padH, y + 7.5),
                                  contentHeight(f.button));
        l.buttons.append(button);
        if (b.id != QLatin1String("dismiss"))
            x = bx + w + 8;
    }
    return l;
}

const HangingTagCard::Layout &HangingTagCard::layoutFor(const MeetingCard &card)
{
    if (!m_card || *m_card != card) {
        m_card = card;
        m_layout = layout(card);
    }
    return m_layout;
}

void HangingTagCard::paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    const Layout &l = layoutFor(card);
    const Fonts &f = fonts();
    const QRectF stillBounds = QRectF(QPointF(0, 0), kAssemblySize)
                                   .united(kTagRect.adjusted(-BlurredShape::reach(20), -BlurredShape::reach(20),
                                                             BlurredShape::reach(20), BlurredShape::reach(20) + 12));
    m_still.paint(painter, stillBounds, stillKey(card, frame), [&](QPainter &p) {
        // Hook and cord.
        const QPainterPath hook = circlePath(kHook + QPointF(0, 6), 6);
        p.fillPath(hook, Pal::shelfLight);
        p.strokePath(hook, strokePen(Pal::inkBrown, 2.2));
        const QPainterPath cord = linePath(kHook + QPointF(0, 10), kHook + QPointF(0, 80));
        p.strokePath(cord, strokePen(Pal::inkBrown, 5.4, Qt::RoundCap));
        p.strokePath(cord, strokePen(Pal::goldAccent, 2.8, Qt::RoundCap));
        p.strokePath(cord, dashedPen(withOpacity(Pal::shelfDeep, 0.65), 1.4, {4, 5}, 0, Qt::RoundCap));

        // The tag, its shadow, stitched border and outline.
        const QPainterPath body = StorybookTagShape{24, 16}.path(kTagRect);
        m_shadow.drawShadow(p, body, withOpacity(Pal::inkBrown, 0.32), 20, QPointF(0, 12));
        QLinearGradient fill(kTagRect.topLeft(), kTagRect.bottomLeft());
        fill.setColorAt(0, Pal::cardLight);
        fill.setColorAt(1, Pal::cardDark);
        p.fillPath(body, fill);
        p.strokePath(StorybookTagShape{20, 12}.path(kTagRect.adjusted(8, 8, -8, -8)),
                     dashedPen(withOpacity(Pal::inkBrown, 0.22), 1.2, {5, 4}));
        p.strokePath(body, strokePen(Pal::inkBrown, 3.4));

        // The grommet.
        p.fillPath(circlePath(kGrommet, 11), Pal::goldAccent);
        strokeBorderCircle(p, kGrommet, 11, Pal::inkBrown, 2.4);
        p.fillPath(circlePath(kGrommet, 5), withOpacity(Pal::scrimBottom, 0.75));
        strokeBorderCircle(p, kGrommet, 5, Pal::inkBrown, 1.6);

        // Badge.
        const QPainterPath badge = capsulePath(l.badge);
        p.fillPath(badge, Pal::terracotta);
        p.strokePath(capsulePath(l.badge.adjusted(0.8, 0.8, -0.8, -0.8)), strokePen(Pal::inkBrown, 1.6));
        drawSceneSymbol(p, SceneSymbol::pawprintFill, l.badgeLabel.icon, Pal::creamWhite);
        SceneText::drawLine(p, l.badgeLabel.shownText, f.badge, Pal::creamWhite, l.badgeLabel.text);

        // Title, time and place.
        SceneText::drawLines(p, l.titleLines, f.title, Pal::inkBrown, l.titleTopLeft);
        drawSceneSymbol(p, card.timeSymbol, l.time.icon, Pal::inkBrownSoft);
        SceneText::drawLine(p, l.time.shownText, f.time, Pal::inkBrownSoft, l.time.text);
        if (l.location) {
            SceneText::drawLine(p, QStringLiteral("\u2022"), f.bullet, withOpacity(Pal::inkBrownSoft, 0.45), l.bullet);
            drawSceneSymbol(p, card.locationSymbol, l.location->icon, Pal::inkBrownSoft);
            SceneText::drawLine(p, l.location->shownText, f.location, Pal::inkBrownSoft, l.location->text);
        }

        // Buttons: their look is their label on a capsule.
        for (const Button &b : l.buttons) {
            const CardButton *button = card.button(b.id);
            const ButtonLook look = lookOf(b.id);
            const QPainterPath bezel = capsulePath(b.bezel);
            p.fillPath(bezel, look.fill);
            if (frame.pressedId == b.id)
                p.fillPath(bezel, withOpacity(Pal::inkBrown, 0.14));
            else if (frame.hoveredId == b.id)
                p.fillPath(bezel, QColor::fromRgbF(1, 1, 1, 0.16f));
            const double inset = look.outlineWidth / 2;
            p.strokePath(capsulePath(b.bezel.adjusted(inset, inset, -inset, -inset)),
                         strokePen(look.outline, look.outlineWidth));
            if (button && button->symbol)
                drawSceneSymbol(p, *button->symbol, b.label.icon, look.text);
            SceneText::drawLine(p, b.label.shownText, f.button, look.text, b.label.text);
        }
    });

    const QRectF countdownBounds = l.countdownPill.adjusted(-2, -2, 2, 2);
    m_countdown.paint(painter, countdownBounds, qHashMulti(0, card.countdown, l.countdownPill.width()), [&](QPainter &p) {
        const QPainterPath pill = capsulePath(l.countdownPill);
        p.fillPath(pill, withOpacity(Pal::goldAccent, 0.75));
        p.strokePath(capsulePath(l.countdownPill.adjusted(0.7, 0.7, -0.7, -0.7)),
                     strokePen(withOpacity(Pal::inkBrown, 0.35), 1.4));
        SceneText::drawTabular(p, card.countdown, f.countdown, Pal::inkBrown, l.countdownText);
    });
}

void HangingTagCard::addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                                   const SceneCallbacks &callbacks)
{
    for (const Button &b : layoutFor(card).buttons) {
        if (const CardButton *button = card.button(b.id))
            addCardButton(hits, *button, capsulePath(b.bezel), toHost, callbacks);
    }
}

} // namespace velmo
