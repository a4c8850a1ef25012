#pragma once

#include "Models/OAuthTokenStore.h"
#include "Models/TokenStoreError.h"
#include "Platform/SecretStore.h"

#include <memory>

namespace velmo {

// Keeps every account's bundle in one secret item (service, account) as a
// compact UTF-8 JSON array; the secret store's failures become
// TokenStoreError. Holds no state of its own: every call reads or writes the
// secret store afresh.
class SecretServiceTokenStore final : public OAuthTokenStore {
public:
    // The item the application uses: a fixed name of the program, the same
    // in every build that should see the same tokens.
    static constexpr const char *defaultService = VELMO_BUNDLE_IDENTIFIER ".google-oauth";
    static constexpr const char *defaultAccount = "default";

    SecretServiceTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account);

    const QString &service() const { return m_service; }
    const QString &account() const { return m_account; }

    QList<OAuthTokenBundle> loadAllTokens() override;
    void saveAllTokens(const QList<OAuthTokenBundle> &bundles) override;
    void clearTokens() override;

private:
    std::shared_ptr<SecretStore> m_secrets;
    QString m_service;
    QString m_account;
};

} // namespace velmo
