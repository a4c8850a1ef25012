#include "Calendar/LoopbackOAuthServer.h"

#include "Models/WholeSeconds.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QUrl>

namespace velmo {

namespace {

QByteArray page(const char *heading, const char *sentence)
{
    return QByteArrayLiteral("<!doctype html>\n"
                             "<html><body style=\"font-family:-apple-system,sans-serif;text-align:center;"
                             "padding:48px;background:#111;color:#fff;\">\n")
        + heading + '\n' + sentence + QByteArrayLiteral("\n</body></html>");
}

std::optional<QString> decodedText(const QByteArray &line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Whether more bytes could still complete the text: a sequence cut at the
// end may, a byte that no UTF-8 text holds never will.
bool canBecomeText(const QByteArray &start)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() converts only once its result becomes a string.
    [[maybe_unused]] const QString text = decoder.decode(start);
    return !decoder.hasError();
}

// The first value of each name; a name without "=" has no value. Values are
// percent-decoded, and a "+" stays a "+".
OAuthCallbackResult parseQuery(const QString &query)
{
    OAuthCallbackResult result;
    QSet<QString> seen;
    for (const QString &item : query.split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8());
        std::optional<QString> value;
        if (equals >= 0)
            value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
        std::optional<QString> *field = name == QLatin1String("code") ? &result.code
            : name == QLatin1String("state")                          ? &result.state
            : name == QLatin1String("error")                          ? &result.error
                                                                      : nullptr;
        // Only the first item of a name counts, even when it has no value.
        if (field && !seen.contains(name)) {
            seen.insert(name);
            *field = value;
        }
    }
    return result;
}

// Where a connection stands: its request line is still coming in, it brought
// the code and waits for the sign-in's outcome, or it has been answered.
enum class Stage { reading, draining, held, answered };

Stage stage(const QTcpSocket *socket)
{
    return Stage(socket->property("velmoStage").toInt());
}

void setStage(QTcpSocket *socket, Stage value)
{
    socket->setProperty("velmoStage", int(value));
}

// Suspends until the wait's outcome is in; it needs nothing of the listener.
// It holds a plain pointer: the awaiting coroutine keeps the wait alive.
template <typename Wait>
struct Settled {
    Wait *wait;

    bool await_ready() const noexcept { return wait->outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { wait->waiter = waiter; }
    void await_resume() const noexcept {}
};

void drop(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

LoopbackOAuthServer::LoopbackOAuthServer(int connectionTimeoutMs, QObject *parent)
    : QObject(parent), m_connectionTimeoutMs(connectionTimeoutMs)
{
    m_waitTimeout.setSingleShot(true);
    connect(&m_waitTimeout, &QTimer::timeout, this, [this] { resumeCallback(GoogleAuthError::cancelled()); });
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackOAuthServer::acceptConnections);
}

// A wait still pending would otherwise stay suspended for good once its
// signal is gone; it ends as cancelled, as after stop().
LoopbackOAuthServer::~LoopbackOAuthServer()
{
    stop();
}

QByteArray LoopbackOAuthServer::successPage()
{
    return page("<h2>Google Calendar Connected</h2>", "<p>You can close this browser tab and return to Velmo.</p>");
}

QByteArray LoopbackOAuthServer::failurePage()
{
    return page("<h2>Sign-In Incomplete</h2>", "<p>Please return to Velmo and try again.</p>");
}

QCoro::Task<quint16> LoopbackOAuthServer::start()
{
    if (m_stopped)
        throw GoogleAuthError::cancelled();
    // The IPv4 loopback address only: nothing outside this machine can connect.
    if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, 0))
        throw GoogleAuthError::serverStartFailed(m_server.errorString());
    if (m_server.serverPort() == 0)
        throw GoogleAuthError::serverStartFailed(QStringLiteral("No port assigned."));
    co_return m_server.serverPort();
}

quint16 LoopbackOAuthServer::port() const
{
    return m_server.serverPort();
}

QCoro::Task<OAuthCallbackResult> LoopbackOAuthServer::waitForCallback(QString expectedState, double timeoutSeconds)
{
    if (m_stopped)
        throw GoogleAuthError::cancelled();
    // One wait at a time: a newer one replaces the older, which is cancelled.
    resumeCallback(GoogleAuthError::cancelled());
    const auto wait = std::make_shared<PendingWait>();
    m_pendingWait = wait;
    m_expectedState = std::move(expectedState);
    m_waitTimeout.start(timerMilliseconds(timeoutSeconds));

    co_await Settled<PendingWait>{wait.get()};

    if (const auto *failure = std::get_if<GoogleAuthError>(&*wait->outcome))
        throw *failure;
    co_return std::get<OAuthCallbackResult>(*wait->outcome);
}

void LoopbackOAuthServer::finishCallback(bool succeeded)
{
    if (QTcpSocket *socket = m_heldConnection) {
        m_heldConnection = nullptr;
        sendPage(socket, succeeded);
    }
}

