#pragma once

#include "Models/AppSettings.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace velmo {

struct ResolvedGoogleOAuthCredentials {
    QString clientID;
    QString clientSecret;
    // From the application's app-info.json or the environment, not the user's own.
    bool isBundled = false;

    bool isConfigured() const { return !clientID.isEmpty(); }
    bool operator==(const ResolvedGoogleOAuthCredentials &) const = default;
};

// Decides which OAuth client the sign-in and refreshes use: the user's own
// from the settings, else the one in app-info.json, else the environment's.
// The identifier alone picks the source, and the secret always comes from
// that same source. No client is built into the program.
class GoogleOAuthCredentialsResolver {
public:
    static constexpr const char *infoPlistClientIDKey = "GoogleOAuthClientID";
    static constexpr const char *infoPlistClientSecretKey = "GoogleOAuthClientSecret";
    static constexpr const char *environmentClientIDKey = "GOOGLE_OAUTH_CLIENT_ID";
    static constexpr const char *environmentClientSecretKey = "GOOGLE_OAUTH_CLIENT_SECRET";

    GoogleOAuthCredentialsResolver() = delete;

    // `infoDictionary` is the application's app-info.json, absent when
    // there is none. Blank values count as absent.
    static ResolvedGoogleOAuthCredentials resolve(const AppSettings &settings,
                                                  const std::optional<QJsonObject> &infoDictionary,
                                                  const QProcessEnvironment &environment);
};

} // namespace velmo
