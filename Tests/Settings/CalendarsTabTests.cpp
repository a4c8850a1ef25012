#include "SettingsTestSupport.h"

#include "Settings/CalendarChecklist.h"
#include "Settings/CalendarsTab.h"
#include "Settings/DisclosureGroup.h"
#include "Settings/ErrorBanner.h"
#include "Settings/GoogleCalendarSection.h"
#include "Settings/GoogleOAuthFields.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"
#include "Settings/SystemCalendarSection.h"

#include <QLabel>
#include <QFile>
#include <QLineEdit>

namespace velmo::test {
namespace {

// The sections are fetched through the view on each call, so a test can prepare its data before
// the view is first asked for.
class CalendarsTabTests : public SettingsFixture {
protected:
    SystemCalendarSection *systemSection() { return view().calendarsTab()->systemSection(); }
    GoogleCalendarSection *googleSection() { return view().calendarsTab()->googleSection(); }
    void open() { view().selectTab(SettingsTab::calendars); }
};

TEST_F(CalendarsTabTests, SystemCalendarRowFollowsAccessAndTheSwitch)
{
    system->sources = {systemCalendar(QStringLiteral("work"), QStringLiteral("Work"), true)};
    coordinator().refreshConnectionMetadata();
    open();
    SystemCalendarSection *section = systemSection();
    SettingsView &v = view();
    EXPECT_EQ(section->statusRow()->title(), QStringLiteral("System Calendar"));
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("Status: Authorized"));
    EXPECT_EQ(section->statusRow()->subtitleColor(), SettingsStyle::green());
    // Authorised but off: the switch, one rule and the footer; no list.
    EXPECT_TRUE(shown(section->enabledSwitch(), &v));
    EXPECT_FALSE(section->enabledSwitch()->isChecked());
    EXPECT_FALSE(shown(section->calendarsBlock(), &v));
    EXPECT_FALSE(shown(section->grantButton(), &v));

    // Turning it on asks for access and syncs.
    section->enabledSwitch()->click();
    // Both conditions are needed. Before the sync has begun, isSyncing() is false as well, and the
    // setting by itself does not tell that the calendars have arrived.
    ASSERT_TRUE(waitUntil([&] { return settings->settings().systemCalendarEnabled && !coordinator().isSyncing(); }));
    EXPECT_TRUE(shown(section->calendarsBlock(), &v));
    ASSERT_EQ(section->checklist()->rows().size(), 1);
    // Turning it off is immediate.
    section->enabledSwitch()->click();
    // Checked without waiting: the setting, the coordinator's list and the block on the page all
    // change within the click.
    EXPECT_FALSE(settings->settings().systemCalendarEnabled);
    EXPECT_TRUE(coordinator().systemCalendars().isEmpty());
    EXPECT_FALSE(shown(section->calendarsBlock(), &v));

    // A desktop without a calendar store.
    system->available = false;
    // The section is not told to refresh here; it has to follow the coordinator by itself. The
    // grant button then takes the place of the switch.
    coordinator().refreshConnectionMetadata();
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("Status: Restricted"));
    EXPECT_EQ(section->statusRow()->subtitleColor(), SettingsStyle::secondary());
    EXPECT_TRUE(shown(section->grantButton(), &v));
    EXPECT_FALSE(shown(section->enabledSwitch(), &v));
    EXPECT_FALSE(shown(section->privacyButton(), &v));
}

