/*
 * Builds the statuses that carry data. Each factory sets only the payload of its own kind and
 * leaves the rest at their defaults, which the defaulted operator== relies on, since it compares
 * every field whatever the kind.
 */
#include "Models/AppUpdateStatus.h"

namespace velmo {

AppUpdateStatus AppUpdateStatus::upToDate(const QDateTime &checkedAt)
{
    AppUpdateStatus status(Kind::upToDate);
    status.m_checkedAt = checkedAt;
    return status;
}

AppUpdateStatus AppUpdateStatus::available(const AppUpdateRelease &release)
{
    AppUpdateStatus status(Kind::available);
    status.m_release = release;
    return status;
}

// The progress is stored as given, without clamping, so the caller keeps it in range.
AppUpdateStatus AppUpdateStatus::downloading(const AppUpdateRelease &release, double progress)
{
    AppUpdateStatus status(Kind::downloading);
    status.m_release = release;
    status.m_progress = progress;
    return status;
}

AppUpdateStatus AppUpdateStatus::installing(const AppUpdateRelease &release)
{
    AppUpdateStatus status(Kind::installing);
    status.m_release = release;
    return status;
}

AppUpdateStatus AppUpdateStatus::error(const QString &message)
{
    AppUpdateStatus status(Kind::error);
    status.m_message = message;
    return status;
}

} // namespace velmo
