#include "Calendar/GoogleOAuthClient.h"

#include "Models/DecodingError.h"
#include "Network/NetworkHttpClient.h"

#include "AsyncTest.h"
#include "InMemoryTokenStore.h"
#include "LoopbackHTTPServer.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"

#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::await;
using velmo::test::FakeResponse;
using velmo::test::LoopbackHTTPServer;
using velmo::test::RawConnection;

namespace {

// Both fixtures set their clock to this moment, and expected expiry times are offsets from it, so
// no assertion depends on the time of the run.
const QDateTime start(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc());

// Refresh token and e-mail address are optional because a stored bundle can lack either; one test
// below saves an account without an address.
OAuthTokenBundle bundle(const QString &access, std::optional<QString> refresh, QDateTime expiresAt,
                        std::optional<QString> email)
{
    return {access, std::move(refresh), std::move(expiresAt), std::move(email)};
}

// Answers from a script, records what it was sent.
class ScriptedHTTPClient final : public HTTPClient {
public:
    // Records the request before choosing a reply, so a request that ends in an exception still
    // shows up in the list. Replies are used up in the order they were queued, and an unscripted
    // request fails as a refused connection instead of hanging.
    QCoro::Task<HTTPResult> data(HTTPRequest request) override
    {
        requests.append(request);
        if (replies.isEmpty())
            throw HTTPTransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection refused"));
        const auto reply = replies.takeFirst();
        // An empty optional is a scripted timeout. It has been taken off the queue by now, so the
        // next request moves on to the next reply.
        if (!reply)
            throw HTTPTransportError(QNetworkReply::TimeoutError, QStringLiteral("The request timed out."));
        co_return *reply;
    }

    // Queues one answer with a status and body but no header fields; tests that need a result
    // without a status append to the list directly.
    void reply(int status, const QByteArray &body)
    {
        HTTPResult result;
        result.data = body;
        result.response.statusCode = status;
        replies.append(result);
    }

    // An entry without a value makes the request throw a timeout instead of returning.
    QList<std::optional<HTTPResult>> replies;
    QList<HTTPRequest> requests;
};

// Plays the user's browser: follows the authorization address to the
// redirect address, as Google would after consent, and keeps the page it
// was shown.
class FakeBrowser final : public UrlOpener {
public:
    // Records the address even when it is about to report failure, so a test can still read the
    // redirect port from it. Otherwise it takes the redirect address and state out of the query,
    // builds the callback request and schedules it.
    bool open(const QUrl &url) override
    {
        opened.append(url);
        if (!succeeds)
            return false;
        const QUrlQuery query(url);
        const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        // A set respond function supplies the whole query string, which lets a test send an error,
        // an empty code or a foreign state. Without one the state is echoed back unchanged next to
        // the code.
        const QByteArray target = redirect.path().toUtf8() + "?" + (respond ? respond(state) : "code=" + code + "&state=" + state.toUtf8());
        // The request goes out from the event loop, after this function has returned, as a real
        // browser would act on its own. The address and target are captured by value because the
        // locals are gone by then.
        QTimer::singleShot(0, [this, redirect, target] {
            connection = std::make_unique<RawConnection>(quint16(redirect.port()));
            connection->send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        });
        return true;
    }

    // Waits until the server has closed the connection, so the reply is complete, then drops the
    // header: the blank line that ends it is four bytes long, hence the offset. Returns an empty
    // array if no callback was made or the connection stayed open.
    QByteArray shownPage()
    {
        if (!connection || !connection->waitClosed())
            return {};
        return connection->received.mid(connection->received.indexOf("\r\n\r\n") + 4);
    }

