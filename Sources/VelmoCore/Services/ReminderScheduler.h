#pragma once

#include "Models/BreakModels.h"
#include "Models/Meeting.h"
#include "Platform/Clock.h"
#include "Services/TriggerIndex.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace velmo {

class MeetingStore;

// Turns meetings and a moment into the reminders that have just come due.
struct ReminderEvaluator {
    // How late, in seconds, a reminder may still be shown.
    double graceWindow = 45;

    // The events whose trigger lies between 0 and graceWindow seconds before
    // `now` (both included) and whose id is not in `firedEventIDs`, ordered by
    // scheduledAt; equal moments keep the order of `meetings`. Meetings with no
    // trigger near `now` cost a few comparisons and no allocation.
    QList<ReminderEvent> dueReminders(const QList<Meeting> &meetings, const QDateTime &now,
                                      const QSet<QString> &firedEventIDs) const;
};

// The clock of the system: it decides which single reminder is on screen,
// and reports each change through the two callbacks. It ticks on every whole
// second of the wall clock (for the badge and the countdowns) and, between
// two of those, at the very moment a reminder, a snooze or a break's end
// comes due. Each reminder fires at most once. Main thread only.
class ReminderScheduler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime lastTickDate READ lastTickDate NOTIFY lastTickDateChanged)

public:
    // One snoozed reminder waiting to come back.
    struct PendingSnooze {
        QUuid id;
        QDateTime fireAt;
        // A copy; a snoozed break is moved to start at fireAt.
        Meeting meeting;
        // Snoozed from a preview: its meeting need not be in the store.
        bool fromPreview = false;
    };

    ReminderScheduler(MeetingStore *store, double graceWindow, std::shared_ptr<const Clock> clock = {},
                      QObject *parent = nullptr);
    ~ReminderScheduler() override;

    // The event on screen; none while nothing is shown.
    const std::optional<ReminderEvent> &activeReminder() const { return m_activeReminder; }
    // The moment of the last tick; the moment of construction before the first.
    const QDateTime &lastTickDate() const { return m_lastTickDate; }
    const ReminderEvaluator &evaluator() const { return m_evaluator; }
    const QList<PendingSnooze> &pendingSnoozes() const { return m_pendingSnoozes; }
    bool isRunning() const { return m_timer != nullptr; }

    // Called each time an event becomes the active reminder, and each time the
    // active reminder is dismissed. The owner captures itself weakly.
    std::function<void(const ReminderEvent &)> onReminderTriggered;
    std::function<void()> onReminderDismissed;
    // Called when a preview may be asked for soon (the pointer or the
    // keyboard focus rests on its button), with an event like the one it
    // would show, so that its overlay can be got ready; and when that is no
    // longer likely.
    std::function<void(const ReminderEvent &)> onPreviewExpected;
    std::function<void()> onPreviewNoLongerExpected;

    // Ticks once at once, then at each next wake-up. A second start() while
    // running does nothing.
    void start();
    // Ends the timer; snoozes, fired reminders and the active reminder stay.
    void stop();
    // One step of the clock at `now`.
    void tick(const QDateTime &now);
    // When the next tick is planned (while running): the next whole second
    // after the last tick, or the next moment something comes due, whichever
    // is first.
    std::optional<QDateTime> nextWakeAt() const;
    // The reminder of the store that comes due next, when its moment lies
    // within `withinSeconds` after `now`: what will most likely be shown
    // then, so that it can be got ready. Snoozes and previews are not foreseen.
    std::optional<ReminderEvent> nextDueReminder(const QDateTime &now, double withinSeconds);

    // Queues the active reminder to come back `seconds` after `now`, then dismisses it.
    void snoozeActiveReminder(double seconds, const QDateTime &now);
    void dismissActiveReminder();

    // Shows `meeting` at once as a preview, replacing whatever is on screen.
    void triggerPreview(const Meeting &meeting);
    // Previews the built-in sample meeting, starting `seconds` from now.
    void triggerSampleOverlay(double seconds);
    // Previews a break of `kind` lasting `durationMinutes` (at least 1), starting now.
    void triggerBreakPreview(BreakKind kind, qint64 durationMinutes);
    // The same three previews foreseen: nothing is shown, the owner hears of
    // what would be through onPreviewExpected.
    void expectPreview(const Meeting &meeting);
    void expectSampleOverlay(double seconds);
    void expectBreakPreview(BreakKind kind, qint64 durationMinutes);
    void stopExpectingPreview();

    // "Now", "12m" or none: the text beside the tray icon, for `moment` or, without
    // one, for the last tick.
    std::optional<QString> menuBarBadgeText(const std::optional<QDateTime> &moment = std::nullopt) const;
    // The first meeting or break of the store that starts after `moment` minus 60 seconds.
    std::optional<Meeting> nextUpcomingMeeting(const QDateTime &moment) const;

Q_SIGNALS:
    void activeReminderChanged();
    void lastTickDateChanged();

private:
    void setActiveReminder(std::optional<ReminderEvent> event);
    void show(const ReminderEvent &event);
    // The event a preview of `meeting` shows now.
    ReminderEvent previewEvent(const Meeting &meeting) const;
    Meeting sampleMeeting(double seconds) const;
    Meeting breakPreviewMeeting(BreakKind kind, qint64 durationMinutes) const;
    QList<ReminderEvent> releaseDueSnoozes(const QDateTime &now);
    bool hasConflictingMeeting(const Meeting &breakMeeting, const QDateTime &now) const;
    bool wouldDisplaceLongBreak(const ReminderEvent &event) const;
    bool storeHolds(const QUuid &meetingID) const;
    static std::optional<ReminderEvent> prioritizedMeetingEvent(const QList<ReminderEvent> &events);
    const QList<Meeting> &storeMeetings() const;
    const TriggerIndex &triggerIndex();
    // Arms the timer for the next wake-up after `nowMs`.
    void planWake(qint64 nowMs);

    QPointer<MeetingStore> m_store;
    std::shared_ptr<const Clock> m_clock;
    ReminderEvaluator m_evaluator;
    std::optional<ReminderEvent> m_activeReminder;
    QDateTime m_lastTickDate;
    QSet<QString> m_firedEventIDs;
    QTimer *m_timer = nullptr;
    qint64 m_nextWakeMs = 0;
    QList<PendingSnooze> m_pendingSnoozes;
    TriggerIndex m_triggerIndex;
    bool m_triggerIndexStale = true;
};

} // namespace velmo
