#include "Services/UpdateDownload.h"

#include "Network/HTTPClient.h"
#include "Services/UpdateDownloadWorker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <coroutine>
#include <memory>

namespace velmo {

std::optional<double> DownloadProgressThinner::next(qint64 written, qint64 expected)
{
    if (expected < 1)
        return std::nullopt;
    const double fraction = std::min(1.0, double(written) / double(expected));
    if (fraction < 1.0 && fraction - m_lastReported < 0.02)
        return std::nullopt;
    m_lastReported = fraction;
    return fraction;
}

namespace {

// Suspends until the download has ended or has gone with its owner; either
// way the waiting coroutine is resumed from the event loop, once.
struct DownloadEnded {
    UpdateDownload *download;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        const auto pending = std::make_shared<std::coroutine_handle<>>(waiter);
        const auto resume = [pending] {
            if (const std::coroutine_handle<> handle = std::exchange(*pending, nullptr))
                handle.resume();
        };
        QObject::connect(download, &UpdateDownload::ended, QCoreApplication::instance(), resume,
                         Qt::QueuedConnection);
        QObject::connect(download, &QObject::destroyed, QCoreApplication::instance(), resume, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace

UpdateDownload::UpdateDownload(const QUrl &url, const QString &destination, QObject *parent)
    : QObject(parent), m_thread(new QThread)
{
    // The worker's reports run on this object's thread, and only while it lives.
    m_worker = new UpdateDownloadWorker(url, destination, this, this);
    m_thread->setObjectName(QStringLiteral("Velmo update download"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &UpdateDownloadWorker::start);
    m_thread->start();
}

UpdateDownload::~UpdateDownload()
{
    // The worker goes on its own thread, which then ends; nothing it posted
    // reaches this object afterwards.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker] {
            delete worker;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread->wait();
    delete m_thread;
}

void UpdateDownload::downloadProgressed(double fraction)
{
    Q_EMIT progressed(fraction);
}

void UpdateDownload::downloadEnded(std::exception_ptr failure, DownloadedFile file)
{
    if (m_ended)
        return;
    m_ended = true;
    m_failure = std::move(failure);
    m_file = std::move(file);
    Q_EMIT ended();
}

QCoro::Task<DownloadedFile> UpdateDownload::run(QUrl url, QString destination, std::function<void(double)> onProgress,
                                                QObject *owner)
{
    auto *download = new UpdateDownload(url, destination, owner);
    if (onProgress)
        connect(download, &UpdateDownload::progressed, download, std::move(onProgress));
    return download->outcome();
}

// A member rather than a static coroutine: clang's function sanitizer
// cannot lay out a static one's resume parts.
QCoro::Task<DownloadedFile> UpdateDownload::outcome()
{
    const QPointer<UpdateDownload> self(this);
    co_await DownloadEnded{this};
    if (!self)
        throw HTTPTransportError(QNetworkReply::OperationCanceledError, QStringLiteral("The download was cancelled."));
    const std::exception_ptr failure = m_failure;
    const DownloadedFile file = m_file;
    delete this;
    if (failure)
        std::rethrow_exception(failure);
    co_return file;
}

} // namespace velmo
