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

namespace {

// One call's outcome, caught where it ran: clang 14 cannot build a coroutine
// that catches around its awaits at -O2 ("cannot represent a difference
// across sections").
struct SecretCall {
    std::optional<QByteArray> data;
    std::optional<QString> failure;
};

QCoro::Task<SecretCall> callSecretStore(std::shared_ptr<BackgroundSecretStore> secrets,
                                        std::function<std::optional<QByteArray>(SecretStore &)> call)
{
    std::function<SecretCall(SecretStore &)> caught = [call = std::move(call)](SecretStore &store) {
        SecretCall outcome;
        try {
            outcome.data = call(store);
        } catch (const SecretStoreError &error) {
            outcome.failure = error.message();
        }
        return outcome;
    };
    auto task = secrets->run(std::move(caught));
    co_return co_await std::move(task);
}

} // namespace

QCoro::Task<void> SettingsStore::syncClientSecret(QPointer<SettingsStore> self)
{
    if (!self || !self->m_secrets) {
        if (self)
            self->setSecretState(false, false);
        co_return;
    }
    const std::shared_ptr<BackgroundSecretStore> secrets = self->m_secrets;
    const QString service = clientSecretService(), account = clientSecretAccount();
    self->setSecretState(self->m_secretPending, true);
    if (!self->m_secretIsAuthoritative) {
        auto reading = callSecretStore(secrets, [service, account](SecretStore &store) {
            return store.read(service, account);
        });
        const SecretCall read = co_await std::move(reading);
        if (!self)
            co_return;
        if (read.failure) {
            // Locked or unreachable: the secret is unknown, not empty.
            self->setSecretState(false, false);
            co_return;
        }
        self->m_storedSecret = read.data ? QString::fromUtf8(*read.data) : QString();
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
        auto storing = callSecretStore(secrets, [service, account, secret](SecretStore &store) {
            if (secret.isEmpty())
                store.remove(service, account);
            else
                store.write(service, account, secret.toUtf8());
            return std::optional<QByteArray>();
        });
        const SecretCall stored = co_await std::move(storing);
        if (!self)
            co_return;
        if (stored.failure) {
            // Kept in memory, and in an older file that holds it, and tried
            // again on the next save.
            self->m_storedSecret.reset();
            self->setErrors(self->m_fileError,
                            self->m_fileCarriesSecret
                                ? QString()
                                : QStringLiteral("The Google client secret could not be saved in the keyring: %1")
                                      .arg(*stored.failure));
            break;
        }
        self->m_storedSecret = secret;
        self->setErrors(self->m_fileError, {});
        if (self->m_fileCarriesSecret && secret == self->m_settings.googleClientSecret) {
            self->m_fileCarriesSecret = false;
            self->writeFile();
        }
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
