#pragma once

#include "MeetingRowDelegate.h"

#include <QListView>

#include <memory>

namespace velmo {

class UpcomingListModel;

// The rows of the upcoming list: painted cards, only those on screen, with
// their preview and delete buttons. Up to four rows sit in the page at their
// own height; from five on the list scrolls in a view of fixed height.
// Keyboard: the arrows move between rows (left and right between a row's
// buttons), Return or Space presses the marked button, Delete removes a
// manual reminder.
class UpcomingListView : public QListView {
    Q_OBJECT
public:
    static constexpr int scrollingFrom = 5;

    UpcomingListView(UpcomingListModel *model, std::shared_ptr<const Clock> clock, int scrollHeight,
                     QWidget *parent = nullptr);

    // Follows the number of rows: their height, or the scrolling form.
    void fitRows();
    bool scrolls() const { return m_scrolls; }

    // Where a row's button is, in the viewport; empty when the row has none.
    QRect actionRect(int row, RowAction action) const;
    // Where a row's parts are drawn, in the viewport.
    MeetingRowDelegate::RowLayout rowLayout(int row) const;

Q_SIGNALS:
    void previewRequested(const velmo::Meeting &meeting);
    void deleteRequested(const QUuid &id);
    // The pointer came to rest on a row's preview button, and left it (or the
    // list went out of sight): a click may follow, then no longer.
    void previewLikely(const velmo::Meeting &meeting);
    void previewNoLongerLikely();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    struct Hit {
        QModelIndex index;
        RowAction action = RowAction::none;
    };
    // The keyboard's row and button, kept across a reset of the model.
    struct KeyboardMark {
        QUuid id;
        int row = -1;
        RowAction action = RowAction::preview;
    };
    KeyboardMark keyboardMark() const;
    void restoreKeyboardMark(const KeyboardMark &mark);
    QRect rowRect(const QModelIndex &index) const;
    void updateRow(const QModelIndex &index);
    Hit hitAt(const QPoint &position) const;
    bool isDeletable(const QModelIndex &index) const;
    void setHot(const Hit &hit, bool pressed);
    void trigger(const QModelIndex &index, RowAction action);

    UpcomingListModel *m_model;
    MeetingRowDelegate *m_delegate;
    int m_scrollHeight;
    bool m_scrolls = false;
    Hit m_hot;
    Hit m_pressed;
    KeyboardMark m_kept;
};

} // namespace velmo