TEST_F(CalendarsTabTests, EmptyListAndTheDesktopsAccountsPanel)
{
    // Switched on with no sources set up, so the list is there but has no rows.
    change([](AppSettings &s) { s.systemCalendarEnabled = true; });
    coordinator().refreshConnectionMetadata();
    open();
    SystemCalendarSection *section = systemSection();
    EXPECT_TRUE(shown(section->checklist()->emptyLabel(), &view()));
    EXPECT_EQ(section->checklist()->emptyLabel()->text(),
              QStringLiteral("No system calendars found. Check Settings -> Online Accounts."));
    // Without the panel installed there is no link to it.
    EXPECT_FALSE(shown(section->onlineAccountsLink(), &view()));

    launcher->installed = {QStringLiteral("gnome-control-center")};
    // Installing a program sends no signal to the section, so it has to be told to look again.
    section->refresh();
    ASSERT_TRUE(shown(section->onlineAccountsLink(), &view()));
    EXPECT_EQ(section->onlineAccountsLink()->text(), QStringLiteral("Online Accounts\u2026"));
    EXPECT_EQ(systemCalendarAccountsLine, QLatin1String("Sync Nextcloud, Exchange, or Google accounts via the desktop"));
    section->onlineAccountsLink()->click();
    // Guards the first() call below, which needs a recorded launch.
    ASSERT_EQ(launcher->launches.size(), 1);
    EXPECT_EQ(launcher->launches.first().arguments, QStringList{QStringLiteral("online-accounts")});
    // The calendar privacy pane does not exist here: its button opens nothing.
    section->privacyButton()->click();
    // The count is still the one launch from the link above, and no address was opened either.
    EXPECT_EQ(launcher->launches.size(), 1);
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(CalendarsTabTests, ChecklistRowsTickTheSelectionAndSync)
{
    // The sources cover three cases: a default calendar, a colour with five hex digits, which
    // QColor does not accept, and one with neither colour nor account name. They are given as
    // Work, Odd, Bare so that the sorted order, Work, Bare, Odd, differs from the input.
    system->sources = {systemCalendar(QStringLiteral("work"), QStringLiteral("Work"), true),
                       systemCalendar(QStringLiteral("odd"), QStringLiteral("Odd"), false, QStringLiteral("#12345")),
                       {QStringLiteral("bare"), QStringLiteral("Bare"), QString(), std::nullopt, false}};
    change([](AppSettings &s) { s.systemCalendarEnabled = true; });
    coordinator().refreshConnectionMetadata();
    sync();
    open();
    // The default calendar first, then by title.
    const QList<CalendarCheckRow *> rows = systemSection()->checklist()->rows();
    // Stops the test before the rows are indexed if one is missing.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->calendar().title, QStringLiteral("Work"));
    EXPECT_EQ(rows[1]->calendar().title, QStringLiteral("Bare"));
    EXPECT_EQ(rows[2]->calendar().title, QStringLiteral("Odd"));
    EXPECT_TRUE(rows[0]->calendar().isPrimary);
    EXPECT_EQ(rows[0]->dotColor(), QColor(0x35, 0x84, 0xe4));
    // A colour that is no colour gets the accent dot; an empty account name shows nothing.
    EXPECT_EQ(rows[2]->dotColor(), SettingsStyle::accent());
    EXPECT_EQ(rows[1]->dotColor(), SettingsStyle::accent());
    EXPECT_TRUE(rows[0]->showsAccountName());
    EXPECT_FALSE(rows[1]->showsAccountName());

    // The ID and the selection are noted first, so the checks hold whether the calendar starts out
    // ticked or not.
    const QString id = rows[1]->calendar().id;
    const bool before = settings->isCalendarSelected(id);
    const auto syncedBefore = coordinator().lastSyncDate();
    // The sync date comes from the test clock. If the clock stood still, the new date would equal
    // the old one and the wait below could not succeed.
    clock->advance(5);
    rows[1]->click();
    ASSERT_TRUE(waitUntil([&] { return coordinator().lastSyncDate() != syncedBefore; }));
    EXPECT_EQ(settings->isCalendarSelected(id), !before);
    EXPECT_EQ(rows[1]->isChecked(), !before);
    rows[1]->click();
    // The second click is checked without waiting for its sync, so the selection itself has to
    // change at once.
    EXPECT_EQ(settings->isCalendarSelected(id), before);
}

TEST_F(CalendarsTabTests, GoogleSubtitleFollowsAccountsAndCredentials)
{
    // Inputs and expected text for googleStatusSubtitle(), which is called directly and needs no
    // view. The last field of the credentials tells whether the client is the bundled one.
    struct Case {
        QList<GoogleAccountInfo> accounts;
        ResolvedGoogleOAuthCredentials resolved;
        QString text;
    };
    const GoogleAccountInfo ada{QStringLiteral("ada"), QStringLiteral("ada@example.com")};
    // Accounts come before credentials: with one connected, the text names it even though no
    // client is given. From two accounts on, only their number counts, and the same account listed
    // three times gives 3.
    const QList<Case> cases{
        {{}, {}, "Add a Google Desktop OAuth Client ID below"},
        {{}, {QStringLiteral("mine"), QString(), false}, "Custom OAuth client configured"},
        {{}, {QStringLiteral("bundled"), QString(), true}, "Ready \u2014 click Connect Google to sign in"},
        {{ada}, {}, "Connected as ada@example.com"},
        {{ada, ada, ada}, {}, "3 accounts connected"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(googleStatusSubtitle(c.accounts, c.resolved), c.text);
}

TEST_F(CalendarsTabTests, NothingConfiguredShowsTheOpenFieldsAndNoWayToConnect)
{
    open();
    GoogleCalendarSection *section = googleSection();
    SettingsView &v = view();
    EXPECT_EQ(section->statusRow()->subtitleColor(), SettingsStyle::secondary());
    EXPECT_TRUE(shown(section->connectButton(), &v));
    // Without a client ID the button stays visible but cannot be clicked.
    EXPECT_FALSE(section->connectButton()->isEnabled());
    EXPECT_FALSE(shown(section->enabledSwitch(), &v));
    EXPECT_FALSE(shown(section->customCredentialsHeader(), &v));
    // There is no bundled client to override, so the fields stand open without the header that
    // would fold them away.
    EXPECT_TRUE(shown(section->oauthFields(), &v));
    QLineEdit *id = section->oauthFields()->clientIDField();
    QLineEdit *secret = section->oauthFields()->clientSecretField();
    EXPECT_EQ(id->placeholderText(), QStringLiteral("Google OAuth Client ID (e.g. 12345-abc.apps.googleusercontent.com)"));
    EXPECT_EQ(secret->placeholderText(),
              QStringLiteral("Client Secret (optional \u2014 required for Desktop app OAuth clients)"));
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password);

    showActive();
    typeInto(id, QStringLiteral("my-client"));
    // The text is stored as it is typed, with no Return or change of focus, and the subtitle and
    // button follow at once.
    EXPECT_EQ(settings->settings().googleClientID, QStringLiteral("my-client"));
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("Custom OAuth client configured"));
    EXPECT_TRUE(section->connectButton()->isEnabled());
    typeInto(secret, QStringLiteral("s3cret"));
    EXPECT_EQ(settings->settings().googleClientSecret, QStringLiteral("s3cret"));
    // Never written to the settings file.
    QFile file(settings->storagePath());
    // The file has to open for the next check to mean anything, since reading from a closed file
    // gives no bytes and the secret would seem absent.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));

    // Cleared, the field stores the empty text.
    id->setFocus();
    // With the whole text selected, one Backspace clears it.
    id->selectAll();
    pressKey(id, Qt::Key_Backspace);
    EXPECT_EQ(settings->settings().googleClientID, QString());
}

TEST_F(CalendarsTabTests, TypingAnOverrideKeepsTheFieldAndItsFocusWhenTheBundledClientGivesWay)
{
    // Set up before the page opens, so that the section starts with the bundled client and its
    // folded fields.
    bundleClient(QStringLiteral("bundled-client"));
    open();
    GoogleCalendarSection *section = googleSection();
    SettingsView &v = view();
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("Ready \u2014 click Connect Google to sign in"));
    EXPECT_TRUE(shown(section->customCredentialsHeader(), &v));
    EXPECT_FALSE(shown(section->oauthFields(), &v));

    section->customCredentialsHeader()->click();
    // The open state is kept in the view's state and not only in the header widget.
    EXPECT_TRUE(v.state().showCustomOAuth);
    ASSERT_TRUE(shown(section->oauthFields(), &v));
    // This pointer is used again after the layout has changed. The section must therefore keep the
    // same line edit and only change what surrounds it; a replacement would leave the pointer
    // stale and lose the user's focus.
    QLineEdit *id = section->oauthFields()->clientIDField();
    EXPECT_EQ(id->placeholderText(), QStringLiteral("Override bundled Client ID (optional)"));
    EXPECT_EQ(section->oauthFields()->clientSecretField()->placeholderText(),
              QStringLiteral("Override Client Secret (optional)"));

    showActive();
    typeInto(id, QStringLiteral("abc"));
    // The typed client wins: the open fields with their plain placeholders, the same field still focused.
    EXPECT_FALSE(coordinator().resolvedGoogleCredentials().isBundled);
    EXPECT_FALSE(shown(section->customCredentialsHeader(), &v));
    EXPECT_TRUE(shown(id, &v));
    EXPECT_TRUE(id->hasFocus());
    EXPECT_EQ(id->text(), QStringLiteral("abc"));
    // The cursor stands behind the third letter, so the next key would carry on the word.
    EXPECT_EQ(id->cursorPosition(), 3);
    EXPECT_EQ(id->placeholderText(),
              QStringLiteral("Google OAuth Client ID (e.g. 12345-abc.apps.googleusercontent.com)"));
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("Custom OAuth client configured"));
}

