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

SecretServiceTokenStore::SecretServiceTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account)
    : m_secrets(std::move(secrets)), m_service(std::move(service)), m_account(std::move(account))
{
}

QList<OAuthTokenBundle> SecretServiceTokenStore::loadAllTokens()
{
    const auto data = translatingFailures([&] { return m_secrets->read(m_service, m_account); });
    if (!data)
        return {};
    return OAuthTokenBundle::decodeList(*data);
}

void SecretServiceTokenStore::saveAllTokens(const QList<OAuthTokenBundle> &bundles)
{
    if (bundles.isEmpty()) {
        clearTokens();
        return;
    }
    translatingFailures([&] { m_secrets->write(m_service, m_account, OAuthTokenBundle::encodeList(bundles)); });
}

void SecretServiceTokenStore::clearTokens()
{
    translatingFailures([&] { m_secrets->remove(m_service, m_account); });
}

} // namespace velmo
