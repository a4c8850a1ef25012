/*
 * Keeps a list of token bundles as one encoded item in a secret store and turns that store's
 * failures into KeychainError. Without a background store, every load reads the item directly.
 * With one, load() reads it on that store's thread and fills the shared m_loaded state, from which
 * loadAllTokens() then answers; a load, save or clear must therefore have succeeded first. Saves
 * and clears change the secret store before they touch that state.
 */
#include "Services/KeychainTokenStore.h"

namespace velmo {

namespace {

QString describe(int status, const QString &message)
{
    // Without a message the colon goes too: status 5 alone gives "Keychain error (5)".
    if (message.isEmpty())
        return QStringLiteral("Keychain error (%1)").arg(status);
    return QStringLiteral("Keychain error (%1): %2").arg(status).arg(message);
}

// The secret store's failures, in the token store's terms.
template <typename Operation>
auto translatingFailures(Operation operation)
{
    // Only SecretStoreError is translated; anything else the operation throws passes through
    // unchanged.
    try {
        return operation();
    } catch (const SecretStoreError &error) {
        throw KeychainTokenStore::KeychainError::unhandledStatus(error.code(), error.message());
    }
}

} // namespace

KeychainTokenStore::KeychainError::KeychainError(int status, const QString &message)
    : std::runtime_error(describe(status, message).toStdString()), m_status(status), m_message(message)
{
}

KeychainTokenStore::KeychainError KeychainTokenStore::KeychainError::unhandledStatus(int status, const QString &message)
{
    return KeychainError(status, message);
}

KeychainTokenStore::KeychainError KeychainTokenStore::KeychainError::notLoaded()
{
    return KeychainError(-1, QStringLiteral("The keyring has not been read yet."));
}

QString KeychainTokenStore::KeychainError::description() const
{
    return describe(m_status, m_message);
}

KeychainTokenStore::KeychainTokenStore(std::shared_ptr<SecretStore> secrets, QString service, QString account,
                                       std::shared_ptr<BackgroundSecretStore> background)
    : m_secrets(std::move(secrets)), m_background(std::move(background)), m_service(std::move(service)),
      m_account(std::move(account))
{
}

QList<OAuthTokenBundle> KeychainTokenStore::loadAllTokens()
{
    if (m_background) {
        // An unset list means nothing was loaded or written yet, unlike a loaded list that happens
        // to be empty.
        if (!m_loaded->bundles)
            throw KeychainError::notLoaded();
        return *m_loaded->bundles;
    }
    const auto data = translatingFailures([&] { return m_secrets->read(m_service, m_account); });
    if (!data)
        return {};
    return OAuthTokenBundle::decodeList(*data);
}

QCoro::Task<void> KeychainTokenStore::load()
{
    if (!m_background)
        co_return;
    // Copies kept in the coroutine's frame: after the suspension below nothing reaches through
    // `this`, so the rest runs even if the store is gone by then.
    const std::shared_ptr<BackgroundSecretStore> background = m_background;
    const auto loaded = m_loaded;
    const QString service = m_service, account = m_account;
    // Read and decoded on the background store's thread: a damaged item fails
    // every load, as it fails every read without one.
    std::function<QList<OAuthTokenBundle>(SecretStore &)> read = [service, account](SecretStore &store) {
        const auto data = translatingFailures([&] { return store.read(service, account); });
        return data ? OAuthTokenBundle::decodeList(*data) : QList<OAuthTokenBundle>();
    };
    const int writes = loaded->writes;
    auto reading = background->run(std::move(read));
    QList<OAuthTokenBundle> bundles = co_await std::move(reading);
    // A save or clear during the read has raised the count, say from 3 to 4; the result read is
    // then older than what memory holds and is dropped.
    if (loaded->writes == writes)
        loaded->bundles = std::move(bundles);
}

void KeychainTokenStore::saveAllTokens(const QList<OAuthTokenBundle> &bundles)
{
    if (bundles.isEmpty()) {
        clearTokens();
        return;
    }
    // A failed write throws here, so the list in memory and the count stay as they were.
    translatingFailures([&] { m_secrets->write(m_service, m_account, OAuthTokenBundle::encodeList(bundles)); });
    m_loaded->bundles = bundles;
    ++m_loaded->writes;
}

void KeychainTokenStore::clearTokens()
{
    translatingFailures([&] { m_secrets->remove(m_service, m_account); });
    // Set to an empty list rather than unset, so that loadAllTokens() returns no bundles instead
    // of throwing.
    m_loaded->bundles = QList<OAuthTokenBundle>();
    ++m_loaded->writes;
}

} // namespace velmo
