/*
 * Creates and deletes the uniquely named folder of one installation, with a blocking delete and an
 * awaitable one that runs it on a pool thread.
 */
#include "Services/UpdateWorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QUuid>

#include <stdexcept>

namespace velmo::UpdateWorkFolder {

QString create(const QString &parent)
{
    if (!QDir().mkpath(parent))
        throw std::runtime_error(QStringLiteral("Could not create the folder %1.").arg(parent).toStdString());
    const QString name =
        QStringLiteral("VelmoUpdate-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString path = QDir(parent).absoluteFilePath(name);
    // Made with its permissions, so that it is never open to others, not even briefly.
    if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error(QStringLiteral("Could not create the folder %1.").arg(path).toStdString());
    return path;
}

void remove(const QString &path)
{
    // QDir takes an empty path as the current directory, so without this check the recursive
    // delete would be aimed there.
    if (!path.isEmpty())
        QDir(path).removeRecursively();
}

void Removal::await_suspend(std::coroutine_handle<> waiter) const
{
    // The waiter is resumed by a queued call to the application object, so its thread must be
    // running an event loop.
    QThreadPool::globalInstance()->start([path = path, waiter] {
        remove(path);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    });
}

} // namespace velmo::UpdateWorkFolder
