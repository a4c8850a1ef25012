/*
 * Checks an unpacked bundle step by step, from its plain info file to its signed manifest, and
 * throws at the first mismatch. The running bundle's manifest supplies the expected identifier,
 * key and team. The version tests come last and use the manifest's values, which by then have
 * passed the signature and file checks.
 */
#include "Services/UpdateBundleVerifier.h"

#include "Platform/AppBundle.h"
#include "Services/BundleSignature.h"
#include "Models/AppUpdateError.h"

#include <QDir>

namespace velmo::UpdateBundleVerifier {

void verify(const QString &newBundlePath, const BundleManifest &running, const AppVersion &offered,
            const AppVersion &current)
{
    const auto info = AppBundle::loadInfoDictionary(QDir(newBundlePath).filePath(QStringLiteral("app-info.json")));
    const QJsonValue identifier = info ? info->value(QStringLiteral("CFBundleIdentifier")) : QJsonValue();
    const QString found = identifier.isString() ? identifier.toString() : QStringLiteral("none");
    // The isString test is needed because "none" is only a placeholder for the message and must
    // not count as an identifier.
    if (!identifier.isString() || found != running.bundleIdentifier)
        throw AppUpdateError::bundleMismatch(QStringLiteral("Expected %1, found %2").arg(running.bundleIdentifier, found));

    BundleManifest manifest;
    try {
        manifest = BundleSignature::readSignedBy(newBundlePath, running.publicKey);
        // The signature covers the manifest; comparing it with a fresh scan ties the files on disk
        // to it. An empty difference means they agree.
        const QString difference = manifest.differenceFrom(BundleManifest::scan(newBundlePath));
        if (!difference.isEmpty())
            throw AppUpdateError::invalidSignature(difference);
    } catch (const BundleManifestError &error) {
        throw AppUpdateError::invalidSignature(error.description());
    }

    // The info file and the signed manifest must name the same identifier, so neither can differ
    // from the running one.
    if (manifest.bundleIdentifier != found)
        throw AppUpdateError::bundleMismatch(QStringLiteral("Expected %1, found %2").arg(running.bundleIdentifier,
                                                                                 manifest.bundleIdentifier));
    if (manifest.team != running.team || manifest.publicKey != running.publicKey)
        throw AppUpdateError::bundleMismatch(QStringLiteral("Team ID mismatch (expected %1, found %2)").arg(running.team, manifest.team));

    const AppVersion version(manifest.version, manifest.build);
    // An exact match is needed: even a version newer than the offered one is refused.
    if (version != offered)
        throw AppUpdateError::bundleMismatch(QStringLiteral("Expected version %1, found %2").arg(offered.description(), version.description()));
    if (!(current < version))
        throw AppUpdateError::bundleMismatch(QStringLiteral("Version %1 is not newer than the running %2")
                                         .arg(version.description(), current.description()));
}

} // namespace velmo::UpdateBundleVerifier
