#include "UpcomingListModel.h"

namespace velmo {

UpcomingListModel::UpcomingListModel(QObject *parent) : QAbstractListModel(parent) {}

void UpcomingListModel::setMeetings(const QList<Meeting> &meetings, bool showBreaks)
{
    beginResetModel();
    m_meetings = meetings;
    m_showBreaks = showBreaks;
    m_shown.clear();
    if (!showBreaks) {
        for (qsizetype i = 0; i < m_meetings.size(); ++i)
            if (!m_meetings[i].isBreak())
                m_shown.append(i);
    }
    endResetModel();
}

int UpcomingListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_showBreaks ? m_meetings.size() : m_shown.size());
}

const Meeting &UpcomingListModel::meeting(int row) const
{
    return m_meetings[m_showBreaks ? row : m_shown[row]];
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
