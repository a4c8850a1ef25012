#pragma once

#include "Models/AppUpdateRelease.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace velmo {

// A release downloaded and proven by its digest, ready to be installed.
struct DownloadedUpdate {
    AppUpdateRelease release;
    // This installation's private folder (0700), made inside the installer's
    // workFolderParent(); the installer may unpack into it.
    QString workFolder;
    // The archive, inside workFolder.
    QString archivePath;
    // Its SHA-256, 64 lower-case hexadecimal digits.
    QString sha256;
};

// The last step of an update: replacing the running application with the
// downloaded one. The updater does everything before it (the checks, the
// download and the digest) and reports what it ends in.
class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;

    // None when `release` can replace the running application in place.
    // Otherwise the updater opens the release's download page instead of
    // downloading, and shows the text as its error when it is not empty.
    virtual std::optional<QString> reasonNotInstallable(const AppUpdateRelease &release) const = 0;
    // Where the updater makes each installation's work folder.
    virtual QString workFolderParent() const = 0;
    // Installs `update`. Returning means the update has been handed over
    // and the application asked to quit: the status stays "installing" and
    // the work folder is left to the installer. Throwing (AppUpdateError or
    // any other error) fails the update: the updater removes the work folder
    // and shows the error's description.
    virtual QCoro::Task<void> install(DownloadedUpdate update) = 0;
};

// Stands in until Velmo can replace itself: it downloads and checks like
// the real one, into the system's temporary folder, then ends in an error
// that says so, having written nothing outside the work folder.
class UnavailableUpdateInstaller final : public UpdateInstaller {
public:
    static QString unavailableReason();

    std::optional<QString> reasonNotInstallable(const AppUpdateRelease &release) const override;
    QString workFolderParent() const override;
    QCoro::Task<void> install(DownloadedUpdate update) override;
};

} // namespace velmo
