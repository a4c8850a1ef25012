/*
 * Lays out and paints the newspaper page around the shared simple card. The masthead is placed
 * from measured text, and that one calculation gives both the positions painted and the top
 * padding of the card's style, which keeps the card's own rows clear of it. The double rule is
 * found later, from where the layout put the buttons. The date is painted separately and has to
 * come after paintPage(), whose paper would cover it.
 */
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

struct Fonts {
    QFont extra = SceneFonts::tracked(SceneFonts::rounded(9.5, Weight::black), 1.1);
    QFont date = SceneFonts::serif(10, Weight::semibold);
    QFont title = SceneFonts::tracked(SceneFonts::serif(23, Weight::black), 1.2);
    QFont edition = SceneFonts::tracked(SceneFonts::rounded(8.5, Weight::bold), 1);
};

const Fonts &fonts()
{
    // Made on first use because Qt wants its application object to exist before any QFont.
    // Measuring and painting share these fonts, so text lands where it was measured to fit.
    static const Fonts f;
    return f;
}

constexpr double kPadH = 24, kPadTop = 16, kSpacing = 11;

// The masthead block from the top padding down, and its height.
Masthead makeMasthead(double *height)
{
    const Fonts &f = fonts();
    const double left = kPadH, width = kWidth - 2 * kPadH;
    Masthead m;
    double y = kPadTop;
    // The row is as high as the taller of its two lines and each is centred in it: with heights of
    // 12 and 14, "EXTRA! EXTRA!" starts 1 below the row's top.
    const double dateRow = std::max(SceneText::lineHeight(f.extra), SceneText::lineHeight(f.date));
    m.extra = QPointF(left, y + (dateRow - SceneText::lineHeight(f.extra)) / 2);
    m.dateRow = QRectF(left, y, width, dateRow);
    y += dateRow + 5;
    m.topRule = QRectF(left, y, width, 2);
    y += 2 + 5;
    m.title = QPointF(left + (width - SceneText::width(mastheadTitle(), f.title)) / 2, y);
    y += SceneText::lineHeight(f.title) + 5;
    // The edition text keeps its width; only the rules beside it give way.
    const double textWidth = SceneText::width(editionText(), f.edition);
    const double textHeight = SceneText::lineHeight(f.edition);
    // The 8 is a gap of 4 on each side of the text. For a text 140 wide in the 420 between the
    // paddings, each rule is 136: they run from 24 to 160 and from 308 to 444, with the text from
    // 164 to 304. A text too wide leaves rules of zero width.
    const double rule = std::max(0.0, (width - textWidth - 8) / 2);
    m.editionRules[0] = QRectF(left, y + textHeight / 2 - 0.5, rule, 1);
    m.edition = QPointF(left + rule + 4, y);
    m.editionRules[1] = QRectF(left + rule + 4 + textWidth + 4, y + textHeight / 2 - 0.5, rule, 1);
    y += textHeight;
    // The height leaves out the top padding, which style() adds itself. A caller that wants only
    // the positions passes null.
    if (height)
        *height = y - kPadTop;
    return m;
}

} // namespace

QString mastheadTitle() { return QStringLiteral("THE DAILY TOBBIN"); }

QString chipText() { return QStringLiteral("STARTING NOW"); }

QString editionText() { return QStringLiteral("SPECIAL MEETING EDITION"); }

QString dateLine(const QDateTime &now)
{
    const QLocale locale;
    return locale.toUpper(locale.toString(now.toLocalTime().date(), QStringLiteral("ddd, MMM d")));
}

MeetingCard card(const ReminderEvent &event, const QDateTime &now)
{
    return MeetingCards::simple(event, now, chipText());
}

const Masthead &masthead()
{
    // Can be kept for good because it depends only on the fixed page width, the fonts and the
    // fixed texts, not on the meeting or the date.
    static const Masthead m = makeMasthead(nullptr);
    return m;
}

