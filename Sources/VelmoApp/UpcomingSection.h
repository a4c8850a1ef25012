#pragma once

#include "Models/Meeting.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QLatin1String>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace velmo {

class CapsuleLabel;
class MeetingStore;
class ReminderScheduler;
class SettingsStore;

// The empty list's hint: the desktop's calendar store goes by the name the
// rest of the application gives it.
inline constexpr QLatin1String upcomingEmptyHint{
    "Connect Google/System Calendar in Settings or click + to add a reminder."};

// One card of the upcoming list.
class MeetingRow : public QWidget {
    Q_OBJECT
public:
    MeetingRow(const Meeting &meeting, const QDateTime &now, QWidget *parent = nullptr);

    const Meeting &meeting() const { return m_meeting; }
    // None for a manual reminder.
    CapsuleLabel *sourceBadge() const { return m_badge; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *pastMark() const { return m_past; }
    QToolButton *previewButton() const { return m_preview; }
    // Only for manual reminders.
    QToolButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void previewRequested(const velmo::Meeting &meeting);
    void deleteRequested(const QUuid &id);

private:
    Meeting m_meeting;
    CapsuleLabel *m_badge = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_past = nullptr;
    QToolButton *m_preview = nullptr;
    QToolButton *m_delete = nullptr;
};

// The popover's first page: every meeting of the store (breaks as the user
// chooses), with preview and delete, and the header that counts them.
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

    // Draws the rows again (the past marks follow the clock).
    void reload();

    QPushButton *breaksChip() const { return m_breaksChip; }
    QToolButton *addButton() const { return m_addButton; }
    CapsuleLabel *countCapsule() const { return m_count; }
    QWidget *emptyState() const { return m_empty; }
    QScrollArea *scrollArea() const { return m_scroll; }
    const QList<MeetingRow *> &rows() const { return m_rows; }

Q_SIGNALS:
    void composerRequested();

private:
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
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_contentLayout;
    QList<MeetingRow *> m_rows;
};

} // namespace velmo
