#pragma once

#include "Services/BundleManifest.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmo {

// A bundle's signed manifest: Velmo.app/manifest.json and, beside it, the
// Ed25519 signature of its bytes in base64 (manifest.sig).
namespace BundleSignature {

// True when `signature` is the Ed25519 signature of `message` by the raw
// 32-byte `publicKey`.
bool verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature);

// The manifest of the bundle at `bundlePath`, checked against the key it
// carries itself: what the running application trusts. None when the bundle
// is not signed (neither file is there); throws BundleManifestError when it
// is signed but the files are damaged or do not check.
std::optional<BundleManifest> readOwn(const QString &bundlePath);

// The manifest of the bundle at `bundlePath`, checked against `trustedKey`.
// Throws BundleManifestError when it is missing, damaged or signed by
// another key. The tree itself is not compared here.
BundleManifest readSignedBy(const QString &bundlePath, const QByteArray &trustedKey);

} // namespace BundleSignature

} // namespace velmo
