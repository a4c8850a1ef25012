#pragma once

#include <QJsonObject>
#include <QString>

#include <compare>
#include <optional>

namespace velmo {

// A comparable version: major.minor.patch, then the build number.
struct AppVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    qint64 build = 0;

    AppVersion() = default;
    // Reads "1.4.2", "v1.4.2-beta" and the like: blanks and v's at the ends
    // go, so does everything from the first "-"; pieces that are not numbers
    // are skipped and missing numbers are 0. Never fails.
    AppVersion(const QString &versionString, qint64 build);

    // Of an application's app-info.json: "CFBundleShortVersionString"
    // (default "0.1.0") and "CFBundleVersion" (default and fallback 1).
    static AppVersion current(const std::optional<QJsonObject> &infoDictionary);

    // "1.4.0".
    QString shortString() const;
    // "1.4.0 (57)".
    QString description() const;

    auto operator<=>(const AppVersion &) const = default;
};

} // namespace velmo
