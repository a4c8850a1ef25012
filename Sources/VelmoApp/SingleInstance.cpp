#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace velmo {

namespace {

const QByteArray activateMessage = QByteArrayLiteral("activate\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

QString lockPath(const QString &folder) { return folder + QStringLiteral("/velmo.lock"); }
QString socketPath(const QString &folder) { return folder + QStringLiteral("/velmo.socket"); }

} // namespace

SingleInstance::SingleInstance(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_lock(lockPath(m_folder))
{
    // A running Velmo holds its lock for days: only a lock whose process is
    // gone counts as stale, never one that is merely old.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

SingleInstance::Claim SingleInstance::claim(int timeoutMs)
{
    QDir().mkpath(m_folder);
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        if (m_lock.tryLock(0))
            return listen() ? Claim::primary : Claim::failed;
        // A Velmo that took the lock a moment ago may not listen yet, and one
        // that ended since gives its lock up: so the lock is tried again.
        if (handOver(int(qMax<qint64>(1, deadline.remainingTime()))))
            return Claim::handedOver;
        if (deadline.hasExpired())
            return Claim::failed;
        QThread::msleep(50);
    }
}

bool SingleInstance::listen()
{
    // Holding the lock makes any socket left in the folder a dead one's.
    QLocalServer::removeServer(socketPath(m_folder));
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath(m_folder)))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > 64)
                        socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(64);
                if (line == activateMessage) {
                    socket->write(acknowledgement);
                    Q_EMIT activationRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::handOver(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(m_folder));
    if (!socket.waitForConnected(qBound(1, timeoutMs, 250)))
        return false;
    socket.write(activateMessage);
    QDeadlineTimer deadline(qMax(timeoutMs, 1000));
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.readLine(64) == acknowledgement;
}

} // namespace velmo
