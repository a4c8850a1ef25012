#pragma once

#include "Models/CalendarModels.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace velmo {

class CalendarSyncCoordinator;

// One calendar with its check box, colour dot, title, "Primary" tag and,
// when asked, its account name.
class CalendarCheckRow : public QAbstractButton {
    Q_OBJECT
public:
    CalendarCheckRow(CalendarDescriptor calendar, bool showAccountName, QWidget *parent = nullptr);

    const CalendarDescriptor &calendar() const { return m_calendar; }
    // The dot's colour: the calendar's own, or the accent colour when it has none.
    QColor dotColor() const;
    bool showsAccountName() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    CalendarDescriptor m_calendar;
    bool m_showAccountName;
};

// The calendars of a source, each with a check box bound to the selection.
// Ticking one saves the selection and starts a sync.
class CalendarChecklist : public QWidget {
    Q_OBJECT
public:
    CalendarChecklist(CalendarSyncCoordinator &coordinator, QString emptyText, bool showAccountName,
                      QWidget *parent = nullptr);

    // Rebuilds the rows only when the list changed; the ticks always follow the selection.
    void setCalendars(const QList<CalendarDescriptor> &calendars);
    void refreshSelection();

    QList<CalendarCheckRow *> rows() const { return m_rows; }
    // Shown instead of the rows when there are none.
    QLabel *emptyLabel() const { return m_empty; }

private:
    CalendarSyncCoordinator &m_coordinator;
    bool m_showAccountName;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_empty = nullptr;
    QList<CalendarDescriptor> m_calendars;
    QList<CalendarCheckRow *> m_rows;
    bool m_built = false;
};

} // namespace velmo
