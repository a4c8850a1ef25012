#pragma once

#include "Calendar/GoogleAuthError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>
#include <variant>

class QTcpSocket;

namespace velmo {

// The query values of the browser's redirect to "/callback".
struct OAuthCallbackResult {
    std::optional<QString> code;
    std::optional<QString> state;
    std::optional<QString> error;

    bool operator==(const OAuthCallbackResult &) const = default;
};

// The HTTP listener on 127.0.0.1 (a port the system picks) that catches the
// browser's redirect during one sign-in attempt. It answers only the path
// "/callback", and only a redirect carrying the state the attempt sent ends
// the wait; anything else is answered and the wait goes on. The browser that
// brought a code is told the outcome only once the caller knows it
// (finishCallback), so it never reads "connected" for a sign-in that failed.
class LoopbackOAuthServer final : public QObject {
    Q_OBJECT

public:
    // A request line longer than this is taken as it stands, cut there.
    static constexpr qsizetype maxRequestBytes = 16384;
    static constexpr int defaultConnectionTimeoutMs = 15000;

    explicit LoopbackOAuthServer(int connectionTimeoutMs = defaultConnectionTimeoutMs, QObject *parent = nullptr);
    ~LoopbackOAuthServer() override;

    // Starts listening and gives the port. Throws GoogleAuthError
    // (serverStartFailed, or cancelled once stopped).
    QCoro::Task<quint16> start();
    quint16 port() const;

    // Ends with the first redirect whose "state" equals `expectedState`
    // exactly; throws GoogleAuthError::cancelled after the time-out or stop().
    QCoro::Task<OAuthCallbackResult> waitForCallback(QString expectedState, double timeoutSeconds);

    // Answers the browser whose redirect carried the code: the success page
    // when the sign-in is complete, else the failure page.
    void finishCallback(bool succeeded);

    // Stops listening and fails whatever still waits with cancelled. A
    // stopped listener does not start again.
    void stop();

    static QByteArray successPage();
    static QByteArray failurePage();

Q_SIGNALS:
    void waitSettled();

private:
    using Outcome = std::variant<OAuthCallbackResult, GoogleAuthError>;
    // A wait's outcome and the coroutine to resume with it. The coroutine
    // holds it too, so it can be resumed after the listener has gone.
    struct PendingWait {
        std::optional<Outcome> outcome;
        std::coroutine_handle<> waiter;
    };

    void acceptConnections();
    void readRequest(QTcpSocket *socket);
    void handleRequestLine(QTcpSocket *socket, const QByteArray &line);
    void sendPage(QTcpSocket *socket, bool success);
    void sendAndClose(QTcpSocket *socket, const QByteArray &message);
    void resumeCallback(const Outcome &outcome);

    QTcpServer m_server;
    QTimer m_waitTimeout;
    int m_connectionTimeoutMs;
    bool m_stopped = false;
    QString m_expectedState;
    // Empty while no wait is pending.
    std::shared_ptr<PendingWait> m_pendingWait;
    QPointer<QTcpSocket> m_heldConnection;
};

} // namespace velmo