const SceneCard::Style &style()
{
    static const SceneCard::Style s = [] {
        SceneCard::Style s = SceneCard::simpleCardStyle({Pal::inkBrown, Pal::inkBrownSoft, Pal::terracotta,
                                                         Pal::terracotta, Pal::terracotta, Pal::terracotta,
                                                         Pal::goldAccent, Pal::terracotta, Pal::creamWhite},
                                                        SceneSymbol::newspaperFill);
        double mastheadHeight = 0;
        // Measured afresh here only for the height. A masthead 80 high gives a top padding of 16 +
        // 80 + 11, or 107.
        makeMasthead(&mastheadHeight);
        s.width = kWidth;
        // The status row starts below the masthead.
        s.padding = QMarginsF(kPadH, kPadTop + mastheadHeight + kSpacing, kPadH, 18);
        s.stackSpacing = kSpacing;
        s.badgeSymbolFont = SceneFonts::system(10, Weight::bold);
        s.badgePadV = 4.5;
        s.countdownFont = SceneFonts::rounded(12, Weight::heavy);
        s.countdownPadH = 10;
        s.countdownPadV = 4.5;
        s.titleFont = SceneFonts::serif(21, Weight::heavy);
        // The double rule (2 above it, two hairlines 2 apart) is the page's own.
        s.rule.reset();
        // Makes room for what doubleRule() returns: 2 above, 4 for the two hairlines and their
        // gap, and 11 down to the buttons. A change to one has to be matched in the other.
        s.buttonsTopPadding = 2 + 4 + kSpacing;
        return s;
    }();
    return s;
}

std::array<QRectF, 2> doubleRule(const SceneCard::Layout &layout)
{
    // Starts from the page's bottom, so a page without buttons still gets its rules, and then
    // takes the highest button.
    double buttonsTop = layout.size.height();
    for (const SceneCard::Button &b : layout.buttons)
        buttonsTop = std::min(buttonsTop, b.bezel.top());
    // With the buttons' top at 200 the hairlines start at 185 and 188, and the second ends at 189,
    // 11 above the buttons.
    const double top = buttonsTop - kSpacing - 4;
    const double width = kWidth - 2 * kPadH;
    return {QRectF(kPadH, top, width, 1), QRectF(kPadH, top + 3, width, 1)};
}

QPainterPath outline(const QSizeF &size) { return continuousRoundedRect(QRectF(QPointF(0, 0), size), 14); }

void paintPage(QPainter &painter, const SceneCard::Layout &layout)
{
    const Fonts &f = fonts();
    const Masthead &m = masthead();
    // The paper goes down first, as everything else on the page is printed over it.
    const QPainterPath page = outline(layout.size);
    QLinearGradient paper(QPointF(0, 0), QPointF(0, layout.size.height()));
    paper.setColorAt(0, Pal::newsprintLight);
    paper.setColorAt(1, Pal::newsprintDark);
    painter.fillPath(page, paper);
    painter.strokePath(page, strokePen(Pal::inkBrown, 3.3));

    SceneText::drawLine(painter, QStringLiteral("EXTRA! EXTRA!"), f.extra, Pal::terracotta, m.extra);
    painter.fillRect(m.topRule, Pal::inkBrown);
    SceneText::drawLine(painter, mastheadTitle(), f.title, Pal::inkBrown, m.title);
    for (const QRectF &rule : m.editionRules)
        painter.fillRect(rule, withOpacity(Pal::inkBrown, 0.65));
    SceneText::drawLine(painter, editionText(), f.edition, Pal::inkBrownSoft, m.edition);

    const std::array<QRectF, 2> rules = doubleRule(layout);
    painter.fillRect(rules[0], withOpacity(Pal::inkBrown, 0.28));
    painter.fillRect(rules[1], withOpacity(Pal::inkBrown, 0.14));
}

void paintDate(QPainter &painter, const QString &date)
{
    const Fonts &f = fonts();
    const Masthead &m = masthead();
    // The text's width is measured on each call because it changes with the day: a date 60 wide
    // starts at 384 to end at the right padding, 444.
    const QPointF at(m.dateRow.right() - SceneText::width(date, f.date),
                     m.dateRow.top() + (m.dateRow.height() - SceneText::lineHeight(f.date)) / 2);
    SceneText::drawLine(painter, date, f.date, Pal::inkBrownSoft, at);
}

} // namespace velmo::NewspaperFrontPage
