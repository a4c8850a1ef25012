/*
 * Paints a meeting as a card with two lines of text and one or two buttons, and tells which button
 * lies under a point. MeetingRowLook::of() turns the meeting into texts and colours for one
 * moment, layout() places the texts and paint() draws them. actionRect() places the buttons for
 * painting and for actionAt() alike, so both need the same rectangle and the same deletable flag
 * to agree. setHot() only records the hover state and asks for no repaint.
 */
#include "MeetingRowDelegate.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "TrayPopupStyle.h"
#include "UpcomingListModel.h"
#include "UpcomingSection.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmo {

using namespace TrayPopupStyle;

namespace {

constexpr int paddingX = 10;
constexpr int paddingY = 8;
constexpr int lineSpacing = 3;
constexpr int itemSpacing = 6;
constexpr int buttonSize = 18;
constexpr int buttonSpacing = 10;
constexpr double symbolSize = 11;
constexpr int badgePaddingX = 6;
constexpr int badgeMaxWidth = 130;

QColor ofPrimary(double opacity)
{
    // Passes the opacity relative to the colour's own alpha: if that is 0.8, an opacity of 0.1
    // goes in as 0.125.
    return withAlpha(primary(), opacity / primary().alphaF());
}

int badgeHeight(const QFontMetrics &metrics)
{
    return metrics.height() + 2;
}

} // namespace

MeetingRowLook MeetingRowLook::of(const Meeting &meeting, const QDateTime &now)
{
    MeetingRowLook look;
    look.title = meeting.title;
    switch (meeting.source.kind()) {
    case MeetingSource::Kind::breakReminder:
        look.sourceBadge = Tinted{QStringLiteral("Break"), teal(), withAlpha(teal(), 0.16)};
        break;
    case MeetingSource::Kind::calendar:
        look.sourceBadge = Tinted{meeting.source.displayName(), secondary(),
                                  withAlpha(secondary(), 0.15 / secondary().alphaF())};
        break;
    // A manual reminder has no badge, and its title may use the whole column.
    case MeetingSource::Kind::manual:
        break;
    }
    look.dateText = UpcomingSection::meetingDateTimeText(meeting.startTime, now);
    look.ruleText = meeting.reminderRule.displayName();
    // A meeting that starts at exactly this moment is not yet past.
    if (meeting.startTime < now)
        look.pastMark = Tinted{QStringLiteral("• Past"), orange(), Qt::transparent};
    look.deletable = meeting.isManual();
    return look;
}

MeetingRowDelegate::MeetingRowDelegate(std::shared_ptr<const Clock> clock, QObject *parent)
    : QStyledItemDelegate(parent), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      m_titleFont(systemFont(13, Weight::medium)), m_badgeFont(systemFont(10, Weight::medium)),
      m_infoFont(systemFont(11))
{
}

int MeetingRowDelegate::cardHeight() const
{
    // The badge's height counts even for rows without a badge, so that all cards are equally high
    // and one size hint fits them.
    const int titleLine = std::max(QFontMetrics(m_titleFont).height(), badgeHeight(QFontMetrics(m_badgeFont)));
    return paddingY + titleLine + lineSpacing + QFontMetrics(m_infoFont).height() + paddingY;
}

QString MeetingRowDelegate::toolTip(RowAction action)
{
    switch (action) {
    case RowAction::preview:
        return QStringLiteral("Preview overlay for this meeting");
    case RowAction::remove:
        return QStringLiteral("Delete reminder");
    case RowAction::none:
        break;
    }
    return {};
}

QRect MeetingRowDelegate::actionRect(const QRect &itemRect, RowAction action, bool deletable) const
{
    // A null rectangle stands for a button that is not there: it contains no point, and paint()
    // skips it.
    if (action == RowAction::none || (action == RowAction::remove && !deletable))
        return {};
    // Built from x and width because QRect::right() is one pixel less than their sum.
    const int right = itemRect.x() + itemRect.width() - paddingX;
    const int top = itemRect.y() + (cardHeight() - buttonSize) / 2;
    // The button's place counted from the right edge; preview moves into the last place when there
    // is no delete button. In an item at x 0, 300 wide, right is 290: delete sits at 272 and
    // preview at 290 - 36 - 10 = 244, or at 272 when alone.
    const int fromRight = action == RowAction::remove || !deletable ? 1 : 2;
    return {right - fromRight * buttonSize - (fromRight - 1) * buttonSpacing, top, buttonSize, buttonSize};
}

RowAction MeetingRowDelegate::actionAt(const QRect &itemRect, const QPoint &position, bool deletable) const
{
    for (RowAction action : {RowAction::preview, RowAction::remove})
        if (actionRect(itemRect, action, deletable).contains(position))
            return action;
    return RowAction::none;
}

