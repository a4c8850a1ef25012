/*
 * Guards one list of token bundles with a mutex that loading, saving and clearing each hold for
 * their whole body. A save replaces the entire list rather than merging into it.
 */
#include "InMemoryTokenStore.h"

#include <QMutexLocker>

namespace velmo {

InMemoryTokenStore::InMemoryTokenStore(const std::optional<OAuthTokenBundle> &initial)
{
    if (initial)
        m_stored.append(*initial);
}

InMemoryTokenStore::InMemoryTokenStore(const QList<OAuthTokenBundle> &accounts)
    : m_stored(accounts)
{
}

QList<OAuthTokenBundle> InMemoryTokenStore::loadAllTokens()
{
    QMutexLocker locker(&m_lock);
    return m_stored;
}

void InMemoryTokenStore::saveAllTokens(const QList<OAuthTokenBundle> &bundles)
{
    QMutexLocker locker(&m_lock);
    m_stored = bundles;
}

void InMemoryTokenStore::clearTokens()
{
    QMutexLocker locker(&m_lock);
    m_stored.clear();
}

} // namespace velmo
