#pragma once

#include "Services/AppUpdater.h"
#include "Services/UpdateArchiveExtractor.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace velmo {

class ProgramLauncher;

// Installs a downloaded update archive over the running Velmo.app: unpacks
// it into a private work folder beside the bundle, verifies the new bundle
// against the running one's signed manifest and the offered release, and
// starts the swap script. Velmo must then quit, so that the script can
// swap the bundles and start the new version.
class BundleInstaller {
public:
    struct Setup {
        QString bundlePath{};        // the running Velmo.app
        qint64 processId = 0;        // the running Velmo, which the script waits for
        QString failureReasonPath{}; // where a failed swap leaves its reason
        std::shared_ptr<ProgramLauncher> launcher{};
        UpdateArchiveExtractor::Limits limits{};
        int quitRounds = 75;
        int startRounds = 150;
    };

    // This process's own bundle, identifier, reason file and a real launcher.
    static Setup runningSetup();

    explicit BundleInstaller(Setup setup) : m_setup(std::move(setup)) {}

    const QString &bundlePath() const { return m_setup.bundlePath; }

    // Why this Velmo cannot replace itself, so that it must be updated by
    // hand: it is not signed, or it is where this user cannot change it.
    // None when it can.
    std::optional<QString> selfUpdateBlocker() const;

    // Throws UpdateInstallError; the work folder is gone again then and the
    // installed bundle untouched. The heavy steps run off the main thread.
    QCoro::Task<void> install(QString archivePath, AppUpdateRelease release);

private:
    Setup m_setup;
};

} // namespace velmo
