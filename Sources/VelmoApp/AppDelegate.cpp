#include "AppDelegate.h"

#include "Calendar/SystemCalendarProvider.h"
#include "Network/NetworkHttpClient.h"
#include "Overlay/OverlayWindowController.h"
#include "Platform/AppBundle.h"
#include "Platform/LibsecretSecretStore.h"
#include "Services/AppUpdater.h"
#include "Services/BundleInstaller.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/ReminderScheduler.h"
#include "Services/SecretServiceTokenStore.h"
#include "Services/UpdateHandoff.h"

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
    if (!m_environment.urlOpener)
        m_environment.urlOpener = std::make_shared<DesktopUrlOpener>();
    // One queue for every call to the keyring, so that it asks at most once at a time.
    m_secrets = std::make_shared<BackgroundSecretStore>(m_environment.secrets);
    m_settingsStore = std::make_shared<SettingsStore>(m_environment.settingsPath, m_secrets, m_environment.clock,
                                                      m_environment.olderSettingsPath);
    m_store = std::make_shared<MeetingStore>(m_environment.meetingsPath, m_environment.clock);
}

AppDelegate::~AppDelegate()
{
    // The services go before the stores they read, the overlay first; the
    // settings window, which borrows them, before any of them.
    m_settingsWindowController.destroyWindow();
    m_overlayController.reset();
    m_appUpdater.reset();
    m_syncCoordinator.reset();
    m_scheduler.reset();
}

ReminderScheduler *AppDelegate::scheduler()
{
    if (!m_scheduler)
        m_scheduler = std::make_unique<ReminderScheduler>(m_store.get(), graceWindowSeconds, m_environment.clock);
    return m_scheduler.get();
}

CalendarSyncCoordinator *AppDelegate::syncCoordinator()
{
    if (!m_syncCoordinator) {
        auto systemCalendarProvider = m_environment.systemCalendar
                                    ? std::make_shared<SystemCalendarProvider>(m_environment.systemCalendar)
                                    : std::make_shared<SystemCalendarProvider>();
        std::shared_ptr<OAuthTokenStore> tokenStore = m_environment.tokenStore;
        if (!tokenStore)
            tokenStore = std::make_shared<SecretServiceTokenStore>(
                m_environment.secrets, QString::fromLatin1(SecretServiceTokenStore::defaultService),
                QString::fromLatin1(SecretServiceTokenStore::defaultAccount), m_secrets);
        auto httpClient = std::make_shared<NetworkHttpClient>();
        CalendarSyncCoordinator::Options options;
        options.clock = m_environment.clock;
        m_syncCoordinator = std::make_unique<CalendarSyncCoordinator>(
            m_settingsStore, m_store, std::move(systemCalendarProvider), std::move(tokenStore), std::move(httpClient),
            m_environment.urlOpener, std::move(options));
    }
    return m_syncCoordinator.get();
}

AppUpdater *AppDelegate::appUpdater()
{
    if (!m_appUpdater) {
        AppUpdater::Options options;
        options.clock = m_environment.clock;
        options.infoDictionary = AppBundle::mainInfoDictionary();
        options.urlOpener = m_environment.urlOpener;
        options.installer = std::make_shared<BundleInstaller>(BundleInstaller::runningSetup());
#ifdef VELMO_DEVELOPER_BUILD
        // A developer build may try its updates against a feed on this machine.
        options.allowLoopbackHttp = qEnvironmentVariableIntValue("VELMO_UPDATE_ALLOW_LOOPBACK_HTTP") == 1;
#endif
        const AppVersion version = AppVersion::current(options.infoDictionary);
        m_appUpdater = std::make_unique<AppUpdater>(m_settingsStore.get(), std::make_shared<NetworkHttpClient>(),
                                                    version, updateCheckIntervalSeconds, std::move(options));
    }
    return m_appUpdater.get();
}

OverlayWindowController *AppDelegate::overlayController()
{
    if (!m_overlayController)
        m_overlayController = m_environment.makeOverlayController(currentOverlayConfiguration());
    return m_overlayController.get();
}

OverlayWindowController *AppDelegate::configuredOverlay()
{
    overlayController()->updateConfiguration(currentOverlayConfiguration());
    return overlayController();
}

OverlayConfiguration AppDelegate::currentOverlayConfiguration() const
{
    return OverlayConfiguration(m_settingsStore->settings().characterTheme, std::nullopt, overlayBackdropOpacity,
                                std::nullopt);
}

void AppDelegate::start()
{
    assertMainThread();
    // An accessory: the tray icon only, and closing a window never quits.
    QApplication::setQuitOnLastWindowClosed(false);
    setupWireup();
    scheduler()->start();
    syncCoordinator()->start();
    appUpdater()->start();
    // A swap script that started this version waits for word that it runs;
    // one that had to go back to this version left its reason.
    UpdateHandoff::confirmStarted();
    if (const std::optional<QString> reason = UpdateHandoff::takeFailureReason())
        appUpdater()->showInstallFailure(*reason);
}

void AppDelegate::stop()
{
    assertMainThread();
    scheduler()->stop();
    syncCoordinator()->stop();
    appUpdater()->stop();
}

void AppDelegate::openSettings()
{
    assertMainThread();
    CalendarSyncCoordinator *sync = syncCoordinator();
    AppUpdater *updater = appUpdater();
    QPointer<AppDelegate> weak(this);
    // A call on the scheduler for as long as this delegate lives.
    const auto onScheduler = [weak](auto call) {
        return [weak, call](auto... arguments) {
            if (weak)
                (weak->scheduler()->*call)(arguments...);
        };
    };
    SettingsPreviews previews;
    previews.overlay = onScheduler(&ReminderScheduler::triggerSampleOverlay);
    previews.breakPreview = onScheduler(&ReminderScheduler::triggerBreakPreview);
    previews.expectOverlay = onScheduler(&ReminderScheduler::expectSampleOverlay);
    previews.expectBreak = onScheduler(&ReminderScheduler::expectBreakPreview);
    previews.stopExpecting = onScheduler(&ReminderScheduler::stopExpectingPreview);
    m_settingsWindowController.show(sync, updater, std::move(previews));
}

void AppDelegate::setupWireup()
{
    QPointer<AppDelegate> weak(this);
    scheduler()->onReminderTriggered = [weak](const ReminderEvent &event) {
        if (weak)
            weak->configuredOverlay()->show(event);
    };
    scheduler()->onReminderDismissed = [weak] {
        if (weak)
            weak->overlayController()->hide();
    };
    // The overlay of the next reminder is built a few seconds ahead, so that
    // at its moment only the panels' mapping is left.
    connect(scheduler(), &ReminderScheduler::lastTickDateChanged, this, [weak] {
        if (!weak)
            return;
        const QDateTime now = weak->m_environment.clock->now();
        if (const auto next = weak->scheduler()->nextDueReminder(now, overlayPreparationLeadSeconds))
            weak->configuredOverlay()->prepare(*next);
    });
    // A preview's overlay is got ready while the pointer or the focus rests
    // on its button, and let go soon after both have left.
    scheduler()->onPreviewExpected = [weak](const ReminderEvent &event) {
        if (weak)
            weak->configuredOverlay()->preparePreview(event);
    };
    scheduler()->onPreviewNoLongerExpected = [weak] {
        if (weak)
            weak->overlayController()->releasePreparedPreview();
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
