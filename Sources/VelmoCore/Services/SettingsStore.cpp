#include "Services/SettingsStore.h"

#include "Models/DecodingError.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>

namespace velmo {

SettingsStore::SettingsStore(QString storagePath, std::shared_ptr<BackgroundSecretStore> secrets,
                             std::shared_ptr<const Clock> clock, const QString &olderStoragePath, QObject *parent)
    : QObject(parent), m_file(std::move(storagePath), std::move(clock)), m_secrets(std::move(secrets))
{
    m_file.adoptOlderFile(olderStoragePath);
    load();
    // Started here, but it only asks the secret store and returns: its
    // answer comes through the event loop.
    syncClientSecret(this);
}

SettingsStore::SettingsStore(QString storagePath, std::shared_ptr<SecretStore> secrets,
                             std::shared_ptr<const Clock> clock, const QString &olderStoragePath, QObject *parent)
    : SettingsStore(std::move(storagePath),
                    secrets ? std::make_shared<BackgroundSecretStore>(std::move(secrets)) : nullptr, std::move(clock),
                    olderStoragePath, parent)
{
}

SettingsStore::~SettingsStore()
{
    // Whoever waits for the secret goes on, and finds the store gone.
    resumeSecretWaiters();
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
    if (decoded.legacyClientSecret && !decoded.legacyClientSecret->isEmpty()) {
        decoded.settings.googleClientSecret = *decoded.legacyClientSecret;
        m_secretIsAuthoritative = true;
        m_fileCarriesSecret = true;
    }
    // Written back at once: the current form, every key filled in.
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

namespace {

struct SecretSettled {
    bool settled;
    std::vector<std::coroutine_handle<>> *waiters;

    bool await_ready() const noexcept { return settled; }
    void await_suspend(std::coroutine_handle<> waiter) { waiters->push_back(waiter); }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<void> SettingsStore::clientSecretSettled()
{
    SecretSettled settled{!m_secretPending, &m_secretWaiters};
    co_await settled;
}

void SettingsStore::resumeSecretWaiters()
{
    // Resumed from the event loop, never from inside the store's own steps.
    for (const std::coroutine_handle<> waiter : std::exchange(m_secretWaiters, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

QString SettingsStore::saveError() const
{
    return m_fileError.isEmpty() ? m_secretError : m_fileError;
}

void SettingsStore::save()
{
    writeFile();
    // A secret that could not be read is not asked for again on every change:
    // that would bring the keyring's prompt back each time.
    if (m_secretIsAuthoritative && !m_secretCallInFlight && !m_secretPending)
        syncClientSecret(this);
}

void SettingsStore::writeFile()
{
    QJsonObject object = m_settings.toJson();
    // An older file may hold the only copy of the secret: it stays in the
    // file, with every change since, until the secret store has taken it.
    if (m_fileCarriesSecret)
        object.insert(QStringLiteral("googleClientSecret"), m_settings.googleClientSecret);
    if (m_file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)))
        setErrors({}, m_secretError);
    else
        setErrors(QStringLiteral("Settings could not be saved: %1").arg(m_file.writeError()), m_secretError);
}

QCoro::Task<void> SettingsStore::syncClientSecret(QPointer<SettingsStore> self)
{
    if (!self || !self->m_secrets) {
        if (self)
            self->setSecretState(false, false);
        co_return;
    }
    const std::shared_ptr<BackgroundSecretStore> secrets = self->m_secrets;
    self->setSecretState(self->m_secretPending, true);
    try {
        if (!self->m_secretIsAuthoritative) {
            std::optional<QByteArray> data;
            try {
                data = co_await secrets->read(clientSecretService(), clientSecretAccount());
            } catch (const SecretStoreError &) {
                // Locked or unreachable: the secret is unknown, not empty.
                if (self)
                    self->setSecretState(false, false);
                co_return;
            }
            if (!self)
                co_return;
            self->m_storedSecret = data ? QString::fromUtf8(*data) : QString();
            // Typed meanwhile, the user's secret is the one to keep.
            if (!self->m_secretIsAuthoritative) {
                self->m_secretIsAuthoritative = true;
                if (self->m_settings.googleClientSecret != *self->m_storedSecret) {
                    self->m_settings.googleClientSecret = *self->m_storedSecret;
                    Q_EMIT self->settingsChanged();
                }
            }
        }
        while (self && self->m_storedSecret != self->m_settings.googleClientSecret) {
            const QString secret = self->m_settings.googleClientSecret;
            QString failure;
            try {
                if (secret.isEmpty())
                    co_await secrets->remove(clientSecretService(), clientSecretAccount());
                else
                    co_await secrets->write(clientSecretService(), clientSecretAccount(), secret.toUtf8());
            } catch (const SecretStoreError &error) {
                failure = error.message();
            }
            if (!self)
                co_return;
            if (!failure.isEmpty()) {
                // Kept in memory, and in an older file that holds it, and
                // tried again on the next save.
                self->m_storedSecret.reset();
                self->setErrors(self->m_fileError,
                                self->m_fileCarriesSecret
                                    ? QString()
                                    : QStringLiteral("The Google client secret could not be saved in the keyring: %1")
                                          .arg(failure));
                break;
            }
            self->m_storedSecret = secret;
            self->setErrors(self->m_fileError, {});
            if (self->m_fileCarriesSecret && secret == self->m_settings.googleClientSecret) {
                self->m_fileCarriesSecret = false;
                self->writeFile();
            }
        }
    } catch (...) {
        // A fire-and-forget task must not lose what it threw: nothing else
        // can throw here, but the store is left consistent if it did.
    }
    if (self)
        self->setSecretState(false, false);
}

void SettingsStore::setErrors(const QString &fileError, const QString &secretError)
{
    const QString before = saveError();
    m_fileError = fileError;
    m_secretError = secretError;
    if (saveError() != before)
        Q_EMIT saveErrorChanged();
}

void SettingsStore::setSecretState(bool pending, bool busy)
{
    if (pending == m_secretPending && busy == m_secretCallInFlight)
        return;
    m_secretPending = pending;
    m_secretCallInFlight = busy;
    if (!pending)
        resumeSecretWaiters();
    Q_EMIT clientSecretStateChanged();
}

} // namespace velmo