TEST_F(CalendarsTabTests, GuideKeepsItsStateAndOpensTheConsoleOverHttps)
{
    open();
    GoogleOAuthFields *fields = googleSection()->oauthFields();
    EXPECT_FALSE(fields->guide()->isExpanded());
    fields->guide()->header()->click();
    // The guide's state is held by the view, which is what lets it outlast the widgets.
    EXPECT_TRUE(view().state().showGoogleSetupGuide);
    // The link is used through its pointer next, so a null one has to end the test here.
    ASSERT_NE(fields->consoleLink(), nullptr);
    fields->consoleLink()->click();
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.first().scheme(), QStringLiteral("https"));
    EXPECT_EQ(opener->opened.first().path(), QStringLiteral("/apis/credentials"));
    // Rebuilt views read the flag back.
    fields->refresh();
    EXPECT_TRUE(fields->guide()->isExpanded());
}

TEST_F(CalendarsTabTests, SignInWaitsInTheBrowserThenShowsTheAccount)
{
    // A client ID is needed first, as the connect button is disabled without one.
    change([](AppSettings &s) { s.googleClientID = QStringLiteral("mine"); });
    // Holds the sign-in open so that the waiting state can be checked. The backend keeps a pointer
    // to this local, so the gate is opened and the sign-in awaited before the test ends.
    Gate hold;
    google->signInGate = &hold;
    google->nextSignIn = FakeGoogleBackend::Account{{QStringLiteral("ada"), QStringLiteral("ada@example.com")},
                                             {googleCalendar(QStringLiteral("ada"), QStringLiteral("Team"))}};
    open();
    GoogleCalendarSection *section = googleSection();
    SettingsView &v = view();
    section->connectButton()->click();
    // The state changes within the click. The button is disabled while waiting, so a second click
    // cannot start another sign-in.
    ASSERT_TRUE(coordinator().isSigningInGoogle());
    EXPECT_EQ(section->connectButton()->text(), QStringLiteral("Waiting for browser\u2026"));
    EXPECT_TRUE(section->connectButton()->isBusy());
    EXPECT_FALSE(section->connectButton()->isEnabled());
    hold.open();
    // A sync follows the sign-in, and the account's checklist has its row only after that, so both
    // have to be finished.
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSigningInGoogle() && !coordinator().isSyncing(); }));

    // Nothing in this test switched Google on; the successful sign-in did.
    EXPECT_TRUE(settings->settings().googleEnabled);
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("Connected as ada@example.com"));
    EXPECT_EQ(section->statusRow()->subtitleColor(), SettingsStyle::green());
    EXPECT_TRUE(shown(section->enabledSwitch(), &v));
    EXPECT_TRUE(section->enabledSwitch()->isChecked());
    EXPECT_TRUE(shown(section->addAccountButton(), &v));
    // With an account present, the button for adding another replaces the connect button.
    EXPECT_FALSE(shown(section->connectButton(), &v));
    ASSERT_EQ(section->accountBlocks().size(), 1);
    ASSERT_EQ(section->accountBlocks().first()->checklist()->rows().size(), 1);

    // Switching Google off keeps the account and its block.
    section->enabledSwitch()->click();
    ASSERT_TRUE(waitUntil([&] { return !settings->settings().googleEnabled; }));
    EXPECT_EQ(section->accountBlocks().size(), 1);
}

