/*
 * Holds secrets in a hash keyed by service and account, with a switch for failure. It has no lock
 * of its own, so use from several threads needs one outside, as BlockingSecretStore provides.
 */
#pragma once

#include "Platform/SecretStore.h"

#include <QHash>

#include <optional>

namespace velmo {

// Keeps the items in memory; `failWith` makes every call throw, to stand in
// for a locked or absent secret service.
class InMemorySecretStore final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString &service, const QString &account) override
    {
        failIfAsked();
        const auto it = m_items.constFind(key(service, account));
        if (it == m_items.constEnd())
            return std::nullopt;
        return *it;
    }
    void write(const QString &service, const QString &account, const QByteArray &data) override
    {
        // Checked before the hash is touched, so a failing write leaves the earlier value in
        // place.
        failIfAsked();
        m_items.insert(key(service, account), data);
    }
    void remove(const QString &service, const QString &account) override
    {
        failIfAsked();
        m_items.remove(key(service, account));
    }

    std::optional<SecretStoreError> failWith;
    int itemCount() const { return int(m_items.size()); }

private:
    // The null character keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share
    // one key.
    static QString key(const QString &service, const QString &account) { return service + QChar(0) + account; }
    void failIfAsked() const
    {
        if (failWith)
            throw *failWith;
    }
    QHash<QString, QByteArray> m_items;
};

} // namespace velmo
