#pragma once

#include "Models/OAuthTokenStore.h"
#include "Overlay/OverlayConfiguration.h"
#include "Platform/BackgroundSecretStore.h"
#include "Platform/Clock.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"
#include "Platform/UrlOpener.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"
#include "SettingsWindowController.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace velmo {

class AppUpdater;
class CalendarSyncCoordinator;
class OverlayWindowController;
class ReminderScheduler;

// Builds every long-lived object of Velmo, wires the scheduler and the
// overlay to each other, starts the background services after launching and
// stops them when the application quits. It draws nothing itself.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // Where the delegate's objects keep their data and what they talk to;
    // the defaults are the real ones.
    struct Environment {
        QString settingsPath = SettingsStore::defaultStoragePath();
        // Where older versions kept the settings; moved to settingsPath once.
        QString olderSettingsPath = SettingsStore::olderStoragePath();
        QString meetingsPath = MeetingStore::defaultStoragePath();
        // The desktop's secret service when empty.
        std::shared_ptr<SecretStore> secrets;
        // The system clock when empty.
        std::shared_ptr<const Clock> clock;
        // The desktop's calendar store when empty.
        std::shared_ptr<SystemCalendar> systemCalendar;
        // The Google tokens' secret-store item when empty.
        std::shared_ptr<OAuthTokenStore> tokenStore;
        // The desktop's browser when empty.
        std::shared_ptr<UrlOpener> urlOpener;
        // Makes the overlay controller; the real one when empty.
        std::function<std::unique_ptr<OverlayWindowController>(const OverlayConfiguration &)> makeOverlayController;
    };

    // The reminder scheduler's grace window and the updater's check interval.
    static constexpr double graceWindowSeconds = 45;
    static constexpr double updateCheckIntervalSeconds = 21600;
    static constexpr double overlayBackdropOpacity = 0.42;
    // How long before its moment a reminder's overlay is built.
    static constexpr double overlayPreparationLeadSeconds = 3;

    explicit AppDelegate(QObject *parent = nullptr);
    explicit AppDelegate(Environment environment, QObject *parent = nullptr);
    ~AppDelegate() override;

    SettingsStore *settingsStore() const { return m_settingsStore.get(); }
    MeetingStore *store() const { return m_store.get(); }
    // Made on first use and kept until the process ends.
    ReminderScheduler *scheduler();
    CalendarSyncCoordinator *syncCoordinator();
    AppUpdater *appUpdater();
    OverlayWindowController *overlayController();
    SettingsWindowController &settingsWindowController() { return m_settingsWindowController; }

    // No taskbar entry, callbacks wired, then scheduler, sync and updater started.
    void start();
    // Stops scheduler, sync and updater, in that order.
    void stop();
    void openSettings();

    // The overlay's configuration for the settings as they are now.
    OverlayConfiguration currentOverlayConfiguration() const;

private:
    void setupWireup();
    // The overlay, told the settings as they are now: a theme chosen in the
    // settings applies from the next showing, or getting ready, on.
    OverlayWindowController *configuredOverlay();

    Environment m_environment;
    std::shared_ptr<BackgroundSecretStore> m_secrets;
    std::shared_ptr<SettingsStore> m_settingsStore;
    std::shared_ptr<MeetingStore> m_store;
    std::unique_ptr<ReminderScheduler> m_scheduler;
    std::unique_ptr<CalendarSyncCoordinator> m_syncCoordinator;
    std::unique_ptr<AppUpdater> m_appUpdater;
    std::unique_ptr<OverlayWindowController> m_overlayController;
    SettingsWindowController m_settingsWindowController;
};

} // namespace velmo
