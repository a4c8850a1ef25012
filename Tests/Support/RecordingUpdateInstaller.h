#pragma once

#include "Gate.h"

#include "Models/AppUpdateError.h"
#include "Services/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace velmo::test {

// An installer that records what it was handed, with the archive's bytes
// and the work folder's permissions as they were at that moment; it then
// fails with `failure`, or hands over (returns) when there is none.
class RecordingUpdateInstaller final : public UpdateInstaller {
public:
    explicit RecordingUpdateInstaller(QString parent) : parentFolder(std::move(parent)) {}

    std::optional<QString> reasonNotInstallable(const AppUpdateRelease &) const override { return notInstallable; }
    QString workFolderParent() const override { return parentFolder; }
    QCoro::Task<void> install(DownloadedUpdate update) override
    {
        handed = update;
        QFile archive(update.archivePath);
        if (archive.open(QIODevice::ReadOnly))
            archiveBytes = archive.readAll();
        workFolderPermissions = QFileInfo(update.workFolder).permissions();
        if (hold)
            co_await hold->wait();
        if (failure)
            throw *failure;
    }

    QString parentFolder;
    std::optional<QString> notInstallable;
    std::optional<AppUpdateError> failure = AppUpdateError::installFailed(QStringLiteral("stopped by the test"));
    // Holds the installation until opened.
    Gate *hold = nullptr;
    std::optional<DownloadedUpdate> handed;
    QByteArray archiveBytes;
    QFile::Permissions workFolderPermissions;
};

} // namespace velmo::test
