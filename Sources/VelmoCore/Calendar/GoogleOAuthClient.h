#pragma once

#include "Calendar/GoogleAuthError.h"
#include "Calendar/LoopbackOAuthServer.h"
#include "Models/OAuthTokenStore.h"
#include "Network/HTTPClient.h"
#include "Platform/Clock.h"
#include "Platform/UrlOpener.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace velmo {

// Google's three OAuth addresses; tests point them at a local fake.
struct GoogleOAuthEndpoints {
    QUrl authorization;
    QUrl token;
    QUrl userInfo;

    static GoogleOAuthEndpoints google();
};

// The PKCE (S256) verifier and its challenge.
struct PKCEPair {
    QString codeVerifier;
    QString codeChallenge;

    // 32 bytes from the kernel's secure generator; throws std::system_error
    // when it cannot deliver them, never a weaker verifier.
    static PKCEPair generate();
    static PKCEPair fromVerifier(const QString &codeVerifier);
};

// Base64 in the URL-safe alphabet without padding.
QString base64URLEncodedString(const QByteArray &bytes);

// Names and values percent-encoded with everything but the unreserved
// characters escaped (so "+", "=", "&", "/" and ":" are too), joined by "="
// and "&".
QByteArray formEncodedBody(const QList<QPair<QString, QString>> &parameters);

// Connects Google accounts through the browser (authorization code with
// PKCE, the redirect caught on the loopback address) and hands out access
// tokens per account, refreshed shortly before they expire. It must outlive
// the tasks it returns.
class GoogleOAuthClient {
public:
    static constexpr const char *calendarReadonlyScope = "https://www.googleapis.com/auth/calendar.readonly";
    static constexpr const char *userEmailScope = "https://www.googleapis.com/auth/userinfo.email";
    static constexpr double callbackTimeoutSeconds = 180;
    static constexpr double requestTimeoutSeconds = 60;
    static constexpr double refreshMarginSeconds = 60;

    GoogleOAuthClient(std::shared_ptr<OAuthTokenStore> tokenStore, std::shared_ptr<HTTPClient> httpClient,
                      std::shared_ptr<UrlOpener> urlOpener, std::shared_ptr<const Clock> clock,
                      GoogleOAuthEndpoints endpoints = GoogleOAuthEndpoints::google());
    ~GoogleOAuthClient();

    // Has the token store read its list where waiting holds up nothing, so
    // that the calls below answer without waiting; a failure leaves them
    // failing, which they answer as below.
    QCoro::Task<void> loadTokens();
    // Store failures become an empty or absent result.
    QList<OAuthTokenBundle> allTokens() const;
    std::optional<OAuthTokenBundle> currentTokens() const;
    std::optional<OAuthTokenBundle> tokens(const QString &accountID) const;

    // The whole browser sign-in; the new bundle is stored before it returns.
    QCoro::Task<OAuthTokenBundle> signIn(QString clientID, QString clientSecret);
    QCoro::Task<QString> validAccessToken(std::optional<QString> accountID, QString clientID, QString clientSecret,
                                          bool forceRefresh = false);
    // Without an account, every account goes.
    void signOut(const std::optional<QString> &accountID);

    std::optional<QUrl> buildAuthorizationURL(const QString &clientID, const QString &redirectURI,
                                              const QString &codeChallenge, const QString &state) const;

    const GoogleOAuthEndpoints &endpoints() const { return m_endpoints; }
    OAuthTokenStore &tokenStore() const { return *m_tokenStore; }

private:
    QCoro::Task<OAuthTokenBundle> performTokenRequest(QList<QPair<QString, QString>> parameters,
                                                      std::optional<QString> fallbackRefreshToken,
                                                      std::optional<QString> existingEmail);
    QCoro::Task<std::optional<QString>> fetchUserEmail(QString accessToken);
    void endAttempt(const std::shared_ptr<LoopbackOAuthServer> &server);

    std::shared_ptr<OAuthTokenStore> m_tokenStore;
    std::shared_ptr<HTTPClient> m_httpClient;
    std::shared_ptr<UrlOpener> m_urlOpener;
    std::shared_ptr<const Clock> m_clock;
    GoogleOAuthEndpoints m_endpoints;
    std::shared_ptr<LoopbackOAuthServer> m_activeServer;
};

} // namespace velmo