    // Set to false to act as a system where no browser can be started; no callback request is made
    // then.
    bool succeeds = true;
    // The slash matters: it must arrive percent-encoded in the token request, so 4/0A becomes
    // 4%2F0A there.
    QByteArray code = "4/0AcodeFromGoogle";
    std::function<QByteArray(const QString &state)> respond;
    QList<QUrl> opened;
    // Replaced on each callback, so after several sign-ins it holds the latest page.
    std::unique_ptr<RawConnection> connection;
};

// Fixture for complete sign-ins. Tests change the reply fields or the fake browser's settings,
// call makeClient and then look at the recorded requests, the store and the page shown.
class GoogleSignInTest : public ::testing::Test {
protected:
    GoogleSignInTest()
    {
        // The handlers read the reply fields when a request arrives, not when they are registered,
        // so a test can swap a reply between two sign-ins.
        google.on(QStringLiteral("/token"), [this](const test::RecordedRequest &) { return tokenReply; });
        google.on(QStringLiteral("/oauth2/v2/userinfo"), [this](const test::RecordedRequest &) { return userInfoReply; });
    }

    // The token and user-info addresses lead to the loopback server. The authorization address is
    // a made-up host that is not contacted, since the fake browser just parses its query. Store,
    // browser and clock are shared pointers, so the test sees the same objects as the client.
    GoogleOAuthClient makeClient()
    {
        GoogleOAuthEndpoints endpoints{QUrl(QStringLiteral("https://accounts.example.test/o/oauth2/v2/auth")),
                                       google.url(QStringLiteral("/token")),
                                       google.url(QStringLiteral("/oauth2/v2/userinfo"))};
        return GoogleOAuthClient(store, std::make_shared<NetworkHttpClient>(), browser, clock, endpoints);
    }

    LoopbackHTTPServer google;
    // The lifetime of 3599 seconds is added to the manual clock's time, which gives the stored
    // expiry of start plus 3599.
    FakeResponse tokenReply = FakeResponse::json(
        R"({"access_token":"ya29.access","expires_in":3599,"refresh_token":"1//refresh","scope":"x","token_type":"Bearer"})");
    // The mixed case is deliberate: the address must be stored as received, yet match an account
    // saved in lower case.
    FakeResponse userInfoReply = FakeResponse::json(R"({"email":"Alice.Smith@Example.com","verified_email":true})");
    std::shared_ptr<InMemoryTokenStore> store = std::make_shared<InMemoryTokenStore>();
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(start);
};

// Runs a sign-in that is expected to fail and hands back its error for comparison. A sign-in that
// succeeds raises a different exception type, so the test fails instead of comparing a default
// value; exceptions of other types pass through as they are.
GoogleAuthError signInFailure(GoogleOAuthClient &client, const QString &id = QStringLiteral("client-id"))
{
    try {
        await(client.signIn(id, QString()));
    } catch (const GoogleAuthError &error) {
        return error;
    }
    throw std::runtime_error("sign-in did not fail");
}

} // namespace

TEST(PKCEPair, TheChallengeIsTheS256OfTheVerifier)
{
    // RFC 7636, appendix B.
    const auto pair = PKCEPair::fromVerifier(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"));
    EXPECT_EQ(pair.codeChallenge, QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));

    // Forty-three characters is the length of 32 bytes in Base64 without padding: 256 bits at six
    // per character need 42.67, rounded up. The SHA-256 challenge has that size too, so one
    // pattern serves both.
    const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    const auto first = PKCEPair::generate(), second = PKCEPair::generate();
    EXPECT_TRUE(urlSafe.match(first.codeVerifier).hasMatch()) << first.codeVerifier.toStdString();
    EXPECT_TRUE(urlSafe.match(first.codeChallenge).hasMatch());
    EXPECT_EQ(first.codeChallenge, PKCEPair::fromVerifier(first.codeVerifier).codeChallenge);
    EXPECT_NE(first.codeVerifier, second.codeVerifier);
    // The three bytes split into the six-bit values 62, 63, 63 and 62. Those are the two positions
    // where the URL-safe alphabet differs from plain Base64, which would give +//+ here.
    EXPECT_EQ(base64URLEncodedString(QByteArray("\xfb\xff\xfe", 3)), QStringLiteral("-__-"));
}

// Fixes the exact bytes: a space becomes %20 and not a plus sign, a null value still leaves its
// key and equals sign, names are escaped like values, and text is encoded as UTF-8 first, so é
// turns into two escapes. Pairs keep the order they were given in.
TEST(FormEncoding, EscapesEveryReservedCharacter)
{
    EXPECT_EQ(formEncodedBody({}), QByteArray());
    EXPECT_EQ(formEncodedBody({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QString()}}), "a=1&b=");
    EXPECT_EQ(formEncodedBody({{QStringLiteral("v"), QStringLiteral("a+b=c&d e/f:g?h@i#j%k")}}),
              "v=a%2Bb%3Dc%26d%20e%2Ff%3Ag%3Fh%40i%23j%25k");
    EXPECT_EQ(formEncodedBody({{QStringLiteral("n=&"), QStringLiteral("é~-._")}}), "n%3D%26=%C3%A9~-._");
}

