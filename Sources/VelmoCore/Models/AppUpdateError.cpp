/*
 * Builds the sentence for each kind of update failure, filling in the status code or the detail
 * text where the kind carries one.
 */
#include "Models/AppUpdateError.h"

namespace velmo {

// Static because the constructor calls it to initialise the base class, before any member of this
// object exists; it may use its arguments only. The two digests of a sha256Mismatch stay out of
// the text and are read through detail() and actualDigest().
QString AppUpdateError::describe(Kind kind, const QString &detail, int statusCode)
{
    switch (kind) {
    case Kind::invalidResponse:
        return QStringLiteral("Update server returned HTTP %1.").arg(statusCode);
    case Kind::sha256Mismatch:
        return QStringLiteral("Downloaded update failed SHA-256 integrity verification.");
    case Kind::extractionFailed:
        return QStringLiteral("Failed to unpack update archive: ") + detail;
    case Kind::invalidSignature:
        return QStringLiteral("Downloaded update failed signature verification: ") + detail;
    case Kind::bundleMismatch:
        return QStringLiteral("Downloaded update does not match Velmo's signing identity: ") + detail;
    case Kind::installFailed:
        return QStringLiteral("Could not install update automatically: ") + detail;
    case Kind::feedNotConfigured:
        return QStringLiteral("Update feed URL is not configured yet.");
    case Kind::appNotFoundInArchive:
        return QStringLiteral("Update archive did not contain Velmo.app.");
    case Kind::insecureAddress:
        return QStringLiteral("Update address must use https: ") + detail;
    case Kind::downloadPageUnavailable:
        return QStringLiteral("Could not open the download page: ") + detail;
    }
    return {};
}

} // namespace velmo
