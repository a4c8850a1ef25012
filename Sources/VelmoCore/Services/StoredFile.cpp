#include "Services/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace velmo {

StoredFile::StoredFile(QString path, std::shared_ptr<const Clock> clock)
    : m_path(std::move(path)), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

QString StoredFile::velmoDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Velmo");
}

std::optional<QByteArray> StoredFile::read()
{
    QFileInfo info(m_path);
    if (!info.exists())
        return std::nullopt;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_needsBackup = true;
        return std::nullopt;
    }
    return file.readAll();
}

std::optional<QJsonDocument> StoredFile::readJson()
{
    const auto bytes = read();
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        markUndecodable();
        return std::nullopt;
    }
    return document;
}

bool StoredFile::keepUnreadableAside()
{
    if (!QFileInfo::exists(m_path)) {
        m_needsBackup = false;
        return true;
    }
    const QString stamp = m_clock->now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = m_path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(m_path, target))
        return false;
    // The copy may hold anything the user kept in the file: only the user may read it.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_needsBackup = false;
    return true;
}

bool StoredFile::write(const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // Losing the user's reminders or settings to a file we merely failed to
    // read is worse than not saving: without the copy, nothing is written.
    if (m_needsBackup && !keepUnreadableAside())
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace velmo
