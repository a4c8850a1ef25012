#include "Services/ReminderScheduler.h"

#include "Models/WholeSeconds.h"
#include "Services/MeetingStore.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

constexpr qint64 minuteMs = 60 * 1000;
// Breaks and meetings whose starts lie closer than this clash; a short break
// this close to a long one belongs to it.
constexpr qint64 coincidenceMs = 60 * 1000;
constexpr qint64 previewStartingNowMs = 5 * 1000;

Meeting movedToStartAt(Meeting meeting, const QDateTime &start)
{
    const qint64 lengthMs = std::max(meeting.startTime.msecsTo(*meeting.endTime), minuteMs);
    meeting.startTime = start;
    meeting.endTime = start.addMSecs(lengthMs);
    return meeting;
}

QString breakTitle(BreakKind kind, qint64 minutes)
{
    return displayName(kind) + QStringLiteral(" (") + QString::number(minutes) + QStringLiteral("m)");
}

} // namespace

// MARK: ReminderEvaluator

QList<ReminderEvent> ReminderEvaluator::dueReminders(const QList<Meeting> &meetings, const QDateTime &now,
                                                     const QSet<QString> &firedEventIDs) const
{
    QList<ReminderEvent> due;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const double graceMs = std::isnan(graceWindow) ? 0.0 : graceWindow * 1000.0;
    // A millisecond of slack on either side: the exact test follows.
    const qint64 earliestMs = nowMs - saturatedMilliseconds(graceWindow) - 1;
    const auto nearNow = [&](qint64 ms) { return ms >= earliestMs && ms <= nowMs + 1; };
    for (const Meeting &meeting : meetings) {
        // Only a meeting with a trigger near now is worth its trigger list,
        // which costs an allocation.
        const qint64 startMs = meeting.startTime.toMSecsSinceEpoch();
        if (!nearNow(startMs) && !nearNow(startMs - TriggerIndex::leadMs(meeting.reminderRule)))
            continue;
        for (const ScheduledTrigger &trigger : meeting.reminderRule.triggers(meeting.startTime)) {
            const qint64 lateMs = trigger.date.msecsTo(now);
            if (lateMs < 0 || double(lateMs) > graceMs)
                continue;
            ReminderEvent event(meeting, trigger.kind, trigger.date);
            if (!firedEventIDs.contains(event.id()))
                due.append(std::move(event));
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const ReminderEvent &a, const ReminderEvent &b) { return a.scheduledAt() < b.scheduledAt(); });
    return due;
}

// MARK: ReminderScheduler

ReminderScheduler::ReminderScheduler(MeetingStore *store, double graceWindow, std::shared_ptr<const Clock> clock,
                                     QObject *parent)
    : QObject(parent),
      m_store(store),
      m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      m_evaluator{graceWindow},
      m_lastTickDate(m_clock->now())
{
    if (store) {
        connect(store, &MeetingStore::meetingsChanged, this, [this] {
            m_triggerIndexStale = true;
            // A meeting added for a moment sooner than the planned wake-up.
            if (m_timer)
                planWake(m_clock->now().toMSecsSinceEpoch());
        });
    }
}

ReminderScheduler::~ReminderScheduler() = default;

void ReminderScheduler::start()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // Wake-ups aim at a moment; a coarse timer could be 5 % of the wait late.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Tick from the event loop rather than inside the timer's callback, and
        // read the clock only then: a late tick sees a later moment.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_timer)
                    tick(m_clock->now());
            },
            Qt::QueuedConnection);
    });
    tick(m_clock->now());
}

void ReminderScheduler::stop()
{
    delete m_timer;
    m_timer = nullptr;
}

std::optional<QDateTime> ReminderScheduler::nextWakeAt() const
{
    if (!m_timer)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(m_nextWakeMs, QTimeZone::utc());
}

const QList<Meeting> &ReminderScheduler::storeMeetings() const
{
    static const QList<Meeting> noMeetings;
    return m_store ? m_store->meetings() : noMeetings;
}

const TriggerIndex &ReminderScheduler::triggerIndex()
{
    const QList<Meeting> &meetings = storeMeetings();
    if (m_triggerIndexStale || !m_triggerIndex.describes(meetings)) {
        m_triggerIndex.rebuild(meetings);
        m_triggerIndexStale = false;
    }
    return m_triggerIndex;
}

