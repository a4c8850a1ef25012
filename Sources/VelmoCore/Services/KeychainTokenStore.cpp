#include "Services/KeychainTokenStore.h"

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

KeychainTokenStore::KeychainTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account)
    : m_secrets(std::move(secrets)), m_service(std::move(service)), m_account(std::move(account))
{
}

QList<OAuthTokenBundle> KeychainTokenStore::loadAllTokens()
{
    const auto data = translatingFailures([&] { return m_secrets->read(m_service, m_account); });
    if (!data)
        return {};
    return OAuthTokenBundle::decodeList(*data);
}

void KeychainTokenStore::saveAllTokens(const QList<OAuthTokenBundle> &bundles)
{
    if (bundles.isEmpty()) {
        clearTokens();
        return;
    }
    translatingFailures([&] { m_secrets->write(m_service, m_account, OAuthTokenBundle::encodeList(bundles)); });
}

void KeychainTokenStore::clearTokens()
{
    translatingFailures([&] { m_secrets->remove(m_service, m_account); });
}

} // namespace velmo
