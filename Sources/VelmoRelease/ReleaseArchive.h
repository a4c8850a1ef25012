#pragma once

#include <QString>

namespace velmo {

// The zip archive that the release feed's downloadURL names: the bundle
// folder itself at its top level, every file and folder with its
// permissions. Throws BundleManifestError.
namespace ReleaseArchive {

void write(const QString &bundlePath, const QString &zipPath);

} // namespace ReleaseArchive

} // namespace velmo