std::optional<ReminderEvent> ReminderScheduler::nextDueReminder(const QDateTime &now, double withinSeconds)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const std::optional<qint64> nextMs = triggerIndex().firstAfter(nowMs);
    if (!nextMs || *nextMs - nowMs > saturatedMilliseconds(withinSeconds))
        return std::nullopt;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*nextMs, QTimeZone::utc());
    const QList<Meeting> near = triggerIndex().meetingsBetween(storeMeetings(), *nextMs - 1, *nextMs + 1);
    QList<ReminderEvent> meetingEvents;
    std::optional<ReminderEvent> firstBreak;
    for (ReminderEvent &event : m_evaluator.dueReminders(near, at, m_firedEventIDs)) {
        if (event.scheduledAt() <= now)
            continue;
        if (!event.meeting().isBreak())
            meetingEvents.append(std::move(event));
        else if (!firstBreak)
            firstBreak = std::move(event);
    }
    if (auto chosen = prioritizedMeetingEvent(meetingEvents))
        return chosen;
    return firstBreak;
}

void ReminderScheduler::planWake(qint64 nowMs)
{
    if (!m_timer)
        return;
    // The next whole second keeps the texts on the second; anything that
    // comes due before it gets a wake-up of its own.
    qint64 wakeMs = (nowMs / 1000 + 1) * 1000;
    if (nowMs < 0 && nowMs % 1000 != 0)
        wakeMs -= 1000;
    const auto consider = [&](qint64 ms) {
        if (ms > nowMs && ms < wakeMs)
            wakeMs = ms;
    };
    if (const auto next = triggerIndex().firstAfter(nowMs))
        consider(*next);
    for (const PendingSnooze &snooze : std::as_const(m_pendingSnoozes))
        consider(snooze.fireAt.toMSecsSinceEpoch());
    if (m_activeReminder && m_activeReminder->meeting().isBreak() && m_activeReminder->meeting().endTime)
        consider(m_activeReminder->meeting().endTime->toMSecsSinceEpoch());
    m_nextWakeMs = wakeMs;
    m_timer->start(int(std::clamp<qint64>(wakeMs - nowMs, 0, 1000)));
}

void ReminderScheduler::setActiveReminder(std::optional<ReminderEvent> event)
{
    if (m_activeReminder == event)
        return;
    m_activeReminder = std::move(event);
    Q_EMIT activeReminderChanged();
}

void ReminderScheduler::show(const ReminderEvent &event)
{
    setActiveReminder(event);
    if (onReminderTriggered)
        onReminderTriggered(event);
}

void ReminderScheduler::dismissActiveReminder()
{
    if (!m_activeReminder)
        return;
    setActiveReminder(std::nullopt);
    if (onReminderDismissed)
        onReminderDismissed();
}

void ReminderScheduler::tick(const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Planned first: the callbacks below may stop the scheduler.
    planWake(nowMs);
    if (m_lastTickDate != now) {
        m_lastTickDate = now;
        Q_EMIT lastTickDateChanged();
    }

    // An expired break goes, previews included; a break that a meeting now
    // clashes with goes unless the user asked to see it.
    if (m_activeReminder && m_activeReminder->meeting().isBreak()) {
        const Meeting &shown = m_activeReminder->meeting();
        const bool ended = shown.endTime && now >= *shown.endTime;
        if (ended || (!m_activeReminder->isPreview() && hasConflictingMeeting(shown, now)))
            dismissActiveReminder();
    }

    QList<ReminderEvent> candidates = releaseDueSnoozes(now);
    // Only the meetings with a trigger near now are handed to the evaluator,
    // with a millisecond of slack on either side as it takes itself.
    const qint64 graceMs = saturatedMilliseconds(m_evaluator.graceWindow);
    const QList<Meeting> near = triggerIndex().meetingsBetween(storeMeetings(), nowMs - graceMs - 1, nowMs + 1);
    QList<ReminderEvent> due = near.isEmpty() ? QList<ReminderEvent>()
                                              : m_evaluator.dueReminders(near, now, m_firedEventIDs);
    // Everything that came due counts as fired, shown or not: a reminder that
    // loses to another is passed over for good.
    for (const ReminderEvent &event : std::as_const(due))
        m_firedEventIDs.insert(event.id());
    candidates.append(std::move(due));
    if (candidates.isEmpty())
        return;

    QList<ReminderEvent> meetingEvents;
    for (const ReminderEvent &event : std::as_const(candidates)) {
        if (!event.meeting().isBreak())
            meetingEvents.append(event);
    }
    if (const auto chosen = prioritizedMeetingEvent(meetingEvents)) {
        if (m_activeReminder && m_activeReminder->meeting().isBreak())
            dismissActiveReminder();
        show(*chosen);
        return;
    }

    if (m_activeReminder && !m_activeReminder->meeting().isBreak())
        return;
    for (const ReminderEvent &event : std::as_const(candidates)) {
        if (hasConflictingMeeting(event.meeting(), now) || wouldDisplaceLongBreak(event))
            continue;
        show(event);
        return;
    }
}

