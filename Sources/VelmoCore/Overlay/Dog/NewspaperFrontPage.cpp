#include "Overlay/Dog/NewspaperFrontPage.h"

#include "Overlay/Dog/TobbinPalette.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/Pens.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Overlay/SceneKit/SceneText.h"

#include <QLinearGradient>
#include <QLocale>

#include <algorithm>

namespace velmo::NewspaperFrontPage {

namespace {

using Pal = TobbinPalette;
using SceneFonts::Weight;
using namespace TobbinCardParts;

struct Fonts {
    QFont extra = SceneFonts::tracked(SceneFonts::rounded(9.5, Weight::black), 1.1);
    QFont date = SceneFonts::serif(10, Weight::semibold);
    QFont masthead = SceneFonts::tracked(SceneFonts::serif(23, Weight::black), 1.2);
    QFont edition = SceneFonts::tracked(SceneFonts::rounded(8.5, Weight::bold), 1);
    QFont chip = SceneFonts::tracked(SceneFonts::rounded(10.5, Weight::heavy), 0.8);
    QFont countdown = SceneFonts::rounded(12, Weight::heavy);
    QFont title = SceneFonts::serif(21, Weight::heavy);
};

const Fonts &fonts()
{
    static const Fonts f;
    return f;
}

constexpr double kPadH = 24, kPadTop = 16, kPadBottom = 18, kSpacing = 11;

} // namespace

QString mastheadTitle()
{
    return QStringLiteral("THE DAILY TOBBIN");
}

QString chipText()
{
    return QStringLiteral("STARTING NOW");
}

QString dateLine(const QDateTime &now)
{
    const QLocale locale;
    return locale.toUpper(locale.toString(now.toLocalTime().date(), QStringLiteral("ddd, MMM d")));
}

MeetingCard card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::simple(event, now, chipText());
}

Layout layout(const MeetingCard &card, const QString &date)
{
    const Fonts &f = fonts();
    Layout l;
    const double left = kPadH, right = kWidth - kPadH, width = right - left;
    double y = kPadTop;

    // Masthead: the date line, a rule, the paper's name, the edition line.
    const double dateRow = std::max(SceneText::lineHeight(f.extra), SceneText::lineHeight(f.date));
    l.extra = QPointF(left, y + (dateRow - SceneText::lineHeight(f.extra)) / 2);
    l.date = date;
    l.dateText = QPointF(right - SceneText::width(date, f.date), y + (dateRow - SceneText::lineHeight(f.date)) / 2);
    y += dateRow + 5;
    l.topRule = QRectF(left, y, width, 2);
    y += 2 + 5;
    l.masthead = QPointF(left + (width - SceneText::width(mastheadTitle(), f.masthead)) / 2, y);
    y += SceneText::lineHeight(f.masthead) + 5;
    const QString edition = QStringLiteral("SPECIAL MEETING EDITION");
    const double editionWidth = SceneText::width(edition, f.edition);
    const double editionHeight = SceneText::lineHeight(f.edition);
    // The text keeps its width; only the rules beside it give way.
    const double ruleWidth = std::max(0.0, (width - editionWidth - 8) / 2);
    l.editionRules[0] = QRectF(left, y + editionHeight / 2 - 0.5, ruleWidth, 1);
    l.editionText = QPointF(left + ruleWidth + 4, y);
    l.editionRules[1] = QRectF(left + ruleWidth + 4 + editionWidth + 4, y + editionHeight / 2 - 0.5, ruleWidth, 1);
    y += editionHeight + kSpacing;

    // Status row: the chip and the countdown.
    const QSizeF chip = pillSize(SceneSymbol::newspaperFill, chipText(), f.chip, 11, 4.5);
    const double countdownHeight = 4.5 + SceneText::lineHeight(f.countdown) + 4.5;
    const double rowHeight = std::max(chip.height(), countdownHeight);
    l.chip = placePill(SceneSymbol::newspaperFill, chipText(), f.chip, 11, 4.5, left, y + rowHeight / 2);
    l.countdown = countdownPill(card.countdown, f.countdown, 10, 4.5, right, y + rowHeight / 2);
    y += rowHeight + kSpacing;

    // The story: the headline, then the time and place.
    l.titleLines = SceneText::wrap(card.title.value_or(QString()), f.title, width, 2);
    l.titleTopLeft = QPointF(left, y);
    if (!l.titleLines.isEmpty())
        y += SceneText::lineSpacing(f.title) * double(l.titleLines.size() - 1) + SceneText::lineHeight(f.title);
    y += 5;
    l.details = detailRow(card, left, y, width);
    y += l.details.height + kSpacing;

    y += 2;
    l.doubleRule[0] = QRectF(left, y, width, 1);
    l.doubleRule[1] = QRectF(left, y + 3, width, 1);
    y += 4 + kSpacing;

    double buttonsHeight = 0;
    l.buttons = buttonRow(card, left, right, y, &buttonsHeight);
    y += buttonsHeight + kPadBottom;
    l.size = QSizeF(kWidth, y);
    return l;
}

QPainterPath outline(const Layout &layout)
{
    return continuousRoundedRect(QRectF(QPointF(0, 0), layout.size), kCornerRadius);
}

void paintPage(QPainter &painter, const Layout &l, const SceneFrame &frame)
{
    const Fonts &f = fonts();
    const QPainterPath page = outline(l);
    QLinearGradient paper(QPointF(0, 0), QPointF(0, l.size.height()));
    paper.setColorAt(0, Pal::newsprintLight);
    paper.setColorAt(1, Pal::newsprintDark);
    painter.fillPath(page, paper);
    painter.strokePath(page, strokePen(Pal::inkBrown, 3.3));

    SceneText::drawLine(painter, QStringLiteral("EXTRA! EXTRA!"), f.extra, Pal::terracotta, l.extra);
    SceneText::drawLine(painter, l.date, f.date, Pal::inkBrownSoft, l.dateText);
    painter.fillRect(l.topRule, Pal::inkBrown);
    SceneText::drawLine(painter, mastheadTitle(), f.masthead, Pal::inkBrown, l.masthead);
    for (const QRectF &rule : l.editionRules)
        painter.fillRect(rule, withOpacity(Pal::inkBrown, 0.65));
    SceneText::drawLine(painter, QStringLiteral("SPECIAL MEETING EDITION"), f.edition, Pal::inkBrownSoft,
                        l.editionText);

    paintPill(painter, l.chip, {Pal::terracotta, Pal::inkBrown, Pal::creamWhite, 1.6});
    SceneText::drawLines(painter, l.titleLines, f.title, Pal::inkBrown, l.titleTopLeft);
    paintDetailRow(painter, l.details);
    painter.fillRect(l.doubleRule[0], withOpacity(Pal::inkBrown, 0.28));
    painter.fillRect(l.doubleRule[1], withOpacity(Pal::inkBrown, 0.14));
    paintButtons(painter, l.buttons, frame);
}

void paintCountdown(QPainter &painter, const Layout &l)
{
    paintPill(painter, l.countdown,
              {withOpacity(Pal::goldAccent, 0.75), withOpacity(Pal::inkBrown, 0.35), Pal::inkBrown, 1.4});
}

const Layout &LayoutCache::get(const MeetingCard &card, const QString &date)
{
    if (!m_card || *m_card != card || date != m_date) {
        m_card = card;
        m_date = date;
        m_layout = layout(card, date);
    }
    return m_layout;
}

} // namespace velmo::NewspaperFrontPage
