/*
 * Keeps the meetings behind the upcoming rows and maps each visible row to a place in that list.
 * With breaks shown the row is the place itself; with breaks hidden it goes through a list of the
 * other places. Counting, lookup and display text rest on this one mapping, which is rebuilt
 * inside a model reset.
 */
#include "UpcomingListModel.h"

namespace velmo {

UpcomingListModel::UpcomingListModel(QObject *parent) : QAbstractListModel(parent) {}

void UpcomingListModel::setMeetings(const QList<Meeting> &meetings, bool showBreaks)
{
    beginResetModel();
    m_meetings = meetings;
    m_showBreaks = showBreaks;
    // Stays empty while breaks are shown. Otherwise a meeting, a break and a meeting give {0, 2},
    // so row 1 reads place 2.
    m_shown.clear();
    if (!showBreaks) {
        // Read through at(): a write access would copy the shared list.
        m_shown.reserve(m_meetings.size());
        for (qsizetype i = 0; i < m_meetings.size(); ++i)
            if (!m_meetings.at(i).isBreak())
                m_shown.append(i);
        m_shown.squeeze();
    }
    endResetModel();
}

int UpcomingListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_showBreaks ? m_meetings.size() : m_shown.size());
}

// The row must lie between 0 and rowCount() - 1, as nothing is checked here. The reference holds
// until the next setMeetings().
const Meeting &UpcomingListModel::meeting(int row) const
{
    return m_meetings.at(m_showBreaks ? row : m_shown.at(row));
}

const Meeting *UpcomingListModel::meetingAt(const QModelIndex &index)
{
    const auto *model = qobject_cast<const UpcomingListModel *>(index.model());
    if (!model || !index.isValid() || index.row() >= model->rowCount())
        return nullptr;
    return &model->meeting(index.row());
}

QVariant UpcomingListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Meeting &row = meeting(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case Qt::AccessibleDescriptionRole:
        return row.reminderRule.displayName();
    default:
        return {};
    }
}

} // namespace velmo
