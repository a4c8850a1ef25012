#pragma once

#include "Models/OAuthTokenStore.h"
#include "Models/TokenStoreError.h"
#include "Platform/BackgroundSecretStore.h"
#include "Platform/SecretStore.h"

#include <memory>

namespace velmo {

// Keeps every account's bundle in one secret item (service, account) as a
// compact UTF-8 JSON array; the secret store's failures become
// TokenStoreError. Without a background store every call reads or writes the
// secret store afresh. With one, load() reads the item there and keeps the
// list, and loadAllTokens() answers from it, never waiting on a keyring that
// asks for its password; before a load has succeeded it fails with
// TokenStoreError::notLoaded(). Writes go to the secret store and keep the
// list they wrote.
class SecretServiceTokenStore final : public OAuthTokenStore {
public:
    // The item the application uses: a fixed name of the program, the same
    // in every build that should see the same tokens.
    static constexpr const char *defaultService = VELMO_BUNDLE_IDENTIFIER ".google-oauth";
    static constexpr const char *defaultAccount = "default";

    SecretServiceTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account,
                            std::shared_ptr<BackgroundSecretStore> background = {});

    const QString &service() const { return m_service; }
    const QString &account() const { return m_account; }

    QList<OAuthTokenBundle> loadAllTokens() override;
    void saveAllTokens(const QList<OAuthTokenBundle> &bundles) override;
    void clearTokens() override;
    QCoro::Task<void> load() override;

private:
    std::shared_ptr<SecretStore> m_secrets;
    std::shared_ptr<BackgroundSecretStore> m_background;
    QString m_service;
    QString m_account;
    // What the item holds, once read or written through this store; shared
    // with a load in progress, which may end after the store has gone. A
    // load that was overtaken by a write keeps what the write left.
    struct Loaded {
        std::optional<QList<OAuthTokenBundle>> bundles;
        int writes = 0;
    };
    std::shared_ptr<Loaded> m_loaded = std::make_shared<Loaded>();
};

} // namespace velmo
