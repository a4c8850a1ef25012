#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QTcpSocket;

namespace velmo::test {

// One request as the fake server read it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    QString path() const;
    // Query of the target, or the body when it is a form.
    QUrlQuery query() const;
    QUrlQuery form() const;
};

struct FakeResponse {
    FakeResponse() = default;
    FakeResponse(int status, QByteArray body, QList<QPair<QByteArray, QByteArray>> headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers)) {}

    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // No Content-Length: the body ends when the connection does.
    bool unknownLength = false;
    // The connection is closed after this many bytes of the body, with the
    // whole body's length announced.
    std::optional<qsizetype> dropAfter;
    // Sent in pieces of this size with a pause between, instead of at once.
    qsizetype pieceSize = 0;
    int pieceDelayMs = 0;

    static FakeResponse json(const QByteArray &body, int status = 200);
};

// A small HTTP/1.1 server on 127.0.0.1 standing in for a web service in
// tests: one handler per path, every request recorded, one request per
// connection. Unknown paths get a 404.
class LoopbackHTTPServer : public QObject {
public:
    using Handler = std::function<FakeResponse(const RecordedRequest &)>;

    LoopbackHTTPServer();

    void on(const QString &path, Handler handler);
    QUrl url(const QString &pathAndQuery) const;
    quint16 port() const { return m_server.serverPort(); }

    QList<RecordedRequest> requests;
    QList<RecordedRequest> requestsTo(const QString &path) const;

private:
    void serve(QTcpSocket *socket);
    void sendPieces(QTcpSocket *socket, QByteArray rest, qsizetype pieceSize, int delayMs);

    QTcpServer m_server;
    QHash<QString, Handler> m_handlers;
};

// A raw client connection to a server on 127.0.0.1 that never blocks the
// event loop, for wire-level tests of listeners living on the same thread.
class RawConnection {
public:
    explicit RawConnection(quint16 port);
    ~RawConnection();
    bool waitConnected(int timeoutMs = 5000);
    void send(const QByteArray &bytes);
    // True once the server has closed or reset the connection.
    bool waitClosed(int timeoutMs = 5000);

    QByteArray received;
    bool closed = false;
    // Refused, reset or otherwise broken.
    bool failed = false;

private:
    QTcpSocket *m_socket;
};

// Connects, sends each chunk with a pause between, and collects the answer
// until the server closes or the time-out passes.
struct RawExchange {
    QByteArray received;
    bool closedByServer = false;
};
RawExchange rawExchange(quint16 port, const QList<QByteArray> &chunks, int pauseMs = 0, int timeoutMs = 5000);

} // namespace velmo::test
