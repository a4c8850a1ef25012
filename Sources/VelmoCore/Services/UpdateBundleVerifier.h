#pragma once

#include "Models/AppVersion.h"
#include "Services/BundleManifest.h"

#include <QString>

namespace velmo {

// Decides whether an unpacked Velmo.app may replace the running one: it must
// carry the running bundle's identifier, be signed with the key the running
// bundle was signed with, hold exactly the files its manifest lists (plain
// files and folders only), come from the same team, and be the offered
// version, newer than the running one. Throws AppUpdateError otherwise.
namespace UpdateBundleVerifier {

void verify(const QString &newBundlePath, const BundleManifest &running, const AppVersion &offered,
            const AppVersion &current);

} // namespace UpdateBundleVerifier

} // namespace velmo
