/*
 * Supplies a full meeting card, styled to fill a screen of 536 by 248 points, with a rounded
 * gradient behind it. The style is built once and handed to the card view, which does the layout,
 * painting and hit regions. The content comes from card() and is passed back in by the caller for
 * each of these steps.
 */
#include "Overlay/Cat/MeetingScreenCard.h"

#include "Overlay/Cat/MirraCardInks.h"
#include "Overlay/Cat/MirraPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneFonts.h"

#include <QLinearGradient>

namespace velmo {

namespace {

using Pal = MirraPalette;
using SceneFonts::Weight;

} // namespace

const CardHeaderTexts &MeetingScreenCard::headerTexts()
{
    // The last entry stays empty, so a break gets no heading of its own.
    static const CardHeaderTexts texts{QStringLiteral("MIRRA \u2022 TIME TO PAUSE CODING"),
                                       QStringLiteral("MIRRA \u2022 MEETING NOW"), std::nullopt};
    return texts;
}

const SceneCard::Style &MeetingScreenCard::style()
{
    // The lambda runs once, on the first call. It starts from the full card's style and overrides
    // what differs here; the stack spacing is read from that base for the buttons' padding, so an
    // override of it would have to come before that line.
    static const SceneCard::Style style = [] {
        SceneCard::Style s = SceneCard::fullCardStyle(mirraCardInks());
        s.width = kSize.width();
        // A minimum, not a fixed height: a short text still gives a card that fills the screen.
        s.minHeight = kSize.height();
        s.padding = QMarginsF(24, 20, 24, 20);
        s.headerFont = SceneFonts::tracked(SceneFonts::rounded(11, Weight::heavy), 0.8);
        s.badgeSymbol = SceneSymbol::pawprintFill;
        s.badgeSymbolFont = SceneFonts::system(10, Weight::bold);
        s.countdownPill.fill = withOpacity(Pal::goldAccent, 0.68);
        s.titleFont = SceneFonts::rounded(25, Weight::heavy);
        s.notesMaxLines = 1;
        // Under the notes, a spacer of at least 2 between two spacings of the stack.
        s.buttonsTopPadding = 2 + s.stackSpacing;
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
    // No margin around the card, since nothing here casts a shadow beyond its edge.
    const QRectF all(QPointF(0, 0), kSize);
    m_view.paint(painter, card, frame, all, [&](QPainter &p) {
        QLinearGradient background(all.topLeft(), all.bottomRight());
        background.setColorAt(0, Pal::cardLight);
        background.setColorAt(1, Pal::cardDark);
        // The radius of 14 equals that of the editor's background in DesktopMonitor, so the
        // corners match while one fades into the other.
        p.fillPath(continuousRoundedRect(all, 14), background);
    });
}

} // namespace velmo
