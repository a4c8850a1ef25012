/*
 * Runs the network client against real servers on the loopback interface, so that requests,
 * redirects and failures pass through Qt's own network stack. An HTTP answer comes back as a
 * result even with an error status, while a missing answer is thrown as HTTPTransportError.
 * LoopbackHTTPServer records what it receives, and the redirect test reads those records to see
 * which origin got which credentials.
 */
#include "Network/NetworkHttpClient.h"

#include "AsyncTest.h"
#include "LoopbackHTTPServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::await;
using velmo::test::FakeResponse;
using velmo::test::LoopbackHTTPServer;

namespace {

HTTPRequest requestFor(const QUrl &url)
{
    HTTPRequest request;
    request.url = url;
    request.timeoutSeconds = 10;
    return request;
}

// The probe is destroyed on return, which releases the port it was given, so a connection to that
// number should be refused.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

TEST(NetworkHttpClient, AnyHTTPStatusIsAnAnswerNotAFailure)
{
    LoopbackHTTPServer server;
    for (const int status : {200, 401, 404, 500}) {
        // The handler runs after this loop has ended, so it captures the status by value.
        server.on(QStringLiteral("/s%1").arg(status), [status](const test::RecordedRequest &) {
            return FakeResponse{status, "body " + QByteArray::number(status), {{"X-Answer", "yes"}}};
        });
    }
    NetworkHttpClient client;
    for (const int status : {200, 401, 404, 500}) {
        SCOPED_TRACE(status);
        const HTTPResult result = await(client.data(requestFor(server.url(QStringLiteral("/s%1").arg(status)))));
        ASSERT_TRUE(result.response.isHTTP());
        EXPECT_EQ(*result.response.statusCode, status);
        EXPECT_EQ(result.data, "body " + QByteArray::number(status));
        EXPECT_EQ(result.response.headerField("x-answer"), "yes");
    }
}

TEST(NetworkHttpClient, SendsTheRequestAsGivenAndCopiesShareTheSession)
{
    LoopbackHTTPServer server;
    server.on(QStringLiteral("/echo"), [](const test::RecordedRequest &r) { return FakeResponse{201, r.body, {}}; });
    NetworkHttpClient client;
    const NetworkHttpClient copy = client;
    EXPECT_EQ(copy.session(), client.session());
    EXPECT_EQ(client.session(), NetworkHttpClient::sharedSession());

    HTTPRequest request = requestFor(server.url(QStringLiteral("/echo?x=1")));
    request.method = "PUT";
    request.body = "a=1&b=2";
    request.setHeaderField("Content-Type", "application/x-www-form-urlencoded");
    // Field names ignore case, so the second value replaces the first instead of adding a field;
    // the server must see the value "two".
    request.setHeaderField("X-Custom", "one");
    request.setHeaderField("x-custom", "two");
    for (HTTPClient *c : std::initializer_list<HTTPClient *>{&client, const_cast<NetworkHttpClient *>(&copy)}) {
        const HTTPResult result = await(c->data(request));
        EXPECT_EQ(*result.response.statusCode, 201);
        EXPECT_EQ(result.data, "a=1&b=2");
    }
    // One send by each client object must give two records; the indexing below relies on that.
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].method, "PUT");
    EXPECT_EQ(server.requests[0].target, "/echo?x=1");
    EXPECT_EQ(server.requests[0].header("X-Custom"), "two");
    EXPECT_EQ(server.requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(NetworkHttpClient, NoAnswerIsATransportFailure)
{
    NetworkHttpClient client;
    EXPECT_THROW(await(client.data(requestFor(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()))))),
                 HTTPTransportError);

    // A server that never answers runs into the request's own time-out.
    QTcpServer silent;
    // The system completes the TCP connection for a listening socket though nothing here answers,
    // so the request gets past connecting and then waits.
    silent.listen(QHostAddress::LocalHost, 0);
    HTTPRequest slow = requestFor(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())));
    slow.timeoutSeconds = 0.3;
    EXPECT_THROW(await(client.data(slow)), HTTPTransportError);

    // TLS that fails is never waved through: this server answers the
    // handshake with plain HTTP.
    QTcpServer plain;
    plain.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&plain, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = plain.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            // The client opens with a TLS hello, and this plain text is no handshake record, so
            // the 200 in it must not count as an answer.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
        });
    });
    EXPECT_THROW(await(client.data(requestFor(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(plain.serverPort()))))),
                 HTTPTransportError);
}

