#pragma once

#include <QObject>
#include <QPointer>

#include "Services/SettingsStore.h"

namespace velmo {


// What the popover and the settings window need of calendar synchronisation:
// the running flag, a manual pass, and the settings store the sync holds
// (the popover has no settings store of its own).
class SyncControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)

public:
    using QObject::QObject;

    virtual bool isSyncing() const = 0;
    // Starts a pass unless one runs; returns at once, never throws.
    virtual void syncNow() = 0;
    virtual SettingsStore *settingsStore() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void isSyncingChanged();
};

// Stands in while no calendar source is wired: nothing to fetch, never syncing.
class NoCalendarSync final : public SyncControl {
    Q_OBJECT
public:
    explicit NoCalendarSync(SettingsStore *settingsStore, QObject *parent = nullptr)
        : SyncControl(parent), m_settingsStore(settingsStore) {}

    bool isSyncing() const override { return false; }
    void syncNow() override {}
    SettingsStore *settingsStore() const override { return m_settingsStore; }
    void start() override {}
    void stop() override {}

private:
    QPointer<SettingsStore> m_settingsStore;
};

} // namespace velmo
