/*
 * Shows the Google accounts with their calendars and lets the user connect, disconnect, switch the
 * source and enter an OAuth client. The constructors build the fixed frame, and the section's
 * refresh does the rest from the accounts and credentials its caller passes in, together with the
 * coordinator's state. Account blocks are rebuilt only when the list of accounts changes;
 * otherwise the existing ones just reload their calendars. User actions go to the coordinator,
 * except for opening the custom credentials, which is noted in the shared view state.
 */
#include "Settings/GoogleCalendarSection.h"

#include "Services/CalendarSyncCoordinator.h"
#include "Services/SettingsStore.h"
#include "Settings/CalendarChecklist.h"
#include "Services/DetachedTask.h"
#include "Settings/DisclosureGroup.h"
#include "Settings/GoogleOAuthFields.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmo {

namespace {

class GreenDot : public QWidget {
public:
    explicit GreenDot(QWidget *parent) : QWidget(parent) { setFixedSize(7, 7); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the default outline would be drawn around the dot as well, on the edge of a
        // widget just 7 pixels wide.
        painter.setPen(Qt::NoPen);
        painter.setBrush(SettingsStyle::green());
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

QString googleStatusSubtitle(const QList<GoogleAccountInfo> &accounts, const ResolvedGoogleOAuthCredentials &resolved)
{
    // The order of the checks sets the priority. Accounts outrank credentials, and among
    // credentials a bundled client is reported before a typed one, so the hint to add a client ID
    // appears only when there is no account, no bundled client and an empty ID.
    if (accounts.isEmpty()) {
        if (resolved.isBundled)
            return QStringLiteral("Ready \u2014 click Connect Google to sign in");
        if (!resolved.clientID.isEmpty())
            return QStringLiteral("Custom OAuth client configured");
        return QStringLiteral("Add a Google Desktop OAuth Client ID below");
    }
    if (accounts.size() == 1)
        return QStringLiteral("Connected as ") + accounts.first().email;
    // Reached with two or more accounts, so the plural always fits: three give "3 accounts
    // connected".
    return QStringLiteral("%1 accounts connected").arg(accounts.size());
}

GoogleAccountBlock::GoogleAccountBlock(CalendarSyncCoordinator &coordinator, GoogleAccountInfo account,
                                       QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_account(std::move(account))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 11, 14, 11);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new GreenDot(this), 0, Qt::AlignVCenter);
    // Reads m_account and not the parameter, which was moved from in the initializer list.
    auto *email = SettingsStyle::label(m_account.email, SettingsStyle::font(12.5, SettingsStyle::Weight::semibold),
                                       SettingsStyle::primary(), this);
    // The label's own width is ignored, so a long address cannot force the block wider. The
    // stretch of 1 then gives it the space left between the dot and the button.
    email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(email, 1);
    m_disconnect = new SettingsButton(QStringLiteral("Disconnect"), SettingsButton::Kind::bordered,
                                      SettingsButton::Size::mini, this);
    m_disconnect->setDestructive(true);
    header->addWidget(m_disconnect);
    layout->addLayout(header);
    // The handler keeps its own copy of the ID, so the value it passes on is not a reference into
    // this block.
    const QString accountID = m_account.id;
    connect(m_disconnect, &QAbstractButton::clicked, this,
            [this, accountID] { m_coordinator.disconnectGoogle(accountID); });

