#pragma once

#include "Models/VelmoError.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <optional>

namespace velmo {

using HTTPHeaderFields = QList<QPair<QByteArray, QByteArray>>;

// One complete request; the caller sets everything, the client adds nothing.
struct HTTPRequest {
    QUrl url;
    QByteArray method = "GET";
    HTTPHeaderFields headerFields;
    QByteArray body;
    // Zero leaves the request without a time-out of its own.
    double timeoutSeconds = 0;
    QNetworkRequest::CacheLoadControl cachePolicy = QNetworkRequest::PreferNetwork;

    void setHeaderField(const QByteArray &name, const QByteArray &value);
    // Case-insensitive, as HTTP header names are; empty when absent.
    QByteArray headerField(const QByteArray &name) const;
};

// What came back. `statusCode` is empty when the answer is not an HTTP
// response (a file: or data: address), which callers treat as invalid.
struct HTTPResponse {
    QUrl url;
    std::optional<int> statusCode;
    HTTPHeaderFields headerFields;

    bool isHTTP() const { return statusCode.has_value(); }
    QByteArray headerField(const QByteArray &name) const;
};

struct HTTPResult {
    QByteArray data;
    HTTPResponse response;
};

// No answer at all: no connection, time-out, TLS failure, cancellation,
// invalid address. A 4xx or 5xx answer is not one of these.
class HTTPTransportError : public VelmoError {
public:
    HTTPTransportError(QNetworkReply::NetworkError code, const QString &description)
        : VelmoError(description), m_code(code), m_description(description) {}
    QNetworkReply::NetworkError code() const { return m_code; }
    QString description() const override { return m_description; }

private:
    QNetworkReply::NetworkError m_code;
    QString m_description;
};

// The one way Velmo talks to the network, so request building and response
// reading never touch Qt's networking directly and tests can stand in.
class HTTPClient {
public:
    virtual ~HTTPClient() = default;
    // Throws HTTPTransportError when no response arrived.
    virtual QCoro::Task<HTTPResult> data(HTTPRequest request) = 0;
};

} // namespace velmo
