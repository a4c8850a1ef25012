/*
 * Turns pointer and key input on painted cards into preview and delete signals. Pointer positions
 * become a row and a button, which is lit as hot; a press and release on the same button, or a key
 * on the current row, ends in one trigger step that emits the signal. Each reset of the model
 * drops the pointer state, fits the height to the new row count and puts the keyboard back on its
 * meeting.
 */
#include "UpcomingListView.h"

#include "UpcomingListModel.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace velmo {

UpcomingListView::UpcomingListView(UpcomingListModel *model, std::shared_ptr<const Clock> clock, int scrollHeight,
                                   QWidget *parent)
    : QListView(parent), m_model(model), m_delegate(new MeetingRowDelegate(std::move(clock), this)),
      m_scrollHeight(scrollHeight)
{
    setModel(model);
    setItemDelegate(m_delegate);
    // Every card has the same height: the view never asks each row for its size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAccessibleName(QStringLiteral("Upcoming Meetings"));
    verticalScrollBar()->setSingleStep(m_delegate->cardHeight() / 2);
    // The mark is taken while the old rows can still be read. setModel() ran earlier and hooked up
    // the base view's own reset, so that reset is done, and the current index cleared, before the
    // handler below sets a new one.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_kept = keyboardMark(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // The hot index belongs to the old rows, so the state is cleared by hand here: setHot()
        // would compare it with the new rows and repaint by it. The signal still has to go out, or
        // the receiver would keep expecting a preview.
        if (m_hot.action == RowAction::preview)
            Q_EMIT previewNoLongerLikely();
        m_hot = {};
        // Index equality compares row numbers, not meetings. Without this, a press before the
        // reset and a release after it could act on whichever meeting has moved into that row.
        m_pressed = {};
        m_delegate->setHot({}, RowAction::none, false);
        m_delegate->setKeyboardAction(RowAction::preview);
        fitRows();
        restoreKeyboardMark(std::exchange(m_kept, {}));
    });
    fitRows();
}