QList<ReminderEvent> ReminderScheduler::releaseDueSnoozes(const QDateTime &now)
{
    QList<ReminderEvent> released;
    if (m_pendingSnoozes.isEmpty())
        return released;
    QList<PendingSnooze> waiting;
    for (PendingSnooze &snooze : m_pendingSnoozes) {
        if (snooze.fireAt > now) {
            waiting.append(std::move(snooze));
            continue;
        }
        // A meeting that was deleted, or left its calendar, after the snooze
        // must not come back. Previews and breaks are not kept in the store.
        if (!snooze.fromPreview && !snooze.meeting.isBreak() && !storeHolds(snooze.meeting.id))
            continue;
        const TriggerKind kind = now >= snooze.meeting.startTime ? TriggerKind::startingNow : TriggerKind::upcoming;
        ReminderEvent event(std::move(snooze.meeting), kind, snooze.fireAt);
        if (m_firedEventIDs.contains(event.id()))
            continue;
        m_firedEventIDs.insert(event.id());
        released.append(std::move(event));
    }
    m_pendingSnoozes = std::move(waiting);
    return released;
}

bool ReminderScheduler::storeHolds(const QUuid &meetingID) const
{
    if (!m_store)
        return false;
    const QList<Meeting> &meetings = m_store->meetings();
    return std::any_of(meetings.cbegin(), meetings.cend(), [&](const Meeting &m) { return m.id == meetingID; });
}

bool ReminderScheduler::hasConflictingMeeting(const Meeting &breakMeeting, const QDateTime &now) const
{
    if (!m_store)
        return false;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 breakStartMs = breakMeeting.startTime.toMSecsSinceEpoch();
    for (const Meeting &meeting : m_store->meetings()) {
        if (meeting.isBreak())
            continue;
        const qint64 startMs = meeting.startTime.toMSecsSinceEpoch();
        // The list is ordered by start: from here on nothing is in progress or close by.
        if (startMs > nowMs && startMs - breakStartMs >= coincidenceMs)
            break;
        if (std::abs(startMs - breakStartMs) < coincidenceMs)
            return true;
        const qint64 endMs = meeting.endTime ? meeting.endTime->toMSecsSinceEpoch() : startMs + minuteMs;
        if (startMs <= nowMs && nowMs < endMs)
            return true;
    }
    return false;
}

bool ReminderScheduler::wouldDisplaceLongBreak(const ReminderEvent &event) const
{
    // The regenerated schedule can bring back a short break that coincides with
    // a long break once that long break has left the schedule's window; the
    // long break on screen already stands for it.
    if (!m_activeReminder)
        return false;
    const Meeting &shown = m_activeReminder->meeting();
    const Meeting &next = event.meeting();
    if (!shown.isBreak() || shown.source.breakKind() != BreakKind::long_ || !next.isBreak()
        || next.source.breakKind() != BreakKind::short_)
        return false;
    return std::abs(shown.startTime.msecsTo(next.startTime)) <= coincidenceMs;
}

std::optional<ReminderEvent> ReminderScheduler::prioritizedMeetingEvent(const QList<ReminderEvent> &events)
{
    if (events.isEmpty())
        return std::nullopt;
    const ReminderEvent *best = &events.first();
    for (const ReminderEvent &event : events) {
        if (best->kind() != event.kind()) {
            if (event.kind() == TriggerKind::startingNow)
                best = &event;
        } else if (event.scheduledAt() > best->scheduledAt()) {
            best = &event;
        }
    }
    return *best;
}

void ReminderScheduler::snoozeActiveReminder(double seconds, const QDateTime &now)
{
    if (!m_activeReminder)
        return;
    const QDateTime fireAt = now.addMSecs(saturatedMilliseconds(seconds));
    Meeting meeting = m_activeReminder->meeting();
    if (meeting.isBreak() && meeting.endTime)
        meeting = movedToStartAt(std::move(meeting), fireAt);
    m_pendingSnoozes.append({QUuid::createUuid(), fireAt, std::move(meeting), m_activeReminder->isPreview()});
    dismissActiveReminder();
    planWake(m_clock->now().toMSecsSinceEpoch());
}

