#pragma once

#include "Network/HTTPClient.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace velmo {

// Sends each request through a shared QNetworkAccessManager. Copies share the
// manager and behave alike; the client keeps no state of its own.
//
// What it guards: TLS errors are never ignored, a redirect never lowers
// https to http, and a request that may carry credentials (an
// "Authorization" header, or a body such as a token form) follows redirects
// only within its own origin, so a token or secret never reaches another
// host; the redirect answer itself comes back instead.
class NetworkHttpClient final : public HTTPClient {
public:
    // The process-wide manager, made on first use on the main thread.
    static QNetworkAccessManager *sharedSession();

    explicit NetworkHttpClient(QNetworkAccessManager *session = sharedSession());

    QCoro::Task<HTTPResult> data(HTTPRequest request) override;
    QNetworkAccessManager *session() const { return m_session; }

private:
    QPointer<QNetworkAccessManager> m_session;
};

} // namespace velmo
