#include "Network/NetworkHttpClient.h"

#include "Models/WholeSeconds.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <coroutine>
#include <memory>

namespace velmo {

namespace {

// Suspends until the reply finishes, or until it goes unfinished with its
// manager (at shutdown). After such a loss the coroutine is resumed from
// the event loop, never from inside the manager's destructor. The awaiter
// holds a plain pointer and is resumed at most once.
struct ReplyEnded {
    QNetworkReply *reply;

    bool await_ready() const noexcept { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        const auto pending = std::make_shared<std::coroutine_handle<>>(waiter);
        const auto resume = [pending] {
            if (const std::coroutine_handle<> handle = std::exchange(*pending, nullptr))
                handle.resume();
        };
        QObject::connect(reply, &QNetworkReply::finished, reply, resume);
        QObject::connect(reply, &QObject::destroyed, QCoreApplication::instance(), resume, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace

QNetworkAccessManager *NetworkHttpClient::sharedSession()
{
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        // Parented to the application so it goes before the event loop does.
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return shared;
}

NetworkHttpClient::NetworkHttpClient(QNetworkAccessManager *session)
    : m_session(session)
{
}

QCoro::Task<HTTPResult> NetworkHttpClient::data(HTTPRequest request)
{
    if (!m_session)
        throw HTTPTransportError(QNetworkReply::OperationCanceledError, QStringLiteral("The network session is gone."));

    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : std::as_const(request.headerFields))
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, request.cachePolicy);
    // Credentials travel in the Authorization header or in a body (the
    // token forms): such a request never follows a redirect to another origin.
    const bool carriesCredentials = !request.headerField("Authorization").isEmpty() || !request.body.isEmpty();
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                carriesCredentials ? QNetworkRequest::SameOriginRedirectPolicy
                                                   : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (request.timeoutSeconds > 0)
        networkRequest.setTransferTimeout(timerMilliseconds(request.timeoutSeconds));

    // The manager deletes its replies when it goes, so the reply is watched
    // rather than owned.
    const QPointer<QNetworkReply> reply = m_session->sendCustomRequest(networkRequest, request.method, request.body);
    const auto release = qScopeGuard([&reply] {
        if (reply)
            reply->deleteLater();
    });
    co_await ReplyEnded{reply.data()};
    if (!reply)
        throw HTTPTransportError(QNetworkReply::OperationCanceledError, QStringLiteral("The network session is gone."));

    // A reply with a status is an answer whatever the status says; Qt flags
    // 4xx and 5xx as errors, so the status is read before the error.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool isHTTP = status.isValid()
        && (request.url.scheme() == QLatin1String("http") || request.url.scheme() == QLatin1String("https"));
    if (!isHTTP && reply->error() != QNetworkReply::NoError)
        throw HTTPTransportError(reply->error(), reply->errorString());

    HTTPResult result;
    result.data = reply->readAll();
    result.response.url = reply->url();
    if (isHTTP)
        result.response.statusCode = status.toInt();
    for (const auto &pair : reply->rawHeaderPairs())
        result.response.headerFields.append(pair);
    co_return result;
}

} // namespace velmo
