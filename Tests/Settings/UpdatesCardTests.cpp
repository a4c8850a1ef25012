/*
 * Drives the settings view's updates card and compares what it shows and does with the updater's
 * state. Some tests push a status straight into the updater to check wording, badge and visible
 * controls; others click the card's buttons and let the updater talk to a loopback HTTP server.
 * The settings, updater, fake clock and URL opener come from the shared fixture, so a change to
 * any of them must show on a card that is already built. Network steps run on the event loop, so
 * each test waits for the status to settle before reading the card.
 */
#include "SettingsTestSupport.h"

#include "LoopbackHTTPServer.h"
#include "Services/UpdateInstaller.h"

#include "Settings/BusySpinner.h"
#include "Settings/DisclosureGroup.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"
#include "Settings/UpdatesCard.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace velmo::test {
namespace {

using UpdatesCardTests = SettingsFixture;

// Leaves dmgURL unset, so the manual download falls back to downloadURL; without an argument the
// release has no notes at all, which differs from blank notes.
AppUpdateRelease release(std::optional<QString> notes = std::nullopt)
{
    AppUpdateRelease r;
    r.version = QStringLiteral("1.5.0-beta");
    r.releaseNotes = notes;
    r.downloadURL = QUrl(QStringLiteral("https://updates.example.invalid/velmo.zip"));
    return r;
}

const QUrl kFeed(QStringLiteral("https://updates.example.invalid/velmo/latest.json"));

// A minimal feed answer; tests that need notes or other addresses parse it and insert more fields.
QByteArray feedDocument(const QString &version, qint64 build)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                     {QStringLiteral("build"), build},
                                     {QStringLiteral("downloadURL"), QStringLiteral("https://updates.example.invalid/v.zip")}})
        .toJson();
}

// Pins the boundary from both sides: an age of 44 seconds is still "just now", while 45 seconds
// already goes to the formatter.
TEST(RelativeCheckedText, JustNowUnderFortyFiveSecondsThenTheFormatter)
{
    const QDateTime now = at(12, 0);
    EXPECT_EQ(relativeCheckedText(now.addSecs(-44), now), QStringLiteral("just now"));
    // A check time five minutes ahead of now, as after the clock is set back, has a negative age
    // and must read "just now", not a time in the future.
    EXPECT_EQ(relativeCheckedText(now.addSecs(300), now), QStringLiteral("just now"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(-45), now), QStringLiteral("45 seconds ago"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(-300), now), QStringLiteral("5 minutes ago"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(-3600), now), QStringLiteral("1 hour ago"));
    EXPECT_EQ(relativeCheckedText(now.addDays(-2), now), QStringLiteral("2 days ago"));
}

