#pragma once

#include "Services/SettingsStore.h"

#include <QObject>
#include <QPointer>

namespace velmo {

class CalendarSyncCoordinator;

// What the popover needs of calendar synchronisation: the running flag, a
// manual pass, and the settings store the sync holds (the popover has no
// settings store of its own).
class SyncControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)

public:
    using QObject::QObject;

    virtual bool isSyncing() const = 0;
    // Starts a pass unless one runs; returns at once, never throws.
    virtual void syncNow() = 0;
    virtual SettingsStore *settingsStore() const = 0;

Q_SIGNALS:
    void isSyncingChanged();
};

// The application's sync coordinator, as the popover sees it.
class CoordinatorSyncControl final : public SyncControl {
    Q_OBJECT
public:
    explicit CoordinatorSyncControl(CalendarSyncCoordinator *coordinator, QObject *parent = nullptr);

    bool isSyncing() const override;
    void syncNow() override;
    SettingsStore *settingsStore() const override;

private:
    QPointer<CalendarSyncCoordinator> m_coordinator;
};

} // namespace velmo
