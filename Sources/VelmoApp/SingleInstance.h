#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace velmo {

// Keeps one Velmo per user: the first start holds a lock in the runtime
// folder and listens beside it; a later start hands over to it (the running
// one opens its popover) instead of running a second copy that would write
// the same files. A lock left by a process that is gone is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        primary,    // this process is the one Velmo
        handedOver, // another one runs and was asked to show itself
        failed,     // another one holds the lock but did not answer
    };

    // `folder` holds the lock and the socket; the user's runtime folder by default.
    explicit SingleInstance(QString folder = defaultFolder(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Becomes the primary or hands over, waiting at most `timeoutMs` for a
    // running Velmo that is still starting to listen.
    Claim claim(int timeoutMs = 5000);

    static QString defaultFolder();

Q_SIGNALS:
    // A later start asked the running Velmo to show itself.
    void activationRequested();

private:
    bool listen();
    bool handOver(int timeoutMs);

    QString m_folder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace velmo
