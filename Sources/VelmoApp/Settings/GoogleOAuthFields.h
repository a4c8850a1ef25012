#pragma once

#include "Settings/SettingsTab.h"

#include <QLatin1String>
#include <QWidget>

class QLineEdit;

namespace velmo {

class CalendarSyncCoordinator;
class DisclosureGroup;
class SettingsButton;
class UrlOpener;

// The Google Cloud console's page where OAuth clients are made.
inline constexpr QLatin1String googleCloudCredentialsURL{"https://console.cloud.google.com/apis/credentials"};

// The user's own Google OAuth client: its identifier, its secret (masked;
// the settings store keeps it in the secret store, never in the file) and a
// short guide to making one. Each keystroke is saved as typed.
class GoogleOAuthFields : public QWidget {
    Q_OBJECT
public:
    GoogleOAuthFields(CalendarSyncCoordinator &coordinator, SettingsViewState &state, UrlOpener &urlOpener,
                      QWidget *parent = nullptr);

    // Whether the fields override credentials that came with the application:
    // only the placeholders change, so a field being typed in keeps its focus.
    void setOverride(bool isOverride);
    void refresh();

    QLineEdit *clientIDField() const { return m_clientID; }
    QLineEdit *clientSecretField() const { return m_clientSecret; }
    DisclosureGroup *guide() const { return m_guide; }
    SettingsButton *consoleLink() const { return m_consoleLink; }

private:
    CalendarSyncCoordinator &m_coordinator;
    SettingsViewState &m_state;
    UrlOpener &m_urlOpener;
    QLineEdit *m_clientID = nullptr;
    QLineEdit *m_clientSecret = nullptr;
    DisclosureGroup *m_guide = nullptr;
    SettingsButton *m_consoleLink = nullptr;
};

} // namespace velmo
