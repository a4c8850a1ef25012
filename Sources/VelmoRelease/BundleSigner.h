#pragma once

#include <QByteArray>
#include <QString>

namespace velmo {

// Signs a Velmo.app for release with an Ed25519 key kept outside the
// repository: writes its manifest (every file and folder, the bundle
// identifier and versions of its app-info.json, the team) and the
// manifest's signature into the bundle. Throws BundleManifestError.
namespace BundleSigner {

// A new private key in PEM form.
QByteArray generatePrivateKey();
// The raw 32-byte public half of a PEM private key.
QByteArray publicKeyOf(const QByteArray &privateKeyPem);

void sign(const QString &bundlePath, const QByteArray &privateKeyPem);

} // namespace BundleSigner

} // namespace velmo
