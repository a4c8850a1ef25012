/*
 * Formats a store failure's status and message into one text, used both for what() and for
 * description().
 */
#include "Models/TokenStoreError.h"

namespace velmo {

namespace {

QString describe(int status, const QString &message)
{
    // Without a message the colon is dropped too: "Keychain error (5)" instead of "Keychain error
    // (5): ".
    if (message.isEmpty())
        return QStringLiteral("Keychain error (%1)").arg(status);
    return QStringLiteral("Keychain error (%1): %2").arg(status).arg(message);
}

} // namespace

// The base class is built before the members, so the text is made from the parameters.
TokenStoreError::TokenStoreError(int status, const QString &message)
    : VelmoError(describe(status, message)), m_status(status), m_message(message)
{
}

TokenStoreError TokenStoreError::unhandledStatus(int status, const QString &message)
{
    return TokenStoreError(status, message);
}

TokenStoreError TokenStoreError::notLoaded()
{
    return TokenStoreError(-1, QStringLiteral("The keyring has not been read yet."));
}

QString TokenStoreError::description() const
{
    return describe(m_status, m_message);
}

} // namespace velmo
