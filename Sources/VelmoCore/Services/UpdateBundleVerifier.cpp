#include "Services/UpdateBundleVerifier.h"

#include "Platform/AppBundle.h"
#include "Services/BundleSignature.h"
#include "Services/UpdateInstallError.h"

#include <QDir>

namespace velmo::UpdateBundleVerifier {

namespace {

[[noreturn]] void refuse(UpdateInstallError::Kind kind, const QString &payload)
{
    throw UpdateInstallError(kind, payload);
}

} // namespace

void verify(const QString &newBundlePath, const BundleManifest &running, const AppVersion &offered,
            const AppVersion &current)
{
    using Kind = UpdateInstallError::Kind;

    const auto info = AppBundle::loadInfoDictionary(QDir(newBundlePath).filePath(QStringLiteral("app-info.json")));
    const QJsonValue identifier = info ? info->value(QStringLiteral("CFBundleIdentifier")) : QJsonValue();
    const QString found = identifier.isString() ? identifier.toString() : QStringLiteral("none");
    if (!identifier.isString() || found != running.bundleIdentifier)
        refuse(Kind::bundleMismatch, QStringLiteral("Expected %1, found %2").arg(running.bundleIdentifier, found));

    BundleManifest manifest;
    try {
        manifest = BundleSignature::readSignedBy(newBundlePath, running.publicKey);
        const QString difference = manifest.differenceFrom(BundleManifest::scan(newBundlePath));
        if (!difference.isEmpty())
            refuse(Kind::invalidSignature, difference);
    } catch (const BundleManifestError &error) {
        refuse(Kind::invalidSignature, error.description());
    }

    if (manifest.bundleIdentifier != found)
        refuse(Kind::bundleMismatch, QStringLiteral("Expected %1, found %2").arg(running.bundleIdentifier,
                                                                                 manifest.bundleIdentifier));
    if (manifest.team != running.team || manifest.publicKey != running.publicKey)
        refuse(Kind::bundleMismatch,
               QStringLiteral("Team ID mismatch (expected %1, found %2)").arg(running.team, manifest.team));

    const AppVersion version(manifest.version, manifest.build);
    if (version != offered)
        refuse(Kind::bundleMismatch,
               QStringLiteral("Expected version %1, found %2").arg(offered.description(), version.description()));
    if (!(current < version))
        refuse(Kind::bundleMismatch, QStringLiteral("Version %1 is not newer than the running %2")
                                         .arg(version.description(), current.description()));
}

} // namespace velmo::UpdateBundleVerifier