void MeetingRowDelegate::setHot(const QPersistentModelIndex &index, RowAction action, bool pressed)
{
    // A persistent index follows its row when others are inserted or removed, and becomes invalid
    // when the row itself goes.
    m_hotIndex = index;
    m_hotAction = action;
    m_pressed = pressed;
}

QSize MeetingRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The width is the view's: cards stretch across it (see paint).
    return {1, cardHeight() + rowSpacing};
}

MeetingRowDelegate::RowLayout MeetingRowDelegate::layout(const QRect &itemRect, const MeetingRowLook &look) const
{
    RowLayout parts;
    parts.card = QRect(itemRect.x(), itemRect.y(), itemRect.width(), cardHeight());
    const int left = parts.card.x() + paddingX;
    // Preview is the leftmost button in either case, so the text ends a gap before it. With
    // preview at 244, the column runs from 10 to 234 and is 224 wide.
    const int columnRight = actionRect(parts.card, RowAction::preview, look.deletable).x() - buttonSpacing;
    parts.column = QRect(left, parts.card.y(), std::max(0, columnRight - left), parts.card.height());
    const QFontMetrics titleMetrics(m_titleFont);
    const QFontMetrics badgeMetrics(m_badgeFont);
    const int titleTop = parts.card.y() + paddingY;
    const int titleLine = std::max(titleMetrics.height(), badgeHeight(badgeMetrics));

    // The title takes what it needs; the badge follows it, and a long title
    // gives way to the badge.
    int badgeWidth = 0;
    // Rounded up so that the text is not cut by a fraction of a pixel, then padded on both sides
    // and capped at 130.
    if (look.sourceBadge)
        badgeWidth = std::min(badgeMaxWidth, int(std::ceil(QFontMetricsF(m_badgeFont).horizontalAdvance(
                                                  look.sourceBadge->text))) + 2 * badgePaddingX);
    // Only the first line of the title is measured; paint() has to cut it the same way.
    const QString title = look.title.section(u'\n', 0, 0);
    // With a column of 224 and a badge of 60, the title may take 224 - 60 - 6 = 158. In a very
    // narrow column it still keeps room for a letter and the ellipsis, and the badge may then run
    // past the column, where the clip in paint() cuts it.
    const int titleRoom = std::max(titleMetrics.horizontalAdvance(QStringLiteral("W…")),
                                   parts.column.width() - (badgeWidth ? badgeWidth + itemSpacing : 0));
    const int titleWidth = std::min(int(std::ceil(QFontMetricsF(m_titleFont).horizontalAdvance(title))), titleRoom);
    parts.title = QRect(left, titleTop, titleWidth, titleLine);
    if (badgeWidth)
        parts.badge = QRect(left + titleWidth + itemSpacing, titleTop + (titleLine - badgeHeight(badgeMetrics)) / 2,
                            badgeWidth, badgeHeight(badgeMetrics));
    parts.info = QRect(left, titleTop + titleLine + lineSpacing, parts.column.width(), QFontMetrics(m_infoFont).height());
    return parts;
}

QPixmap MeetingRowDelegate::symbol(AppSymbol which, const QColor &color, double devicePixelRatio) const
{
    // Colour with alpha and pixel ratio are part of the key, so a changed palette or a screen of
    // another scale gets its own pixmap and not a stale one.
    const QString key =
        QStringLiteral("%1-%2-%3").arg(int(which)).arg(color.rgba(), 0, 16).arg(devicePixelRatio);
    auto found = m_symbols.constFind(key);
    if (found != m_symbols.constEnd())
        return *found;
    const QPixmap pixmap =
        appSymbolIcon(which, color, symbolSize).pixmap(QSize(int(symbolSize), int(symbolSize)), devicePixelRatio);
    m_symbols.insert(key, pixmap);
    return pixmap;
}

QRect MeetingRowDelegate::cardRect(const QStyleOptionViewItem &option)
const
{
    // The list's rows all have one size hint; the card spans the viewport,
    // with or without the scroll bar beside it.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const int width = view ? view->viewport()->width() - option.rect.x() : option.rect.width();
    return {option.rect.x(), option.rect.y(), width, cardHeight()};
}

void MeetingRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Meeting *meeting = UpcomingListModel::meetingAt(index);
    if (!meeting)
        return;
    // The clock is read at each painting, so the date text and the past mark change only when the
    // row is repainted.
    const MeetingRowLook look = MeetingRowLook::of(*meeting, m_clock->now());
    const QRect card = cardRect(option);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // An inner hairline: the outline sits inside the card.
    const double inset = 0.25;
    const QPainterPath shape = continuousRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), 10 - inset);
    painter->fillPath(shape, ofPrimary(0.055));
    painter->setPen(QPen(ofPrimary(0.1), 0.5));
    painter->drawPath(shape);

    // The buttons, with the hover and keyboard marks of the popover's other symbol buttons.
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    for (RowAction action : {RowAction::preview, RowAction::remove}) {
        const QRect box = actionRect(card, action, look.deletable);
        if (box.isNull())
            continue;
        // Both must match, as the action alone would light the same button in each row.
        const bool hot = m_hotAction == action && m_hotIndex == index;
        if (hot) {
            QPainterPath hover;
            hover.addRoundedRect(QRectF(box), 5, 5);
            painter->fillPath(hover, ofPrimary(m_pressed ? 0.18 : 0.08));
        }
        // The keyboard action is one value for the whole delegate; the focus state picks the row
        // that shows it.
        if (focused && m_keyboardAction == action) {
            painter->setPen(QPen(accent(), 1.5));
            painter->setBrush(Qt::NoBrush);
            // Inset by half the pen's width, which keeps the ring inside the button's box.
            painter->drawRoundedRect(QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
        }
        const QPixmap icon = action == RowAction::preview ? symbol(AppSymbol::playFill, primary(), ratio)
                                                          : symbol(AppSymbol::trash, secondary(), ratio);
        // The pixmap's size is in device pixels: 22 at a ratio of 2 is 11 here, and (18 - 11) / 2
        // = 3.5 centres it.
        const QSizeF iconSize = QSizeF(icon.size()) / icon.devicePixelRatio();
        painter->drawPixmap(QPointF(box.x() + (box.width() - iconSize.width()) / 2,
                                    box.y() + (box.height() - iconSize.height()) / 2),
                            icon);
    }

    // Two lines of text, left of the buttons; drawText never reads markup.
    const RowLayout parts = layout(card, look);
    const QFontMetrics titleMetrics(m_titleFont);
    const QFontMetrics badgeMetrics(m_badgeFont);
    const QFontMetrics infoMetrics(m_infoFont);
    const QString title = look.title.section(u'\n', 0, 0);
    // Set after the buttons are drawn, since they lie outside the column. From here on, text that
    // is too long ends at the column's edge and cannot reach them.
    painter->setClipRect(parts.column);
    painter->setFont(m_titleFont);
    painter->setPen(primary());
    // Tested with the same rounded-up width as in layout(), so a title that just fits is drawn
    // whole and never handed to elidedText().
    const bool titleFits = parts.title.width() >= std::ceil(QFontMetricsF(m_titleFont).horizontalAdvance(title));
    painter->drawText(parts.title.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      titleFits ? title : titleMetrics.elidedText(title, Qt::ElideRight, parts.title.width()));
    if (look.sourceBadge) {
        const QRectF badge(parts.badge);
        painter->fillPath(capsulePath(badge.adjusted(0.4, 0.4, -0.4, -0.4)), look.sourceBadge->fill);
        painter->setFont(m_badgeFont);
        painter->setPen(look.sourceBadge->color);
        // Elided only past the badge's widest.
        const QRectF text = badge.adjusted(badgePaddingX, 0, -badgePaddingX, 0);
        // A badge narrower than 130 was sized to its text and shows it whole. At 130 the cap may
        // have cut in, and the text is elided to 130 - 12 = 118.
        painter->drawText(text.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          parts.badge.width() < badgeMaxWidth
                              ? look.sourceBadge->text
                              : badgeMetrics.elidedText(look.sourceBadge->text, Qt::ElideRight, int(text.width())));
    }

    painter->setFont(m_infoFont);
    const QRect infoLine = parts.info;
    int x = infoLine.x();
    // Draws one piece and moves x past it, so the order of the calls is the order on screen. A
    // text 80 wide puts the next one 86 further right; nothing is elided here, the clip cuts what
    // is too long.
    auto info = [&](const QString &text, const QColor &color) {
        painter->setPen(color);
        const int width = infoMetrics.horizontalAdvance(text);
        painter->drawText(QRect(x, infoLine.y(), width, infoLine.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + itemSpacing;
    };
    info(look.dateText, secondary());
    info(QStringLiteral("•"), secondary());
    info(look.ruleText, secondary());
    if (look.pastMark)
        info(look.pastMark->text, look.pastMark->color);
    // Takes back the clip, font and pen, which would otherwise carry over into whatever this
    // painter draws next.
    painter->restore();
}

} // namespace velmo
