#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmo {

// One release as the update feed describes it: the feed is exactly one
// such JSON object, each key named after its field.
struct AppUpdateRelease {
    QString version;
    qint64 build = 0;
    // Kept as the feed writes them; nothing reads them as dates or versions.
    std::optional<QString> publishedAt;
    std::optional<QString> minimumSystemVersion;
    std::optional<QString> releaseNotes;
    // The update archive, or a page to download it from.
    QUrl downloadURL;
    // A page or image that the user is sent to instead of the archive when
    // downloading by hand.
    std::optional<QUrl> dmgURL;
    // Hexadecimal SHA-256 of the archive; blanks around it and letter case do not matter.
    std::optional<QString> sha256;

    bool operator==(const AppUpdateRelease &) const = default;

    // Unknown keys are ignored; a missing or mistyped required value, a null
    // in one, or an address that is not absolute throws DecodingError.
    static AppUpdateRelease decode(const QByteArray &data);
    static AppUpdateRelease fromJson(const QJsonObject &object);
    // The same keys, the optional ones only when they hold a value.
    QJsonObject toJson() const;
};

} // namespace velmo
