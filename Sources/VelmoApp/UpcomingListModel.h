#pragma once

#include "Models/Meeting.h"

#include <QAbstractListModel>
#include <QList>

namespace velmo {

// The meetings the upcoming list shows, in the store's order: the store's
// list itself (shared, not copied) and, while breaks are hidden, the
// positions of the others in it.
class UpcomingListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit UpcomingListModel(QObject *parent = nullptr);

    void setMeetings(const QList<Meeting> &meetings, bool showBreaks);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const Meeting &meeting(int row) const;
    // The meeting of a row of this model, or none.
    static const Meeting *meetingAt(const QModelIndex &index);

private:
    QList<Meeting> m_meetings;
    bool m_showBreaks = false;
    QList<qsizetype> m_shown;
};

} // namespace velmo
