/*
 * Maps each failure kind to the sentence the user reads; four kinds end with the caller's message,
 * the others are fixed texts. The constructor calls it for the base class before the members are
 * set, which is why it is static and takes all it needs as arguments.
 */
#include "Calendar/GoogleAuthError.h"

namespace velmo {

QString GoogleAuthError::describe(Kind kind, const QString &message, int statusCode)
{
    switch (kind) {
    case Kind::invalidCallback:
        return QStringLiteral("Google sign-in returned an error: ") + message;
    case Kind::tokenExchangeFailed:
        return QStringLiteral("Failed to exchange Google OAuth code: ") + message;
    case Kind::serverStartFailed:
        return QStringLiteral("Failed to start local OAuth callback listener: ") + message;
    case Kind::apiError:
        // The message is appended after arg(), so a "%1" inside it stays as it is. Status 403 with
        // "Denied" gives "Google Calendar API error (403): Denied".
        return QStringLiteral("Google Calendar API error (%1): ").arg(statusCode) + message;
    case Kind::missingClientID:
        return QStringLiteral("Enter your Google OAuth Client ID in Settings first.");
    case Kind::notAuthenticated:
        return QStringLiteral("Google Calendar is not connected.");
    case Kind::missingRefreshToken:
        return QStringLiteral("Google session expired and no refresh token is available. Please reconnect.");
    case Kind::cancelled:
        return QStringLiteral("Google sign-in was cancelled or timed out.");
    case Kind::stateMismatch:
        return QStringLiteral("Google sign-in failed security state verification.");
    case Kind::browserUnavailable:
        return QStringLiteral("Could not open the web browser for Google sign-in.");
    case Kind::missingAccountEmail:
        return QStringLiteral("Google sign-in could not read the account's e-mail address. Please try again.");
    }
    // Reached only by a value outside the enum, as every kind returns above.
    return {};
}

} // namespace velmo