// Runs in the constructor and after each reset. Three rows give three cards and two gaps; no rows
// would give minus one gap, which the clamp turns into 0. From five rows the height is
// m_scrollHeight, whatever the count.
void UpcomingListView::fitRows()
{
    const int rows = m_model->rowCount();
    m_scrolls = rows >= scrollingFrom;
    setVerticalScrollBarPolicy(m_scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int pitch = m_delegate->cardHeight() + MeetingRowDelegate::rowSpacing;
    setFixedHeight(m_scrolls ? m_scrollHeight : std::max(0, rows * pitch - MeetingRowDelegate::rowSpacing));
    // Laid out now, not on the first paint: the scroll bar is there from the first frame.
    doItemsLayout();
}

void UpcomingListView::updateGeometries()
{
    QListView::updateGeometries();
    // The last card has no spacing under it: the list ends with the card.
    QScrollBar *bar = verticalScrollBar();
    // The base class has just computed this maximum, so the correction has to follow its call. The
    // clamp keeps the range at 0 when the rows fit and there is nothing to scroll.
    bar->setMaximum(std::max(0, bar->maximum() - MeetingRowDelegate::rowSpacing));
    bar->setPageStep(viewport()->height());
}

QRect UpcomingListView::actionRect(int row, RowAction action) const
{
    const QModelIndex index = m_model->index(row);
    return m_delegate->actionRect(rowRect(index), action, isDeletable(index));
}

// Gives an empty layout when the row does not exist.
MeetingRowDelegate::RowLayout UpcomingListView::rowLayout(int row) const
{
    const QModelIndex index = m_model->index(row);
    const Meeting *meeting = UpcomingListModel::meetingAt(index);
    if (!meeting)
        return {};
    return m_delegate->layout(rowRect(index), MeetingRowLook::of(*meeting, QDateTime::currentDateTimeUtc()));
}

QRect UpcomingListView::rowRect(const QModelIndex &index) const
{
    // The rows' size hint is one pixel wide: each card spans the viewport.
    QRect rect = visualRect(index);
    rect.setLeft(0);
    rect.setWidth(viewport()->width());
    return rect;
}

void UpcomingListView::updateRow(const QModelIndex &index)
{
    if (index.isValid())
        viewport()->update(rowRect(index));
}

// Only manual reminders have a delete button. Layout, hit testing and keys all ask here, so they
// agree on which rows have one.
bool UpcomingListView::isDeletable(const QModelIndex &index) const
{
    const Meeting *meeting = UpcomingListModel::meetingAt(index);
    return meeting && meeting->isManual();
}

// Three results are possible: no index (below the rows), an index with no action (on a card but
// beside its buttons), or both. Callers therefore test the action before they treat the hit as a
// button.
UpcomingListView::Hit UpcomingListView::hitAt(const QPoint &position) const
{
    // Looks up the row by height alone. The items are one pixel wide, so the pointer's real x
    // could miss them; it counts only in the button test below.
    const QModelIndex index = indexAt(QPoint(0, position.y()));
    if (!index.isValid())
        return {};
    return {index, m_delegate->actionAt(rowRect(index), position, isDeletable(index))};
}

// The single place where the hot button changes during pointer input. Moving from row 1's preview
// button to row 2's emits previewNoLongerLikely and then previewLikely; moving within one button
// emits neither, so the two signals stay paired.
void UpcomingListView::setHot(const Hit &hit, bool pressed)
{
    const QModelIndex before = m_hot.index;
    const bool previewBefore = m_hot.action == RowAction::preview;
    const bool preview = hit.action == RowAction::preview;
    const bool samePreview = previewBefore && preview && hit.index == before;
    m_hot = hit;
    if (previewBefore && !samePreview)
        Q_EMIT previewNoLongerLikely();
    if (preview && !samePreview) {
        if (const Meeting *meeting = UpcomingListModel::meetingAt(hit.index))
            Q_EMIT previewLikely(*meeting);
    }
    // On a card but off its buttons the delegate gets an empty index, so no row counts as hot.
    m_delegate->setHot(hit.action == RowAction::none ? QPersistentModelIndex() : QPersistentModelIndex(hit.index),
                       hit.action, pressed);
    viewport()->setCursor(hit.action == RowAction::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Both rows are repainted: the old one loses its highlight and the new one gains it. Invalid
    // indexes are skipped.
    updateRow(before);
    updateRow(hit.index);
}

void UpcomingListView::mouseMoveEvent(QMouseEvent *event)
{
    const Hit hit = hitAt(event->position().toPoint());
    // m_pressed stays set while the pointer is dragged away, so the button looks released outside
    // and pressed again when the pointer comes back.
    const bool pressed = m_pressed.action != RowAction::none && hit.index == m_pressed.index &&
                         hit.action == m_pressed.action;
    setHot(hit, pressed);
    event->accept();
}

void UpcomingListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press beside the buttons is stored with no action, so the release that follows triggers
    // nothing.
    m_pressed = hitAt(event->position().toPoint());
    setHot(m_pressed, m_pressed.action != RowAction::none);
    event->accept();
}

void UpcomingListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Hit released = hitAt(event->position().toPoint());
    // Copied and cleared before anything is emitted: the signal from trigger() can change the
    // store and reset the model while this handler is still running.
    const Hit pressed = m_pressed;
    m_pressed = {};
    setHot(released, false);
    event->accept();
    // A button acts when the press and the release fall on it, as a push button does.
    if (pressed.action != RowAction::none && released.action == pressed.action && released.index == pressed.index)
        trigger(pressed.index, pressed.action);
}

void UpcomingListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click presses the button again.
    mousePressEvent(event);
}

void UpcomingListView::leaveEvent(QEvent *event)
{
    setHot({}, false);
    QListView::leaveEvent(event);
}

// The id finds the meeting again if its row moves, and the row number serves when the meeting is
// gone. With no current row the mark keeps row -1, which the restore step takes as nothing to do.
UpcomingListView::KeyboardMark UpcomingListView::keyboardMark() const
{
    const Meeting *meeting = UpcomingListModel::meetingAt(currentIndex());
    if (!meeting)
        return {};
    return {meeting->id, currentIndex().row(), m_delegate->keyboardAction()};
}

