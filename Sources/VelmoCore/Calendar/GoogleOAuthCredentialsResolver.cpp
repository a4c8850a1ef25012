/*
 * Tries the sources in turn and returns at the first one whose trimmed identifier is not empty.
 * Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "Calendar/GoogleOAuthCredentialsResolver.h"

namespace velmo {

namespace {

QString infoText(const QJsonObject &info, const char *key)
{
    // A missing key gives an undefined value, which ends as the same empty text as a number or any
    // other non-string.
    const QJsonValue value = info.value(QLatin1String(key));
    return value.isString() ? value.toString().trimmed() : QString();
}

} // namespace

ResolvedGoogleOAuthCredentials GoogleOAuthCredentialsResolver::resolve(const AppSettings &settings,
                                                                       const std::optional<QJsonObject> &infoDictionary,
                                                                       const QProcessEnvironment &environment)
{
    if (const QString id = settings.googleClientID.trimmed(); !id.isEmpty())
        return {id, settings.googleClientSecret.trimmed(), false};

    if (infoDictionary && !infoDictionary->isEmpty()) {
        if (const QString id = infoText(*infoDictionary, infoPlistClientIDKey); !id.isEmpty())
            return {id, infoText(*infoDictionary, infoPlistClientSecretKey), true};
    }

    if (const QString id = environment.value(QLatin1String(environmentClientIDKey)).trimmed(); !id.isEmpty())
        return {id, environment.value(QLatin1String(environmentClientSecretKey)).trimmed(), true};

    // The default result has an empty clientID, so isConfigured() is false for it.
    return {};
}

} // namespace velmo