// MARK: Previews

ReminderEvent ReminderScheduler::previewEvent(const Meeting &meeting) const
{
    const QDateTime now = m_clock->now();
    Meeting shown = meeting;
    // A break that is over is shown as if it began now, for its own length.
    if (shown.isBreak() && shown.endTime && *shown.endTime <= now)
        shown = movedToStartAt(std::move(shown), now);
    const TriggerKind kind = shown.startTime <= now.addMSecs(previewStartingNowMs) ? TriggerKind::startingNow
                                                                                   : TriggerKind::upcoming;
    return ReminderEvent(std::move(shown), kind, now, true);
}

Meeting ReminderScheduler::sampleMeeting(double seconds) const
{
    const QDateTime now = m_clock->now();
    Meeting sample;
    sample.id = QUuid::createUuid();
    sample.title = QStringLiteral("Product & Design Sync");
    sample.startTime = now.addMSecs(saturatedMilliseconds(seconds));
    sample.endTime = sample.startTime.addSecs(1800);
    sample.locationOrLink = QStringLiteral("https://meet.google.com");
    sample.notes = QStringLiteral("Review fullscreen overlay & animation flow");
    sample.reminderRule = seconds > 0 ? ReminderRule::beforeAndAtStart(seconds) : ReminderRule::atStart();
    sample.source = MeetingSource::manual();
    return sample;
}

Meeting ReminderScheduler::breakPreviewMeeting(BreakKind kind, qint64 durationMinutes) const
{
    // Longer than a day is no break; the cap also keeps the end a valid moment.
    const qint64 minutes = std::clamp<qint64>(durationMinutes, 1, 24 * 60);
    const QDateTime now = m_clock->now();
    Meeting preview;
    preview.id = QUuid::createUuid();
    preview.title = breakTitle(kind, minutes);
    preview.startTime = now;
    preview.endTime = now.addSecs(minutes * 60);
    preview.notes = defaultNote(kind);
    preview.reminderRule = ReminderRule::atStart();
    preview.source = MeetingSource::breakReminder(kind);
    return preview;
}

void ReminderScheduler::triggerPreview(const Meeting &meeting)
{
    show(previewEvent(meeting));
}

void ReminderScheduler::triggerSampleOverlay(double seconds)
{
    triggerPreview(sampleMeeting(seconds));
}

void ReminderScheduler::triggerBreakPreview(BreakKind kind, qint64 durationMinutes)
{
    triggerPreview(breakPreviewMeeting(kind, durationMinutes));
}

void ReminderScheduler::expectPreview(const Meeting &meeting)
{
    if (onPreviewExpected)
        onPreviewExpected(previewEvent(meeting));
}

void ReminderScheduler::expectSampleOverlay(double seconds)
{
    expectPreview(sampleMeeting(seconds));
}

void ReminderScheduler::expectBreakPreview(BreakKind kind, qint64 durationMinutes)
{
    expectPreview(breakPreviewMeeting(kind, durationMinutes));
}

void ReminderScheduler::stopExpectingPreview()
{
    if (onPreviewNoLongerExpected)
        onPreviewNoLongerExpected();
}

// MARK: Menu-bar summary

std::optional<Meeting> ReminderScheduler::nextUpcomingMeeting(const QDateTime &moment) const
{
    if (!m_store)
        return std::nullopt;
    const QList<Meeting> &meetings = m_store->meetings();
    const qint64 afterMs = moment.toMSecsSinceEpoch() - minuteMs;
    // The combined list is ordered by start.
    const auto it = std::partition_point(meetings.cbegin(), meetings.cend(), [&](const Meeting &m) {
        return m.startTime.toMSecsSinceEpoch() <= afterMs;
    });
    if (it == meetings.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> ReminderScheduler::menuBarBadgeText(const std::optional<QDateTime> &moment) const
{
    const QDateTime t = moment.value_or(m_lastTickDate);
    const auto next = nextUpcomingMeeting(t);
    if (!next)
        return std::nullopt;
    const double remaining = double(t.msecsTo(next->startTime)) / 1000.0;
    if (remaining <= 0)
        return QStringLiteral("Now");
    if (remaining < 3600)
        return QString::number(std::max<qint64>(1, qint64(std::ceil(remaining / 60.0)))) + QLatin1Char('m');
    return std::nullopt;
}

} // namespace velmo
