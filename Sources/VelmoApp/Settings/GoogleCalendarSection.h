/*
 * Declares the status text, the block for a single account and the section that holds the blocks.
 * The section's owner passes accounts and resolved credentials to its refresh, which updates the
 * widgets and then each block. The accessors hand out widgets that stay owned by their Qt parents,
 * so callers must not delete them.
 */
#pragma once

#include "Calendar/GoogleOAuthCredentialsResolver.h"
#include "Models/CalendarModels.h"
#include "Settings/SettingsTab.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace velmo {

class CalendarChecklist;
class CalendarSyncCoordinator;
class DisclosureHeader;
class GoogleOAuthFields;
class SettingsButton;
class SettingsRow;
class SwitchControl;
class UrlOpener;

// The status line of the Google section.
QString googleStatusSubtitle(const QList<GoogleAccountInfo> &accounts, const ResolvedGoogleOAuthCredentials &resolved);

// One connected account: its address, "Disconnect" and its calendars.
class GoogleAccountBlock : public QWidget {
    Q_OBJECT
public:
    GoogleAccountBlock(CalendarSyncCoordinator &coordinator, GoogleAccountInfo account, QWidget *parent = nullptr);
    const GoogleAccountInfo &account() const { return m_account; }
    CalendarChecklist *checklist() const { return m_checklist; }
    SettingsButton *disconnectButton() const { return m_disconnect; }
    // Reloads the calendars of this account from the coordinator; the address and the button stay
    // as built.
    void refresh();

private:
    CalendarSyncCoordinator &m_coordinator;
    GoogleAccountInfo m_account;
    CalendarChecklist *m_checklist = nullptr;
    SettingsButton *m_disconnect = nullptr;
};

// The Google Calendar section: connecting accounts in the browser, each
// account with its calendars, the source switch and the OAuth client fields.
class GoogleCalendarSection : public QWidget {
    Q_OBJECT
public:
    GoogleCalendarSection(CalendarSyncCoordinator &coordinator, SettingsViewState &state, UrlOpener &urlOpener,
                          QWidget *parent = nullptr);

    // Must be called once after construction and again whenever the accounts, credentials, sign-in
    // state or settings change, since the section does not watch for changes itself.
    void refresh(const QList<GoogleAccountInfo> &accounts, const ResolvedGoogleOAuthCredentials &resolved);

    SettingsRow *statusRow() const { return m_statusRow; }
    SwitchControl *enabledSwitch() const { return m_enabled; }
    SettingsButton *addAccountButton() const { return m_addAccount; }
    SettingsButton *connectButton() const { return m_connect; }
    // The pointers are good until the account list next changes, when the blocks are replaced.
    // Fetch them again after a refresh.
    QList<GoogleAccountBlock *> accountBlocks() const { return m_blocks; }
    GoogleOAuthFields *oauthFields() const { return m_fields; }
    // Shown only when the client in use came with the application.
    DisclosureHeader *customCredentialsHeader() const { return m_customHeader; }

private:
    // Replaces every block, so refresh calls it only for a changed list.
    void rebuildAccounts(const QList<GoogleAccountInfo> &accounts);

    CalendarSyncCoordinator &m_coordinator;
    // Shared with the OAuth fields and not owned here, so what is open or closed is kept outside
    // the widgets.
    SettingsViewState &m_state;
    SettingsRow *m_statusRow = nullptr;
    SwitchControl *m_enabled = nullptr;
    SettingsButton *m_addAccount = nullptr;
    SettingsButton *m_connect = nullptr;
    QVBoxLayout *m_accountsLayout = nullptr;
    QList<GoogleAccountBlock *> m_blocks;
    // Holds the dividers as well as the blocks in m_blocks, so that a rebuild can remove both.
    QList<QWidget *> m_accountWidgets;
    // No value means that nothing has been shown yet, which is different from having shown an
    // empty list.
    std::optional<QList<GoogleAccountInfo>> m_shownAccounts;
    QWidget *m_credentials = nullptr;
    QVBoxLayout *m_credentialsLayout = nullptr;
    DisclosureHeader *m_customHeader = nullptr;
    GoogleOAuthFields *m_fields = nullptr;
};

} // namespace velmo
