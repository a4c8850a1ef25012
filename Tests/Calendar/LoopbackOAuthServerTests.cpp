/*
 * Talks to a LoopbackOAuthServer over real loopback sockets and checks both ends of a sign-in
 * redirect: the bytes the browser gets back and the way waitForCallback ends. The fixture starts a
 * server for each test, and startWait launches track in the background, which files the outcome in
 * a shared PendingWait while the test plays the browser. A redirect with a code and the right
 * state settles the wait first, and its connection then stays open until finishCallback or stop
 * answers it. Requests that do not match must leave the wait pending, which the tests read from
 * its done flag.
 */
#include "Calendar/LoopbackOAuthServer.h"

#include "AsyncTest.h"
#include "LoopbackHTTPServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace velmo;
using velmo::test::await;
using velmo::test::RawConnection;
using velmo::test::rawExchange;

namespace {

// Compared with everything the client received, so header order and the empty body are part of the
// check.
const QByteArray notFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Builds the whole expected reply, headers included, so comparing it with the received bytes pins
// the wire format too. The length is counted from the body, which gives 241 for the success page
// and 220 for the failure page.
QByteArray pageReply(bool success)
{
    const QByteArray body = success ? LoopbackOAuthServer::successPage() : LoopbackOAuthServer::failurePage();
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The target goes in unchanged, so a caller writes its own percent escapes. The blank line at the
// end completes the request.
QByteArray get(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n";
}

// A wait running in the background, so a test can act while it is pending.
struct PendingWait {
    // At most one of result and failure is set: track fills the first when the wait returns and
    // the second when it throws GoogleAuthError.
    std::optional<OAuthCallbackResult> result;
    std::optional<GoogleAuthError> failure;
    // Set last, so once it is true the outcome is already in place.
    bool done = false;

    // Returns false if the time runs out first, which a test can also use to show that the wait is
    // still pending.
    bool settled(int timeoutMs = 5000) { return velmo::test::waitUntil([this] { return done; }, timeoutMs); }
};

// State and record are taken by value because the coroutine outlives the call, and its frame must
// own what it uses after resuming. The server is only a reference, but nothing touches it after
// the co_await, so a test may destroy it while the wait is pending.
QCoro::Task<void> track(LoopbackOAuthServer &server, QString state, double timeout, std::shared_ptr<PendingWait> wait)
{
    try {
        wait->result = co_await server.waitForCallback(state, timeout);
    } catch (const GoogleAuthError &error) {
        wait->failure = error;
    }
    wait->done = true;
}

class LoopbackOAuthServerTest : public ::testing::Test {
protected:
    void SetUp() override { port = await(server.start()); }

    std::shared_ptr<PendingWait> startWait(const QString &state = QStringLiteral("STATE-1"), double timeout = 10)
    {
        auto wait = std::make_shared<PendingWait>();
        // The returned task is dropped on purpose: a QCoro task starts at the call and runs on
        // without its handle. The shared pointer keeps the record alive for both the coroutine and
        // the test.
        track(server, state, timeout, wait);
        return wait;
    }

    // A short connection time-out, so the test of unfinished requests sees its connections closed
    // well within 3000 ms. Tests that send a request in pieces must stay below it.
    LoopbackOAuthServer server{300};
    quint16 port = 0;
};

} // namespace

// The exact lengths back up the fragments: an edit outside the quoted parts still fails here if it
// changes the size.
TEST(LoopbackOAuthServerPages, AreTheFixedPagesOfTheirExactLength)
{
    EXPECT_EQ(LoopbackOAuthServer::successPage().size(), 241);
    EXPECT_EQ(LoopbackOAuthServer::failurePage().size(), 220);
    EXPECT_TRUE(LoopbackOAuthServer::successPage().startsWith("<!doctype html>\n<html><body style=\"font-family:"));
    EXPECT_TRUE(LoopbackOAuthServer::successPage().contains("\n<h2>Google Calendar Connected</h2>\n"));
    EXPECT_TRUE(LoopbackOAuthServer::failurePage().endsWith("<p>Please return to Velmo and try again.</p>\n</body></html>"));
}

TEST_F(LoopbackOAuthServerTest, ACodeWithTheRightStateEndsTheWaitAndTheBrowserHearsTheOutcomeLater)
{
    EXPECT_NE(port, 0);
    auto wait = startWait();
    RawConnection browser(port);
    // The escape %2F is decoded to a slash, while the plus stays a plus and does not become a
    // space. The additional scope parameter does not disturb the result.
    browser.send(get("/callback?code=4%2F0Abc+def&state=STATE-1&scope=x"));
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->result);
    EXPECT_EQ(wait->result->code, QStringLiteral("4/0Abc+def"));
    EXPECT_EQ(wait->result->state, QStringLiteral("STATE-1"));
    EXPECT_FALSE(wait->result->error);

