#include "Services/AppUpdater.h"

#include "Platform/AppBundle.h"
#include "Services/SettingsStore.h"

#include <QStringList>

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

AppVersion::AppVersion(const QString &versionString, qint64 buildNumber) : build{buildNumber}
{
    QString text = versionString.trimmed();
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto isV = [](QChar c) { return c == u'v' || c == u'V'; };
    while (begin < end && isV(text.at(begin)))
        ++begin;
    while (end > begin && isV(text.at(end - 1)))
        --end;
    text = text.mid(begin, end - begin);
    const QStringList dashPieces = text.split(u'-', Qt::SkipEmptyParts);
    if (!dashPieces.isEmpty())
        text = dashPieces.first();
    QList<qint64> numbers;
    for (const QString &piece : text.split(u'.', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 value = piece.toLongLong(&ok, 10);
        if (ok)
            numbers.append(value);
    }
    major = numbers.value(0, 0);
    minor = numbers.value(1, 0);
    patch = numbers.value(2, 0);
}

AppVersion AppVersion::current(const std::optional<QJsonObject> &infoDictionary)
{
    const QJsonObject info = infoDictionary.value_or(QJsonObject());
    const QJsonValue shortVersion = info.value(QStringLiteral("CFBundleShortVersionString"));
    const QString versionText = shortVersion.isString() ? shortVersion.toString() : QStringLiteral("0.1.0");
    const QJsonValue buildValue = info.value(QStringLiteral("CFBundleVersion"));
    const QString buildText = buildValue.isString() ? buildValue.toString() : QStringLiteral("1");
    bool ok = false;
    const qint64 buildNumber = buildText.toLongLong(&ok, 10);
    return AppVersion(versionText, ok ? buildNumber : 1);
}

AppVersion AppVersion::current()
{
    return current(AppBundle::mainInfoDictionary());
}

QString AppVersion::shortString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString AppVersion::description() const
{
    return QStringLiteral("%1 (%2)").arg(shortString()).arg(build);
}

AppUpdater::AppUpdater(SettingsStore *settingsStore, std::shared_ptr<HTTPClient> httpClient,
                       AppVersion currentVersion, double checkIntervalSeconds, QObject *parent)
    : QObject(parent), m_settingsStore(settingsStore), m_httpClient(std::move(httpClient)),
      m_currentVersion(currentVersion), m_checkIntervalSeconds(checkIntervalSeconds)
{
}

void AppUpdater::setStatus(const AppUpdateStatus &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void AppUpdater::start()
{
    stop();
}

void AppUpdater::stop() {}

} // namespace velmo
