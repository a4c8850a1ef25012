#pragma once

#include "Models/AppSettings.h"
#include "Platform/BackgroundSecretStore.h"
#include "Platform/Clock.h"
#include "Platform/SecretStore.h"
#include "Services/StoredFile.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo {

// Holds the settings and saves them to "settings.json" after every change,
// whoever makes it. The Google client secret is kept in a secret-store item of
// its own and never written to the file. The secret store is only ever asked
// in the background: a keyring waiting on its password prompt holds up
// neither the start nor the event loop. Main thread only.
class SettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmo::AppSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    // Loads the settings from `storagePath`; a readable file is rewritten at
    // once in the current form. The client secret is read from `secrets` in
    // the background, and comes in with a settingsChanged(). A file at
    // `olderStoragePath`, where an older version kept it, is moved to
    // `storagePath` first (see StoredFile::adoptOlderFile).
    SettingsStore(QString storagePath, std::shared_ptr<BackgroundSecretStore> secrets,
                  std::shared_ptr<const Clock> clock = {}, const QString &olderStoragePath = {},
                  QObject *parent = nullptr);
    // The same over a background store of its own.
    SettingsStore(QString storagePath, std::shared_ptr<SecretStore> secrets, std::shared_ptr<const Clock> clock = {},
                  const QString &olderStoragePath = {}, QObject *parent = nullptr);
    ~SettingsStore() override;

    // `$XDG_CONFIG_HOME/Velmo/settings.json`.
    static QString defaultStoragePath();
    // `$XDG_DATA_HOME/Velmo/settings.json`, beside the meetings file, where
    // older versions kept it.
    static QString olderStoragePath();
    // The secret-store item that holds the client secret.
    static QString clientSecretService();
    static QString clientSecretAccount();

    const QString &storagePath() const { return m_file.path(); }
    const AppSettings &settings() const { return m_settings; }

    // Saves also when `settings` equals the current ones; notifies only on a change.
    void setSettings(const AppSettings &settings);
    // Changes the settings in place, then saves once.
    void modifySettings(const std::function<void(AppSettings &)> &change);

    // Adds the calendar to the selection or removes it, and saves.
    void setCalendar(const QString &calendarID, bool selected);
    bool isCalendarSelected(const QString &calendarID) const;

    // True while the secret store has not yet answered the first read (or
    // taken the secret of an older file); the secret in `settings` is not
    // known until then.
    bool isClientSecretPending() const { return m_secretPending; }
    // Ends once the client secret is known, or could not be read, or the
    // store is gone; at once when it is known already.
    QCoro::Task<void> clientSecretSettled();
    // True while a call to the secret store is on its way.
    bool isSecretStoreBusy() const { return m_secretCallInFlight; }

    // Empty while the file and the secret store hold the settings; after a
    // failed write, what to tell the user. The settings stay in memory and
    // the next change writes them again.
    QString saveError() const;

Q_SIGNALS:
    void settingsChanged();
    void saveErrorChanged();
    // The client secret's pending or busy state changed.
    void clientSecretStateChanged();

private:
    void load();
    void save();
    void writeFile();
    // Brings the secret store in line with the secret in memory, one call at
    // a time, and again whenever the secret changed during a call.
    static QCoro::Task<void> syncClientSecret(QPointer<SettingsStore> self);
    void setErrors(const QString &fileError, const QString &secretError);
    void setSecretState(bool pending, bool busy);
    void resumeSecretWaiters();

    StoredFile m_file;
    std::shared_ptr<BackgroundSecretStore> m_secrets;
    AppSettings m_settings;
    // What the secret store holds, as far as Velmo knows: none until a read or
    // a write succeeded, and again after a failed write.
    std::optional<QString> m_storedSecret;
    // The secret in memory is the one to keep: it was read, typed by the user
    // or taken from an older file. A secret that could not be read is not
    // known to be empty, so the stored item is left alone.
    bool m_secretIsAuthoritative = false;
    // The file on disk still holds a secret from an older version, which
    // stays there until the secret store has taken it.
    bool m_fileCarriesSecret = false;
    bool m_secretPending = true;
    bool m_secretCallInFlight = false;
    // Suspended in clientSecretSettled() until the secret is known.
    std::vector<std::coroutine_handle<>> m_secretWaiters;
    QString m_fileError;
    QString m_secretError;
};

} // namespace velmo
