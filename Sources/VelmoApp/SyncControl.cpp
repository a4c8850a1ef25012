/*
 * Shows the popover a calendar sync coordinator through the narrow SyncControl interface,
 * forwarding its change signal. The coordinator is borrowed: once it is gone, queries answer false
 * or null and a manual pass does nothing.
 */
#include "SyncControl.h"

#include "Services/CalendarSyncCoordinator.h"

#include <QCoroTask>

namespace velmo {

namespace {

// The coordinator records its own failures; a manual pass only has to run.
QCoro::Task<void> runPass(QPointer<CalendarSyncCoordinator> coordinator)
{
    if (!coordinator)
        co_return;
    try {
        co_await coordinator->syncNow();
    } catch (...) {
    }
}

} // namespace

CoordinatorSyncControl::CoordinatorSyncControl(CalendarSyncCoordinator *coordinator, QObject *parent)
    : SyncControl(parent), m_coordinator(coordinator)
{
    if (coordinator)
        connect(coordinator, &CalendarSyncCoordinator::isSyncingChanged, this, &SyncControl::isSyncingChanged);
}

bool CoordinatorSyncControl::isSyncing() const
{
    return m_coordinator && m_coordinator->isSyncing();
}

void CoordinatorSyncControl::syncNow()
{
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    runPass(m_coordinator);
}

SettingsStore *CoordinatorSyncControl::settingsStore() const
{
    return m_coordinator ? m_coordinator->settingsStore().get() : nullptr;
}

} // namespace velmo
