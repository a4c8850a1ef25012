#pragma once

#include "Models/VelmoError.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmo {

// A bundle's tree or its signature files are not what a signed Velmo.app must be.
class BundleManifestError : public VelmoError {
public:
    using VelmoError::VelmoError;
};

// One file or folder of a bundle, by its path below Velmo.app/.
struct BundleManifestEntry {
    enum class Type { file, directory };

    QString path;
    Type type = Type::file;
    // Permission bits (07777).
    int mode = 0;
    // Files only; 0 and empty for folders.
    qint64 size = 0;
    QByteArray sha256; // 64 lower-case hexadecimal digits

    bool operator==(const BundleManifestEntry &) const = default;
};

// What a release signs: who made the bundle, which version it is, and every
// file and folder in it. The signature covers the manifest file's exact bytes.
struct BundleManifest {
    QString bundleIdentifier;
    QString version;
    qint64 build = 0;
    // The identifier of the signing key (see keyIdentifier).
    QString team;
    // The raw 32-byte Ed25519 public key whose private half signed the manifest.
    QByteArray publicKey;
    // Sorted by path.
    QList<BundleManifestEntry> entries;

    bool operator==(const BundleManifest &) const = default;

    // Inside Velmo.app/; the only two items the manifest does not list.
    static QString manifestFileName() { return QStringLiteral("manifest.json"); }
    static QString signatureFileName() { return QStringLiteral("manifest.sig"); }

    QByteArray encoded() const;
    // Throws BundleManifestError when the bytes are not a manifest.
    static BundleManifest decode(const QByteArray &bytes);

    // Every file and folder below `bundlePath`, sorted, with sizes and
    // digests. Throws BundleManifestError for a link, a device or anything
    // else that is not a plain file or folder, and for a file it cannot read.
    static QList<BundleManifestEntry> scan(const QString &bundlePath);

    // The first difference between the manifest's entries and `actual`, as
    // a sentence naming the path; empty when they are the same.
    QString differenceFrom(const QList<BundleManifestEntry> &actual) const;

    // A short text naming a public key: the first ten bytes of its SHA-256
    // in upper-case hexadecimal.
    static QString keyIdentifier(const QByteArray &publicKey);
};

} // namespace velmo
