/*
 * Reads one release from the update feed's JSON and writes it back under the same keys. Raw bytes
 * pass through decode() to fromJson(), which throws on the first bad value, so no partly filled
 * release is returned.
 */
#include "Models/AppUpdateRelease.h"

#include "Models/JsonCoding.h"

namespace velmo {

namespace {

// A text without a scheme, such as "releases/app.zip", parses as a relative URL and is refused, as
// is an empty one. Which scheme it has is not checked here.
QUrl absoluteURL(const QString &text, const QString &key)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw DecodingError(QStringLiteral("Invalid URL string for key \"%1\".").arg(key));
    return url;
}

} // namespace

AppUpdateRelease AppUpdateRelease::decode(const QByteArray &data)
{
    return fromJson(json::decodeObject(data));
}

AppUpdateRelease AppUpdateRelease::fromJson(const QJsonObject &object)
{
    AppUpdateRelease release;
    release.version = json::requireString(object, QStringLiteral("version"));
    release.build = json::requireInteger(object, QStringLiteral("build"));
    release.publishedAt = json::optionalString(object, QStringLiteral("publishedAt"));
    release.minimumSystemVersion = json::optionalString(object, QStringLiteral("minimumSystemVersion"));
    release.releaseNotes = json::optionalString(object, QStringLiteral("releaseNotes"));
    release.downloadURL =
        absoluteURL(json::requireString(object, QStringLiteral("downloadURL")), QStringLiteral("downloadURL"));
    // A missing "dmgURL" is fine, but one that is present must pass the same test as
    // "downloadURL", or the whole release is rejected.
    if (const auto dmg = json::optionalString(object, QStringLiteral("dmgURL")))
        release.dmgURL = absoluteURL(*dmg, QStringLiteral("dmgURL"));
    // Taken as plain text: neither its length nor its digits are checked at this point.
    release.sha256 = json::optionalString(object, QStringLiteral("sha256"));
    return release;
}

QJsonObject AppUpdateRelease::toJson() const
{
    QJsonObject object{{QStringLiteral("version"), version},
                       {QStringLiteral("build"), build},
                       {QStringLiteral("downloadURL"), downloadURL.toString()}};
    // Leaves an empty optional out instead of writing null, so reading the object again gives an
    // empty optional.
    auto put = [&object](const char *key, const std::optional<QString> &value) {
        if (value)
            object.insert(QLatin1String(key), *value);
    };
    put("publishedAt", publishedAt);
    put("minimumSystemVersion", minimumSystemVersion);
    put("releaseNotes", releaseNotes);
    if (dmgURL)
        object.insert(QStringLiteral("dmgURL"), dmgURL->toString());
    put("sha256", sha256);
    return object;
}

} // namespace velmo
