#include "Overlay/Cat/MeetingScreenCard.h"

#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"

#include <QLinearGradient>

namespace velmo {

namespace {

using Pal = MirraPalette;

} // namespace

const CardHeaderTexts &MeetingScreenCard::headerTexts()
{
    static const CardHeaderTexts texts{QStringLiteral("MIRRA \u2022 TIME TO PAUSE CODING"),
                                       QStringLiteral("MIRRA \u2022 MEETING NOW"), std::nullopt};
    return texts;
}

const StorybookCard::Style &MeetingScreenCard::style()
{
    static const StorybookCard::Style style = [] {
        StorybookCard::Style s;
        s.width = kSize.width();
        s.padding = QMarginsF(24, 20, 24, 20);
        s.headerTracking = 0.8;
        s.notesMaxLines = 1;
        s.notesOpacity = 0.86;
        s.ink = Pal::inkBrown;
        s.inkSoft = Pal::inkBrownSoft;
        s.startingAccent = Pal::terracotta;
        s.startingAccentDeep = Pal::terracottaDeep;
        s.upcomingAccent = Pal::eyeBlue;
        s.upcomingAccentDeep = Pal::eyeBlueDeep;
        s.goldFill = Pal::goldAccent;
        s.joinFill = Pal::terracotta;
        s.joinText = Pal::creamWhite;
        return s;
    }();
    return style;
}

MeetingCard MeetingScreenCard::card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::full(event, now, headerTexts(), true);
}

void MeetingScreenCard::paint(QPainter &painter, const MeetingCard &card, const SceneFrame &frame)
{
    const StorybookCard::Layout &layout = layoutFor(card);
    const QRectF all(QPointF(0, 0), kSize);
    m_still.paint(painter, all, StorybookCard::contentKey(card, layout, frame), [&](QPainter &p) {
        QLinearGradient background(all.topLeft(), all.bottomRight());
        background.setColorAt(0, Pal::cardLight);
        background.setColorAt(1, Pal::cardDark);
        p.fillPath(continuousRoundedRect(all, 14), background);
        StorybookCard::paintContent(p, card, layout, style(), frame);
    });
    m_countdown.paint(painter, StorybookCard::countdownBounds(layout, all.topLeft()),
                      StorybookCard::countdownKey(card, layout),
                      [&](QPainter &q) { StorybookCard::paintCountdown(q, card, layout, style()); });
}

void MeetingScreenCard::addHitRegions(HitRegions &hits, const MeetingCard &card, const QTransform &toHost,
                                      const SceneCallbacks &callbacks)
{
    StorybookCard::addHitRegions(hits, card, layoutFor(card), toHost, callbacks);
}

} // namespace velmo
