#pragma once

#include "Services/UpdateArchiveExtractor.h"
#include "Services/UpdateInstaller.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmo {

class ProgramLauncher;

// Installs a downloaded update over the running Velmo.app: the work folder
// lies beside the bundle, so the swap is made of renames; the archive is
// unpacked there, the new bundle verified against the running one's signed
// manifest and the offered release, and the swap script started. Velmo
// then quits, so that the script can swap the bundles and start the new
// version.
class BundleInstaller final : public UpdateInstaller {
public:
    struct Setup {
        QString bundlePath{};        // the running Velmo.app
        qint64 processId = 0;        // the running Velmo, which the script waits for
        QString failureReasonPath{}; // where a failed swap leaves its reason
        std::shared_ptr<ProgramLauncher> launcher{};
        // Ends this process once the script runs.
        std::function<void()> quit{};
        UpdateArchiveExtractor::Limits limits{};
        int quitRounds = 75;
        int startRounds = 150;
    };

    // This process's own bundle, identifier and reason file, a real
    // launcher, and the application's quit.
    static Setup runningSetup();

    explicit BundleInstaller(Setup setup) : m_setup(std::move(setup)) {}

    // The running bundle is not signed, or the user cannot change where it is installed.
    std::optional<QString> reasonNotInstallable(const AppUpdateRelease &release) const override;
    QString workFolderParent() const override;
    // Throws AppUpdateError; the installed bundle is untouched then. The
    // heavy steps run off the main thread.
    QCoro::Task<void> install(DownloadedUpdate update) override;

private:
    // Runs `work` on a thread of its own and hands back what it threw. A
    // member, as clang 14 cannot build free coroutines with the fuzzers'
    // instrumentation.
    QCoro::Task<void> offMainThread(std::function<void()> work) const;

    Setup m_setup;
};

} // namespace velmo
