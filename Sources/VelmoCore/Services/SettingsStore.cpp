#include "Services/SettingsStore.h"

#include "Models/DecodingError.h"

#include <QJsonDocument>

namespace velmo {

SettingsStore::SettingsStore(QString storagePath, std::shared_ptr<SecretStore> secrets,
                             std::shared_ptr<const Clock> clock, const QString &olderStoragePath, QObject *parent)
    : QObject(parent), m_file(std::move(storagePath), std::move(clock)), m_secrets(std::move(secrets))
{
    m_file.adoptOlderFile(olderStoragePath);
    load();
}

QString SettingsStore::defaultStoragePath()
{
    return StoredFile::velmoConfigFolder() + QStringLiteral("/settings.json");
}

QString SettingsStore::olderStoragePath()
{
    return StoredFile::velmoDataFolder() + QStringLiteral("/settings.json");
}

QString SettingsStore::clientSecretService()
{
    return QStringLiteral(VELMO_BUNDLE_IDENTIFIER ".google-oauth-client");
}

QString SettingsStore::clientSecretAccount()
{
    return QStringLiteral("client-secret");
}

void SettingsStore::load()
{
    try {
        const auto data = m_secrets ? m_secrets->read(clientSecretService(), clientSecretAccount()) : std::nullopt;
        m_storedSecret = data ? QString::fromUtf8(*data) : QString();
        m_settings.googleClientSecret = *m_storedSecret;
        m_secretIsAuthoritative = true;
    } catch (const SecretStoreError &) {
        // Locked or unreachable: the secret is unknown, not empty.
    }

    const auto document = m_file.readJson();
    if (!document)
        return;
    if (!document->isObject()) {
        m_file.markUndecodable();
        return;
    }
    AppSettings::Decoded decoded;
    try {
        decoded = AppSettings::fromJson(document->object());
    } catch (const DecodingError &) {
        m_file.markUndecodable();
        return;
    }
    decoded.settings.googleClientSecret = m_settings.googleClientSecret;
    if (decoded.legacyClientSecret && !decoded.legacyClientSecret->isEmpty()) {
        decoded.settings.googleClientSecret = *decoded.legacyClientSecret;
        m_secretIsAuthoritative = true;
        m_fileCarriesSecret = true;
    }
    // Written back at once: the current form, every key filled in, no secret.
    setSettings(decoded.settings);
}

void SettingsStore::setSettings(const AppSettings &settings)
{
    if (settings.googleClientSecret != m_settings.googleClientSecret)
        m_secretIsAuthoritative = true;
    if (settings != m_settings) {
        m_settings = settings;
        Q_EMIT settingsChanged();
    }
    save();
}

void SettingsStore::modifySettings(const std::function<void(AppSettings &)> &change)
{
    AppSettings settings = m_settings;
    change(settings);
    setSettings(settings);
}

void SettingsStore::setCalendar(const QString &calendarID, bool selected)
{
    modifySettings([&](AppSettings &settings) {
        if (selected)
            settings.selectedCalendarIDs.insert(calendarID);
        else
            settings.selectedCalendarIDs.remove(calendarID);
    });
}

bool SettingsStore::isCalendarSelected(const QString &calendarID) const
{
    return m_settings.selectedCalendarIDs.contains(calendarID);
}

bool SettingsStore::storeClientSecret()
{
    if (!m_secretIsAuthoritative || !m_secrets)
        return false;
    const QString &secret = m_settings.googleClientSecret;
    if (m_storedSecret == secret)
        return true;
    try {
        if (secret.isEmpty())
            m_secrets->remove(clientSecretService(), clientSecretAccount());
        else
            m_secrets->write(clientSecretService(), clientSecretAccount(), secret.toUtf8());
        m_storedSecret = secret;
        return true;
    } catch (const SecretStoreError &) {
        // Kept in memory and tried again on the next save.
        m_storedSecret.reset();
        return false;
    }
}

void SettingsStore::save()
{
    const bool secretStored = storeClientSecret();
    // An older file may hold the only copy of the secret: it is replaced only
    // once the secret store has taken it.
    if (m_fileCarriesSecret && !secretStored)
        return;
    const QByteArray bytes = QJsonDocument(m_settings.toJson()).toJson(QJsonDocument::Indented);
    if (!m_file.write(bytes)) {
        setSaveError(QStringLiteral("Settings could not be saved: %1").arg(m_file.writeError()));
        return;
    }
    m_fileCarriesSecret = false;
    setSaveError({});
}

void SettingsStore::setSaveError(const QString &error)
{
    if (error == m_saveError)
        return;
    m_saveError = error;
    Q_EMIT saveErrorChanged();
}

} // namespace velmo
