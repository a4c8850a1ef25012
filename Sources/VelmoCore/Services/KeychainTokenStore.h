#pragma once

#include "Platform/SecretStore.h"
#include "Services/OAuthTokenStore.h"

#include <memory>
#include <stdexcept>

namespace velmo {

// Keeps every account's bundle in one secret item (service, account) as a
// compact UTF-8 JSON array. Holds no state of its own: every call reads or
// writes the secret store afresh.
class KeychainTokenStore final : public OAuthTokenStore {
public:
    // The item the application uses: a fixed name of the program, the same
    // in every build that should see the same tokens.
    static constexpr const char *defaultService = VELMO_BUNDLE_IDENTIFIER ".google-oauth";
    static constexpr const char *defaultAccount = "default";

    // The secret store refused or failed; carries its status code and message.
    class KeychainError : public std::runtime_error {
    public:
        static KeychainError unhandledStatus(int status, const QString &message = {});
        int status() const { return m_status; }
        const QString &message() const { return m_message; }
        QString description() const;

    private:
        KeychainError(int status, const QString &message);
        int m_status;
        QString m_message;
    };

    KeychainTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account);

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
