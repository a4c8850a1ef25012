#pragma once

#include "Models/AppUpdateRelease.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmo {

// What the updater is doing, as the popover's banner and the settings window show it.
class AppUpdateStatus {
public:
    enum class Kind { upToDate, available, downloading, installing, error, idle, checking };

    static AppUpdateStatus upToDate(const QDateTime &checkedAt);
    static AppUpdateStatus available(const AppUpdateRelease &release);
    // `progress` runs from 0.02 to 1.
    static AppUpdateStatus downloading(const AppUpdateRelease &release, double progress);
    static AppUpdateStatus installing(const AppUpdateRelease &release);
    // The text the user sees.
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
    // While busy, a new check or installation is refused.
    bool isBusy() const { return m_kind == Kind::checking || m_kind == Kind::downloading || m_kind == Kind::installing; }

    // Same case, equal payloads (the progress as an exact number).
    bool operator==(const AppUpdateStatus &) const = default;

private:
    explicit AppUpdateStatus(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::idle;
    QDateTime m_checkedAt;
    std::optional<AppUpdateRelease> m_release;
    double m_progress = 0;
    QString m_message;
};

} // namespace velmo

Q_DECLARE_METATYPE(velmo::AppUpdateStatus)