    // Nothing is said until the sign-in is known to have worked.
    EXPECT_FALSE(browser.waitClosed(400)) << "connection answered before the outcome was known";
    // The 400 ms just waited exceed the fixture's connection time-out of 300, so a browser held
    // for its outcome is not subject to that limit.
    EXPECT_TRUE(browser.received.isEmpty());
    server.finishCallback(true);
    ASSERT_TRUE(browser.waitClosed());
    EXPECT_EQ(browser.received, pageReply(true));

    // A later redirect still gets a page and changes nothing.
    const auto again = rawExchange(port, {get("/callback?code=other&state=STATE-1")});
    // The wait is already used up, so even the right state now earns only the failure page.
    EXPECT_EQ(again.received, pageReply(false));
}

TEST_F(LoopbackOAuthServerTest, StopAnswersAHeldBrowserWithTheFailurePage)
{
    auto wait = startWait();
    RawConnection browser(port);
    browser.send(get("/callback?code=abc&state=STATE-1"));
    ASSERT_TRUE(wait->settled());
    // finishCallback was never called, so stop itself has to release the held connection.
    server.stop();
    ASSERT_TRUE(browser.waitClosed());
    EXPECT_EQ(browser.received, pageReply(false));
}

TEST_F(LoopbackOAuthServerTest, ARedirectWithoutACodeEndsTheWaitWithTheFailurePage)
{
    struct Case {
        QByteArray target;
        OAuthCallbackResult expected;
    };
    // Each target carries the right state, so each ends the wait. A bare code without an equals
    // sign reads as no code, not as an empty one, and an error beside a code still means failure,
    // though both values are handed over.
    const QList<Case> cases = {
        {"/callback?error=access_denied&state=STATE-1", {std::nullopt, QStringLiteral("STATE-1"), QStringLiteral("access_denied")}},
        {"/callback?state=STATE-1", {std::nullopt, QStringLiteral("STATE-1"), std::nullopt}},
        {"/callback?code&state=STATE-1", {std::nullopt, QStringLiteral("STATE-1"), std::nullopt}},
        {"/callback?code=abc&error=server_error&state=STATE-1", {QStringLiteral("abc"), QStringLiteral("STATE-1"), QStringLiteral("server_error")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // Each matching redirect uses up its wait, so every case needs a new one on the same
        // server.
        auto wait = startWait();
        const auto exchange = rawExchange(port, {get(c.target)});
        EXPECT_EQ(exchange.received, pageReply(false));
        ASSERT_TRUE(wait->settled());
        ASSERT_TRUE(wait->result);
        EXPECT_EQ(*wait->result, c.expected);
    }
}

TEST_F(LoopbackOAuthServerTest, OnlyTheExactCallbackPathIsAnswered)
{
    auto wait = startWait();
    // Apart from the icon request, the targets carry a good code and state, so only the path can
    // be the reason for the 404. Prefixes, deeper paths and other letter case do not count.
    for (const char *target : {"/favicon.ico", "/callbackx?code=abc&state=STATE-1", "/callback/extra?code=abc&state=STATE-1",
                                    "/?code=abc&state=STATE-1", "/Callback?code=abc&state=STATE-1"}) {
        SCOPED_TRACE(target);
        const auto exchange = rawExchange(port, {get(target)});
        EXPECT_TRUE(exchange.closedByServer);
        EXPECT_EQ(exchange.received, notFound);
    }
    EXPECT_FALSE(wait->done);
}

TEST_F(LoopbackOAuthServerTest, ARedirectWithAnotherStateIsAnsweredNeutrallyAndTheWaitGoesOn)
{
    auto wait = startWait();
    // The state is compared with its letter case, and a missing or empty one does not match. An
    // error without a state cannot end the wait either.
    for (const char *target : {"/callback?code=evil&state=OTHER", "/callback?code=evil&state=state-1",
                                    "/callback?code=evil", "/callback?code=evil&state=", "/callback?error=access_denied"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(rawExchange(port, {get(target)}).received, pageReply(false));
    }
    EXPECT_FALSE(wait->done);

    // A redirect that came before any wait does not count either.
    server.stop();
    // The wait was still pending, so it is stop that ends it here, as cancelled.
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->failure);
    EXPECT_EQ(*wait->failure, GoogleAuthError::cancelled());
}

TEST_F(LoopbackOAuthServerTest, TheFirstValueOfANameCounts)
{
    auto wait = startWait();
    RawConnection browser(port);
    // Were the last value taken, the state would read OTHER and the wait would never settle.
    browser.send(get("/callback?state=STATE-1&code=first&code=second&state=OTHER"));
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->result);
    EXPECT_EQ(wait->result->code, QStringLiteral("first"));
}

TEST_F(LoopbackOAuthServerTest, ARequestLineSplitAcrossSeveralWritesIsReadWhole)
{
    auto wait = startWait();
    RawConnection browser(port);
    browser.send("GET /call");
    // A condition that is never true makes a plain pause, so the pieces go out as separate writes.
    // Three pauses of 60 ms stay below the 300 ms connection time-out.
    velmo::test::waitUntil([] { return false; }, 60);
    browser.send("back?code=ab");
    velmo::test::waitUntil([] { return false; }, 60);
    // The line end is split as well: the carriage return arrives here and the line feed only with
    // the next write.
    browser.send("c&state=STATE-1 HTTP/1.1\r");
    velmo::test::waitUntil([] { return false; }, 60);
    browser.send("\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->result);
    EXPECT_EQ(wait->result->code, QStringLiteral("abc"));
    server.finishCallback(true);
    ASSERT_TRUE(browser.waitClosed());
    EXPECT_EQ(browser.received, pageReply(true));
}

TEST_F(LoopbackOAuthServerTest, GarbageIsAnsweredOrDroppedWithoutEndingTheWait)
{
    auto wait = startWait();
    // One word: the failure page.
    EXPECT_EQ(rawExchange(port, {"GARBAGE\r\n\r\n"}).received, pageReply(false));
    // Not UTF-8: closed without a word.
    const auto binary = rawExchange(port, {QByteArray("GET /callback?code=\xff\xfe&state=STATE-1 HTTP/1.1\r\n\r\n")});
    EXPECT_TRUE(binary.closedByServer);
    EXPECT_TRUE(binary.received.isEmpty());
    // A line past the cap is taken as it stands, cut at the cap.
    EXPECT_EQ(rawExchange(port, {QByteArray(LoopbackOAuthServer::maxRequestBytes + 3000, 'A')}).received, pageReply(false));
    // The line exceeds the cap, so its tail is lost, but what remains still has a method and a
    // path, hence the 404. The run of A above is a single word and gets the failure page.
    EXPECT_EQ(rawExchange(port, {"GET /" + QByteArray(LoopbackOAuthServer::maxRequestBytes, 'a') + " HTTP/1.1\r\n\r\n"}).received,
              notFound);
    EXPECT_FALSE(wait->done);
}

TEST_F(LoopbackOAuthServerTest, AConnectionThatNeverFinishesItsRequestLineIsClosedAfterItsTimeOut)
{
    auto wait = startWait();
    RawConnection slow(port);
    // Path, code and state are all good, yet without a line end the request must not count.
    slow.send("GET /callback?code=abc&state=STATE-1");
    ASSERT_TRUE(slow.waitClosed(3000));
    EXPECT_TRUE(slow.received.isEmpty());
    RawConnection silent(port);
    // Confirms the connection first, so that the close seen next is the server's doing.
    ASSERT_TRUE(silent.waitConnected());
    EXPECT_TRUE(silent.waitClosed(3000));
    EXPECT_FALSE(wait->done);
}

TEST(LoopbackOAuthServerText, BytesThatCanNeverBeTextAreDroppedAtOnceAndACutCharacterWaitsForItsRest)
{
    // The listener's own connection time-out, far longer than the test waits.
    LoopbackOAuthServer server;
    const quint16 port = await(server.start());
    auto wait = std::make_shared<PendingWait>();
    track(server, QStringLiteral("STATE-1"), 30, wait);

    // UTF-8 rules out all three at once: bytes that never occur in it, an overlong form, and an
    // encoded surrogate.
    for (const QByteArray &never : {QByteArray("\xff\xfe"), QByteArray("GET /callback?code=\xc0\xaf"),
                                    QByteArray("GET /callback?code=\xed\xa0\x80")}) {
        RawConnection browser(port);
        browser.send(never);
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_TRUE(browser.waitClosed(3000)) << never.toHex().constData();
        EXPECT_LT(elapsed.elapsed(), 3000);
        EXPECT_TRUE(browser.received.isEmpty());
    }

    RawConnection browser(port);
    // These are the first two of the three bytes of U+20AC, so the text is incomplete but not yet
    // wrong.
    browser.send("GET /callback?code=\xe2\x82");
    EXPECT_FALSE(browser.waitClosed(300)) << "the rest of the character may still come";
    browser.send("\xac&state=STATE-1 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->result);
    EXPECT_EQ(wait->result->code, QStringLiteral("\u20AC"));
    server.finishCallback(true);
    EXPECT_TRUE(browser.waitClosed());
}

TEST_F(LoopbackOAuthServerTest, TheWaitFailsAsCancelledAfterItsTimeOut)
{
    QElapsedTimer elapsed;
    elapsed.start();
    auto wait = startWait(QStringLiteral("STATE-1"), 0.3);
    ASSERT_TRUE(wait->settled());
    // The time-out is given in seconds, so 0.3 means 300 ms, and 20 ms are allowed for a timer
    // that fires slightly early.
    EXPECT_GE(elapsed.elapsed(), 280);
    ASSERT_TRUE(wait->failure);
    EXPECT_EQ(wait->failure->description(), QStringLiteral("Google sign-in was cancelled or timed out."));
}

TEST_F(LoopbackOAuthServerTest, ATimeOutBeyondWhatATimerHoldsDoesNotEndTheWaitAtOnce)
{
    // 1.0e7 seconds are 1.0e10 ms, more than the 2147483647 a 32-bit millisecond count holds. An
    // overflow could come out as a time-out that has already passed.
    auto wait = startWait(QStringLiteral("STATE-1"), 1.0e7);
    EXPECT_FALSE(wait->settled(200));
    server.stop();
    EXPECT_TRUE(wait->settled());
}

TEST_F(LoopbackOAuthServerTest, ARedirectBeforeTheTimeOutCancelsIt)
{
    auto wait = startWait(QStringLiteral("STATE-1"), 0.3);
    RawConnection browser(port);
    browser.send(get("/callback?code=abc&state=STATE-1"));
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->result);
    // Outlasts the 0.3 second time-out, so a timer that was still running would fire during this
    // pause.
    velmo::test::waitUntil([] { return false; }, 500);
    EXPECT_TRUE(wait->result);
    EXPECT_FALSE(wait->failure);
}

TEST_F(LoopbackOAuthServerTest, StopCancelsTheWaitAndAStoppedListenerStaysStopped)
{
    auto wait = startWait();
    server.stop();
    ASSERT_TRUE(wait->settled());
    ASSERT_TRUE(wait->failure);
    EXPECT_EQ(*wait->failure, GoogleAuthError::cancelled());

    RawConnection late(port);
    // Passes if the connection is refused or is closed soon after, and fails only if it opens and
    // stays open.
    EXPECT_FALSE(late.waitConnected(300) && !late.waitClosed(300));
    EXPECT_THROW(await(server.start()), GoogleAuthError);
    EXPECT_THROW(await(server.waitForCallback(QStringLiteral("x"), 1)), GoogleAuthError);
}

TEST(LoopbackOAuthServerLifetime, DestroyingTheListenerCancelsAPendingWait)
{
    auto server = std::make_unique<LoopbackOAuthServer>();
    await(server->start());
    auto wait = std::make_shared<PendingWait>();
    track(*server, QStringLiteral("STATE-1"), 10, wait);
    // The coroutine in track resumes although its server is going away, and must find a
    // cancellation to catch.
    server.reset();
    ASSERT_TRUE(wait->settled(1000));
    ASSERT_TRUE(wait->failure);
    EXPECT_EQ(*wait->failure, GoogleAuthError::cancelled());
}
