#pragma once

#include "Models/AppSettings.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QUrl>

#include <optional>

namespace velmo {

// The release feed in force, and where its address came from.
struct ResolvedUpdateFeed {
    std::optional<QUrl> url;
    // From app-info.json, not the user's settings or the environment.
    bool isBundled = false;

    bool isConfigured() const { return url.has_value(); }
    bool operator==(const ResolvedUpdateFeed &) const = default;
};

// Decides which feed address is in force: the user's settings, then the
// application's app-info.json, then the environment; the first usable one wins.
namespace UpdateFeedResolver {

inline constexpr const char *infoPlistFeedURLKey = "VelmoUpdateFeedURL";
inline constexpr const char *envFeedURLKey = "VELMO_UPDATE_FEED_URL";

// A usable address: an absolute http or https address with a host (letter
// case aside), trimmed. Whether plain http may be used is the updater's
// call, so that it can say why it refuses one.
std::optional<QUrl> usableAddress(const QString &candidate);

ResolvedUpdateFeed resolve(const AppSettings &settings, const std::optional<QJsonObject> &infoDictionary,
                           const QProcessEnvironment &environment);

} // namespace UpdateFeedResolver

} // namespace velmo
