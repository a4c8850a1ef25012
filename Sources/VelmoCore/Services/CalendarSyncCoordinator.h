#pragma once

#include "Calendar/GoogleOAuthCredentialsResolver.h"
#include "Calendar/SystemCalendarProvider.h"
#include "Models/BreakModels.h"
#include "Models/CalendarModels.h"
#include "Models/Meeting.h"
#include "Platform/Clock.h"
#include "Platform/ProgramLauncher.h"
#include "Services/CalendarSelection.h"
#include "Services/GoogleSyncBackend.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <memory>
#include <optional>

class QTimer;

namespace velmo {

class MeetingStore;
class SettingsStore;

// The desktop's accounts panel, which feeds the system calendar store.
inline constexpr QLatin1String onlineAccountsSettingsName{"Online Accounts"};
// "System Calendar permission was not granted."
QString systemCalendarPermissionDeniedText();

// Turns the user's calendar sources into meetings in the meeting store and
// keeps the break schedule current: a pass at start and then on a timer, the
// settings window's operations on sources, accounts and selections. Every
// failure of a pass becomes a line of `lastError`. Main thread only.
class CalendarSyncCoordinator : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(bool isSigningInGoogle READ isSigningInGoogle NOTIFY isSigningInGoogleChanged)
    Q_PROPERTY(std::optional<QDateTime> lastSyncDate READ lastSyncDate NOTIFY lastSyncDateChanged)
    Q_PROPERTY(std::optional<QString> lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(QList<velmo::CalendarDescriptor> systemCalendars READ systemCalendars NOTIFY systemCalendarsChanged)
    Q_PROPERTY(QList<velmo::CalendarDescriptor> googleCalendars READ googleCalendars NOTIFY googleCalendarsChanged)
    Q_PROPERTY(QList<velmo::GoogleAccountInfo> googleAccounts READ googleAccounts NOTIFY googleAccountsChanged)
    Q_PROPERTY(velmo::SystemCalendarAccess systemCalendarAccess READ systemCalendarAccess NOTIFY systemCalendarAccessChanged)
    Q_PROPERTY(bool isGoogleConnected READ isGoogleConnected NOTIFY isGoogleConnectedChanged)
    Q_PROPERTY(std::optional<QString> googleAccountEmail READ googleAccountEmail NOTIFY googleAccountEmailChanged)

public:
    static constexpr double minimumSyncIntervalSeconds = 30;
    static constexpr double breakRefreshIntervalSeconds = 60;
    static constexpr double windowPastSeconds = 900;
    static constexpr double windowAheadSeconds = 172800;
    static constexpr double breakHorizonSeconds = 86400;
    static constexpr int maxUpcomingBreaks = 4;
    static constexpr double breakCoincidenceToleranceSeconds = 60;

    struct Options {
        // SystemClock when unset.
        std::shared_ptr<const Clock> clock;
        // The zone the break schedule's days are counted in; the system's when unset.
        std::optional<QTimeZone> timeZone;
        // Where resolvedGoogleCredentials looks beside the settings; the
        // application's app-info.json and the process environment when unset.
        std::optional<GoogleCredentialsSource> credentials;
        // SystemProgramLauncher when unset.
        std::shared_ptr<ProgramLauncher> launcher;
    };

    // Google through its OAuth sign-in (in the browser, through `urlOpener`)
    // and its REST API, with the accounts' tokens in `tokenStore`.
    CalendarSyncCoordinator(std::shared_ptr<SettingsStore> settingsStore, std::shared_ptr<MeetingStore> meetingStore,
                            std::shared_ptr<SystemCalendarProvider> systemCalendarProvider,
                            std::shared_ptr<OAuthTokenStore> tokenStore, std::shared_ptr<HTTPClient> httpClient,
                            std::shared_ptr<UrlOpener> urlOpener, Options options = {}, QObject *parent = nullptr);
    CalendarSyncCoordinator(std::shared_ptr<SettingsStore> settingsStore, std::shared_ptr<MeetingStore> meetingStore,
                            std::shared_ptr<SystemCalendarProvider> systemCalendarProvider,
                            std::shared_ptr<GoogleSyncBackend> google, Options options = {},
                            QObject *parent = nullptr);
    ~CalendarSyncCoordinator() override;

    // The stores it was built with: the application's only ones.
    const std::shared_ptr<SettingsStore> &settingsStore() const { return m_settingsStore; }
    const std::shared_ptr<MeetingStore> &meetingStore() const { return m_meetingStore; }
    const std::shared_ptr<SystemCalendarProvider> &systemCalendarProvider() const { return m_systemCalendarProvider; }
    const std::shared_ptr<GoogleSyncBackend> &google() const { return m_google; }

    bool isSyncing() const { return m_isSyncing; }
    bool isSigningInGoogle() const { return m_isSigningInGoogle; }
    // When the last pass ended.
    const std::optional<QDateTime> &lastSyncDate() const { return m_lastSyncDate; }
    // The failures of the last pass or operation, one line each.
    const std::optional<QString> &lastError() const { return m_lastError; }
    const QList<CalendarDescriptor> &systemCalendars() const { return m_systemCalendars; }
    // Every connected account's calendars, account after account.
    const QList<CalendarDescriptor> &googleCalendars() const { return m_googleCalendars; }
    // The calendars of one account, in list order.
    QList<CalendarDescriptor> googleCalendars(const QString &accountID) const;
    const QList<GoogleAccountInfo> &googleAccounts() const { return m_googleAccounts; }
    SystemCalendarAccess systemCalendarAccess() const { return m_systemCalendarAccess; }
    bool isGoogleConnected() const { return m_isGoogleConnected; }
    // The first connected account's address.
    const std::optional<QString> &googleAccountEmail() const { return m_googleAccountEmail; }

    // Computed at every read from the current settings, app-info.json and the environment.
    ResolvedGoogleOAuthCredentials resolvedGoogleCredentials() const;

    // Connection state and breaks refreshed, both timers started, and a first pass.
    void start();
    // Both timers stopped; a running pass is not cancelled.
    void stop();
    // One pass; returns at once while another one runs. Never throws.
    QCoro::Task<void> syncNow();
    void refreshBreaks(const QDateTime &now);
    // The sync timer restarted with the current interval, when started.
    void rescheduleTimer();
    // Re-reads the system calendar access and the connected Google accounts.
    void refreshConnectionMetadata();

    // The sync timer's period for a stored interval: at least 30 seconds.
    static double effectiveSyncInterval(double storedSeconds);
    // The running sync timer's period, none while stopped.
    std::optional<double> syncTimerInterval() const;
    bool isBreakTimerRunning() const;

    // The settings window's operations. None throws: failures land in lastError.
    QCoro::Task<void> enableSystemCalendar();
    void disableSystemCalendar();
    // Ignored while a sign-in is under way.
    QCoro::Task<void> connectGoogle();
    // Without an account, every account is signed out.
    void disconnectGoogle(const std::optional<QString> &accountID);
    QCoro::Task<void> setGoogleEnabled(bool enabled);
    QCoro::Task<void> toggleCalendar(CalendarDescriptor calendar, bool isSelected);
    QCoro::Task<void> updateDefaultReminderRule(ReminderRule rule);
    QCoro::Task<void> updateSkipAllDay(bool skip);
    void updateSyncInterval(double seconds);
    void updateBreakSettings(const BreakSettings &settings);

    // The desktop's Online Accounts panel, where the system calendar store
    // gets its online calendars; unavailable when the panel is not installed.
    bool canOpenOnlineAccountsSettings() const;
    bool openOnlineAccountsSettings();

Q_SIGNALS:
    void isSyncingChanged();
    void isSigningInGoogleChanged();
    void lastSyncDateChanged();
    void lastErrorChanged();
    void systemCalendarsChanged();
    void googleCalendarsChanged();
    void googleAccountsChanged();
    void systemCalendarAccessChanged();
    void isGoogleConnectedChanged();
    void googleAccountEmailChanged();

private:
    enum SystemCalendarReach { always, whenSystemCalendarEnabled };
    void refreshConnectionMetadata(SystemCalendarReach reach);
    // Reaches the calendar store off the loop, then reads its access.
    QCoro::Task<void> connectToSystemCalendar();
    struct PassWindow {
        QDateTime from;
        QDateTime to;
    };

    QCoro::Task<void> syncSystemCalendars(PassWindow window, QStringList *errors);
    QCoro::Task<void> syncGoogle(PassWindow window, QStringList *errors);
    void clearSource(CalendarProviderKind kind);
    QCoro::Task<void> refreshCalendarsAndSync(CalendarProviderKind kind);
    void ensureDefaultSelectionIfNeeded(CalendarProviderKind kind, const QList<CalendarDescriptor> &calendars);
    void ensureDefaultGoogleSelectionIfNeeded(const QList<CalendarDescriptor> &calendars);
    void migrateLegacyGoogleSelections(const QList<CalendarDescriptor> &calendars);
    // Writes a selection that the rules of CalendarSelection.h changed.
    void applySelection(const std::optional<CalendarSelection> &selection);
    void startBackgroundSync();

    void setIsSyncing(bool value);
    void setIsSigningInGoogle(bool value);
    void setLastSyncDate(const std::optional<QDateTime> &value);
    void setLastError(const std::optional<QString> &value);
    void setSystemCalendars(const QList<CalendarDescriptor> &value);
    void setGoogleCalendars(const QList<CalendarDescriptor> &value);
    void setGoogleAccounts(const QList<GoogleAccountInfo> &value);
    void setSystemCalendarAccess(SystemCalendarAccess value);
    void setIsGoogleConnected(bool value);
    void setGoogleAccountEmail(const std::optional<QString> &value);

    std::shared_ptr<SettingsStore> m_settingsStore;
    std::shared_ptr<MeetingStore> m_meetingStore;
    std::shared_ptr<SystemCalendarProvider> m_systemCalendarProvider;
    std::shared_ptr<GoogleSyncBackend> m_google;
    std::shared_ptr<const Clock> m_clock;
    QTimeZone m_timeZone;
    GoogleCredentialsSource m_credentials;
    std::shared_ptr<ProgramLauncher> m_launcher;

    bool m_isSyncing = false;
    bool m_isSigningInGoogle = false;
    std::optional<QDateTime> m_lastSyncDate;
    std::optional<QString> m_lastError;
    QList<CalendarDescriptor> m_systemCalendars;
    QList<CalendarDescriptor> m_googleCalendars;
    QList<GoogleAccountInfo> m_googleAccounts;
    SystemCalendarAccess m_systemCalendarAccess = SystemCalendarAccess::notDetermined;
    bool m_isGoogleConnected = false;
    std::optional<QString> m_googleAccountEmail;

    // The meetings each calendar gave at its last successful read, by
    // descriptor id: what stays in the store while that calendar fails.
    QHash<QString, QList<Meeting>> m_systemMeetingsByCalendar;
    QHash<QString, QList<Meeting>> m_googleMeetingsByCalendar;

    bool m_started = false;
    QTimer *m_syncTimer = nullptr;
    QTimer *m_breakTimer = nullptr;
};

} // namespace velmo
