/*
 * Signs Google accounts in through the browser and keeps their access tokens fresh. signIn starts
 * a loopback server, opens the authorization page, waits for the redirect, exchanges the code and
 * looks up the address before it saves the bundle. validAccessToken starts from a saved bundle and
 * shares performTokenRequest with signIn for the exchange. m_activeServer holds the latest
 * attempt's server, which a newer signIn or a signOut stops. The coroutines use members after they
 * resume, so the client has to live until they finish.
 */
#include "Calendar/GoogleOAuthClient.h"

#include "Models/JsonCoding.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QUuid>

#include <cerrno>
#include <cmath>
#include <system_error>

#include <sys/random.h>

namespace velmo {

namespace {

void fillSecureRandom(char *buffer, size_t length)
{
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from the filled part. Any other error throws, and the caller never continues with a
    // partly filled buffer.
    size_t filled = 0;
    while (filled < length) {
        const ssize_t got = getrandom(buffer + filled, length - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "Could not generate a secure sign-in key");
        }
        filled += size_t(got);
    }
}

std::shared_ptr<LoopbackOAuthServer> makeServer()
{
    // Deleted through the event loop: the last owner may let go while the
    // server is still delivering a signal.
    return std::shared_ptr<LoopbackOAuthServer>(new LoopbackOAuthServer, [](LoopbackOAuthServer *server) {
        // Stopping happens at once, while the deletion waits for the event loop. endAttempt has
        // usually stopped the server before, so stop must bear repeated calls.
        server->stop();
        server->deleteLater();
    });
}

// Google's error reply: its description, else its code, else nothing.
std::optional<QString> tokenErrorMessage(const QByteArray &data)
{
    // A body that does not decode, such as an HTML error page, gives nothing, and
    // performTokenRequest then reports the HTTP status instead.
    try {
        const QJsonObject object = json::decodeObject(data);
        const auto error = json::optionalString(object, QStringLiteral("error"));
        const auto description = json::optionalString(object, QStringLiteral("error_description"));
        return description ? description : error;
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

bool isSuccess(const HTTPResponse &response)
{
    // A response without a status code counts as a failure.
    return response.statusCode && *response.statusCode >= 200 && *response.statusCode <= 299;
}

} // namespace

GoogleOAuthEndpoints GoogleOAuthEndpoints::google()
{
    // Filled by position in the order authorization, token, userInfo. All three are QUrl, so a
    // swap would compile.
    return {QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
            QUrl(QStringLiteral("https://oauth2.googleapis.com/token")),
            QUrl(QStringLiteral("https://www.googleapis.com/oauth2/v2/userinfo"))};
}

QString base64URLEncodedString(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

PKCEPair PKCEPair::generate()
{
    // Left uninitialized because the next call fills every byte or throws. 32 bytes encode to 43
    // characters, the shortest verifier PKCE permits.
    QByteArray bytes(32, Qt::Uninitialized);
    fillSecureRandom(bytes.data(), size_t(bytes.size()));
    return fromVerifier(base64URLEncodedString(bytes));
}

PKCEPair PKCEPair::fromVerifier(const QString &codeVerifier)
{
    // The digest covers the verifier's text, not the random bytes behind it, because the server
    // repeats the hash over the code_verifier string it receives.
    const QByteArray digest = QCryptographicHash::hash(codeVerifier.toUtf8(), QCryptographicHash::Sha256);
    return {codeVerifier, base64URLEncodedString(digest)};
}

QByteArray formEncodedBody(const QList<QPair<QString, QString>> &parameters)
{
    // A space becomes %20, not "+". The pairs ("a", "x y") and ("b", "1+2") give a=x%20y&b=1%2B2.
    QByteArray body;
    for (const auto &[name, value] : parameters) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

GoogleOAuthClient::GoogleOAuthClient(std::shared_ptr<OAuthTokenStore> tokenStore,
                                     std::shared_ptr<HTTPClient> httpClient, std::shared_ptr<UrlOpener> urlOpener,
                                     std::shared_ptr<const Clock> clock, GoogleOAuthEndpoints endpoints)
    : m_tokenStore(std::move(tokenStore)), m_httpClient(std::move(httpClient)), m_urlOpener(std::move(urlOpener)),
      m_clock(std::move(clock)), m_endpoints(std::move(endpoints))
{
}

GoogleOAuthClient::~GoogleOAuthClient() = default;

QCoro::Task<void> GoogleOAuthClient::loadTokens()
{
    // A reference of its own keeps the store alive while the load is suspended.
    const std::shared_ptr<OAuthTokenStore> store = m_tokenStore;
    try {
        co_await store->load();
    } catch (const std::exception &) {
        // Read again at the next load; meanwhile the readers find no tokens.
    }
}

QList<OAuthTokenBundle> GoogleOAuthClient::allTokens() const
{
    try {
        return m_tokenStore->loadAllTokens();
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<OAuthTokenBundle> GoogleOAuthClient::currentTokens() const
{
    try {
        return m_tokenStore->loadTokens();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<OAuthTokenBundle> GoogleOAuthClient::tokens(const QString &accountID) const
{
    try {
        return m_tokenStore->loadTokens(accountID);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QUrl> GoogleOAuthClient::buildAuthorizationURL(const QString &clientID, const QString &redirectURI,
                                                             const QString &codeChallenge, const QString &state) const
{
    const QUrl &base = m_endpoints.authorization;
    // QUrl counts a relative address as valid, so scheme and host are checked separately.
    if (!base.isValid() || base.scheme().isEmpty() || base.host().isEmpty())
        return std::nullopt;
    // Offline access asks for a refresh token, and the consent prompt makes Google issue one again
    // for an account that has already agreed. Without it a repeated sign-in could return only a
    // short-lived access token.
    const QByteArray query = formEncodedBody({
        {QStringLiteral("client_id"), clientID},
        {QStringLiteral("redirect_uri"), redirectURI},
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("scope"), QLatin1String(calendarReadonlyScope) + QLatin1Char(' ') + QLatin1String(userEmailScope)},
        {QStringLiteral("code_challenge"), codeChallenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("state"), state},
        {QStringLiteral("access_type"), QStringLiteral("offline")},
        {QStringLiteral("prompt"), QStringLiteral("select_account consent")},
    });
    QUrl url = base;
    // The query is already percent-encoded, so strict mode takes it as it stands instead of trying
    // to repair it.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void GoogleOAuthClient::endAttempt(const std::shared_ptr<LoopbackOAuthServer> &server)
{
    server->stop();
    // Compared by identity because a newer sign-in may have taken the slot: when attempt A fails
    // after B has started, A stops its own server and leaves B's in place.
    if (m_activeServer == server)
        m_activeServer.reset();
}

QCoro::Task<OAuthTokenBundle> GoogleOAuthClient::signIn(QString clientID, QString clientSecret)
{
    // Checked before the running attempt is touched, so a blank client ID does not cancel a
    // sign-in that is still waiting.
    const QString trimmedID = clientID.trimmed();
    if (trimmedID.isEmpty())
        throw GoogleAuthError::missingClientID();

    // A newer sign-in replaces one still waiting, which then fails as cancelled.
    if (m_activeServer)
        m_activeServer->stop();
    // The local pointer keeps this attempt's server alive across the awaits, even after signOut or
    // a newer sign-in has cleared or replaced m_activeServer.
    const auto server = makeServer();
    m_activeServer = server;

    try {
        // The port is known only once the server runs, and the redirect address needs it. The
        // token request below must repeat that address exactly, or Google refuses the code.
        const quint16 port = co_await server->start();
        const QString redirectURI = QStringLiteral("http://127.0.0.1:%1/callback").arg(port);
        const PKCEPair pkce = PKCEPair::generate();
        // A fresh random value for each attempt; the redirect must carry it back, which ties the
        // reply to this sign-in.
        const QString state = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();

        const auto url = buildAuthorizationURL(trimmedID, redirectURI, pkce.codeChallenge, state);
        if (!url)
            throw GoogleAuthError::invalidCallback(QStringLiteral("Could not build Google authorization URL."));
        if (!m_urlOpener->open(*url))
            throw GoogleAuthError::browserUnavailable();

        const OAuthCallbackResult callback = co_await server->waitForCallback(state, callbackTimeoutSeconds);
        // The error comes first because a refused sign-in carries no code. The state is compared
        // before the code is used.
        if (callback.error)
            throw GoogleAuthError::invalidCallback(*callback.error);
        if (callback.state != state)
            throw GoogleAuthError::stateMismatch();
        if (!callback.code || callback.code->isEmpty())
            throw GoogleAuthError::invalidCallback(QStringLiteral("Missing authorization code."));

        const QString trimmedSecret = clientSecret.trimmed();
        QList<QPair<QString, QString>> form = {
            {QStringLiteral("code"), *callback.code},
            {QStringLiteral("client_id"), trimmedID},
            {QStringLiteral("code_verifier"), pkce.codeVerifier},
            {QStringLiteral("redirect_uri"), redirectURI},
            {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        };
        // Sent only when there is one; an empty client_secret is left out of the form.
        if (!trimmedSecret.isEmpty())
            form.append({QStringLiteral("client_secret"), trimmedSecret});
        // A new sign-in has no earlier refresh token or address to fall back on, hence the two
        // empty arguments.
        OAuthTokenBundle bundle = co_await performTokenRequest(form, std::nullopt, std::nullopt);

        // Without an address the account could only be filed as "default",
        // where it would replace or be replaced by any other such account.
        const std::optional<QString> email = co_await fetchUserEmail(bundle.accessToken);
        if (!email || email->trimmed().isEmpty())
            throw GoogleAuthError::missingAccountEmail();
        bundle.userEmail = email;

        // Saved before the server is told of success. If saving throws, finishCallback is never
        // reached and the attempt ends in the handler below.
        m_tokenStore->saveTokens(bundle);
        server->finishCallback(true);
        endAttempt(server);
        co_return bundle;
    } catch (...) {
        // Reached from every failure after the server was made, including a timeout or
        // cancellation that arrives as an exception. The caller still gets the original exception.
        endAttempt(server);
        throw;
    }
}

QCoro::Task<QString> GoogleOAuthClient::validAccessToken(std::optional<QString> accountID, QString clientID,
                                                         QString clientSecret, bool forceRefresh)
{
    // Unlike the plain readers above, this lets a store failure through, so it is not mistaken for
    // a missing sign-in. Without an account the store's current bundle is used.
    const std::optional<OAuthTokenBundle> bundle = accountID ? m_tokenStore->loadTokens(*accountID)
                                                             : m_tokenStore->loadTokens();
    if (!bundle)
        throw GoogleAuthError::notAuthenticated();
    // With a margin of 60 seconds, a token with 30 seconds left is refreshed instead of handed out
    // to expire in use. A token that is still good returns here without needing a client ID or
    // refresh token.
    if (!forceRefresh && !bundle->isExpiringSoon(m_clock->now(), refreshMarginSeconds))
        co_return bundle->accessToken;
    if (!bundle->refreshToken || bundle->refreshToken->isEmpty())
        throw GoogleAuthError::missingRefreshToken();
    const QString trimmedID = clientID.trimmed();
    if (trimmedID.isEmpty())
        throw GoogleAuthError::missingClientID();
    const QString trimmedSecret = clientSecret.trimmed();

    QList<QPair<QString, QString>> form = {
        {QStringLiteral("refresh_token"), *bundle->refreshToken},
        {QStringLiteral("client_id"), trimmedID},
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
    };
    if (!trimmedSecret.isEmpty())
        form.append({QStringLiteral("client_secret"), trimmedSecret});
    // Google's refresh reply usually brings no new refresh token, and this request does not look
    // up the address. Both are passed on from the old bundle; otherwise the saved one would lose
    // them and the next refresh would fail.
    const OAuthTokenBundle refreshed = co_await performTokenRequest(form, bundle->refreshToken, bundle->userEmail);
    m_tokenStore->saveTokens(refreshed);
    co_return refreshed.accessToken;
}

void GoogleOAuthClient::signOut(const std::optional<QString> &accountID)
{
    // A waiting sign-in is stopped whichever account is signed out. Its own endAttempt runs later
    // and finds the slot already empty, which it tolerates.
    if (m_activeServer) {
        m_activeServer->stop();
        m_activeServer.reset();
    }
    if (accountID)
        m_tokenStore->removeTokens(*accountID);
    else
        m_tokenStore->clearTokens();
}

// The arguments are taken by value because the coroutine suspends; references to the caller's
// temporaries could dangle by the time it resumes.
QCoro::Task<OAuthTokenBundle> GoogleOAuthClient::performTokenRequest(QList<QPair<QString, QString>> parameters,
                                                                     std::optional<QString> fallbackRefreshToken,
                                                                     std::optional<QString> existingEmail)
{
    HTTPRequest request;
    request.url = m_endpoints.token;
    request.method = "POST";
    request.timeoutSeconds = requestTimeoutSeconds;
    request.setHeaderField("Content-Type", "application/x-www-form-urlencoded");
    request.body = formEncodedBody(parameters);

    const HTTPResult result = co_await m_httpClient->data(request);
    const HTTPResponse &response = result.response;
    // Tested before the status, since the failure message below dereferences statusCode and relies
    // on an HTTP response having one.
    if (!response.isHTTP())
        throw GoogleAuthError::tokenExchangeFailed(QStringLiteral("Invalid server response."));
    // A 400 with {"error": "invalid_grant"} reports "invalid_grant"; a 502 with an HTML body
    // reports "HTTP 502".
    if (!isSuccess(response)) {
        const auto message = tokenErrorMessage(result.data);
        throw GoogleAuthError::tokenExchangeFailed(message ? *message
                                                           : QStringLiteral("HTTP %1").arg(*response.statusCode));
    }

    const QJsonObject object = json::decodeObject(result.data);
    OAuthTokenBundle bundle;
    bundle.accessToken = json::requireString(object, QStringLiteral("access_token"));
    const qint64 expiresIn = json::requireInteger(object, QStringLiteral("expires_in"));
    bundle.refreshToken = json::optionalString(object, QStringLiteral("refresh_token"));
    // The result is dropped on purpose: the call only makes a token_type of the wrong type fail
    // the reply.
    json::optionalString(object, QStringLiteral("token_type"));
    // A refresh token in the reply wins over the old one, so a replaced token is the one that gets
    // saved.
    if (!bundle.refreshToken)
        bundle.refreshToken = fallbackRefreshToken;
    // Counted from the moment the reply is read: 3600 seconds received at 10:00:00 expire at
    // 11:00:00, and validAccessToken starts refreshing about a minute earlier.
    bundle.expiresAt = m_clock->now().addSecs(expiresIn);
    bundle.userEmail = existingEmail;
    co_return bundle;
}

QCoro::Task<std::optional<QString>> GoogleOAuthClient::fetchUserEmail(QString accessToken)
{
    HTTPRequest request;
    request.url = m_endpoints.userInfo;
    request.timeoutSeconds = requestTimeoutSeconds;
    request.setHeaderField("Authorization", "Bearer " + accessToken.toUtf8());
    // Transport and decoding failures end as no address, just like an error status. signIn turns
    // that into missingAccountEmail and saves nothing.
    try {
        const HTTPResult result = co_await m_httpClient->data(request);
        if (!isSuccess(result.response))
            co_return std::nullopt;
        co_return json::optionalString(json::decodeObject(result.data), QStringLiteral("email"));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace velmo
