#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class QThread;

namespace velmo {

// Turns byte counts into the progress that reaches the status: nothing
// while the length is unknown, then steps of at least 2 % (the first once
// 2 % has arrived), and 1 when everything has.
class DownloadProgressThinner {
public:
    std::optional<double> next(qint64 written, qint64 expected);

private:
    double m_lastReported = 0;
};

// A finished download: the file in place and what it holds.
struct DownloadedFile {
    QString path;
    QString sha256;
    qint64 size = 0;
};

// Where a download's worker reports, on the thread of the receiving object.
class UpdateDownloadReceiver {
public:
    virtual ~UpdateDownloadReceiver() = default;
    virtual void downloadProgressed(double fraction) = 0;
    // Once, with a failure or with the file in place.
    virtual void downloadEnded(std::exception_ptr failure, DownloadedFile file) = 0;
};

// Downloads one update archive on a thread of its own, through a network
// session of its own that keeps no cookies, cache or credentials. The bytes
// are hashed and written as they arrive, so the event loop of the caller
// only ever sees the thinned progress and the outcome; the file appears at
// its destination only once it is complete.
class UpdateDownload final : public QObject, private UpdateDownloadReceiver {
    Q_OBJECT
public:
    // A transfer that stays silent this long ends as a time-out.
    static constexpr double idleTimeoutSeconds = 180;

    // Downloads `url` into the file `destination` (replacing one left there
    // before). `onProgress` runs on the caller's thread. Throws
    // AppUpdateError::invalidResponse for an answer outside 200 to 299 or one
    // that is not HTTP, HTTPTransportError when no complete answer came, and
    // std::runtime_error when the file cannot be written. Should `owner` go
    // meanwhile, the download stops and this ends as cancelled.
    static QCoro::Task<DownloadedFile> run(QUrl url, QString destination, std::function<void(double)> onProgress,
                                           QObject *owner);

    ~UpdateDownload() override;

Q_SIGNALS:
    void progressed(double fraction);
    void ended();

private:
    UpdateDownload(const QUrl &url, const QString &destination, QObject *parent);
    // Ends with the download, deleting this object; or as cancelled when it goes first.
    QCoro::Task<DownloadedFile> outcome();
    void downloadProgressed(double fraction) override;
    void downloadEnded(std::exception_ptr failure, DownloadedFile file) override;

    QThread *m_thread = nullptr;
    class UpdateDownloadWorker *m_worker = nullptr;
    bool m_ended = false;
    std::exception_ptr m_failure;
    DownloadedFile m_file;
};

} // namespace velmo