TEST(GoogleAuthErrorTexts, AreTheUserFacingTexts)
{
    const QList<QPair<GoogleAuthError, QString>> cases = {
        {GoogleAuthError::invalidCallback(QStringLiteral("access_denied")), QStringLiteral("Google sign-in returned an error: access_denied")},
        {GoogleAuthError::tokenExchangeFailed(QStringLiteral("Bad Request")), QStringLiteral("Failed to exchange Google OAuth code: Bad Request")},
        {GoogleAuthError::serverStartFailed(QStringLiteral("No port assigned.")), QStringLiteral("Failed to start local OAuth callback listener: No port assigned.")},
        {GoogleAuthError::apiError(403, QStringLiteral("Forbidden")), QStringLiteral("Google Calendar API error (403): Forbidden")},
        {GoogleAuthError::missingClientID(), QStringLiteral("Enter your Google OAuth Client ID in Settings first.")},
        {GoogleAuthError::notAuthenticated(), QStringLiteral("Google Calendar is not connected.")},
        {GoogleAuthError::missingRefreshToken(), QStringLiteral("Google session expired and no refresh token is available. Please reconnect.")},
        {GoogleAuthError::cancelled(), QStringLiteral("Google sign-in was cancelled or timed out.")},
        {GoogleAuthError::stateMismatch(), QStringLiteral("Google sign-in failed security state verification.")},
        {GoogleAuthError::browserUnavailable(), QStringLiteral("Could not open the web browser for Google sign-in.")},
        {GoogleAuthError::missingAccountEmail(), QStringLiteral("Google sign-in could not read the account's e-mail address. Please try again.")},
    };
    // The description and the exception's what() must agree, since code that catches
    // std::exception sees just the latter.
    for (const auto &[error, text] : cases) {
        EXPECT_EQ(error.description(), text);
        EXPECT_EQ(QString::fromUtf8(error.what()), text);
    }
    EXPECT_EQ(GoogleAuthError::apiError(403, QStringLiteral("x")), GoogleAuthError::apiError(403, QStringLiteral("x")));
    // Equality looks at the status code as well as the message, so two API errors with the same
    // text but codes 403 and 404 differ.
    EXPECT_FALSE(GoogleAuthError::apiError(403, QStringLiteral("x")) == GoogleAuthError::apiError(404, QStringLiteral("x")));
}

