#pragma once

#include "Models/OAuthTokenBundle.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace velmo {

// Where the bundles of every connected Google account are kept, as one list.
// Every operation may throw the implementation's error.
class OAuthTokenStore {
public:
    virtual ~OAuthTokenStore() = default;

    virtual QList<OAuthTokenBundle> loadAllTokens() = 0;
    // Replaces the whole stored list.
    virtual void saveAllTokens(const QList<OAuthTokenBundle> &bundles) = 0;
    virtual void clearTokens() = 0;

    // Reads the stored list where waiting on it holds up nothing, so that
    // the calls here answer from memory; a store that answers at once has
    // nothing to do. Throws as loadAllTokens() does.
    virtual QCoro::Task<void> load() { co_return; }

    // Built from the three above, for every store.
    std::optional<OAuthTokenBundle> loadTokens();
    // A blank identifier matches nothing (it does not become "default").
    std::optional<OAuthTokenBundle> loadTokens(const QString &accountID);
    void removeTokens(const QString &accountID);
    // Replaces the stored bundle of the same account in place, or appends.
    void saveTokens(const OAuthTokenBundle &bundle);
};

} // namespace velmo
