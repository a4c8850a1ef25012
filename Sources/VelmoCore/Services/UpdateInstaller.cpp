#include "Services/UpdateInstaller.h"

#include "Models/AppUpdateError.h"

#include <QDir>

namespace velmo {

QString UnavailableUpdateInstaller::unavailableReason()
{
    return QStringLiteral("installing updates is not available in this version of Velmo yet.");
}

std::optional<QString> UnavailableUpdateInstaller::reasonNotInstallable(const AppUpdateRelease &) const
{
    // Goes as far as it can, so that the download and its digest are proven.
    return std::nullopt;
}

QString UnavailableUpdateInstaller::workFolderParent() const
{
    return QDir::tempPath();
}

QCoro::Task<void> UnavailableUpdateInstaller::install(DownloadedUpdate)
{
    throw AppUpdateError::installFailed(unavailableReason());
    co_return;
}

} // namespace velmo
