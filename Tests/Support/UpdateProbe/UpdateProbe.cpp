// Stands in for Velmo in the self-update end-to-end test: the program that
// a test bundle's bin/velmo starts, with the bundle's path. It says which
// version runs from where, answers a waiting swap script, and updates
// itself through the real updater and installer from the feed that
// VELMO_UPDATE_FEED_URL names; a reason left by a failed swap is reported
// and nothing more is tried, as the application holds it on screen.
// Everything it says goes, one line each, to $VELMO_TEST_LOG.

#include "InMemorySecretStore.h"
#include "Models/AppVersion.h"
#include "Platform/AppBundle.h"
#include "Platform/UrlOpener.h"
#include "Services/AppUpdater.h"
#include "Services/BundleInstaller.h"
#include "Services/DetachedTask.h"
#include "Services/SettingsStore.h"
#include "Services/StoredFile.h"
#include "Network/NetworkHttpClient.h"
#include "Services/UpdateHandoff.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

using namespace velmo;

namespace {

void say(const QString &line)
{
    QFile log(qEnvironmentVariable("VELMO_TEST_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

class LoggingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override
    {
        say(QStringLiteral("opened ") + url.toString());
        return true;
    }
};

QCoro::Task<void> updateOnce(AppUpdater *updater)
{
    co_await updater->checkForUpdates(true);
    if (const auto offer = updater->status().availableRelease()) {
        say(QStringLiteral("installing ") + offer->version);
        co_await updater->downloadAndInstall(*offer);
    }
    // An installer that took over quits the application itself.
    switch (updater->status().kind()) {
    case AppUpdateStatus::Kind::installing:
        break;
    case AppUpdateStatus::Kind::upToDate:
        say(QStringLiteral("up to date"));
        QCoreApplication::exit(0);
        break;
    default:
        say(QStringLiteral("status ") + updater->status().message());
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString bundle = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const auto info = AppBundle::loadInfoDictionary(QDir(bundle).filePath(QStringLiteral("app-info.json")));
    const AppVersion version = AppVersion::current(info);
    say(version.shortString() + u' ' + bundle);
    UpdateHandoff::confirmStarted();
    if (const auto reason = UpdateHandoff::takeFailureReason()) {
        say(QStringLiteral("reason ") + *reason);
        return 0;
    }

    SettingsStore settings(QDir(StoredFile::velmoDataFolder()).filePath(QStringLiteral("settings.json")),
                           std::make_shared<InMemorySecretStore>());
    BundleInstaller::Setup setup = BundleInstaller::runningSetup();
    setup.bundlePath = bundle;
    AppUpdater::Options options;
    options.infoDictionary = info;
    options.urlOpener = std::make_shared<LoggingUrlOpener>();
    options.installer = std::make_shared<BundleInstaller>(setup);
    options.allowLoopbackHttp = true;
    AppUpdater updater(&settings, std::make_shared<NetworkHttpClient>(), version, 21600, std::move(options));
    QTimer::singleShot(0, &app, [&] { startDetached(updateOnce(&updater)); });
    return app.exec();
}
