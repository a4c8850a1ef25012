#include "Services/URLSessionHTTPClient.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>

#include <memory>

namespace velmo {

QNetworkAccessManager *URLSessionHTTPClient::sharedSession()
{
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        // Parented to the application so it goes before the event loop does.
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return shared;
}

URLSessionHTTPClient::URLSessionHTTPClient(QNetworkAccessManager *session)
    : m_session(session)
{
}

QCoro::Task<HTTPResult> URLSessionHTTPClient::data(HTTPRequest request)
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
        networkRequest.setTransferTimeout(int(request.timeoutSeconds * 1000.0));

    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        m_session->sendCustomRequest(networkRequest, request.method, request.body),
        [](QNetworkReply *r) { r->deleteLater(); });
    if (!reply->isFinished())
        co_await reply.get();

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
