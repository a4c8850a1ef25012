/*
 * Finds the update feed by passing each candidate source through usableAddress in order of
 * precedence. An unusable value counts as absent, so a mistyped setting falls through to the next
 * source.
 */
#include "Models/UpdateFeedResolver.h"

namespace velmo::UpdateFeedResolver {

std::optional<QUrl> usableAddress(const QString &candidate)
{
    const QString trimmed = candidate.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // QUrl keeps the scheme in lower case, so "HTTPS" reads as "https".
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return url;
}

ResolvedUpdateFeed resolve(const AppSettings &settings, const std::optional<QJsonObject> &infoDictionary,
                           const QProcessEnvironment &environment)
{
    if (auto url = usableAddress(settings.updateFeedURL))
        return {std::move(url), false};
    if (infoDictionary) {
        const QJsonValue value = infoDictionary->value(QLatin1String(infoPlistFeedURLKey));
        // A value of another JSON type is skipped, and the environment is still tried.
        if (value.isString()) {
            if (auto url = usableAddress(value.toString()))
                return {std::move(url), true};
        }
    }
    // An unset variable reads as an empty string, which usableAddress turns down.
    if (auto url = usableAddress(environment.value(QLatin1String(envFeedURLKey))))
        return {std::move(url), false};
    // No address and isBundled false, so isConfigured() is false.
    return {};
}

} // namespace velmo::UpdateFeedResolver
