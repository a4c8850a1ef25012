/*
 * Lets the user type an OAuth client ID and secret and read a folding guide to creating them.
 * Edits go straight to the settings store, and refresh brings stored values back into the fields.
 * Whether the guide is open is kept in the shared view state, written when the user folds it and
 * read again by refresh. The signals used for saving fire for user actions alone, so a refresh
 * does not save anything back.
 */
#include "Settings/GoogleOAuthFields.h"

#include "Platform/UrlOpener.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/SettingsStore.h"
#include "Settings/DisclosureGroup.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace velmo {

GoogleOAuthFields::GoogleOAuthFields(CalendarSyncCoordinator &coordinator, SettingsViewState &state,
                                     UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_state(state), m_urlOpener(urlOpener)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_clientID = new QLineEdit(this);
    m_clientID->setFont(SettingsStyle::font(12.5));
    m_clientSecret = new QLineEdit(this);
    m_clientSecret->setFont(SettingsStyle::font(12.5));
    m_clientSecret->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_clientID);
    layout->addWidget(m_clientSecret);
    // textEdited is emitted for typing, not for setText, so text placed in the field by the
    // program does not come back here as an edit.
    connect(m_clientID, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_coordinator.settingsStore()->modifySettings([&](AppSettings &s) { s.googleClientID = text; });
    });
    connect(m_clientSecret, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_coordinator.settingsStore()->modifySettings([&](AppSettings &s) { s.googleClientSecret = text; });
    });

    // Created without a parent, because it is handed to the disclosure group below as its content.
    auto *steps = new QWidget;
    auto *stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 4, 0, 0);
    stepsLayout->setSpacing(5);
    const QFont caption = SettingsStyle::font(11);
    for (const char *line : {
             "1. Open Google Cloud Console and enable the Google Calendar API.",
             "2. Configure OAuth Consent Screen (External -> add your email as a Test User).",
             "3. Create Credentials -> OAuth client ID -> Application type: Desktop app.",
             // Velmo on Linux reads bundled credentials from app-info.json or the environment.
             "4. Put them in app-info.json (GoogleOAuthClientID / GoogleOAuthClientSecret) or the environment "
             "(GOOGLE_OAUTH_CLIENT_ID / GOOGLE_OAUTH_CLIENT_SECRET), or paste above.",
         }) {
        stepsLayout->addWidget(SettingsStyle::label(QString::fromUtf8(line), caption, SettingsStyle::secondary(),
                                                    steps, true));
    }
    const QUrl console(googleCloudCredentialsURL);
    // The link exists only for a valid https address. Otherwise m_consoleLink stays null, so users
    // of consoleLink() must allow for that.
    if (console.isValid() && console.scheme() == QLatin1String("https")) {
        m_consoleLink = new SettingsButton(QStringLiteral("Open Google Cloud Credentials"),
                                           SettingsButton::Kind::link, SettingsButton::Size::small, steps);
        m_consoleLink->setLabelFont(SettingsStyle::font(11, SettingsStyle::Weight::semibold));
        stepsLayout->addWidget(m_consoleLink, 0, Qt::AlignLeft);
        // The address is captured by value, because the local variable is gone by the time the
        // button is clicked.
        connect(m_consoleLink, &QAbstractButton::clicked, this, [this, console] { m_urlOpener.open(console); });
    }
    m_guide = new DisclosureGroup(QStringLiteral("How to create a Google OAuth Client ID"), steps, caption,
                                  SettingsStyle::primary(0.8), this);
    layout->addWidget(m_guide);
    // The group emits this only when the user folds it, so the setExpanded call in refresh does
    // not write to the state again.
    connect(m_guide, &DisclosureGroup::expandedChanged, this, [this](bool open) { m_state.showGoogleSetupGuide = open; });

    // Gives the fields the wording for a user's own client until the owner says that a bundled one
    // is in use. Both calls need the fields, and refresh also needs the guide, so they stand at
    // the end.
    setOverride(false);
    refresh();
}

void GoogleOAuthFields::setOverride(bool isOverride)
{
    // Placeholders show only in an empty field, so switching the wording leaves typed text, cursor
    // and focus as they are.
    m_clientID->setPlaceholderText(isOverride
                                       ? QStringLiteral("Override bundled Client ID (optional)")
                                       : QStringLiteral("Google OAuth Client ID (e.g. 12345-abc.apps.googleusercontent.com)"));
    m_clientSecret->setPlaceholderText(
        isOverride ? QStringLiteral("Override Client Secret (optional)")
                   : QStringLiteral("Client Secret (optional \u2014 required for Desktop app OAuth clients)"));
}

void GoogleOAuthFields::refresh()
{
    const AppSettings &settings = m_coordinator.settingsStore()->settings();
    showFieldText(m_clientID, settings.googleClientID);
    showFieldText(m_clientSecret, settings.googleClientSecret);
    // The view state decides, and the guide is touched only when it differs, so a refresh after a
    // keystroke leaves an open guide alone.
    if (m_guide->isExpanded() != m_state.showGoogleSetupGuide)
        m_guide->setExpanded(m_state.showGoogleSetupGuide);
}

} // namespace velmo