TEST_F(UpdatesCardTests, HeaderFollowsTheStatus)
{
    // The idle case at the end of the table needs a feed URL; without one its subtitle would ask
    // for a URL instead.
    change([](AppSettings &s) { s.updateFeedURL = kFeed.toString(); });
    UpdatesCard *card = view().updatesCard();
    SettingsView &v = view();
    struct Case {
        AppUpdateStatus status;
        QString title;
        QString subtitle;
        std::optional<SettingsSymbol> badge;
        int action; // 0 check now, 1 update, 2 spinner
    };
    // The percentage is cut, not rounded: 0.456 reads 45% where rounding would give 46%, and 0.999
    // stays at 99%, so the text does not claim 100% before the download ends.
    const QList<Case> cases{
        {AppUpdateStatus::upToDate(clock->now().addSecs(-10)), "Velmo is up to date",
         "Version 1.4.2 \u2022 Last checked just now", SettingsSymbol::checkmarkCircleFill, 0},
        {AppUpdateStatus::available(release()), "Velmo v1.5.0-beta is available",
         "You have v1.4.2 \u2014 ready to install and relaunch", SettingsSymbol::arrowDownCircleFill, 1},
        {AppUpdateStatus::downloading(release(), 0.456), "Downloading Velmo v1.5.0-beta\u2026",
         "45% downloaded \u2022 Verifying SHA-256 & signature", SettingsSymbol::arrowDownCircleFill, 2},
        {AppUpdateStatus::downloading(release(), 0.999), "Downloading Velmo v1.5.0-beta\u2026",
         "99% downloaded \u2022 Verifying SHA-256 & signature", SettingsSymbol::arrowDownCircleFill, 2},
        {AppUpdateStatus::installing(release()), "Installing Velmo v1.5.0-beta\u2026",
         "Verifying signature and relaunching Velmo\u2026", SettingsSymbol::arrowDownCircleFill, 2},
        {AppUpdateStatus::error(QStringLiteral("The feed answered 404.\nTry again later.")), "Update check failed",
         "The feed answered 404.\nTry again later.", SettingsSymbol::exclamationmarkCircleFill, 0},
        {AppUpdateStatus::checking(), "Checking for updates\u2026", "Contacting update server\u2026", std::nullopt, 2},
        {AppUpdateStatus::idle(), "Velmo v1.4.2", "Automatic updates enabled", std::nullopt, 0},
    };
    // All statuses run through the same card, so each case also proves that the controls and badge
    // left by the one before it are gone.
    for (const Case &c : cases) {
        updater->setStatus(c.status);
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(card->primaryTitle(), c.title);
        EXPECT_EQ(card->subtitle(), c.subtitle);
        EXPECT_EQ(card->badgeSymbol(), c.badge);
        // Exactly one of the three controls may be visible, so the action number is checked
        // against each of them.
        EXPECT_EQ(shown(card->checkNowButton(), &v), c.action == 0);
        EXPECT_EQ(shown(card->updateButton(), &v), c.action == 1);
        EXPECT_EQ(shown(card->spinner(), &v), c.action == 2);
        // Checking and installing show the spinner too, but the bar belongs to downloading alone.
        EXPECT_EQ(shown(card->progressBar(), &v), c.status.kind() == AppUpdateStatus::Kind::downloading);
        // Comparing two truth values checks both directions: orange for an error, and not orange
        // for any other status.
        EXPECT_EQ(card->subtitleColor() == SettingsStyle::orange(),
                  c.status.kind() == AppUpdateStatus::Kind::error);
    }
    // The bar counts in thousandths, so 0.456 gives 456, finer than the 45% in the text.
    updater->setStatus(AppUpdateStatus::downloading(release(), 0.456));
    EXPECT_EQ(card->progressBar()->value(), 456);
}

TEST_F(UpdatesCardTests, IdleLineTellsWhatTheFeedAndTheChecksAreDoing)
{
    LoopbackHTTPServer server;
    // Captured by reference, so the same route can start to fail later in the test.
    int answer = 200;
    // The feed offers 1.4.2, the version already running, so a successful check ends as up to
    // date.
    server.on(QStringLiteral("/latest.json"), [&](const RecordedRequest &) {
        return FakeResponse::json(feedDocument(QStringLiteral("1.4.2"), 57), answer);
    });
    UpdatesCard *card = view().updatesCard();
    EXPECT_EQ(card->subtitle(), QStringLiteral("Configure an update feed URL below once your site is live"));
    EXPECT_FALSE(card->checkNowButton()->isEnabled());

    // The card is not fetched again: the new URL must reach the existing one and enable its
    // button.
    change([&](AppSettings &s) { s.updateFeedURL = server.url(QStringLiteral("/latest.json")).toString(); });
    EXPECT_EQ(card->subtitle(), QStringLiteral("Automatic updates enabled"));
    EXPECT_TRUE(card->checkNowButton()->isEnabled());
    // Never a promise of automatic updates while automatic checks are off.
    card->automaticSwitch()->click();
    EXPECT_FALSE(settings->settings().automaticallyCheckForUpdates);
    EXPECT_EQ(card->subtitle(), QStringLiteral("Automatic checks are off"));

    // A check that finds nothing newer, then a background check that fails:
    // the card keeps the moment of the last check that worked.
    card->checkNowButton()->click();
    // Read before the event loop runs, so the click itself must already have moved the status to
    // checking. The wait below relies on that too, since it would end at once if the updater were
    // not yet busy.
    EXPECT_EQ(card->primaryTitle(), QStringLiteral("Checking for updates\u2026"));
    ASSERT_TRUE(waitUntil([&] { return !updater->status().isBusy(); }));
    EXPECT_EQ(card->primaryTitle(), QStringLiteral("Velmo is up to date"));
    // 600 seconds on the fake clock are the ten minutes expected in the last line.
    clock->advance(600);
    answer = 500;
    // A failed background check falls back to idle rather than to an error, so the 500 answer
    // leaves no failure message on the card.
    await(updater->checkForUpdates(false));
    EXPECT_EQ(updater->status(), AppUpdateStatus::idle());
    EXPECT_EQ(card->subtitle(), QStringLiteral("Last checked 10 minutes ago"));
}