void UpcomingListView::restoreKeyboardMark(const KeyboardMark &mark)
{
    // Every change of the stores resets the model: the keyboard stays on its
    // meeting, or where a deleted one was, instead of falling out of the list.
    const int rows = m_model->rowCount();
    if (mark.row < 0 || rows == 0)
        return;
    int row = -1;
    for (int candidate = 0; candidate < rows && row < 0; ++candidate)
        if (m_model->meeting(candidate).id == mark.id)
            row = candidate;
    const bool same = row >= 0;
    // The meeting is gone: the same row number now holds its successor. If the last of five rows
    // (row 4) was deleted, four remain and min(4, 3) picks row 3.
    if (!same)
        row = std::min(mark.row, rows - 1);
    const QModelIndex index = m_model->index(row);
    // This calls currentChanged(), which sets the keyboard action back to preview, so the saved
    // action can only be applied afterwards. NoUpdate moves the current row without selecting it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // A row that merely took a deleted one's place starts at preview, so pressing Return again
    // does not delete the next reminder. The remove action also returns only if the meeting still
    // has that button.
    if (same && (mark.action != RowAction::remove || isDeletable(index))) {
        m_delegate->setKeyboardAction(mark.action);
        updateRow(index);
    }
}

void UpcomingListView::hideEvent(QHideEvent *event)
{
    // The popover closed under the pointer: no leave comes.
    if (m_hot.action == RowAction::preview)
        setHot({}, false);
    QListView::hideEvent(event);
}

void UpcomingListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Each row is entered at its preview button.
    m_delegate->setKeyboardAction(RowAction::preview);
    QListView::currentChanged(current, previous);
    updateRow(previous);
    updateRow(current);
}

void UpcomingListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    updateRow(currentIndex());
}

void UpcomingListView::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    updateRow(currentIndex());
}

// Handled keys are accepted even when they do nothing, such as Right on a row without a delete
// button, so neither the base view nor a parent acts on them. Up, Down and the rest go to the base
// view, which moves the current row.
void UpcomingListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (current.isValid() && isDeletable(current)) {
            m_delegate->setKeyboardAction(event->key() == Qt::Key_Right ? RowAction::remove : RowAction::preview);
            updateRow(current);
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current.isValid())
            trigger(current, m_delegate->keyboardAction());
        event->accept();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Works whichever button is marked on the row.
        if (current.isValid() && isDeletable(current))
            trigger(current, RowAction::remove);
        event->accept();
        return;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

bool UpcomingListView::viewportEvent(QEvent *event)
{
    // The pointer may leave the rows for the scroll bar, still inside the
    // view: no button stays lit behind it.
    if (event->type() == QEvent::Leave)
        setHot({}, false);
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Hit hit = hitAt(help->pos());
        if (hit.action == RowAction::none) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The text comes from the delegate, since the model has no tooltip role. The button's
            // rectangle makes the tip vanish once the pointer leaves that button.
            QToolTip::showText(help->globalPos(), MeetingRowDelegate::toolTip(hit.action), viewport(),
                               actionRect(hit.index.row(), hit.action));
        }
        return true;
    }
    return QListView::viewportEvent(event);
}

// Pointer and keyboard both end here. The index is looked up again, and a remove is checked once
// more against the meeting itself, so an event that is not manual never emits deleteRequested.
void UpcomingListView::trigger(const QModelIndex &index, RowAction action)
{
    const Meeting *meeting = UpcomingListModel::meetingAt(index);
    if (!meeting)
        return;
    // The store may change under the signal (a delete): act on a copy.
    const Meeting chosen = *meeting;
    if (action == RowAction::preview)
        Q_EMIT previewRequested(chosen);
    else if (action == RowAction::remove && chosen.isManual())
        Q_EMIT deleteRequested(chosen.id);
}

} // namespace velmo
