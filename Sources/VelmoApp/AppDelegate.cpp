#include "AppDelegate.h"

#include "Overlay/OverlayWindowController.h"
#include "Platform/LibsecretSecretStore.h"
#include "Services/AppUpdater.h"
#include "Services/ReminderScheduler.h"
#include "Services/URLSessionHTTPClient.h"
#include "SyncControl.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace velmo {

namespace {

void assertMainThread()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
}

} // namespace

AppDelegate::AppDelegate(QObject *parent) : AppDelegate(Environment(), parent) {}

AppDelegate::AppDelegate(Environment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment))
{
    assertMainThread();
    if (!m_environment.secrets)
        m_environment.secrets = std::make_shared<LibsecretSecretStore>();
    if (!m_environment.clock)
        m_environment.clock = std::make_shared<SystemClock>();
    if (!m_environment.makeOverlayController)
        m_environment.makeOverlayController = [](const OverlayConfiguration &configuration) {
            return std::make_unique<OverlayWindowController>(configuration);
        };
    m_settingsStore = std::make_unique<SettingsStore>(m_environment.settingsPath, m_environment.secrets,
                                                      m_environment.clock);
    m_store = std::make_unique<MeetingStore>(m_environment.meetingsPath, m_environment.clock);
}

AppDelegate::~AppDelegate()
{
    // The overlay's panels and the scheduler's callbacks go before the stores they read.
    m_overlayController.reset();
    m_scheduler.reset();
}

ReminderScheduler *AppDelegate::scheduler()
{
    if (!m_scheduler)
        m_scheduler = std::make_unique<ReminderScheduler>(m_store.get(), graceWindowSeconds, m_environment.clock);
    return m_scheduler.get();
}

SyncControl *AppDelegate::syncCoordinator()
{
    // Calendar sources are not wired into this build yet: the footer's "Sync"
    // and the settings window see a synchronisation that never runs.
    if (!m_syncCoordinator)
        m_syncCoordinator = std::make_unique<NoCalendarSync>(m_settingsStore.get());
    return m_syncCoordinator.get();
}

AppUpdater *AppDelegate::appUpdater()
{
    if (!m_appUpdater)
        m_appUpdater = std::make_unique<AppUpdater>(m_settingsStore.get(), std::make_shared<URLSessionHTTPClient>(),
                                                    AppVersion::current(), updateCheckIntervalSeconds);
    return m_appUpdater.get();
}

OverlayWindowController *AppDelegate::overlayController()
{
    if (!m_overlayController)
        m_overlayController = m_environment.makeOverlayController(currentOverlayConfiguration());
    return m_overlayController.get();
}

OverlayConfiguration AppDelegate::currentOverlayConfiguration() const
{
    return OverlayConfiguration(m_settingsStore->settings().characterTheme, std::nullopt, overlayBackdropOpacity,
                                std::nullopt);
}

void AppDelegate::applicationDidFinishLaunching()
{
    assertMainThread();
    // An accessory: the tray icon only, and closing a window never quits.
    QApplication::setQuitOnLastWindowClosed(false);
    setupWireup();
    scheduler()->start();
    syncCoordinator()->start();
    appUpdater()->start();
}

void AppDelegate::applicationWillTerminate()
{
    assertMainThread();
    scheduler()->stop();
    syncCoordinator()->stop();
    appUpdater()->stop();
}

void AppDelegate::openSettings()
{
    assertMainThread();
    SyncControl *sync = syncCoordinator();
    AppUpdater *updater = appUpdater();
    QPointer<AppDelegate> weak(this);
    m_settingsWindowController.show(
        sync, updater,
        [weak](double seconds) {
            if (weak)
                weak->scheduler()->triggerSampleOverlay(seconds);
        },
        [weak](BreakKind kind, qint64 minutes) {
            if (weak)
                weak->scheduler()->triggerBreakPreview(kind, minutes);
        });
}

void AppDelegate::setupWireup()
{
    QPointer<AppDelegate> weak(this);
    scheduler()->onReminderTriggered = [weak](const ReminderEvent &event) {
        if (!weak)
            return;
        // A theme chosen in the settings applies from the next reminder on.
        weak->overlayController()->updateConfiguration(weak->currentOverlayConfiguration());
        weak->overlayController()->show(event);
    };
    scheduler()->onReminderDismissed = [weak] {
        if (weak)
            weak->overlayController()->hide();
    };
    overlayController()->onDismissRequested = [weak] {
        if (weak)
            weak->scheduler()->dismissActiveReminder();
    };
    overlayController()->onSnoozeRequested = [weak](double seconds) {
        if (weak)
            weak->scheduler()->snoozeActiveReminder(seconds, weak->m_environment.clock->now());
    };
}

} // namespace velmo
