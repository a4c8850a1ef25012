/*
 * Answers HTTP requests on the loopback interface from handlers registered by path, and provides a
 * raw client for talking to such listeners byte by byte. Incoming bytes gather on each socket
 * until a whole request is there; it is then recorded, handed to its handler and answered, at once
 * or in timed pieces, and the connection is closed. Everything is driven by Qt signals and timers,
 * so the event loop must run for anything to move.
 */
#include "LoopbackHTTPServer.h"

#include "AsyncTest.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace velmo::test {

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // The first match wins when a header is repeated. A missing header and an empty one look the
    // same to the caller.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString RecordedRequest::path() const
{
    // Handlers are found by this value, so the query is cut off: "/a?x=1" gives "/a".
    const qsizetype q = target.indexOf('?');
    return QString::fromUtf8(q < 0 ? target : target.left(q));
}

QUrlQuery RecordedRequest::query() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QUrlQuery() : QUrlQuery(QString::fromUtf8(target.mid(q + 1)));
}

QUrlQuery RecordedRequest::form() const
{
    return QUrlQuery(QString::fromUtf8(body));
}

FakeResponse FakeResponse::json(const QByteArray &body, int status)
{
    return {status, body, {{"Content-Type", "application/json"}}};
}

LoopbackHTTPServer::LoopbackHTTPServer()
{
    // Port 0 lets the system pick a free port, which port() then reports, so servers in parallel
    // tests do not collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several waiting sockets, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LoopbackHTTPServer::on(const QString &path, Handler handler)
{
    // A second handler for the same path replaces the first.
    m_handlers.insert(path, std::move(handler));
}

QUrl LoopbackHTTPServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

QList<RecordedRequest> LoopbackHTTPServer::requestsTo(const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const auto &request : requests) {
        if (request.path() == path)
            matching.append(request);
    }
    return matching;
}

void LoopbackHTTPServer::serve(QTcpSocket *socket)
{
    // A request may arrive in any number of pieces. What has come so far is kept as a property of
    // the socket, so it goes away with it, and is parsed afresh on each call until complete.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    // Splitting at the newline leaves a carriage return, which trimming removes. The value() calls
    // give empty fields for a malformed request line instead of reading out of range.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed(), value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // The 4 is the blank line that ends the head. With the head ending at 50 and a Content-Length
    // of 10, nothing is answered before 64 bytes are in.
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    // Emptied so that bytes arriving later do not replay this request.
    socket->setProperty("buffer", QVariant());
    // Recorded before the handler is called, so requests without a handler are listed as well, and
    // a handler finds its own request as the last one.
    requests.append(request);

    const auto handler = m_handlers.constFind(request.path());
    const FakeResponse response = handler == m_handlers.constEnd() ? FakeResponse{404, "not found", {}} : (*handler)(request);
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Fake\r\n";
    for (const auto &[name, value] : response.headers)
        reply += name + ": " + value + "\r\n";
    if (!response.unknownLength)
        reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    // The length announced above is that of the full body. With 100 bytes and dropAfter at 40, the
    // client is promised 100 and gets 40 before the close.
    const QByteArray body = response.dropAfter ? response.body.left(*response.dropAfter) : response.body;
    if (response.pieceSize <= 0) {
        socket->write(reply + body);
        // Qt closes the socket only after the pending bytes are written, so the reply is not cut
        // short.
        socket->disconnectFromHost();
        return;
    }
    socket->write(reply);
    sendPieces(socket, body, response.pieceSize, response.pieceDelayMs);
}

void LoopbackHTTPServer::sendPieces(QTcpSocket *socket, QByteArray rest, qsizetype pieceSize, int delayMs)
{
    socket->write(rest.left(pieceSize));
    // Ten bytes in pieces of 4 go out as 4, 4 and 2, with two pauses, and the connection closes
    // right after the last piece.
    rest.remove(0, std::min(pieceSize, rest.size()));
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // The client may hang up during the pause, and the socket is then deleted; the guarded pointer
    // turns null and the rest is dropped.
    const QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(delayMs, this, [this, guarded, rest, pieceSize, delayMs] {
        if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
            sendPieces(guarded, rest, pieceSize, delayMs);
    });
}

RawConnection::RawConnection(quint16 port)
    : m_socket(new QTcpSocket)
{
    QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] { received += m_socket->readAll(); });
    QObject::connect(m_socket, &QTcpSocket::disconnected, m_socket, [this] { closed = true; });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, m_socket, [this] { failed = true; });
    m_socket->connectToHost(QHostAddress::LocalHost, port);
}

RawConnection::~RawConnection()
{
    // The slots write to members of this object, so they are cut off before abort() can emit
    // anything. The socket itself is deleted later, from the event loop.
    m_socket->disconnect();
    m_socket->abort();
    m_socket->deleteLater();
}

bool RawConnection::waitConnected(int timeoutMs)
{
    // A refused connection ends the wait at once instead of using up the time-out; the state
    // checked afterwards tells the two apart.
    waitUntil([this] { return failed || m_socket->state() == QAbstractSocket::ConnectedState; }, timeoutMs);
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void RawConnection::send(const QByteArray &bytes)
{
    waitConnected();
    m_socket->write(bytes);
    m_socket->flush();
}

bool RawConnection::waitClosed(int timeoutMs)
{
    // Either flag will do, as Qt reports a close by the peer through errorOccurred as well as
    // disconnected.
    return waitUntil([this] { return closed || failed; }, timeoutMs);
}

RawExchange rawExchange(quint16 port, const QList<QByteArray> &chunks, int pauseMs, int timeoutMs)
{
    RawConnection connection(port);
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        // A condition that never holds turns the wait into a plain pause of pauseMs. There is none
        // before the first chunk.
        if (i > 0 && pauseMs > 0)
            waitUntil([] { return false; }, pauseMs);
        connection.send(chunks[i]);
    }
    RawExchange exchange;
    exchange.closedByServer = connection.waitClosed(timeoutMs);
    // Copied even after a time-out, so a partial answer is still returned, with closedByServer
    // false.
    exchange.received = connection.received;
    return exchange;
}

} // namespace velmo::test
