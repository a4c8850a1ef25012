/*
 * Converts token bundles to and from the JSON kept in the secret store, and derives the account
 * key and display name from the optional e-mail address. encodeList and decodeList handle the
 * whole stored value and pass each bundle through toJson and fromJson. Expiry moments are stored
 * as seconds counted from the 2001 reference date, so both directions must apply the same offset.
 */
#include "Models/OAuthTokenBundle.h"

#include "Models/JsonCoding.h"
#include "Models/WholeSeconds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

// 2001-01-01T00:00:00Z in milliseconds since 1970.
constexpr qint64 referenceDateMSecs = 978307200000LL;

// A missing address and a blank one both come out empty, so callers need a single isEmpty() test.
QString trimmedEmail(const std::optional<QString> &email)
{
    return email ? email->trimmed() : QString();
}

} // namespace

QString normalizedAccountID(const QString &identifier)
{
    return identifier.trimmed().toLower();
}

// Bundles without a usable address share the key "default", so they count as the same account.
QString OAuthTokenBundle::accountID() const
{
    const QString id = normalizedAccountID(trimmedEmail(userEmail));
    return id.isEmpty() ? QStringLiteral("default") : id;
}

QString OAuthTokenBundle::displayEmail() const
{
    const QString email = trimmedEmail(userEmail);
    return email.isEmpty() ? QStringLiteral("Google Account") : email;
}

bool OAuthTokenBundle::isExpiringSoon(const QDateTime &moment, double leewaySeconds) const
{
    // The boundary counts as expiring: with an expiry of 12:00:00 and a leeway of 60, this turns
    // true at 11:59:00 exactly.
    return moment.addMSecs(saturatedMilliseconds(leewaySeconds)) >= expiresAt;
}

QJsonObject OAuthTokenBundle::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("accessToken"), accessToken);
    // An absent optional leaves its key out of the object instead of writing a null.
    if (refreshToken)
        object.insert(QStringLiteral("refreshToken"), *refreshToken);
    // Dividing by 1000.0 keeps the milliseconds: an expiry of 2001-01-01T00:01:00.500Z is 60500 ms
    // past the reference and is written as 60.5.
    object.insert(QStringLiteral("expiresAt"), double(expiresAt.toMSecsSinceEpoch() - referenceDateMSecs) / 1000.0);
    if (userEmail)
        object.insert(QStringLiteral("userEmail"), *userEmail);
    return object;
}

OAuthTokenBundle OAuthTokenBundle::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        throw DecodingError(QStringLiteral("Expected to decode a dictionary but found something else."));
    const QJsonObject object = value.toObject();
    OAuthTokenBundle bundle;
    bundle.accessToken = json::requireString(object, QStringLiteral("accessToken"));
    bundle.refreshToken = json::optionalString(object, QStringLiteral("refreshToken"));
    const double seconds = json::requireNumber(object, QStringLiteral("expiresAt"));
    // This has to come before the conversion below, which would turn NaN into the reference date
    // and an infinity into a clamped but valid-looking one.
    if (!std::isfinite(seconds))
        throw DecodingError(QStringLiteral("Expected to decode a date for key \"expiresAt\"."));
    // An absurd expiry read from a damaged item is held within the years 1
    // to 9999: it cannot overflow, and it reads back as it was saved (far
    // beyond them a millisecond no longer survives the trip through seconds).
    const qint64 ms = std::clamp(referenceDateMSecs + saturatedMilliseconds(seconds),
                                 json::earliestEncodableDate().toMSecsSinceEpoch(),
                                 json::latestEncodableDate().toMSecsSinceEpoch());
    bundle.expiresAt = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    bundle.userEmail = json::optionalString(object, QStringLiteral("userEmail"));
    return bundle;
}

QByteArray OAuthTokenBundle::encodeList(const QList<OAuthTokenBundle> &bundles)
{
    QJsonArray array;
    for (const auto &bundle : bundles)
        array.append(bundle.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QList<OAuthTokenBundle> OAuthTokenBundle::decodeList(const QByteArray &data)
{
    const QJsonDocument document = json::parseDocument(data);
    if (document.isArray()) {
        // One bad element rejects the whole array: the list is local to the try block, so bundles
        // decoded before the failure are discarded. An empty array returns an empty list.
        try {
            QList<OAuthTokenBundle> bundles;
            for (const QJsonValue &element : document.array())
                bundles.append(fromJson(element));
            return bundles;
        } catch (const DecodingError &) {
            // Falls through to the single-object form, whose error is the one reported.
        }
    }
    // An array that failed above is not an object, so fromJson gets a null value and throws its
    // "Expected to decode a dictionary" error.
    return {fromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue())};
}

} // namespace velmo