// Walks one release through the whole chain: check, available, manual download, then update,
// download, install and the final error.
TEST_F(UpdatesCardTests, CheckNowAndUpdateAndRelaunchGoThroughTheRealUpdater)
{
    LoopbackHTTPServer server;
    const QByteArray archive(300 * 1024, 'z');
    server.on(QStringLiteral("/latest.json"), [&](const RecordedRequest &) {
        // Insert replaces the placeholder downloadURL with one on this server, so the updater can
        // fetch the archive locally.
        QJsonObject feed = QJsonDocument::fromJson(feedDocument(QStringLiteral("1.5.0"), 60)).object();
        feed.insert(QStringLiteral("releaseNotes"), QStringLiteral("Faster sync."));
        feed.insert(QStringLiteral("downloadURL"), server.url(QStringLiteral("/velmo-1.5.0.zip")).toString());
        // Given along with downloadURL to show that the manual button prefers it.
        feed.insert(QStringLiteral("dmgURL"), QStringLiteral("https://updates.example.invalid/velmo-1.5.0"));
        return FakeResponse::json(QJsonDocument(feed).toJson());
    });
    server.on(QStringLiteral("/velmo-1.5.0.zip"), [&](const RecordedRequest &) {
        return FakeResponse{200, archive, {}};
    });
    change([&](AppSettings &s) { s.updateFeedURL = server.url(QStringLiteral("/latest.json")).toString(); });
    UpdatesCard *card = view().updatesCard();
    card->checkNowButton()->click();
    ASSERT_TRUE(waitUntil([&] { return updater->status().kind() == AppUpdateStatus::Kind::available; }));
    EXPECT_EQ(card->primaryTitle(), QStringLiteral("Velmo v1.5.0 is available"));
    EXPECT_TRUE(shown(card->updateButton(), &view()));
    EXPECT_EQ(card->notesLabel()->text(), QStringLiteral("Faster sync."));

    // Manual download only hands an address to the opener; the release stays available, so the
    // update button can still be used below.
    card->manualDownloadButton()->click();
    EXPECT_EQ(opener->opened, (QList<QUrl>{QUrl(QStringLiteral("https://updates.example.invalid/velmo-1.5.0"))}));

    QStringList titles;
    // The title is read inside the signal, so the card must already match the new status when this
    // slot runs. Recording each change catches phases too short to be seen by polling.
    QObject::connect(updater.get(), &AppUpdater::statusChanged, card, [&] { titles.append(card->primaryTitle()); });
    card->updateButton()->click();
    // Error is the expected end here. Asserting it first also keeps titles.first() from being
    // called on an empty list when nothing happened.
    ASSERT_TRUE(waitUntil([&] { return updater->status().kind() == AppUpdateStatus::Kind::error; }));
    EXPECT_EQ(titles.first(), QStringLiteral("Downloading Velmo v1.5.0\u2026"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Installing Velmo v1.5.0\u2026")));
    // Until Velmo can replace itself, the card says so.
    EXPECT_EQ(card->subtitle(), QStringLiteral("Could not install update automatically: ") +
                                    UnavailableUpdateInstaller::unavailableReason());
    // One request for the whole test: neither the check nor the manual button fetches the archive.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/velmo-1.5.0.zip")).size(), 1);
}

TEST_F(UpdatesCardTests, NotesRowOnlyWithNotesAndDownloadsOnlyOverHttps)
{
    UpdatesCard *card = view().updatesCard();
    // Notes made only of spaces, tabs and line breaks count as no notes, so the row stays hidden.
    updater->setStatus(AppUpdateStatus::available(release(QStringLiteral(" \n\t "))));
    EXPECT_FALSE(shown(card->notesBlock(), &view()));
    updater->setStatus(AppUpdateStatus::available(release()));
    EXPECT_FALSE(shown(card->notesBlock(), &view()));

    AppUpdateRelease plain = release(QStringLiteral("Notes"));
    // Plain http is refused: the row with the button is shown because there are notes, but the
    // click opens nothing.
    plain.downloadURL = QUrl(QStringLiteral("http://updates.example.invalid/velmo.zip"));
    updater->setStatus(AppUpdateStatus::available(plain));
    EXPECT_TRUE(shown(card->notesBlock(), &view()));
    card->manualDownloadButton()->click();
    EXPECT_TRUE(opener->opened.isEmpty());

    struct Case {
        QString download;
        std::optional<QString> dmg;
        std::optional<QString> opened;
    };
    // A dmgURL that is present decides alone. With a file: address there, the result is empty even
    // though downloadURL is valid https; there is no fallback.
    const QList<Case> cases{
        {"https://a.example.invalid/v.zip", std::nullopt, "https://a.example.invalid/v.zip"},
        {"https://a.example.invalid/v.zip", "https://a.example.invalid/v.dmg", "https://a.example.invalid/v.dmg"},
        {"https://a.example.invalid/v.zip", "file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt, std::nullopt},
        {"ftp://a.example.invalid/v.zip", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        AppUpdateRelease r = release(QStringLiteral("Notes"));
        r.downloadURL = QUrl(c.download);
        if (c.dmg)
            r.dmgURL = QUrl(*c.dmg);
        const auto url = AppUpdater::downloadPageURL(r);
        // Presence is compared first and the text only when both sides have a value, so a mismatch
        // is reported without dereferencing an empty optional.
        EXPECT_EQ(url.has_value(), c.opened.has_value()) << c.download.toStdString();
        if (url && c.opened) {
            EXPECT_EQ(url->toString(), *c.opened);
        }
    }
}

TEST_F(UpdatesCardTests, FeedFieldNamesWhereTheFeedComesFromAndStoresWhatIsTyped)
{
    UpdatesCard *card = view().updatesCard();
    EXPECT_EQ(card->feedGroup()->title(), QStringLiteral("Update Feed URL"));
    EXPECT_EQ(card->feedField()->placeholderText(), QStringLiteral("https://updates.example.invalid/velmo/latest.json"));
    EXPECT_EQ(card->feedHint()->text(),
              QStringLiteral("Set VelmoUpdateFeedURL in app-info.json, or VELMO_UPDATE_FEED_URL in the environment, to bundle a feed."));

    // Switches to an updater whose bundled info names a feed, which turns the field into an
    // override. The card is fetched anew afterwards and the earlier pointer is not used again.
    useUpdater(QJsonObject{{QLatin1String(UpdateFeedResolver::infoPlistFeedURLKey), kFeed.toString()}});
    card = view().updatesCard();
    EXPECT_EQ(card->feedGroup()->title(), QStringLiteral("Custom Update Feed URL"));
    EXPECT_EQ(card->feedField()->placeholderText(), QStringLiteral("Override bundled feed URL (optional)"));
    EXPECT_EQ(card->feedHint()->text(), QStringLiteral("Bundled feed: ") + kFeed.toString());

    EXPECT_FALSE(card->feedGroup()->isExpanded());
    card->feedGroup()->header()->click();
    // Expansion is kept in the view's state, not just in the group widget.
    EXPECT_TRUE(view().state().showCustomUpdateFeed);
    // A widget has keyboard focus only in an active window, so the focus check below depends on
    // this.
    showActive();
    // The leading space must be stored as typed. Trimming it while the user types would rewrite
    // the field, and the last two checks make sure that saving the setting neither takes the focus
    // nor moves the cursor from the end.
    typeInto(card->feedField(), QStringLiteral(" https://mine.example.invalid/f.json"));
    EXPECT_EQ(settings->settings().updateFeedURL, QStringLiteral(" https://mine.example.invalid/f.json"));
    EXPECT_TRUE(card->feedField()->hasFocus());
    EXPECT_EQ(card->feedField()->cursorPosition(), card->feedField()->text().size());
}

} // namespace
} // namespace velmo::test
