/*
 * Offers the token store interface over a mutex-guarded list, seeded with at most one bundle or
 * with a whole list; what was saved goes away with the object.
 */
#pragma once

#include "Models/OAuthTokenStore.h"

#include <QMutex>

namespace velmo {

// Keeps the bundles in memory only; never fails.
class InMemoryTokenStore final : public OAuthTokenStore {
public:
    explicit InMemoryTokenStore(const std::optional<OAuthTokenBundle> &initial = std::nullopt);
    explicit InMemoryTokenStore(const QList<OAuthTokenBundle> &accounts);

    QList<OAuthTokenBundle> loadAllTokens() override;
    void saveAllTokens(const QList<OAuthTokenBundle> &bundles) override;
    void clearTokens() override;

private:
    QMutex m_lock;
    QList<OAuthTokenBundle> m_stored;
};

} // namespace velmo
