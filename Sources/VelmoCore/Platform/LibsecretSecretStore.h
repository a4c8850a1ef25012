#pragma once

#include "Platform/SecretStore.h"

namespace velmo {

// The desktop's Secret Service (GNOME Keyring, KWallet) through libsecret.
// Items live in the default collection under a schema of the two attributes
// "service" and "account". Values are stored as binary secrets, so any byte
// string round-trips unchanged. There is no fallback: when the service is
// missing or refuses, the call throws SecretStoreError with the GError's code
// and message.
class LibsecretSecretStore final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString &service, const QString &account) override;
    void write(const QString &service, const QString &account, const QByteArray &data) override;
    void remove(const QString &service, const QString &account) override;
};

} // namespace velmo