TEST(NetworkHttpClient, ARequestWhoseManagerGoesEndsAsCancelled)
{
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    auto *manager = new QNetworkAccessManager;
    // Deleting the manager on connection catches the request in flight. Exchanging the pointer for
    // null makes a second connection delete nothing and lets the test see afterwards that the
    // handler ran.
    QObject::connect(&silent, &QTcpServer::newConnection, [&manager] { delete std::exchange(manager, nullptr); });
    NetworkHttpClient client(manager);
    try {
        await(client.data(requestFor(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())))), 5000);
        ADD_FAILURE() << "the request ended with an answer";
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.code(), QNetworkReply::OperationCanceledError);
    }
    EXPECT_EQ(manager, nullptr);
    // Does nothing after a successful run; if no connection ever came, it frees the manager.
    delete manager;
}

TEST(NetworkHttpClient, CredentialsNeverFollowARedirectToAnotherOrigin)
{
    // Two servers stand for two origins, as an origin includes the port.
    LoopbackHTTPServer target, origin;
    target.on(QStringLiteral("/landing"), [](const test::RecordedRequest &) { return FakeResponse{200, "landed", {}}; });
    origin.on(QStringLiteral("/away"), [&](const test::RecordedRequest &) {
        return FakeResponse{302, {}, {{"Location", target.url(QStringLiteral("/landing")).toEncoded()}}};
    });
    origin.on(QStringLiteral("/here"), [&](const test::RecordedRequest &) {
        return FakeResponse{302, {}, {{"Location", "/home"}}};
    });
    origin.on(QStringLiteral("/home"), [](const test::RecordedRequest &) { return FakeResponse{200, "home", {}}; });
    NetworkHttpClient client;

    // Without credentials the redirect is followed, which brings the record count at target to 1.
    // The later checks rely on it staying there.
    const HTTPResult plain = await(client.data(requestFor(origin.url(QStringLiteral("/away")))));
    EXPECT_EQ(plain.data, "landed");
    ASSERT_EQ(target.requests.size(), 1);

    HTTPRequest withToken = requestFor(origin.url(QStringLiteral("/away")));
    withToken.setHeaderField("Authorization", "Bearer secret-token");
    // With a token the client stops at the redirect and hands back the 302 itself.
    const HTTPResult stopped = await(client.data(withToken));
    EXPECT_EQ(target.requests.size(), 1) << "the token went to another origin";
    ASSERT_TRUE(stopped.response.isHTTP());
    EXPECT_EQ(*stopped.response.statusCode, 302);

    // The secret is in the body this time, with no Authorization field, so looking at the headers
    // alone would not be enough to stop it.
    HTTPRequest form = requestFor(origin.url(QStringLiteral("/away")));
    form.method = "POST";
    form.body = "client_secret=abc";
    EXPECT_EQ(*await(client.data(form)).response.statusCode, 302);
    EXPECT_EQ(target.requests.size(), 1) << "the form went to another origin";

    // The relative Location stays on the same origin, so the redirect is followed and the token
    // goes along.
    withToken.url = origin.url(QStringLiteral("/here"));
    const HTTPResult same = await(client.data(withToken));
    EXPECT_EQ(same.data, "home");
    EXPECT_EQ(origin.requestsTo(QStringLiteral("/home")).first().header("Authorization"), "Bearer secret-token");
}
