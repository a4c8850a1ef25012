#pragma once

#include "Models/Meeting.h"
#include "Platform/Clock.h"
#include "SymbolIcons.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>

namespace velmo {

// The two buttons of a row.
enum class RowAction { none, preview, remove };

// What one card of the upcoming list shows.
struct MeetingRowLook {
    struct Tinted {
        QString text;
        QColor color;
        QColor fill;
    };

    QString title;
    // None for a manual reminder.
    std::optional<Tinted> sourceBadge;
    QString dateText;
    QString ruleText;
    // Only while the start lies before the moment the row is drawn.
    std::optional<Tinted> pastMark;
    // Only manual reminders can be deleted here.
    bool deletable = false;

    static MeetingRowLook of(const Meeting &meeting, const QDateTime &now);
};

// Paints the cards of the upcoming list: only the rows on screen are drawn,
// from the meeting itself; the view hands in which button is hovered,
// pressed or has the keyboard.
class MeetingRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Between two cards.
    static constexpr int rowSpacing = 8;

    explicit MeetingRowDelegate(std::shared_ptr<const Clock> clock, QObject *parent = nullptr);

    // A card's height, without the spacing under it.
    int cardHeight() const;
    static QString toolTip(RowAction action);

    // Where the parts of a card drawn in `itemRect` sit.
    struct RowLayout {
        QRect card;
        QRect title;
        QRect badge;
        QRect info;
        QRect column;
    };
    RowLayout layout(const QRect &itemRect, const MeetingRowLook &look) const;

    // Where a button of the card drawn in `itemRect` sits.
    QRect actionRect(const QRect &itemRect, RowAction action, bool deletable) const;
    RowAction actionAt(const QRect &itemRect, const QPoint &position, bool deletable) const;

    void setHot(const QPersistentModelIndex &index, RowAction action, bool pressed);
    void setKeyboardAction(RowAction action) { m_keyboardAction = action; }
    RowAction keyboardAction() const { return m_keyboardAction; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QRect cardRect(const QStyleOptionViewItem &option) const;
    QPixmap symbol(AppSymbol symbol, const QColor &color, double devicePixelRatio) const;

    std::shared_ptr<const Clock> m_clock;
    QFont m_titleFont;
    QFont m_badgeFont;
    QFont m_infoFont;
    QPersistentModelIndex m_hotIndex;
    RowAction m_hotAction = RowAction::none;
    bool m_pressed = false;
    RowAction m_keyboardAction = RowAction::preview;
    // Rendered once per colour and scale, not per row.
    mutable QHash<QString, QPixmap> m_symbols;
};

} // namespace velmo
