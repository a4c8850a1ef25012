#include "Services/BundleInstaller.h"

#include "Models/AppUpdateError.h"
#include "Platform/AppBundle.h"
#include "Platform/ProgramLauncher.h"
#include "Services/BundleSignature.h"
#include "Services/BundleSwap.h"
#include "Services/UpdateBundleVerifier.h"
#include "Services/UpdateHandoff.h"

#include <QCoreApplication>
#include <QCoroThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include <exception>

namespace velmo {

namespace {

// "Velmo.app" in the unpacked folder, else its first entry named like a bundle.
std::optional<QString> findAppBundle(const QString &folder)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(QStringLiteral("Velmo.app"))))
        return dir.filePath(QStringLiteral("Velmo.app"));
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (name.endsWith(QStringLiteral(".app")))
            return dir.filePath(name);
    }
    return std::nullopt;
}

// The running bundle's own signed manifest: what a new bundle must match.
BundleManifest runningManifest(const QString &bundlePath)
{
    std::optional<BundleManifest> manifest;
    try {
        manifest = BundleSignature::readOwn(bundlePath);
    } catch (const BundleManifestError &error) {
        throw AppUpdateError::invalidSignature(error.description());
    }
    if (!manifest)
        throw AppUpdateError::installFailed(QStringLiteral("this copy of Velmo is not signed"));
    return *manifest;
}

bool sameFileSystem(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

// The new bundle, unpacked into the work folder and proven to be the offered
// release, signed like the running one.
QString unpackAndVerify(const DownloadedUpdate &update, const BundleManifest &running,
                        const UpdateArchiveExtractor::Limits &limits)
{
    const QString unpacked = QDir(update.workFolder).filePath(QStringLiteral("extracted"));
    if (!QDir().mkdir(unpacked))
        throw AppUpdateError::extractionFailed(QStringLiteral("%1 cannot be made").arg(unpacked));
    UpdateArchiveExtractor(limits).extract(update.archivePath, unpacked);
    const std::optional<QString> found = findAppBundle(unpacked);
    if (!found)
        throw AppUpdateError::appNotFoundInArchive();
    UpdateBundleVerifier::verify(*found, running, AppVersion(update.release.version, update.release.build),
                                 AppVersion(running.version, running.build));
    return *found;
}

} // namespace

BundleInstaller::Setup BundleInstaller::runningSetup()
{
    Setup setup;
    setup.bundlePath = AppBundle::mainBundlePath();
    setup.processId = QCoreApplication::applicationPid();
    setup.failureReasonPath = UpdateHandoff::failureReasonPath();
    setup.launcher = std::make_shared<SystemProgramLauncher>();
    // Through the event loop, so the updater's flow ends before everything stops.
    setup.quit = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    return setup;
}

namespace {

// Why the running bundle cannot replace itself; none when it can.
std::optional<QString> selfReplacementBlocker(const QString &bundlePath)
{
    try {
        runningManifest(bundlePath);
    } catch (const AppUpdateError &error) {
        return error.detail();
    }
    return BundleSwap::replacementBlocker(bundlePath);
}

} // namespace

QCoro::Task<void> BundleInstaller::offMainThread(std::function<void()> work) const
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->start();
    co_await qCoro(thread.get()).waitForFinished();
    if (failure)
        std::rethrow_exception(failure);
}

std::optional<QString> BundleInstaller::reasonNotInstallable(const AppUpdateRelease &) const
{
    // A bundle that cannot replace itself is never half-replaced: the user
    // gets the download page and the reason.
    if (const auto blocker = selfReplacementBlocker(m_setup.bundlePath))
        return AppUpdateError::installFailed(*blocker + QStringLiteral(". The download page has been opened instead."))
            .description();
    return std::nullopt;
}

QString BundleInstaller::workFolderParent() const
{
    return QFileInfo(m_setup.bundlePath).absolutePath();
}

QCoro::Task<void> BundleInstaller::install(DownloadedUpdate update)
{
    const Setup setup = m_setup;
    if (const auto blocker = selfReplacementBlocker(setup.bundlePath))
        throw AppUpdateError::installFailed(*blocker);
    const BundleManifest running = runningManifest(setup.bundlePath);
    // Each move of the swap must be a single rename.
    if (!sameFileSystem(update.workFolder, setup.bundlePath))
        throw AppUpdateError::installFailed(
            QStringLiteral("the work folder is not on the file system of %1").arg(setup.bundlePath));

    QString newBundle;
    co_await offMainThread([&] { newBundle = unpackAndVerify(update, running, setup.limits); });
    BundleSwap::start({setup.processId, newBundle, setup.bundlePath, update.workFolder, setup.failureReasonPath,
                       setup.quitRounds, setup.startRounds},
                      *setup.launcher);
    if (setup.quit)
        setup.quit();
}

} // namespace velmo
