#include "Services/UpdateDownload.h"

#include "Models/AppUpdateError.h"
#include "Models/WholeSeconds.h"
#include "Platform/Sha256.h"
#include "Services/HTTPClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QFile>
#include <QThread>

#include <coroutine>
#include <cstdio>
#include <memory>

namespace velmo {

namespace {

// Moves `from` over `to` in one step, replacing a file left there before.
bool replace(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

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

// Lives on the download's thread, with the network session, the reply, the
// file being written and the hasher.
class UpdateDownload::Worker final : public QObject {
public:
    Worker(QUrl url, QString destination, UpdateDownload *handle)
        : m_url(std::move(url)), m_destination(std::move(destination)), m_handle(handle)
    {
    }

    ~Worker() override
    {
        // The reply is aborted before the members it reports into go.
        if (m_reply)
            m_reply->disconnect(this);
        delete m_session;
    }

    void start()
    {
        // Written beside the destination and renamed over it once complete.
        // Not a QSaveFile: its commit waits for the disk (fsync), which
        // would double the time of a large download for nothing the digest
        // does not already prove.
        m_file = new QFile(m_destination + QStringLiteral(".part"), this);
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered,
                          QFile::ReadOwner | QFile::WriteOwner)) {
            failWith(std::make_exception_ptr(std::runtime_error(m_file->errorString().toStdString())));
            return;
        }
        // A session of its own: nothing of another request's cookies,
        // cache or credentials reaches the archive's server, and nothing of
        // this one is kept.
        m_session = new QNetworkAccessManager;
        QNetworkRequest request(m_url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // The bytes as served, so that the length and the digest are the file's.
        request.setRawHeader("Accept-Encoding", "identity");
        request.setTransferTimeout(timerMilliseconds(idleTimeoutSeconds));
        m_reply = m_session->get(request);
        connect(m_reply, &QNetworkReply::readyRead, this, &Worker::readAvailable);
        connect(m_reply, &QNetworkReply::finished, this, &Worker::complete);
    }

private:
    // False, after failing, when the answer is not one to keep.
    bool statusAccepted()
    {
        if (m_statusChecked)
            return true;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            // No status at all is a transport failure when Qt reports one.
            if (m_reply->error() != QNetworkReply::NoError)
                failWith(std::make_exception_ptr(HTTPTransportError(m_reply->error(), m_reply->errorString())));
            else
                failWith(std::make_exception_ptr(AppUpdateError::invalidResponse(-1)));
            return false;
        }
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            failWith(std::make_exception_ptr(AppUpdateError::invalidResponse(code)));
            return false;
        }
        m_statusChecked = true;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_expected = length.isValid() ? length.toLongLong() : -1;
        return true;
    }

    void readAvailable()
    {
        if (m_done || !statusAccepted())
            return;
        if (m_chunk.isEmpty())
            m_chunk.resize(256 * 1024);
        while (m_reply->bytesAvailable() > 0) {
            const qint64 read = m_reply->read(m_chunk.data(), m_chunk.size());
            if (read <= 0)
                break;
            m_hasher.add(m_chunk.constData(), read);
            if (m_file->write(m_chunk.constData(), read) != read) {
                failWith(std::make_exception_ptr(std::runtime_error(m_file->errorString().toStdString())));
                return;
            }
            m_written += read;
            if (const auto fraction = m_thinner.next(m_written, m_expected))
                report(*fraction);
        }
    }

    void complete()
    {
        if (m_done)
            return;
        // An answer with a status is judged by it first: Qt flags 4xx and
        // 5xx as errors of its own.
        const bool hasStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (m_reply->error() != QNetworkReply::NoError && (!hasStatus || m_statusChecked)) {
            failWith(std::make_exception_ptr(HTTPTransportError(m_reply->error(), m_reply->errorString())));
            return;
        }
        readAvailable();
        if (m_done || !statusAccepted())
            return;
        // Qt does not always notice a connection that closed early.
        if (m_expected >= 0 && m_written != m_expected) {
            failWith(std::make_exception_ptr(HTTPTransportError(
                QNetworkReply::RemoteHostClosedError,
                QStringLiteral("The connection closed before the whole update had arrived."))));
            return;
        }
        m_file->close();
        if (m_file->error() != QFile::NoError || !replace(m_file->fileName(), m_destination)) {
            failWith(std::make_exception_ptr(std::runtime_error(
                QStringLiteral("Could not write the update to %1.").arg(m_destination).toStdString())));
            return;
        }
        report(1.0);
        m_done = true;
        DownloadedFile file{m_destination, m_hasher.finalHex(), m_written};
        QMetaObject::invokeMethod(m_handle, [handle = m_handle, file] { handle->finish(nullptr, file); },
                                  Qt::QueuedConnection);
    }

    void report(double fraction)
    {
        QMetaObject::invokeMethod(m_handle, [handle = m_handle, fraction] { Q_EMIT handle->progressed(fraction); },
                                  Qt::QueuedConnection);
    }

    void failWith(std::exception_ptr failure)
    {
        if (m_done)
            return;
        m_done = true;
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
        }
        // Nothing of a failed download stays behind.
        if (m_file) {
            m_file->close();
            m_file->remove();
        }
        QMetaObject::invokeMethod(m_handle, [handle = m_handle, failure] { handle->finish(failure, {}); },
                                  Qt::QueuedConnection);
    }

    QUrl m_url;
    QString m_destination;
    // Outlives this thread: its destructor waits for it.
    UpdateDownload *m_handle;
    QNetworkAccessManager *m_session = nullptr;
    QNetworkReply *m_reply = nullptr;
    QFile *m_file = nullptr;
    Sha256 m_hasher;
    DownloadProgressThinner m_thinner;
    QByteArray m_chunk;
    qint64 m_written = 0;
    qint64 m_expected = -1;
    bool m_statusChecked = false;
    bool m_done = false;
};

namespace {

// Suspends until the download has ended or has gone with its owner; either
// way the waiting coroutine is resumed from the event loop, once.
struct DownloadEnded {
    UpdateDownload *download;
    bool alreadyEnded;

    bool await_ready() const noexcept { return alreadyEnded; }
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
    : QObject(parent), m_thread(new QThread), m_worker(new Worker(url, destination, this))
{
    m_thread->setObjectName(QStringLiteral("Velmo update download"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &Worker::start);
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

void UpdateDownload::finish(std::exception_ptr failure, DownloadedFile file)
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
    QPointer<UpdateDownload> download = new UpdateDownload(url, destination, owner);
    if (onProgress)
        connect(download.data(), &UpdateDownload::progressed, download.data(), std::move(onProgress));
    co_await DownloadEnded{download.data(), false};
    if (!download)
        throw HTTPTransportError(QNetworkReply::OperationCanceledError, QStringLiteral("The download was cancelled."));
    const std::exception_ptr failure = download->m_failure;
    const DownloadedFile file = download->m_file;
    delete download.data();
    if (failure)
        std::rethrow_exception(failure);
    co_return file;
}

} // namespace velmo
