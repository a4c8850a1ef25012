#include "SettingsTestSupport.h"

#include "Settings/BusySpinner.h"
#include "Settings/DisclosureGroup.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"
#include "Settings/UpdatesCard.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace velmo::test {
namespace {

using UpdatesCardTests = SettingsFixture;

AppUpdateRelease release(std::optional<QString> notes = std::nullopt)
{
    AppUpdateRelease r;
    r.version = QStringLiteral("1.5.0-beta");
    r.releaseNotes = notes;
    r.downloadURL = QUrl(QStringLiteral("https://updates.example.invalid/velmo.zip"));
    return r;
}

const QUrl kFeed(QStringLiteral("https://updates.example.invalid/velmo/latest.json"));

TEST(RelativeCheckedText, JustNowUnderFortyFiveSecondsThenTheFormatter)
{
    const QDateTime now = at(12, 0);
    EXPECT_EQ(relativeCheckedText(now.addSecs(-44), now), QStringLiteral("just now"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(300), now), QStringLiteral("just now"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(-45), now), QStringLiteral("45 seconds ago"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(-300), now), QStringLiteral("5 minutes ago"));
    EXPECT_EQ(relativeCheckedText(now.addSecs(-3600), now), QStringLiteral("1 hour ago"));
    EXPECT_EQ(relativeCheckedText(now.addDays(-2), now), QStringLiteral("2 days ago"));
}

TEST_F(UpdatesCardTests, HeaderFollowsTheStatus)
{
    feed = {kFeed, false};
    UpdatesCard *card = view().updatesCard();
    SettingsView &v = view();
    struct Case {
        AppUpdateStatus status;
        QString title;
        QString subtitle;
        std::optional<SettingsSymbol> badge;
        int action; // 0 check now, 1 update, 2 spinner
    };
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
    for (const Case &c : cases) {
        updater->setStatus(c.status);
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(card->primaryTitle(), c.title);
        EXPECT_EQ(card->subtitle(), c.subtitle);
        EXPECT_EQ(card->badgeSymbol(), c.badge);
        EXPECT_EQ(shown(card->checkNowButton(), &v), c.action == 0);
        EXPECT_EQ(shown(card->updateButton(), &v), c.action == 1);
        EXPECT_EQ(shown(card->spinner(), &v), c.action == 2);
        EXPECT_EQ(shown(card->progressBar(), &v), c.status.kind() == AppUpdateStatus::Kind::downloading);
        EXPECT_EQ(card->subtitleColor() == SettingsStyle::orange(),
                  c.status.kind() == AppUpdateStatus::Kind::error);
    }
    updater->setStatus(AppUpdateStatus::downloading(release(), 0.456));
    EXPECT_EQ(card->progressBar()->value(), 456);
}

TEST_F(UpdatesCardTests, IdleLineTellsWhatTheFeedAndTheChecksAreDoing)
{
    UpdatesCard *card = view().updatesCard();
    EXPECT_EQ(card->subtitle(), QStringLiteral("Configure an update feed URL below once your site is live"));
    EXPECT_FALSE(card->checkNowButton()->isEnabled());

    feed = {kFeed, false};
    card->refresh();
    EXPECT_EQ(card->subtitle(), QStringLiteral("Automatic updates enabled"));
    EXPECT_TRUE(card->checkNowButton()->isEnabled());
    // Never a promise of automatic updates while automatic checks are off.
    card->automaticSwitch()->click();
    EXPECT_EQ(automaticChanges, (QList<bool>{false}));
    EXPECT_FALSE(settings->settings().automaticallyCheckForUpdates);
    EXPECT_EQ(card->subtitle(), QStringLiteral("Automatic checks are off"));

    lastChecked = clock->now().addSecs(-600);
    card->refresh();
    EXPECT_EQ(card->subtitle(), QStringLiteral("Last checked 10 minutes ago"));
}

TEST_F(UpdatesCardTests, ActionsHandTheCarriedReleaseBack)
{
    feed = {kFeed, false};
    UpdatesCard *card = view().updatesCard();
    card->checkNowButton()->click();
    EXPECT_EQ(checks, 1);
    updater->setStatus(AppUpdateStatus::available(release(QStringLiteral("  Faster sync.\n"))));
    card->updateButton()->click();
    ASSERT_EQ(installs.size(), 1);
    EXPECT_EQ(installs.first(), release(QStringLiteral("  Faster sync.\n")));
    EXPECT_TRUE(shown(card->notesBlock(), &view()));
    // The notes as the feed gives them, untrimmed.
    EXPECT_EQ(card->notesLabel()->text(), QStringLiteral("  Faster sync.\n"));
    card->manualDownloadButton()->click();
    EXPECT_EQ(downloadPages.size(), 1);
}

TEST_F(UpdatesCardTests, NotesRowOnlyWithNotesAndDownloadsOnlyOverHttps)
{
    UpdatesCard *card = view().updatesCard();
    updater->setStatus(AppUpdateStatus::available(release(QStringLiteral(" \n\t "))));
    EXPECT_FALSE(shown(card->notesBlock(), &view()));
    updater->setStatus(AppUpdateStatus::available(release()));
    EXPECT_FALSE(shown(card->notesBlock(), &view()));

    AppUpdateRelease plain = release(QStringLiteral("Notes"));
    plain.downloadURL = QUrl(QStringLiteral("http://updates.example.invalid/velmo.zip"));
    updater->setStatus(AppUpdateStatus::available(plain));
    EXPECT_TRUE(shown(card->notesBlock(), &view()));
    card->manualDownloadButton()->click();
    EXPECT_TRUE(downloadPages.isEmpty());

    struct Case {
        QString download;
        std::optional<QString> dmg;
        std::optional<QString> opened;
    };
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
        const auto url = manualDownloadURL(r);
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

    feed = {kFeed, true};
    card->refresh();
    EXPECT_EQ(card->feedGroup()->title(), QStringLiteral("Custom Update Feed URL"));
    EXPECT_EQ(card->feedField()->placeholderText(), QStringLiteral("Override bundled feed URL (optional)"));
    EXPECT_EQ(card->feedHint()->text(), QStringLiteral("Bundled feed: ") + kFeed.toString());

    EXPECT_FALSE(card->feedGroup()->isExpanded());
    card->feedGroup()->header()->click();
    EXPECT_TRUE(view().state().showCustomUpdateFeed);
    showActive();
    typeInto(card->feedField(), QStringLiteral(" https://mine.example.invalid/f.json"));
    EXPECT_EQ(settings->settings().updateFeedURL, QStringLiteral(" https://mine.example.invalid/f.json"));
    EXPECT_TRUE(card->feedField()->hasFocus());
    EXPECT_EQ(card->feedField()->cursorPosition(), card->feedField()->text().size());
}

TEST_F(UpdatesCardTests, TheUpdatersOwnLinkResolvesTheFeedFromTheSettingsFirst)
{
    UpdaterLink link = UpdaterLink::forUpdater(*updater, *settings, *opener);
    change([](AppSettings &s) { s.updateFeedURL = QStringLiteral("  https://mine.example.invalid/f.json "); });
    EXPECT_EQ(link.resolvedFeed().url, QUrl(QStringLiteral("https://mine.example.invalid/f.json")));
    EXPECT_FALSE(link.resolvedFeed().isBundled);
    link.setAutomaticChecksEnabled(false);
    EXPECT_FALSE(settings->settings().automaticallyCheckForUpdates);
    AppUpdateRelease r = release();
    r.dmgURL = QUrl(QStringLiteral("file:///tmp/x"));
    link.openDownloadPage(r);
    EXPECT_TRUE(opener->opened.isEmpty());
    r.dmgURL.reset();
    link.openDownloadPage(r);
    EXPECT_EQ(opener->opened, (QList<QUrl>{r.downloadURL}));
}

} // namespace
} // namespace velmo::test
