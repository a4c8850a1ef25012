/*
 * Reads, writes and removes the token list as one secret item, with the kept list and its write
 * count in a block shared between the store and its loads. Saving and clearing touch that block
 * only after the secret store has accepted the change, so a failed call leaves it as it was.
 */
#include "Services/SecretServiceTokenStore.h"

namespace velmo {

namespace {

// The secret store's failures, in the token store's terms.
template <typename Operation>
auto translatingFailures(Operation operation)
{
    try {
        return operation();
    } catch (const SecretStoreError &error) {
        throw TokenStoreError::unhandledStatus(error.code(), error.message());
    }
}

} // namespace

SecretServiceTokenStore::SecretServiceTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account,
                                                 std::shared_ptr<BackgroundSecretStore> background)
    : m_secrets(std::move(secrets)), m_background(std::move(background)), m_service(std::move(service)),
      m_account(std::move(account))
{
}

QList<OAuthTokenBundle> SecretServiceTokenStore::loadAllTokens()
{
    if (m_background) {
        if (!m_loaded->bundles)
            throw TokenStoreError::notLoaded();
        return *m_loaded->bundles;
    }
    const auto data = translatingFailures([&] { return m_secrets->read(m_service, m_account); });
    if (!data)
        return {};
    // Decoded outside the wrapper, which translates only SecretStoreError; a decoding failure
    // reaches the caller unchanged.
    return OAuthTokenBundle::decodeList(*data);
}

QCoro::Task<void> SecretServiceTokenStore::load()
{
    if (!m_background)
        co_return;
    // Local copies, because the store may be destroyed during the await; nothing after it may
    // touch a member.
    const std::shared_ptr<BackgroundSecretStore> background = m_background;
    const auto loaded = m_loaded;
    const QString service = m_service, account = m_account;
    // Read and decoded on the background store's thread: a damaged item fails
    // every load, as it fails every read without one.
    std::function<QList<OAuthTokenBundle>(SecretStore &)> read = [service, account](SecretStore &store) {
        const auto data = translatingFailures([&] { return store.read(service, account); });
        return data ? OAuthTokenBundle::decodeList(*data) : QList<OAuthTokenBundle>();
    };
    // If the count is 3 here and a save makes it 4 during the read, the result is dropped, as it
    // may predate that save.
    const int writes = loaded->writes;
    auto reading = background->run(std::move(read));
    QList<OAuthTokenBundle> bundles = co_await std::move(reading);
    if (loaded->writes == writes)
        loaded->bundles = std::move(bundles);
}

void SecretServiceTokenStore::saveAllTokens(const QList<OAuthTokenBundle> &bundles)
{
    if (bundles.isEmpty()) {
        clearTokens();
        return;
    }
    translatingFailures([&] { m_secrets->write(m_service, m_account, OAuthTokenBundle::encodeList(bundles)); });
    m_loaded->bundles = bundles;
    ++m_loaded->writes;
}

void SecretServiceTokenStore::clearTokens()
{
    translatingFailures([&] { m_secrets->remove(m_service, m_account); });
    // An empty list, not an empty optional: loadAllTokens() then returns no tokens instead of
    // throwing notLoaded.
    m_loaded->bundles = QList<OAuthTokenBundle>();
    ++m_loaded->writes;
}

} // namespace velmo