// Compares the encoded address as one string, which pins order and escaping together. The colons
// and slashes of the redirect address and scopes must be escaped, and the space between the two
// scopes must be %20.
TEST_F(GoogleSignInTest, TheAuthorizationAddressCarriesTheNineParametersInOrder)
{
    auto client = makeClient();
    const auto url = client.buildAuthorizationURL(QStringLiteral("123-abc.apps.example.test"),
                                                  QStringLiteral("http://127.0.0.1:49152/callback"),
                                                  QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"),
                                                  QStringLiteral("0F3B8C1E-5D2A-4E7B-9C6D-1A2B3C4D5E6F"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toEncoded(),
              "https://accounts.example.test/o/oauth2/v2/auth"
              "?client_id=123-abc.apps.example.test"
              "&redirect_uri=http%3A%2F%2F127.0.0.1%3A49152%2Fcallback"
              "&response_type=code"
              "&scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcalendar.readonly%20https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fuserinfo.email"
              "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"
              "&code_challenge_method=S256"
              "&state=0F3B8C1E-5D2A-4E7B-9C6D-1A2B3C4D5E6F"
              "&access_type=offline"
              "&prompt=select_account%20consent");
    // An identifier with reserved characters must stay one value. Left unescaped, the part after
    // the ampersand would start a parameter of its own and the plus sign could be read as a space.
    const auto tricky = client.buildAuthorizationURL(QStringLiteral("id+x=y&z"), QStringLiteral("r"), QStringLiteral("c"), QStringLiteral("s"));
    ASSERT_TRUE(tricky);
    EXPECT_TRUE(tricky->toEncoded().contains("?client_id=id%2Bx%3Dy%26z&redirect_uri=r&"));
    EXPECT_EQ(GoogleOAuthEndpoints::google().authorization.toString(), QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
}

TEST_F(GoogleSignInTest, ASignInRunsFromTheBrowserToTheStoredAccount)
{
    auto client = makeClient();
    // Identifier and secret are padded with whitespace to show that both are trimmed before use.
    // The plus sign inside the secret has to survive, and shows up as %2B in the token request.
    const OAuthTokenBundle signedIn = await(client.signIn(QStringLiteral("  client-id \n"), QStringLiteral(" s3cr+t ")));

    EXPECT_EQ(signedIn, bundle(QStringLiteral("ya29.access"), QStringLiteral("1//refresh"), start.addSecs(3599),
                               QStringLiteral("Alice.Smith@Example.com")));
    EXPECT_EQ(store->loadAllTokens(), QList<OAuthTokenBundle>{signedIn});
    // The browser gets its success page from the listener itself, byte for byte, so this also
    // shows that the callback connection was answered and closed.
    EXPECT_EQ(browser->shownPage(), LoopbackOAuthServer::successPage());

    ASSERT_EQ(browser->opened.size(), 1);
    const QUrlQuery authorization(browser->opened.first());
    const QString redirect = authorization.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    // The port must be a real one, not 0: the listener has to be bound before the address is
    // built, because the browser is sent back to this port.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:[1-9][0-9]*/callback$")).match(redirect).hasMatch());
    EXPECT_EQ(authorization.queryItemValue(QStringLiteral("client_id")), QStringLiteral("client-id"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(authorization.queryItemValue(QStringLiteral("state"))).hasMatch());

    const auto tokenRequests = google.requestsTo(QStringLiteral("/token"));
    ASSERT_EQ(tokenRequests.size(), 1);
    const auto &exchange = tokenRequests.first();
    EXPECT_EQ(exchange.method, "POST");
    EXPECT_EQ(exchange.header("Content-Type"), "application/x-www-form-urlencoded");
    const QString verifier = exchange.form().queryItemValue(QStringLiteral("code_verifier"));
    // The verifier is random, so the test hashes the one sent to the token endpoint and compares
    // it with the challenge the browser carried. This proves that both halves of the pair belong
    // to the same attempt.
    EXPECT_EQ(PKCEPair::fromVerifier(verifier).codeChallenge, authorization.queryItemValue(QStringLiteral("code_challenge")));
    // The redirect address must be the very one used in the authorization request, port included.
    // The secret comes last and is left out when blank, as the next test checks.
    EXPECT_EQ(exchange.body, "code=4%2F0AcodeFromGoogle&client_id=client-id&code_verifier=" + verifier.toUtf8()
                                 + "&redirect_uri=" + QUrl::toPercentEncoding(redirect)
                                 + "&grant_type=authorization_code&client_secret=s3cr%2Bt");

    const auto userInfo = google.requestsTo(QStringLiteral("/oauth2/v2/userinfo"));
    ASSERT_EQ(userInfo.size(), 1);
    EXPECT_EQ(userInfo.first().method, "GET");
    EXPECT_EQ(userInfo.first().header("Authorization"), "Bearer ya29.access");

    // The listener is gone once the attempt is over.
    RawConnection late(quint16(QUrl(redirect).port()));
    // Two outcomes pass: the connection is not made within 300 milliseconds, or it is made and
    // closed again. A connection that stays open would mean something is still listening.
    EXPECT_FALSE(late.waitConnected(300) && !late.waitClosed(300));
}

// Accounts are matched by e-mail address without regard to case. Alice's saved entry is therefore
// overwritten in place at index 0 and Bob's stays untouched, while Carol's unknown address is
// added at the end.
TEST_F(GoogleSignInTest, ASignInReplacesTheSameAccountAndAppendsANewOne)
{
    const auto old = bundle(QStringLiteral("old"), QStringLiteral("r0"), start, QStringLiteral("alice.smith@example.com"));
    const auto other = bundle(QStringLiteral("bob"), QStringLiteral("r1"), start, QStringLiteral("bob@example.com"));
    store->saveAllTokens({old, other});
    auto client = makeClient();
    await(client.signIn(QStringLiteral("client-id"), QString()));
    auto stored = store->loadAllTokens();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].accessToken, QStringLiteral("ya29.access"));
    EXPECT_EQ(stored[1], other);
    EXPECT_FALSE(google.requestsTo(QStringLiteral("/token")).first().body.contains("client_secret"));

    userInfoReply = FakeResponse::json(R"({"email":"carol@example.com"})");
    // A secret of spaces counts as no secret, just like the empty one above; the token request
    // must not carry the parameter at all.
    await(client.signIn(QStringLiteral("client-id"), QStringLiteral("  ")));
    stored = store->loadAllTokens();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[2].accountID(), QStringLiteral("carol@example.com"));
    EXPECT_FALSE(google.requestsTo(QStringLiteral("/token")).last().body.contains("client_secret"));
}