TEST_F(CalendarsTabTests, AFailedSignInBringsTheOldLabelBackWithTheReason)
{
    change([](AppSettings &s) { s.googleClientID = QStringLiteral("mine"); });
    // A cancelled sign-in takes the same path as other failures here: the error banner appears and
    // the button is ready for another try.
    google->signInFailure = GoogleAuthError::cancelled();
    open();
    googleSection()->connectButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSigningInGoogle(); }));
    EXPECT_EQ(googleSection()->connectButton()->text(), QStringLiteral("Connect Google"));
    EXPECT_TRUE(googleSection()->connectButton()->isEnabled());
    EXPECT_TRUE(shown(view().errorBanner(), &view()));
}

TEST_F(CalendarsTabTests, DisconnectRemovesTheBlockFromInsideItsOwnClick)
{
    // Two accounts, so that the first disconnect leaves one behind and the second leaves none.
    google->addAccount(QStringLiteral("ada@example.com"), {});
    google->addAccount(QStringLiteral("bob@example.com"), {QStringLiteral("Team")});
    change([](AppSettings &s) {
        s.googleEnabled = true;
        s.googleClientID = QStringLiteral("mine");
    });
    coordinator().refreshConnectionMetadata();
    open();
    GoogleCalendarSection *section = googleSection();
    ASSERT_EQ(section->accountBlocks().size(), 2);
    EXPECT_EQ(section->statusRow()->subtitle(), QStringLiteral("2 accounts connected"));
    // Calendars not loaded yet.
    EXPECT_TRUE(shown(section->accountBlocks().first()->checklist()->emptyLabel(), &view()));
    EXPECT_EQ(section->accountBlocks().first()->checklist()->emptyLabel()->text(),
              QStringLiteral("Click Sync Now to load calendars for this account."));

    // The click removes the block that holds the clicked button. The button must outlive its own
    // signal, so the block cannot be destroyed on the spot. Processing events afterwards lets work
    // posted by the click run before the blocks are counted.
    section->accountBlocks().first()->disconnectButton()->click();
    QApplication::processEvents();
    ASSERT_EQ(section->accountBlocks().size(), 1);
    EXPECT_EQ(section->accountBlocks().first()->account().email, QStringLiteral("bob@example.com"));
    // Google stays on as long as one account is left.
    EXPECT_TRUE(settings->settings().googleEnabled);

    // The list is read again because its first entry is now the other account; the earlier block
    // must not be used any more.
    section->accountBlocks().first()->disconnectButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(section->accountBlocks().isEmpty());
    // Losing the last account also switches Google off, and the connect button comes back.
    EXPECT_FALSE(settings->settings().googleEnabled);
    EXPECT_TRUE(shown(section->connectButton(), &view()));
}

} // namespace
} // namespace velmo::test
