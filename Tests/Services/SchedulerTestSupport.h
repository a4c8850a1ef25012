/*
 * This fixture joins a manual clock, a meeting store in a temporary folder and a reminder
 * scheduler, so a test chooses the time itself. tickAt moves the shared clock, ticks the scheduler
 * and returns just the events added by that tick, while triggered keeps the whole run.
 */
#pragma once

#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"

#include "ManualClock.h"
#include "ServiceTestSupport.h"

#include <memory>

namespace velmo::test {

// A scheduler over a store in a temporary folder, recording its callbacks.
class SchedulerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(utc(9, 0));
    // The store must come before the scheduler, which is given a raw pointer to it and is
    // destroyed first.
    std::unique_ptr<MeetingStore> store =
        std::make_unique<MeetingStore>(dir.filePath(QStringLiteral("meetings.json")), clock);
    std::unique_ptr<ReminderScheduler> scheduler = makeScheduler();

    QList<ReminderEvent> triggered;
    int dismissals = 0;

    std::unique_ptr<ReminderScheduler> makeScheduler()
    {
        auto s = std::make_unique<ReminderScheduler>(store.get(), 45, clock);
        s->onReminderTriggered = [this](const ReminderEvent &event) { triggered.append(event); };
        s->onReminderDismissed = [this] { ++dismissals; };
        return s;
    }

    // Ticks at `moment` and returns the events it triggered.
    QList<ReminderEvent> tickAt(const QDateTime &moment)
    {
        // The clock moves first, so it agrees with the moment given to tick.
        clock->set(moment);
        const qsizetype before = triggered.size();
        scheduler->tick(moment);
        return triggered.mid(before);
    }

    QString activeTitle() const
    {
        return scheduler->activeReminder() ? scheduler->activeReminder()->meeting().title : QString();
    }
};

} // namespace velmo::test
