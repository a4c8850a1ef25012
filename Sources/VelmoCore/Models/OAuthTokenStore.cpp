/*
 * Builds the per-account operations on top of the virtual whole-list ones. Each call loads the
 * full list and compares normalized account IDs, and the changing ones write the full list back,
 * so an exception from loading leaves the store unwritten.
 */
#include "Models/OAuthTokenStore.h"

#include <algorithm>

namespace velmo {

std::optional<OAuthTokenBundle> OAuthTokenStore::loadTokens()
{
    const auto bundles = loadAllTokens();
    if (bundles.isEmpty())
        return std::nullopt;
    return bundles.first();
}

std::optional<OAuthTokenBundle> OAuthTokenStore::loadTokens(const QString &accountID)
{
    const QString wanted = normalizedAccountID(accountID);
    for (const auto &bundle : loadAllTokens()) {
        if (bundle.accountID() == wanted)
            return bundle;
    }
    return std::nullopt;
}

void OAuthTokenStore::removeTokens(const QString &accountID)
{
    const QString unwanted = normalizedAccountID(accountID);
    QList<OAuthTokenBundle> kept;
    for (const auto &bundle : loadAllTokens()) {
        if (bundle.accountID() != unwanted)
            kept.append(bundle);
    }
    // Removing the last account clears the store instead of saving an empty list.
    if (kept.isEmpty())
        clearTokens();
    else
        saveAllTokens(kept);
}

void OAuthTokenStore::saveTokens(const OAuthTokenBundle &bundle)
{
    QList<OAuthTokenBundle> bundles = loadAllTokens();
    const QString account = bundle.accountID();
    auto it = std::find_if(bundles.begin(), bundles.end(),
                           [&](const OAuthTokenBundle &stored) { return stored.accountID() == account; });
    // Overwriting in place keeps the order, which matters because loadTokens() without an argument
    // returns the first bundle.
    if (it != bundles.end())
        *it = bundle;
    else
        bundles.append(bundle);
    saveAllTokens(bundles);
}

} // namespace velmo
