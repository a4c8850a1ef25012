/*
 * Asks a feed for the newest release, compares it with the running version and, on request,
 * downloads and installs it. Checks and installations both report through one status, whose busy
 * state keeps a new flow from starting over a running one. start() arms a delayed first check and
 * a repeating one; these run quietly, while checks by the user also show their failures. The flows
 * are coroutines, and the updater may be destroyed while one waits, which is why they hold a
 * QPointer to it.
 */
#include "Services/AppUpdater.h"

#include "Models/VelmoError.h"
#include "Platform/UrlOpener.h"
#include "Services/DetachedTask.h"
#include "Services/SettingsStore.h"
#include "Services/UpdateDownload.h"
#include "Services/UpdateInstaller.h"
#include "Services/UpdateWorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>

#include <algorithm>

namespace velmo {

namespace {

// The name is compared as text because QHostAddress reads only numeric addresses and looks nothing
// up; any other host name gives a null address and counts as remote.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Only the path is examined, so "/Velmo.ZIP?x=1" counts as a zip archive.
bool isZipArchive(const QUrl &url)
{
    return QFileInfo(url.path()).suffix().toLower() == QLatin1String("zip");
}

QString describe(const std::exception_ptr &failure)
{
    return failureDescription(failure, QStringLiteral("The update failed."));
}

} // namespace

AppUpdater::AppUpdater(SettingsStore *settingsStore, std::shared_ptr<HTTPClient> httpClient,
                       AppVersion currentVersion, double checkIntervalSeconds, QObject *parent)
    : AppUpdater(settingsStore, std::move(httpClient), currentVersion, checkIntervalSeconds, Options(), parent)
{
}

AppUpdater::AppUpdater(SettingsStore *settingsStore, std::shared_ptr<HTTPClient> httpClient,
                       AppVersion currentVersion, double checkIntervalSeconds, Options options, QObject *parent)
    : QObject(parent), m_settingsStore(settingsStore), m_httpClient(std::move(httpClient)),
      m_currentVersion(currentVersion), m_checkIntervalSeconds(checkIntervalSeconds), m_options(std::move(options))
{
    // Every collaborator left out gets a default here, so the other methods use them without a
    // null test.
    if (!m_options.clock)
        m_options.clock = std::make_shared<SystemClock>();
    if (!m_options.delays)
        m_options.delays = std::make_shared<SystemDelayScheduler>();
    if (!m_options.urlOpener)
        m_options.urlOpener = std::make_shared<DesktopUrlOpener>();
    if (!m_options.installer)
        m_options.installer = std::make_shared<UnavailableUpdateInstaller>();
}

AppUpdater::~AppUpdater()
{
    // A download cut short by the application's end leaves nothing behind,
    // even when no turn of the event loop comes to finish its flow.
    qDeleteAll(findChildren<UpdateDownload *>(Qt::FindDirectChildrenOnly));
    // The downloads write into this folder, so they are deleted before it is.
    UpdateWorkFolder::remove(m_downloadWorkFolder);
}

// An equal status sends no signal. The new value is stored before the signal goes out, so a slot
// that reads the status sees the new one.
void AppUpdater::setStatus(const AppUpdateStatus &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void AppUpdater::setLastCheckedDate(const QDateTime &date)
{
    if (m_lastCheckedDate == date)
        return;
    m_lastCheckedDate = date;
    Q_EMIT lastCheckedDateChanged();
}

// The configured interval can only lengthen the wait: zero or a negative number gives the minimum.
double AppUpdater::periodicIntervalSeconds() const
{
    return std::max(m_checkIntervalSeconds, minimumCheckIntervalSeconds);
}

// Resolved anew for each check, so a changed setting counts from the next one. Without a settings
// store the default settings apply.
ResolvedUpdateFeed AppUpdater::resolvedFeed() const
{
    return UpdateFeedResolver::resolve(m_settingsStore ? m_settingsStore->settings() : AppSettings(),
                                       m_options.infoDictionary, m_options.environment);
}

void AppUpdater::start()
{
    // Old timers go before the setting is tested, so calling start() with automatic checks turned
    // off also stops them.
    stop();
    if (!m_settingsStore || !m_settingsStore->settings().automaticallyCheckForUpdates)
        return;
    QPointer<AppUpdater> self(this);
    m_startupCheck = m_options.delays->schedule(startupCheckDelaySeconds, [self] {
        if (self)
            startDetached(self->checkForUpdates(false));
    });
    armPeriodicCheck();
}

// Each firing arms the next before it starts its own check, so the interval runs from firing to
// firing however long a check takes. The setting is read again every time.
void AppUpdater::armPeriodicCheck()
{
    QPointer<AppUpdater> self(this);
    m_periodicCheck = m_options.delays->schedule(periodicIntervalSeconds(), [self] {
        if (!self)
            return;
        self->armPeriodicCheck();
        if (self->m_settingsStore && self->m_settingsStore->settings().automaticallyCheckForUpdates)
            startDetached(self->checkForUpdates(false));
    });
}

void AppUpdater::stop()
{
    m_startupCheck.reset();
    m_periodicCheck.reset();
}

void AppUpdater::setAutomaticChecksEnabled(bool enabled)
{
    // The setting must be stored first: start() reads it back and would arm nothing while it is
    // still off.
    if (m_settingsStore)
        m_settingsStore->modifySettings([enabled](AppSettings &s) { s.automaticallyCheckForUpdates = enabled; });
    if (enabled)
        start();
    else
        stop();
}

// Returns quietly for https with a host, and for http to this machine when the options allow it;
// anything else throws. The feed and the download address both pass through here.
void AppUpdater::requireSecure(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") && !url.host().isEmpty())
        return;
    if (m_options.allowLoopbackHttp && scheme == QLatin1String("http") && isLoopbackHost(url.host()))
        return;
    throw AppUpdateError::insecureAddress(url.toString());
}

void AppUpdater::showInstallFailure(const QString &reason)
{
    setStatus(AppUpdateStatus::error(AppUpdateError::installFailed(reason).description()));
    // Keeps the message on screen: background checks return at once while this is set, until a
    // check by the user or a new installation clears it.
    m_showsInstallFailure = true;
}

QCoro::Task<void> AppUpdater::checkForUpdates(bool userInitiated)
{
    // The in-flight flag is needed besides the status, because a background check that keeps an
    // offer leaves the status at "available" while its request is under way.
    if (m_status.isBusy() || m_checkInFlight || (m_showsInstallFailure && !userInitiated))
        co_return;
    m_showsInstallFailure = false;
    const ResolvedUpdateFeed feed = resolvedFeed();
    if (!feed.url) {
        if (userInitiated)
            setStatus(AppUpdateStatus::error(AppUpdateError::feedNotConfigured().description()));
        co_return;
    }
    const AppUpdateStatus before = m_status;
    // A background check keeps an offer on screen: it replaces it only with
    // a newer answer, never with "checking" or a failure.
    const bool keepsOffer = !userInitiated && before.kind() == AppUpdateStatus::Kind::available;
    if (!keepsOffer)
        setStatus(AppUpdateStatus::checking());
    m_checkInFlight = true;

    QPointer<AppUpdater> self(this);
    std::exception_ptr failure;
    std::optional<AppUpdateRelease> release;
    try {
        requireSecure(*feed.url);
        // The local copy keeps the client alive during the wait even if the updater goes away.
        // After the co_await this block touches only locals, since the updater is not tested until
        // below.
        const std::shared_ptr<HTTPClient> client = m_httpClient;
        if (!client)
            throw HTTPTransportError(QNetworkReply::UnknownNetworkError, QStringLiteral("No network connection."));
        HTTPRequest request;
        request.url = *feed.url;
        request.timeoutSeconds = feedTimeoutSeconds;
        // A cached answer could hide a new release.
        request.cachePolicy = QNetworkRequest::AlwaysNetwork;
        const HTTPResult result = co_await client->data(std::move(request));
        if (!result.response.isHTTP())
            throw AppUpdateError::invalidResponse(-1);
        const int code = *result.response.statusCode;
        // Any 2xx answer goes on to decoding; a 304 or 404 ends as an invalid response.
        if (code < 200 || code > 299)
            throw AppUpdateError::invalidResponse(code);
        release = AppUpdateRelease::decode(result.data);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared before the returns below, or no later check could start.
    m_checkInFlight = false;
    // What the user started meanwhile (an installation of the offer) wins.
    if (keepsOffer && m_status != before)
        co_return;
    if (failure) {
        // A failed background check stays silent: the status goes from "checking" to idle, or an
        // offer stays as it was. The date of the last check is not touched, since only a decoded
        // answer counts.
        if (userInitiated)
            setStatus(AppUpdateStatus::error(describe(failure)));
        else if (!keepsOffer)
            setStatus(AppUpdateStatus::idle());
        co_return;
    }
    const QDateTime now = m_options.clock->now();
    setLastCheckedDate(now);
    // Strictly older is required, so the same version and build count as up to date. That answer
    // also replaces an offer the check had kept on screen.
    if (m_currentVersion < AppVersion(release->version, release->build))
        setStatus(AppUpdateStatus::available(*release));
    else
        setStatus(AppUpdateStatus::upToDate(now));
}

// Trimmed and in lower case, so the feed's way of writing the digest does not matter in the
// comparison. A release without one gives an empty string, and downloadAndInstall then compares
// nothing.
QString AppUpdater::expectedDigest(const AppUpdateRelease &release)
{
    return release.sha256.value_or(QString()).trimmed().toLower();
}

void AppUpdater::applyProgress(const AppUpdateRelease &release, double fraction)
{
    // A report that arrives late never undoes "installing" or an error.
    if (m_status.kind() == AppUpdateStatus::Kind::downloading && m_status.availableRelease() == release)
        setStatus(AppUpdateStatus::downloading(release, fraction));
}

QCoro::Task<void> AppUpdater::downloadAndInstall(AppUpdateRelease release)
{
    if (m_status.isBusy())
        co_return;
    m_showsInstallFailure = false;
    const std::shared_ptr<UpdateInstaller> installer = m_options.installer;
    // Three answers in one value: none means the release can be installed here, an empty text
    // means it is not a zip archive and only its page is opened, and any other text is a reason to
    // show the user.
    const std::optional<QString> notInstallable =
        isZipArchive(release.downloadURL) ? installer->reasonNotInstallable(release) : QString();
    if (notInstallable) {
        // The reason is shown only if the page opened; otherwise openDownloadPage has already
        // dealt with its own failure, which this must not overwrite.
        if (openDownloadPage(release) && !notInstallable->isEmpty())
            setStatus(AppUpdateStatus::error(*notInstallable));
        co_return;
    }

    QPointer<AppUpdater> self(this);
    QString workFolder;
    std::exception_ptr failure;
    try {
        requireSecure(release.downloadURL);
        workFolder = UpdateWorkFolder::create(installer->workFolderParent());
        // A second copy of the path for the destructor, which removes the folder if the updater
        // ends during the download.
        m_downloadWorkFolder = workFolder;
        setStatus(AppUpdateStatus::downloading(release, 0.02));
        const QString archive = QDir(workFolder).filePath(QStringLiteral("Velmo-update.zip"));
        // Named rather than temporaries inside the co_await: g++ 12 can
        // destroy such temporaries twice.
        std::function<void(double)> onProgress = [self, release](double fraction) {
            if (self)
                self->applyProgress(release, fraction);
        };
        QCoro::Task<DownloadedFile> downloading =
            UpdateDownload::run(release.downloadURL, archive, std::move(onProgress), this);
        const DownloadedFile file = co_await std::move(downloading);
        if (self)
            m_downloadWorkFolder.clear();
        const QString expected = expectedDigest(release);
        if (!expected.isEmpty() && file.sha256 != expected)
            throw AppUpdateError::sha256Mismatch(expected, file.sha256);
        setStatus(AppUpdateStatus::installing(release));
        DownloadedUpdate update{release, workFolder, archive, file.sha256};
        QCoro::Task<void> installing = installer->install(std::move(update));
        co_await std::move(installing);
        // Handed over: the installer owns the work folder and ends the process.
        co_return;
    } catch (...) {
        // Address, download, digest and installer failures all arrive here. The exception is only
        // stored, because C++ allows no co_await inside a handler and the clean-up below needs
        // one.
        failure = std::current_exception();
    }
    if (self)
        self->m_downloadWorkFolder.clear();
    // Off the event loop: freeing a large archive takes a while.
    co_await UpdateWorkFolder::removal(workFolder);
    // Tested again because the updater may have gone during the removal. The error comes last, so
    // the status stays busy and no new download starts until the clean-up is done.
    if (self)
        self->setStatus(AppUpdateStatus::error(describe(failure)));
}

// The dmg address is preferred over the archive. Unlike requireSecure, this accepts https only,
// with no exception for loopback hosts.
std::optional<QUrl> AppUpdater::downloadPageURL(const AppUpdateRelease &release)
{
    const QUrl url = release.dmgURL.value_or(release.downloadURL);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool AppUpdater::openDownloadPage(const AppUpdateRelease &release)
{
    // The same choice as in downloadPageURL, made again here because that returns nothing for a
    // refused address and the error message needs to name it.
    const QUrl page = release.dmgURL.value_or(release.downloadURL);
    std::optional<AppUpdateError> failure;
    if (!downloadPageURL(release))
        failure = AppUpdateError::insecureAddress(page.toString());
    else if (!m_options.urlOpener->open(page))
        failure = AppUpdateError::downloadPageUnavailable(page.toString());
    if (!failure)
        return true;
    // A flow under way keeps its status; its own outcome is what counts.
    if (!m_status.isBusy())
        setStatus(AppUpdateStatus::error(failure->description()));
    return false;
}

} // namespace velmo