    m_checklist = new CalendarChecklist(coordinator, QStringLiteral("Click Sync Now to load calendars for this account."),
                                        false, this);
    m_checklist->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(m_checklist);
    refresh();
}

void GoogleAccountBlock::refresh()
{
    // Just the calendars are reloaded. The address never changes within a block, since a different
    // account list makes the section build new blocks.
    m_checklist->setCalendars(m_coordinator.googleCalendars(m_account.id));
}

// Unlike the account block, this constructor does not call refresh, because it has no accounts or
// credentials to show. Until the owner calls refresh, the status line is empty and the visibility
// of the buttons, switch and credentials is not yet decided. The coordinator and the view state
// are held by reference and must outlive the section.
GoogleCalendarSection::GoogleCalendarSection(CalendarSyncCoordinator &coordinator, SettingsViewState &state,
                                             UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_state(state)
{
    auto *card = new SettingsCard;

    auto *controls = new QWidget;
    auto *controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(10);
    m_enabled = new SwitchControl(controls);
    m_addAccount = new SettingsButton(QStringLiteral("Add Account"), SettingsButton::Kind::bordered,
                                      SettingsButton::Size::small, controls);
    m_addAccount->setSymbol(SettingsSymbol::plus, 10);
    m_connect = new SettingsButton(QStringLiteral("Connect Google"), SettingsButton::Kind::prominent,
                                   SettingsButton::Size::small, controls);
    controlsLayout->addWidget(m_enabled, 0, Qt::AlignVCenter);
    controlsLayout->addWidget(m_addAccount);
    controlsLayout->addWidget(m_connect);
    connect(m_enabled, &QAbstractButton::clicked, this,
            [this](bool on) { startDetached(m_coordinator.setGoogleEnabled(on)); });
    // Both buttons start the same sign-in. They differ in look and wording, and refresh shows one
    // or the other depending on whether an account is connected.
    connect(m_addAccount, &QAbstractButton::clicked, this, [this] { startDetached(m_coordinator.connectGoogle()); });
    connect(m_connect, &QAbstractButton::clicked, this, [this] { startDetached(m_coordinator.connectGoogle()); });

    m_statusRow = new SettingsRow(QStringLiteral("Direct Google Calendar Sync"), QString(), SettingsStyle::secondary(),
                                  controls);
    card->addWidget(m_statusRow);

    // The accounts get a container of their own, so a rebuild can empty and refill it without
    // losing its place between the status row and the credentials.
    auto *accounts = new QWidget(card);
    m_accountsLayout = new QVBoxLayout(accounts);
    m_accountsLayout->setContentsMargins(0, 0, 0, 0);
    m_accountsLayout->setSpacing(0);
    card->addWidget(accounts);
    card->addWidget(new CardDivider(card));

    // One set of fields for both looks: only the frame around them changes
    // when the bundled client gives way to a typed one, so the field being
    // typed in keeps its focus.
    m_credentials = new QWidget(card);
    m_credentialsLayout = new QVBoxLayout(m_credentials);
    m_credentialsLayout->setSpacing(0);
    m_customHeader = new DisclosureHeader(QStringLiteral("Custom OAuth Credentials"), SettingsStyle::font(12),
                                          SettingsStyle::secondary(), m_credentials);
    m_credentialsLayout->addWidget(m_customHeader);
    m_fields = new GoogleOAuthFields(coordinator, state, urlOpener, m_credentials);
    m_credentialsLayout->addWidget(m_fields);
    card->addWidget(m_credentials);
    // The choice is stored in the view state as well as applied here, because refresh decides the
    // fields' visibility from that flag and would otherwise undo the click.
    connect(m_customHeader, &QAbstractButton::clicked, this, [this](bool open) {
        m_state.showCustomOAuth = open;
        m_fields->setVisible(open);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsSection(QStringLiteral("Google Calendar"), std::nullopt, card));
}

void GoogleCalendarSection::rebuildAccounts(const QList<GoogleAccountInfo> &accounts)
{
    // Deletion is deferred so that a rebuild started from a signal of a button inside a block does
    // not destroy the sender while it is still running. Until the event loop deletes them, the old
    // widgets are hidden and out of the layout, so they do not show beside the new ones.
    for (QWidget *widget : std::as_const(m_accountWidgets)) {
        widget->hide();
        m_accountsLayout->removeWidget(widget);
        widget->deleteLater();
    }
    // Both lists are emptied before refilling, so no pointer to a widget awaiting deletion is left
    // for refresh or accountBlocks to use.
    m_accountWidgets.clear();
    m_blocks.clear();
    for (const GoogleAccountInfo &account : accounts) {
        // A divider goes before each block, so two accounts add four widgets: divider, block,
        // divider, block. The fixed divider from the constructor closes the list.
        auto *divider = new CardDivider;
        auto *block = new GoogleAccountBlock(m_coordinator, account);
        m_accountsLayout->addWidget(divider);
        m_accountsLayout->addWidget(block);
        m_accountWidgets << divider << block;
        m_blocks.append(block);
    }
}

void GoogleCalendarSection::refresh(const QList<GoogleAccountInfo> &accounts,
                                    const ResolvedGoogleOAuthCredentials &resolved)
{
    const bool connected = m_coordinator.isGoogleConnected();
    const bool signingIn = m_coordinator.isSigningInGoogle();
    m_statusRow->setSubtitle(googleStatusSubtitle(accounts, resolved),
                             accounts.isEmpty() ? SettingsStyle::secondary() : SettingsStyle::green());

    m_enabled->setVisible(connected);
    m_addAccount->setVisible(connected);
    m_connect->setVisible(!connected);
    const bool enabled = m_coordinator.settingsStore()->settings().googleEnabled;
    if (m_enabled->isChecked() != enabled) {
        const QSignalBlocker blocker(m_enabled);
        m_enabled->setChecked(enabled);
    }
    // A new sign-in needs a client ID and no sign-in already under way. The client secret plays no
    // part in this check.
    const bool canConnect = !signingIn && !resolved.clientID.isEmpty();
    m_addAccount->setEnabled(canConnect);
    m_connect->setEnabled(canConnect);
    m_addAccount->setBusy(signingIn);
    m_addAccount->setTitle(signingIn ? QStringLiteral("Browser\u2026") : QStringLiteral("Add Account"));
    m_connect->setBusy(signingIn);
    m_connect->setTitle(signingIn ? QStringLiteral("Waiting for browser\u2026") : QStringLiteral("Connect Google"));

    // While not connected, the list counts as empty, so blocks left from an earlier connection are
    // removed even if accounts were passed in.
    const QList<GoogleAccountInfo> shown = connected ? accounts : QList<GoogleAccountInfo>{};
    // m_shownAccounts starts without a value, which differs from any list, even an empty one, so
    // the first refresh always rebuilds. Later calls with an equal list keep the blocks and the
    // state of their widgets.
    if (m_shownAccounts != shown) {
        m_shownAccounts = shown;
        rebuildAccounts(shown);
    }
    // Needed for blocks that were kept, whose calendars may have changed though the account list
    // did not. Blocks just built have already loaded theirs and simply do so again.
    for (GoogleAccountBlock *block : std::as_const(m_blocks))
        block->refresh();

    m_customHeader->setVisible(resolved.isBundled);
    // The view state is the source for the chevron. Signals are blocked so that applying it is not
    // reported as a change.
    if (m_customHeader->isChecked() != m_state.showCustomOAuth) {
        const QSignalBlocker blocker(m_customHeader);
        m_customHeader->setChecked(m_state.showCustomOAuth);
    }
    // With the header shown, the fields keep a gap of 8 below it. Without it they stand alone, so
    // the gap goes and the outer margin grows from 10 to 14 at top and bottom.
    if (resolved.isBundled) {
        m_credentialsLayout->setContentsMargins(14, 10, 14, 10);
        m_fields->setContentsMargins(0, 8, 0, 0);
    } else {
        m_credentialsLayout->setContentsMargins(14, 14, 14, 14);
        m_fields->setContentsMargins(0, 0, 0, 0);
    }
    // The fields are hidden only when the client is bundled and the group is closed. Without a
    // bundled client the header is hidden too, so the user would have no way to open them.
    m_fields->setVisible(!resolved.isBundled || m_state.showCustomOAuth);
    m_fields->setOverride(resolved.isBundled);
    m_fields->refresh();
}

} // namespace velmo
