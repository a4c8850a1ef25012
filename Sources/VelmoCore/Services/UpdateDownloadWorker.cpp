#include "Services/UpdateDownloadWorker.h"

#include "Models/AppUpdateError.h"
#include "Models/WholeSeconds.h"
#include "Network/HTTPClient.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstdio>

namespace velmo {

namespace {

// Moves `from` over `to` in one step, replacing a file left there before.
bool replace(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

std::exception_ptr fileFailure(const QString &description)
{
    return std::make_exception_ptr(std::runtime_error(description.toStdString()));
}

} // namespace

UpdateDownloadWorker::UpdateDownloadWorker(QUrl url, QString destination, QObject *context,
                                           UpdateDownloadReceiver *receiver)
    : m_url(std::move(url)), m_destination(std::move(destination)), m_context(context), m_receiver(receiver)
{
}

UpdateDownloadWorker::~UpdateDownloadWorker()
{
    // The reply is aborted before the members it reports into go, and a
    // file cut short goes with it.
    if (m_reply)
        m_reply->disconnect(this);
    delete m_session;
    if (m_file && !m_done) {
        m_file->close();
        m_file->remove();
    }
}

void UpdateDownloadWorker::start()
{
    // Written beside the destination and renamed over it once complete.
    // Not a QSaveFile: its commit waits for the disk (fsync), which would
    // double the time of a large download for nothing the digest does not
    // already prove.
    m_file = new QFile(m_destination + QStringLiteral(".part"), this);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered,
                      QFile::ReadOwner | QFile::WriteOwner)) {
        failWith(fileFailure(m_file->errorString()));
        return;
    }
    // A session of its own: nothing of another request's cookies, cache or
    // credentials reaches the archive's server, and nothing of this one is kept.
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
    request.setTransferTimeout(timerMilliseconds(UpdateDownload::idleTimeoutSeconds));
    m_reply = m_session->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownloadWorker::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownloadWorker::complete);
}

bool UpdateDownloadWorker::statusAccepted()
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

void UpdateDownloadWorker::readAvailable()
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
            failWith(fileFailure(m_file->errorString()));
            return;
        }
        m_written += read;
        if (const auto fraction = m_thinner.next(m_written, m_expected))
            report(*fraction);
    }
}

void UpdateDownloadWorker::complete()
{
    if (m_done)
        return;
    // An answer with a status is judged by it first: Qt flags 4xx and 5xx
    // as errors of its own.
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
        failWith(std::make_exception_ptr(
            HTTPTransportError(QNetworkReply::RemoteHostClosedError,
                               QStringLiteral("The connection closed before the whole update had arrived."))));
        return;
    }
    m_file->close();
    if (m_file->error() != QFile::NoError || !replace(m_file->fileName(), m_destination)) {
        failWith(fileFailure(QStringLiteral("Could not write the update to %1.").arg(m_destination)));
        return;
    }
    report(1.0);
    m_done = true;
    DownloadedFile file{m_destination, m_hasher.finalHex(), m_written};
    QMetaObject::invokeMethod(
        m_context, [receiver = m_receiver, file] { receiver->downloadEnded(nullptr, file); }, Qt::QueuedConnection);
}

void UpdateDownloadWorker::report(double fraction)
{
    QMetaObject::invokeMethod(
        m_context, [receiver = m_receiver, fraction] { receiver->downloadProgressed(fraction); },
        Qt::QueuedConnection);
}

void UpdateDownloadWorker::failWith(std::exception_ptr failure)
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
    QMetaObject::invokeMethod(
        m_context, [receiver = m_receiver, failure] { receiver->downloadEnded(failure, {}); }, Qt::QueuedConnection);
}

} // namespace velmo