void LoopbackOAuthServer::stop()
{
    m_stopped = true;
    m_waitTimeout.stop();
    m_server.close();
    finishCallback(false);
    // Connections still being read are dropped; answered ones have left the
    // listener and finish sending on their own.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        drop(socket);
    resumeCallback(GoogleAuthError::cancelled());
}

void LoopbackOAuthServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_stopped) {
            drop(socket);
            continue;
        }
        setStage(socket, Stage::reading);
        auto *timeout = new QTimer(socket);
        timeout->setObjectName(QStringLiteral("connectionTimeout"));
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            // A browser that brought a code waits for the sign-in's outcome.
            if (stage(socket) != Stage::held)
                drop(socket);
        });
        timeout->start(m_connectionTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

// Collects bytes until the request line is complete: a browser may send it
// in several pieces, and a single read need not hold it all.
void LoopbackOAuthServer::readRequest(QTcpSocket *socket)
{
    if (stage(socket) != Stage::reading) {
        // The rest of the request is read and dropped, so closing the
        // connection later does not reset it before the browser has the page.
        socket->readAll();
        return;
    }
    QByteArray buffer = socket->property("velmoBuffer").toByteArray();
    buffer += socket->read(maxRequestBytes - buffer.size());
    qsizetype end = buffer.indexOf("\r\n");
    if (end < 0 && buffer.size() < maxRequestBytes) {
        // A request line that can no longer be text is refused now, as it
        // would be once its line end came, instead of held to the time-out.
        if (!canBecomeText(buffer)) {
            drop(socket);
            return;
        }
        socket->setProperty("velmoBuffer", buffer);
        return;
    }
    setStage(socket, Stage::draining);
    socket->setProperty("velmoBuffer", QVariant());
    socket->readAll();
    handleRequestLine(socket, end < 0 ? buffer : buffer.left(end));
}

void LoopbackOAuthServer::handleRequestLine(QTcpSocket *socket, const QByteArray &line)
{
    const std::optional<QString> text = decodedText(line);
    if (!text) {
        drop(socket);
        return;
    }
    const QStringList pieces = text->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.size() < 2) {
        sendPage(socket, false);
        return;
    }
    const QString &target = pieces.at(1);
    const qsizetype queryStart = target.indexOf(QLatin1Char('?'));
    const QString path = target.left(queryStart < 0 ? target.size() : queryStart);
    if (path != QLatin1String("/callback")) {
        sendAndClose(socket, QByteArrayLiteral("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        return;
    }
    QString query = queryStart < 0 ? QString() : target.mid(queryStart + 1);
    query = query.left(query.indexOf(QLatin1Char('#')) < 0 ? query.size() : query.indexOf(QLatin1Char('#')));
    const OAuthCallbackResult result = parseQuery(query);

    // The state is checked before anything else: a redirect that does not
    // carry this attempt's state (another page, a stale tab) is answered
    // neutrally and changes nothing.
    if (!m_pendingWait || result.state != m_expectedState) {
        sendPage(socket, false);
        return;
    }
    const bool hasCode = result.code && !result.code->isEmpty() && !result.error;
    if (hasCode && !m_heldConnection) {
        setStage(socket, Stage::held);
        m_heldConnection = socket;
    } else {
        sendPage(socket, false);
    }
    resumeCallback(result);
}

void LoopbackOAuthServer::sendPage(QTcpSocket *socket, bool success)
{
    const QByteArray body = success ? successPage() : failurePage();
    sendAndClose(socket, QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: ")
                             + QByteArray::number(body.size())
                             + QByteArrayLiteral("\r\nConnection: close\r\n\r\n") + body);
}

void LoopbackOAuthServer::sendAndClose(QTcpSocket *socket, const QByteArray &message)
{
    setStage(socket, Stage::answered);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->deleteLater();
        return;
    }
    // The reply may still be on its way when the attempt ends and the
    // listener goes: the connection looks after itself from here, closing
    // once everything is written, or at its time-out when the peer stops
    // reading.
    socket->setParent(nullptr);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    socket->write(message);
    socket->disconnectFromHost();
    if (auto *timeout = socket->findChild<QTimer *>(QStringLiteral("connectionTimeout"))) {
        disconnect(timeout, nullptr, socket, nullptr);
        connect(timeout, &QTimer::timeout, socket, [socket] { drop(socket); });
        timeout->start(m_connectionTimeoutMs);
    }
}

void LoopbackOAuthServer::resumeCallback(const Outcome &outcome)
{
    // A late redirect, a second one, or a late time-out finds nothing waiting.
    if (!m_pendingWait)
        return;
    const auto pending = std::exchange(m_pendingWait, nullptr);
    m_waitTimeout.stop();
    pending->outcome = outcome;
    // Resumed from the event loop, never from inside the listener's own
    // handlers, and through the application so that it still happens when
    // the listener is being destroyed.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [pending] {
            if (const std::coroutine_handle<> waiter = std::exchange(pending->waiter, nullptr))
                waiter.resume();
        },
        Qt::QueuedConnection);
    Q_EMIT waitSettled();
}

} // namespace velmo
