#include "Services/BundleInstaller.h"

#include "Platform/AppBundle.h"
#include "Platform/ProgramLauncher.h"
#include "Services/BundleSignature.h"
#include "Services/BundleSwap.h"
#include "Services/UpdateBundleVerifier.h"
#include "Services/UpdateHandoff.h"
#include "Services/UpdateInstallError.h"

#include <QCoreApplication>
#include <QCoroThread>
#include <QDir>
#include <QThread>

#include <exception>

namespace velmo {

namespace {

[[noreturn]] void refuse(UpdateInstallError::Kind kind, const QString &payload)
{
    throw UpdateInstallError(kind, payload);
}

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

BundleManifest runningManifest(const QString &bundlePath)
{
    try {
        if (auto manifest = BundleSignature::readOwn(bundlePath))
            return *manifest;
    } catch (const BundleManifestError &error) {
        refuse(UpdateInstallError::Kind::invalidSignature, error.description());
    }
    refuse(UpdateInstallError::Kind::installFailed, QStringLiteral("this copy of Velmo is not signed"));
}

// Runs `work` on a thread of its own and hands back what it threw.
QCoro::Task<void> offMainThread(std::function<void()> work)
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

} // namespace

BundleInstaller::Setup BundleInstaller::runningSetup()
{
    Setup setup;
    setup.bundlePath = AppBundle::mainBundlePath();
    setup.processId = QCoreApplication::applicationPid();
    setup.failureReasonPath = UpdateHandoff::failureReasonPath();
    setup.launcher = std::make_shared<SystemProgramLauncher>();
    return setup;
}

std::optional<QString> BundleInstaller::selfUpdateBlocker() const
{
    try {
        runningManifest(m_setup.bundlePath);
    } catch (const UpdateInstallError &error) {
        return error.payload();
    }
    return BundleSwap::replacementBlocker(m_setup.bundlePath);
}

QCoro::Task<void> BundleInstaller::install(QString archivePath, AppUpdateRelease release)
{
    const Setup setup = m_setup;
    if (const auto blocker = selfUpdateBlocker())
        refuse(UpdateInstallError::Kind::installFailed, *blocker);
    const BundleManifest running = runningManifest(setup.bundlePath);
    const QString workFolder = BundleSwap::createWorkFolder(setup.bundlePath);
    try {
        const QString unpacked = QDir(workFolder).filePath(QStringLiteral("extracted"));
        QString newBundle;
        co_await offMainThread([&] {
            if (!QDir().mkdir(unpacked))
                refuse(UpdateInstallError::Kind::extractionFailed, QStringLiteral("%1 cannot be made").arg(unpacked));
            UpdateArchiveExtractor(setup.limits).extract(archivePath, unpacked);
            const auto found = findAppBundle(unpacked);
            if (!found)
                refuse(UpdateInstallError::Kind::appNotFoundInArchive, QString());
            newBundle = *found;
            UpdateBundleVerifier::verify(newBundle, running, AppVersion(release.version, release.build),
                                         AppVersion(running.version, running.build));
        });
        BundleSwap::start({setup.processId, newBundle, setup.bundlePath, workFolder, setup.failureReasonPath,
                           setup.quitRounds, setup.startRounds},
                          *setup.launcher);
    } catch (...) {
        QDir(workFolder).removeRecursively();
        throw;
    }
}

} // namespace velmo