// Covers failures after a valid callback, in the exchange or in the user-info lookup. The message
// prefers the error description, then the error code, then the HTTP status. A missing, blank or
// unobtainable address fails the whole sign-in, because the address identifies the stored account.
TEST_F(GoogleSignInTest, AFailedSignInStoresNothingAndTellsTheBrowser)
{
    struct Case {
        const char *name;
        FakeResponse token;
        FakeResponse userInfo;
        QString text;
    };
    // Copies taken before the loop overwrites both fields, so each case changes one reply and
    // keeps the other good.
    const FakeResponse goodToken = tokenReply, goodUser = userInfoReply;
    const QList<Case> cases = {
        {"Google's description", FakeResponse::json(R"({"error":"invalid_grant","error_description":"Bad Request"})", 400), goodUser,
         QStringLiteral("Failed to exchange Google OAuth code: Bad Request")},
        {"Google's error code", FakeResponse::json(R"({"error":"invalid_client"})", 401), goodUser,
         QStringLiteral("Failed to exchange Google OAuth code: invalid_client")},
        {"an HTML page", {503, "<html>Service Unavailable</html>", {{"Content-Type", "text/html"}}}, goodUser,
         QStringLiteral("Failed to exchange Google OAuth code: HTTP 503")},
        {"no e-mail address", goodToken, FakeResponse::json(R"({"id":"123"})"),
         GoogleAuthError::missingAccountEmail().description()},
        {"a blank e-mail address", goodToken, FakeResponse::json(R"({"email":"  "})"),
         GoogleAuthError::missingAccountEmail().description()},
        {"a failing user-info request", goodToken, FakeResponse::json(R"({"error":"unauthorized"})", 401),
         GoogleAuthError::missingAccountEmail().description()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tokenReply = c.token;
        userInfoReply = c.userInfo;
        auto client = makeClient();
        EXPECT_EQ(signInFailure(client).description(), c.text);
        EXPECT_TRUE(store->loadAllTokens().isEmpty());
        // The failure page can be right here only if the listener holds its answer until the token
        // and user-info requests are done, so answering the callback early would break this check.
        EXPECT_EQ(browser->shownPage(), LoopbackOAuthServer::failurePage());
    }
}

// Both callbacks carry the correct state, so the failure comes from their content. An empty code
// is treated like an absent one, and neither case may reach the token endpoint.
TEST_F(GoogleSignInTest, TheRedirectsOwnErrorFailsTheSignIn)
{
    auto client = makeClient();
    browser->respond = [](const QString &state) { return "error=access_denied&state=" + state.toUtf8(); };
    EXPECT_EQ(signInFailure(client), GoogleAuthError::invalidCallback(QStringLiteral("access_denied")));
    EXPECT_EQ(browser->shownPage(), LoopbackOAuthServer::failurePage());
    browser->respond = [](const QString &state) { return "code=&state=" + state.toUtf8(); };
    EXPECT_EQ(signInFailure(client), GoogleAuthError::invalidCallback(QStringLiteral("Missing authorization code.")));
    EXPECT_TRUE(google.requests.isEmpty());
}

TEST_F(GoogleSignInTest, ABlankClientIdentifierOrAMissingBrowserFailsAtOnce)
{
    auto client = makeClient();
    EXPECT_EQ(signInFailure(client, QStringLiteral(" \n\t")), GoogleAuthError::missingClientID());
    // The identifier is checked before anything is started: whitespace alone must not open a
    // browser window.
    EXPECT_TRUE(browser->opened.isEmpty());

    browser->succeeds = false;
    EXPECT_EQ(signInFailure(client), GoogleAuthError::browserUnavailable());
    // One entry proves two things: the blank identifier above opened nothing, and this failed
    // attempt was still recorded, so its port can be tried below.
    ASSERT_EQ(browser->opened.size(), 1);
    const QUrl redirect(QUrlQuery(browser->opened.first()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    RawConnection late(quint16(redirect.port()));
    EXPECT_FALSE(late.waitConnected(300) && !late.waitClosed(300));
}

TEST_F(GoogleSignInTest, ANewSignInCancelsTheOneStillWaitingAndSignOutStopsIt)
{
    auto client = makeClient();
    // A callback with a foreign state leaves the first sign-in waiting, which is the condition
    // this test needs.
    browser->respond = [](const QString &) { return QByteArray("code=abc&state=not-ours"); };
    std::optional<GoogleAuthError> firstFailure;
    auto first = [&]() -> QCoro::Task<void> {
        try {
            co_await client.signIn(QStringLiteral("client-id"), QString());
        } catch (const GoogleAuthError &error) {
            firstFailure = error;
        }
    }();
    // Once the connection is closed the stray callback has been handled. The check after it shows
    // that a wrong state gets an answer but does not end the attempt, so a stray request cannot
    // abort a genuine sign-in.
    ASSERT_TRUE(velmo::test::waitUntil([&] { return browser->connection && browser->connection->closed; }));
    EXPECT_FALSE(firstFailure);

    // Clearing the function brings back the default reply with the matching state, so the second
    // sign-in can finish.
    browser->respond = nullptr;
    await(client.signIn(QStringLiteral("client-id"), QString()));
    // The cancelled attempt may resume later than the new one completes, so the test keeps the
    // event loop running until its error arrives.
    ASSERT_TRUE(velmo::test::waitUntil([&] { return firstFailure.has_value(); }));
    EXPECT_EQ(*firstFailure, GoogleAuthError::cancelled());

    browser->respond = [](const QString &) { return QByteArray("code=abc&state=not-ours"); };
    // Must be emptied, or the wait below would be satisfied by the first attempt's error.
    firstFailure.reset();
    auto third = [&]() -> QCoro::Task<void> {
        try {
            co_await client.signIn(QStringLiteral("client-id"), QString());
        } catch (const GoogleAuthError &error) {
            firstFailure = error;
        }
    }();
    // Each of the three attempts opens the browser once, so a count of three means the last one
    // has got as far as waiting for its callback. Signing out earlier would test something else.
    ASSERT_TRUE(velmo::test::waitUntil([&] { return browser->opened.size() == 3; }));
    client.signOut(std::nullopt);
    ASSERT_TRUE(velmo::test::waitUntil([&] { return firstFailure.has_value(); }));
    EXPECT_EQ(*firstFailure, GoogleAuthError::cancelled());
    // Signing out without naming an account also removes the one the second sign-in stored.
    EXPECT_TRUE(store->loadAllTokens().isEmpty());
}

// Fixture for handing out and renewing tokens. It starts with two accounts whose tokens expire 600
// seconds after the clock's start, and uses the real endpoint addresses, which the scripted client
// records without contacting.
class GoogleTokenRefreshTest : public ::testing::Test {
protected:
    GoogleOAuthClient makeClient()
    {
        return GoogleOAuthClient(store, http, std::make_shared<RecordingUrlOpener>(), clock,
                                 GoogleOAuthEndpoints::google());
    }

    std::shared_ptr<InMemoryTokenStore> store = std::make_shared<InMemoryTokenStore>(QList<OAuthTokenBundle>{
        bundle(QStringLiteral("a-old"), QStringLiteral("1//alice"), start.addSecs(600), QStringLiteral("Alice@Example.com")),
        bundle(QStringLiteral("b-old"), QStringLiteral("1//bob"), start.addSecs(600), QStringLiteral("bob@example.com")),
    });
    std::shared_ptr<ScriptedHTTPClient> http = std::make_shared<ScriptedHTTPClient>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(start);
};

TEST_F(GoogleTokenRefreshTest, ATokenIsRefreshedOnceItIsSixtySecondsFromExpiry)
{
    auto client = makeClient();
    const std::optional<QString> bob = QStringLiteral(" BOB@example.com ");
    // With 61 seconds left the stored token is returned and no request is made; with 60 left it is
    // renewed. The account is found although its address is padded and in another case.
    clock->set(start.addSecs(600 - 61));
    EXPECT_EQ(await(client.validAccessToken(bob, QStringLiteral("id"), QString())), QStringLiteral("b-old"));
    EXPECT_TRUE(http->requests.isEmpty());

    clock->set(start.addSecs(600 - 60));
    http->reply(200, R"({"access_token":"b-new","expires_in":3600,"token_type":"Bearer"})");
    EXPECT_EQ(await(client.validAccessToken(bob, QStringLiteral(" id "), QStringLiteral(" sec/ret "))), QStringLiteral("b-new"));
    ASSERT_EQ(http->requests.size(), 1);
    const HTTPRequest &request = http->requests.first();
    EXPECT_EQ(request.url, QUrl(QStringLiteral("https://oauth2.googleapis.com/token")));
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeoutSeconds, 60);
    EXPECT_EQ(request.headerField("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "refresh_token=1%2F%2Fbob&client_id=id&grant_type=refresh_token&client_secret=sec%2Fret");

    // Google leaves the refresh token out: the stored one stays; the account keeps its place.
    const auto stored = store->loadAllTokens();
    ASSERT_EQ(stored.size(), 2);
    // The new lifetime counts from the moment of the refresh: the clock stands at start plus 540,
    // so expiry lands at start plus 4140. The e-mail address is carried over, as the reply has
    // none.
    EXPECT_EQ(stored[1], bundle(QStringLiteral("b-new"), QStringLiteral("1//bob"), clock->now().addSecs(3600),
                                QStringLiteral("bob@example.com")));
    EXPECT_EQ(stored[0].accessToken, QStringLiteral("a-old"));
}

// The last argument forces a refresh although 600 seconds remain. Naming no account selects the
// first stored one, Alice, and the refresh token in the reply must replace hers, or the next
// refresh would send the old one.
TEST_F(GoogleTokenRefreshTest, AForcedRefreshTakesANewRefreshTokenAndLeavesOutABlankSecret)
{
    auto client = makeClient();
    http->reply(200, R"({"access_token":"a-new","expires_in":120,"refresh_token":"1//alice2"})");
    EXPECT_EQ(await(client.validAccessToken(std::nullopt, QStringLiteral("id"), QStringLiteral("  "), true)),
              QStringLiteral("a-new"));
    EXPECT_EQ(http->requests.first().body, "refresh_token=1%2F%2Falice&client_id=id&grant_type=refresh_token");
    EXPECT_EQ(store->loadTokens()->refreshToken, QStringLiteral("1//alice2"));
    EXPECT_EQ(store->loadTokens()->expiresAt, start.addSecs(120));
}

TEST_F(GoogleTokenRefreshTest, RefreshFailuresLeaveTheStoreAsItWas)
{
    const auto before = store->loadAllTokens();
    struct Case {
        const char *name;
        std::function<void(ScriptedHTTPClient &)> script;
        QString text;
    };
    // A result with no status filled in, which has to be reported as an invalid response and not
    // decoded.
    const auto nonHTTP = [](ScriptedHTTPClient &h) { h.replies.append(HTTPResult{}); };
    // Refusals are wrapped in the exchange error, and an error field of the wrong type falls back
    // to the status. Transport and decoding errors keep their own text. The last two replies have
    // status 200 but lack a lifetime or give one that is not a whole number, so success depends on
    // the body too.
    const QList<Case> cases = {
        {"not an HTTP response", nonHTTP, QStringLiteral("Failed to exchange Google OAuth code: Invalid server response.")},
        {"refused", [](ScriptedHTTPClient &h) { h.reply(400, R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})"); },
         QStringLiteral("Failed to exchange Google OAuth code: Token has been expired or revoked.")},
        {"mistyped error", [](ScriptedHTTPClient &h) { h.reply(500, R"({"error":7})"); },
         QStringLiteral("Failed to exchange Google OAuth code: HTTP 500")},
        {"transport", [](ScriptedHTTPClient &h) { h.replies.append(std::nullopt); }, QStringLiteral("The request timed out.")},
        {"undecodable success", [](ScriptedHTTPClient &h) { h.reply(200, R"({"access_token":"x"})"); },
         QStringLiteral("No value associated with key \"expires_in\".")},
        {"fractional lifetime", [](ScriptedHTTPClient &h) { h.reply(200, R"({"access_token":"x","expires_in":1.5})"); },
         QStringLiteral("Parsed JSON number <1.5> does not fit in Int.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.script(*http);
        auto client = makeClient();
        try {
            await(client.validAccessToken(std::nullopt, QStringLiteral("id"), QString(), true));
            ADD_FAILURE() << "refresh did not fail";
        } catch (const std::exception &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.text);
        }
        // Also holds for replies that did contain an access token: nothing is saved until the
        // whole reply has been decoded.
        EXPECT_EQ(store->loadAllTokens(), before);
    }
}

// Each check comes before the network: an unknown account, a blank client identifier and an absent
// refresh token give their own errors, and the empty request list at the end covers the three
// together.
TEST_F(GoogleTokenRefreshTest, MissingPiecesFailBeforeAnyRequest)
{
    auto client = makeClient();
    EXPECT_THROW(
        {
            try {
                await(client.validAccessToken(QStringLiteral("carol@example.com"), QStringLiteral("id"), QString()));
            } catch (const GoogleAuthError &e) {
                // Checks which error it is, then rethrows so that the surrounding macro still sees
                // an exception of the expected type.
                EXPECT_EQ(e, GoogleAuthError::notAuthenticated());
                throw;
            }
        },
        GoogleAuthError);
    try {
        await(client.validAccessToken(std::nullopt, QStringLiteral(" "), QString(), true));
        ADD_FAILURE();
    } catch (const GoogleAuthError &e) {
        EXPECT_EQ(e, GoogleAuthError::missingClientID());
    }
    // An empty refresh token must count as none. The expiry equals the clock's time, so a refresh
    // is due without forcing it, and the account has no address, so it is reached by naming none.
    store->saveAllTokens({bundle(QStringLiteral("t"), QStringLiteral(""), start, std::nullopt)});
    try {
        await(client.validAccessToken(std::nullopt, QStringLiteral("id"), QString()));
        ADD_FAILURE();
    } catch (const GoogleAuthError &e) {
        EXPECT_EQ(e, GoogleAuthError::missingRefreshToken());
    }
    EXPECT_TRUE(http->requests.isEmpty());
}

TEST_F(GoogleTokenRefreshTest, SignOutRemovesOneAccountOrAll)
{
    auto client = makeClient();
    client.signOut(QStringLiteral("alice@example.com"));
    ASSERT_EQ(client.allTokens().size(), 1);
    EXPECT_EQ(client.currentTokens()->accountID(), QStringLiteral("bob@example.com"));
    EXPECT_TRUE(client.tokens(QStringLiteral("Bob@Example.com")));
    client.signOut(std::nullopt);
    EXPECT_TRUE(client.allTokens().isEmpty());
}
