#pragma once

#include "Models/AppUpdateError.h"
#include "Models/AppUpdateRelease.h"
#include "Models/AppUpdateStatus.h"
#include "Models/AppVersion.h"
#include "Models/UpdateFeedResolver.h"
#include "Network/HTTPClient.h"
#include "Platform/Clock.h"
#include "Platform/DelayScheduler.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace velmo {

class SettingsStore;
class UpdateInstaller;
class UrlOpener;

// The self-updater: checks the release feed shortly after launch, then
// periodically while the user allows it, and when asked; downloads and
// proves an offered release and hands it to the installer. Everything it
// has to say is in `status` and `lastCheckedDate`; it throws nothing at its
// callers and writes no log.
class AppUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmo::AppUpdateStatus status READ status NOTIFY statusChanged)

public:
    // What the updater talks to besides the settings and the feed's client;
    // the defaults are the real ones.
    struct Options {
        std::shared_ptr<const Clock> clock;
        // The first check's delay and the periodic one.
        std::shared_ptr<DelayScheduler> delays;
        // The running application's app-info.json; none has no bundled feed.
        std::optional<QJsonObject> infoDictionary;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        std::shared_ptr<UrlOpener> urlOpener;
        std::shared_ptr<UpdateInstaller> installer;
        // Feeds and archives are https only; this lets plain http to the
        // loopback interface through, for tests and developer builds.
        bool allowLoopbackHttp = false;
    };

    static constexpr double startupCheckDelaySeconds = 10;
    static constexpr double minimumCheckIntervalSeconds = 300;
    static constexpr double feedTimeoutSeconds = 20;

    AppUpdater(SettingsStore *settingsStore, std::shared_ptr<HTTPClient> httpClient, AppVersion currentVersion,
               double checkIntervalSeconds, QObject *parent = nullptr);
    AppUpdater(SettingsStore *settingsStore, std::shared_ptr<HTTPClient> httpClient, AppVersion currentVersion,
               double checkIntervalSeconds, Options options, QObject *parent = nullptr);
    ~AppUpdater() override;

    const AppUpdateStatus &status() const { return m_status; }
    // An equal status notifies nobody.
    void setStatus(const AppUpdateStatus &status);
    // The moment of the last check that read a feed document.
    const std::optional<QDateTime> &lastCheckedDate() const { return m_lastCheckedDate; }
    const AppVersion &currentVersion() const { return m_currentVersion; }
    double checkIntervalSeconds() const { return m_checkIntervalSeconds; }
    // The period of automatic checks: never under five minutes.
    double periodicIntervalSeconds() const;
    // Worked out afresh from the settings, app-info.json and the environment.
    ResolvedUpdateFeed resolvedFeed() const;

    // (Re)starts automatic checking when the settings allow it: a check 10 s
    // from now, then one every periodicIntervalSeconds().
    void start();
    // Cancels the pending checks; one under way runs to its end.
    void stop();
    // Stores the choice, then starts or stops automatic checking.
    void setAutomaticChecksEnabled(bool enabled);

    // One look at the feed; refused while busy. Never throws.
    QCoro::Task<void> checkForUpdates(bool userInitiated);
    // Downloads `release`, proves it by its digest and installs it; opens its
    // download page instead when it cannot. Refused while busy. Never throws.
    QCoro::Task<void> downloadAndInstall(AppUpdateRelease release);
    // Shows why the last installation failed after this process had quit
    // (the swap script's reason). It stays until the user checks or
    // installs again: automatic checks leave it on screen.
    void showInstallFailure(const QString &reason);
    // Sends the user to the release's download page (its dmgURL, else its
    // downloadURL). Only an https page is opened; when it is not one, or the
    // desktop cannot open it, the status says so. True when opened.
    bool openDownloadPage(const AppUpdateRelease &release);

    // The page that openDownloadPage() opens, when it is an https address.
    static std::optional<QUrl> downloadPageURL(const AppUpdateRelease &release);
    // The SHA-256 that the release asks for, trimmed and in lower case; empty when none.
    static QString expectedDigest(const AppUpdateRelease &release);

Q_SIGNALS:
    void statusChanged();
    void lastCheckedDateChanged();

private:
    void armPeriodicCheck();
    void setLastCheckedDate(const QDateTime &date);
    // Throws AppUpdateError::insecureAddress unless `url` may be fetched.
    void requireSecure(const QUrl &url) const;
    void applyProgress(const AppUpdateRelease &release, double fraction);

    QPointer<SettingsStore> m_settingsStore;
    std::shared_ptr<HTTPClient> m_httpClient;
    AppVersion m_currentVersion;
    double m_checkIntervalSeconds;
    Options m_options;
    AppUpdateStatus m_status;
    std::optional<QDateTime> m_lastCheckedDate;
    std::unique_ptr<PendingDelay> m_startupCheck;
    std::unique_ptr<PendingDelay> m_periodicCheck;
    // The work folder of the download under way, if any.
    QString m_downloadWorkFolder;
    // A background check that leaves an offer on screen is not "checking".
    bool m_checkInFlight = false;
    bool m_showsInstallFailure = false;
};

} // namespace velmo
