/*
 * Passes two messages through small files: an empty marker that shows this version has started,
 * and a text that says why a swap failed.
 */
#include "Services/UpdateHandoff.h"

#include "Services/StoredFile.h"

#include <QDir>
#include <QFile>

namespace velmo::UpdateHandoff {

void confirmStarted()
{
    const QString path = qEnvironmentVariable(startedFileVariable);
    if (path.isEmpty())
        return;
    // Programs Velmo starts must not answer for it.
    qunsetenv(startedFileVariable);
    QFile marker(path);
    // NewOnly makes the open fail when the path already exists, so an existing file is left
    // untouched.
    if (marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        marker.close();
}

QString failureReasonPath()
{
    return QDir(StoredFile::velmoDataFolder()).filePath(QStringLiteral("update-failure.txt"));
}

std::optional<QString> takeFailureReason(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString reason = QString::fromUtf8(file.read(4096)).trimmed();
    file.close();
    // Comes before the empty check, so a blank file is cleared too.
    file.remove();
    if (reason.isEmpty())
        return std::nullopt;
    return reason;
}

} // namespace velmo::UpdateHandoff
