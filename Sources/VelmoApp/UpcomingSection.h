#pragma once

#include "MeetingRowDelegate.h"
#include "Models/Meeting.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QLatin1String>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QToolButton;

namespace velmo {

class CapsuleLabel;
class MeetingStore;
class ReminderScheduler;
class SettingsStore;
class UpcomingListModel;
class UpcomingListView;

// The empty list's hint: the desktop's calendar store goes by the name the
// rest of the application gives it.
inline constexpr QLatin1String upcomingEmptyHint{
    "Connect Google/System Calendar in Settings or click + to add a reminder."};

// The popover's first page: every meeting of the store (breaks as the user
// chooses), with preview and delete, and the header that counts them. The
// list is read from the stores while the page is on screen: changes that come
// while it is hidden are taken in once, when it shows again.
class UpcomingSection : public QWidget {
    Q_OBJECT
public:
    // Meetings from 5 on scroll inside a view of this height.
    static constexpr int scrollHeight = 236;

    UpcomingSection(MeetingStore *store, ReminderScheduler *scheduler, SettingsStore *settingsStore,
                    std::shared_ptr<const Clock> clock, QWidget *parent = nullptr);

    // Closes the popover window before a preview comes up.
    std::function<void()> onDismissPopover;

    QList<Meeting> displayedMeetings() const;
    // Today: the time alone; another day: the medium date and the time, as the locale writes them.
    static QString meetingDateTimeText(const QDateTime &date, const QDateTime &now);

    // Each time the popover opens: takes in what changed while it was
    // closed, or draws the rows again (the past marks follow the clock).
    void appear();
    // Reads the list from the stores now.
    void reload();

    QPushButton *breaksChip() const { return m_breaksChip; }
    QToolButton *addButton() const { return m_addButton; }
    CapsuleLabel *countCapsule() const { return m_count; }
    QWidget *emptyState() const { return m_empty; }
    UpcomingListView *listView() const { return m_list; }
    int rowCount() const;
    const Meeting &rowMeeting(int row) const;
    // What the row shows, drawn now.
    MeetingRowLook rowLook(int row) const;

Q_SIGNALS:
    void composerRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void storesChanged();
    void toggleBreaks();
    void styleBreaksChip();
    void preview(const Meeting &meeting);

    QPointer<MeetingStore> m_store;
    QPointer<ReminderScheduler> m_scheduler;
    QPointer<SettingsStore> m_settingsStore;
    std::shared_ptr<const Clock> m_clock;
    CapsuleLabel *m_count;
    QPushButton *m_breaksChip;
    QToolButton *m_addButton;
    QWidget *m_empty;
    UpcomingListModel *m_model;
    UpcomingListView *m_list;
    // The stores changed since the list was last read.
    bool m_stale = true;
};

} // namespace velmo
