#pragma once

#include "Network/HTTPClient.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <compare>
#include <memory>
#include <optional>

namespace velmo {

class SettingsStore;

// One release of the update feed.
struct AppUpdateRelease {
    QString version;
    qint64 build = 0;
    std::optional<QString> publishedAt;
    std::optional<QString> minimumSystemVersion;
    std::optional<QString> releaseNotes;
    QUrl downloadURL;
    std::optional<QUrl> dmgURL;
    std::optional<QString> sha256;

    bool operator==(const AppUpdateRelease &) const = default;
};

// What the updater is doing, as the popover's banner and the settings window show it.
class AppUpdateStatus {
public:
    enum class Kind { upToDate, available, downloading, installing, error, idle, checking };

    static AppUpdateStatus upToDate(const QDateTime &checkedAt);
    static AppUpdateStatus available(const AppUpdateRelease &release);
    static AppUpdateStatus downloading(const AppUpdateRelease &release, double progress);
    static AppUpdateStatus installing(const AppUpdateRelease &release);
    static AppUpdateStatus error(const QString &message);
    static AppUpdateStatus idle() { return AppUpdateStatus(Kind::idle); }
    static AppUpdateStatus checking() { return AppUpdateStatus(Kind::checking); }

    AppUpdateStatus() = default;

    Kind kind() const { return m_kind; }
    const QDateTime &checkedAt() const { return m_checkedAt; }
    // 0 to 1 while downloading; 0 otherwise.
    double progress() const { return m_progress; }
    const QString &message() const { return m_message; }

    // The release carried by available, downloading and installing.
    std::optional<AppUpdateRelease> availableRelease() const { return m_release; }
    bool isBusy() const { return m_kind == Kind::checking || m_kind == Kind::downloading || m_kind == Kind::installing; }

    bool operator==(const AppUpdateStatus &) const = default;

private:
    explicit AppUpdateStatus(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::idle;
    QDateTime m_checkedAt;
    std::optional<AppUpdateRelease> m_release;
    double m_progress = 0;
    QString m_message;
};

// A comparable version: major.minor.patch and the build number.
struct AppVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    qint64 build = 0;

    AppVersion() = default;
    // Reads "1.4.2", "v1.4.2-beta" and the like; pieces that are not numbers are skipped.
    AppVersion(const QString &versionString, qint64 build);

    // From an information dictionary ("CFBundleShortVersionString", default
    // "0.1.0"; "CFBundleVersion", default 1); none reads as the defaults.
    static AppVersion current(const std::optional<QJsonObject> &infoDictionary);
    // Of the running Velmo.app.
    static AppVersion current();

    QString shortString() const;
    // "1.4.0 (57)".
    QString description() const;

    auto operator<=>(const AppVersion &) const = default;
};

// The self-updater. This build checks no feed yet: its status stays idle and
// start() and stop() only keep the lifecycle the application relies on.
class AppUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmo::AppUpdateStatus status READ status NOTIFY statusChanged)

public:
    AppUpdater(SettingsStore *settingsStore, std::shared_ptr<HTTPClient> httpClient, AppVersion currentVersion,
               double checkIntervalSeconds, QObject *parent = nullptr);

    const AppUpdateStatus &status() const { return m_status; }
    // An equal status notifies nobody.
    void setStatus(const AppUpdateStatus &status);

    const AppVersion &currentVersion() const { return m_currentVersion; }
    double checkIntervalSeconds() const { return m_checkIntervalSeconds; }

    void start();
    void stop();

Q_SIGNALS:
    void statusChanged();

private:
    QPointer<SettingsStore> m_settingsStore;
    std::shared_ptr<HTTPClient> m_httpClient;
    AppVersion m_currentVersion;
    double m_checkIntervalSeconds;
    AppUpdateStatus m_status;
};

} // namespace velmo

Q_DECLARE_METATYPE(velmo::AppUpdateStatus)
