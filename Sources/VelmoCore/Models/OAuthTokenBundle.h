#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmo {

// One Google account's tokens, as kept in the secret store.
struct OAuthTokenBundle {
    QString accessToken;
    std::optional<QString> refreshToken;
    QDateTime expiresAt;
    std::optional<QString> userEmail;

    // The e-mail address trimmed and lower-cased, or "default" without one:
    // the key that tells stored bundles apart.
    QString accountID() const;
    // The e-mail address trimmed, case kept, or "Google Account".
    QString displayEmail() const;
    bool isExpiringSoon(const QDateTime &moment, double leewaySeconds) const;

    // "expiresAt" is seconds since 2001-01-01T00:00:00Z. Decoding throws
    // DecodingError.
    QJsonObject toJson() const;
    static OAuthTokenBundle fromJson(const QJsonValue &value);

    // The secret item's value: a compact JSON array. Decoding also accepts a
    // single bundle object, the older form.
    static QByteArray encodeList(const QList<OAuthTokenBundle> &bundles);
    static QList<OAuthTokenBundle> decodeList(const QByteArray &data);

    bool operator==(const OAuthTokenBundle &) const = default;
};

// Trimmed of white space and line breaks and lower-cased; what an account
// identifier given by a caller is compared as.
QString normalizedAccountID(const QString &identifier);

} // namespace velmo
