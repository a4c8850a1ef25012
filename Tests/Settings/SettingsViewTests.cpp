/*
 * Checks the settings view as a whole: tab names, elapsed times, sidebar badges and status, the
 * error banner, row hover and the window around it. Most tests act on the fakes, the stores or the
 * coordinator, or emit a widget's signal, and then look at what the view shows; work that ends
 * later is waited for. The window tests have a controller build its own view over the fixture's
 * coordinator and updater, and leave the fixture's view() alone.
 */
#include "SettingsTestSupport.h"

#include "Settings/BreaksTab.h"
#include "Settings/ErrorBanner.h"
#include "Settings/GeneralTab.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsSidebar.h"
#include "OffscreenScreens.h"
#include "SettingsWindowController.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace velmo::test {
namespace {

using SettingsViewTests = SettingsFixture;

TEST(SettingsTab, RawValuesTitlesAndOrder)
{
    EXPECT_EQ(allSettingsTabs(), (QList<SettingsTab>{SettingsTab::general, SettingsTab::calendars, SettingsTab::breaks}));
    // Raw values are matched with their case: "Calendars" gives no tab at all instead of the
    // nearest one.
    EXPECT_EQ(settingsTabFromRawValue(QStringLiteral("calendars")), SettingsTab::calendars);
    EXPECT_EQ(settingsTabFromRawValue(QStringLiteral("Calendars")), std::nullopt);
    EXPECT_EQ(title(SettingsTab::breaks), QStringLiteral("Breaks"));
}

TEST(RelativeElapsedText, SecondsMinutesHoursDays)
{
    // Units that are zero are left out: 3600 gives "1 hr" with no minutes, and 125 = 2 * 60 + 5
    // gives "2 min, 5 sec". The unit changes exactly at 60, 3600 and 86400. A negative time, as
    // when the clock was set back, counts as 0.
    const QList<std::pair<qint64, QString>> cases{
        {0, "0 sec"},           {59, "59 sec"},           {60, "1 min"},   {125, "2 min, 5 sec"},
        {3600, "1 hr"},         {3720, "1 hr, 2 min"},    {86400, "1 day"}, {2 * 86400 + 3600, "2 days, 1 hr"},
        {-5, "0 sec"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(relativeElapsedText(seconds), text) << seconds;
}

TEST_F(SettingsViewTests, SidebarBadgesFollowSourcesBreaksAndUpdates)
{
    // Taken once before any change, so the checks below show that rows already built update
    // themselves.
    SettingsSidebar *sidebar = view().sidebar();
    EXPECT_EQ(sidebar->row(SettingsTab::calendars)->badge(), SidebarBadge::none());
    EXPECT_EQ(sidebar->row(SettingsTab::general)->badge(), SidebarBadge::none());
    EXPECT_EQ(sidebar->row(SettingsTab::breaks)->badge(), SidebarBadge::none());
    EXPECT_EQ(sidebar->versionText(), QStringLiteral("Velmo v1.4.2"));

    google->addAccount(QStringLiteral("a@example.com"), {});
    google->addAccount(QStringLiteral("b@example.com"), {});
    coordinator().refreshConnectionMetadata();
    change([](AppSettings &s) {
        s.systemCalendarEnabled = true;
        s.breakSettings.enabled = true;
    });
    // Two Google accounts and the system calendar, which counts as one, make 3.
    EXPECT_EQ(sidebar->row(SettingsTab::calendars)->badge(), SidebarBadge::number(3));
    EXPECT_EQ(sidebar->row(SettingsTab::breaks)->badge(), SidebarBadge::greenDot());

    AppUpdateRelease release;
    release.version = QStringLiteral("2.0.0");
    updater->setStatus(AppUpdateStatus::downloading(release, 0.3));
    // An update under way puts the dot on the general row; an update error has no badge, so the
    // dot goes again.
    EXPECT_EQ(sidebar->row(SettingsTab::general)->badge(), SidebarBadge::accentDot());
    updater->setStatus(AppUpdateStatus::error(QStringLiteral("x")));
    EXPECT_EQ(sidebar->row(SettingsTab::general)->badge(), SidebarBadge::none());
}

TEST_F(SettingsViewTests, SyncStatusLineCountsWhileTheWindowIsOpen)
{
    SettingsSidebar *sidebar = view().sidebar();
    EXPECT_EQ(sidebar->syncStatus(), QStringLiteral("Ready"));

    // Keeps the pass waiting in the account's calendar listing, so the state in between can be
    // checked. The fake holds only a pointer to the gate, which therefore has to live until the
    // pass is over.
    Gate hold;
    google->addAccount(QStringLiteral("a@example.com"), {QStringLiteral("Team")});
    google->listingGate = &hold;
    change([](AppSettings &s) { s.googleEnabled = true; });
    coordinator().refreshConnectionMetadata();
    // Not awaited here: the pass cannot end while the gate is shut, so waiting would never return.
    auto pass = coordinator().syncNow();
    ASSERT_TRUE(coordinator().isSyncing());
    EXPECT_EQ(sidebar->syncStatus(), QStringLiteral("Syncing\u2026"));
    EXPECT_FALSE(view().syncNowButton()->isEnabled());
    EXPECT_EQ(view().syncNowButton()->text(), QStringLiteral("Syncing\u2026"));
    hold.open();
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    // The manual clock has not moved since the pass, hence 0 seconds.
    EXPECT_EQ(sidebar->syncStatus(), QStringLiteral("Synced 0 sec ago"));
    EXPECT_TRUE(view().syncNowButton()->isEnabled());

    // The line counts on a view that is open, so it is shown before the clock moves. 65 seconds
    // read as "1 min, 5 sec", but the view has to refresh by itself, so the test waits for the
    // text.
    view().show();
    clock->advance(65);
    ASSERT_TRUE(waitUntil([&] { return sidebar->syncStatus() == QStringLiteral("Synced 1 min, 5 sec ago"); }, 3000));
}

TEST_F(SettingsViewTests, BannerShowsTheLastErrorOnGeneralAndCalendarsOnly)
{
    // The error comes before the view is built, so the banner has to read the coordinator's state
    // at the start and not just later changes.
    google->signInFailure = GoogleAuthError::missingClientID();
    await(coordinator().connectGoogle());
    ASSERT_TRUE(coordinator().lastError().has_value());
    SettingsView &v = view();
    EXPECT_TRUE(shown(v.errorBanner(), &v));
    EXPECT_EQ(v.errorBanner()->text(), *coordinator().lastError());
    v.selectTab(SettingsTab::calendars);
    EXPECT_TRUE(shown(v.errorBanner(), &v));
    EXPECT_TRUE(shown(v.syncNowButton(), &v));
    v.selectTab(SettingsTab::breaks);
    // Nothing has cleared the error; it is the breaks page that leaves out the banner and the sync
    // button.
    EXPECT_FALSE(shown(v.errorBanner(), &v));
    EXPECT_FALSE(shown(v.syncNowButton(), &v));
    EXPECT_EQ(v.headerTitle()->text(), QStringLiteral("Breaks"));
    EXPECT_TRUE(shown(v.breaksTab(), &v));
}

TEST_F(SettingsViewTests, BannerSaysAFailedSaveOnEveryPageUntilASaveSucceeds)
{
    SettingsView &v = view();
    // Where the files should be, folders stand in the way.
    ASSERT_TRUE(QDir().mkdir(settings->storagePath()));
    // mkdir() fails where something already exists, so these two lines also show that neither
    // store has written its file yet.
    ASSERT_TRUE(QDir().mkdir(meetings->storagePath()));
    change([](AppSettings &s) { s.skipAllDayEvents = false; });
    Meeting kept;
    kept.id = QUuid::createUuid();
    kept.title = QStringLiteral("Kept");
    kept.startTime = at(11, 0);
    meetings->add(kept);
    // Both messages appear, settings first, each on its own line, so one failure does not hide the
    // other.
    const QString expected = settings->saveError() + QLatin1Char('\n') + meetings->saveError();
    EXPECT_TRUE(settings->saveError().startsWith(QStringLiteral("Settings could not be saved: ")));
    // Unlike a sign-in error, a failed save is shown on the breaks page too.
    for (const SettingsTab tab : {SettingsTab::general, SettingsTab::calendars, SettingsTab::breaks}) {
        v.selectTab(tab);
        EXPECT_TRUE(shown(v.errorBanner(), &v)) << qPrintable(rawValue(tab));
        EXPECT_EQ(v.errorBanner()->text(), expected);
    }
    // With the folders gone a save can succeed again, but each error stays until its own store has
    // saved once more.
    QDir().rmdir(settings->storagePath());
    QDir().rmdir(meetings->storagePath());
    change([](AppSettings &s) { s.skipAllDayEvents = true; });
    // No meeting has this new id; the call is there to make the store save, which clears its
    // error.
    meetings->remove(QUuid::createUuid());
    EXPECT_FALSE(shown(v.errorBanner(), &v));
}

TEST_F(SettingsViewTests, NoBannerWithoutAnError)
{
    SettingsView &v = view();
    EXPECT_FALSE(shown(v.errorBanner(), &v));
    // A pass clears the error it started with.
    sync();
    EXPECT_FALSE(shown(v.errorBanner(), &v));
}

TEST_F(SettingsViewTests, HoverStaysOnTheRowThePointerReachedInEitherOrder)
{
    SettingsSidebar *sidebar = view().sidebar();
    SidebarTabRow *general = sidebar->row(SettingsTab::general);
    SidebarTabRow *calendars = sidebar->row(SettingsTab::calendars);
    // Emitting the signals by hand fixes their order, which a real pointer would not.
    Q_EMIT general->pointerEntered();
    // Enter of the next row before the leave of the first.
    Q_EMIT calendars->pointerEntered();
    // A leave may clear the hover only of its own row. If it cleared whichever row was lit,
    // calendars would go dark here with the pointer still on it.
    Q_EMIT general->pointerLeft();
    EXPECT_TRUE(calendars->isHovered());
    EXPECT_FALSE(general->isHovered());
    // And the other way round.
    Q_EMIT calendars->pointerLeft();
    Q_EMIT general->pointerEntered();
    EXPECT_TRUE(general->isHovered());
    EXPECT_FALSE(calendars->isHovered());
}

TEST_F(SettingsViewTests, OneWindowThatKeepsItsTabAndIgnoresLaterArguments)
{
    SettingsWindowController controller({clock, opener, pictures.get()});
    // The window is made by the first show(), not by the controller's constructor.
    EXPECT_EQ(controller.window(), nullptr);
    // One counter for each set of callbacks tells which set the view has kept.
    int firstPreviews = 0;
    int laterPreviews = 0;
    SettingsPreviews first;
    first.overlay = [&](double) { ++firstPreviews; };
    SettingsPreviews later;
    later.overlay = [&](double) { ++laterPreviews; };
    controller.show(&coordinator(), updater.get(), first);
    QWidget *window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmo Settings"));
    EXPECT_EQ(window->size(), QSize(740, 610));
    EXPECT_EQ(window->minimumSize(), QSize(660, 500));
    EXPECT_TRUE(window->isVisible());
    controller.view()->sidebar()->row(SettingsTab::breaks)->click();
    // Closing only hides the window: the same pointer is compared below, and the chosen tab is
    // still there when it shows again.
    window->close();
    EXPECT_FALSE(window->isVisible());

    controller.show(&coordinator(), updater.get(), later);
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller.view()->state().selectedTab, SettingsTab::breaks);
    // Back to the general page, where the pill is, before it is clicked.
    controller.view()->selectTab(SettingsTab::general);
    controller.view()->generalTab()->upcomingPill()->click();
    EXPECT_EQ(firstPreviews, 1);
    EXPECT_EQ(laterPreviews, 0);
}

// At 1, 1.5 and 2 times, the window's frame stays inside the screen's free
// area; where the view's least size does not fit, the view scrolls in the
// window.
TEST_F(SettingsViewTests, WindowStaysOnScreenAtEveryScale)
{
    // The screens belong to the whole process, so the original geometry is kept and put back at
    // the end for the tests that follow.
    const QRect original = QGuiApplication::primaryScreen()->geometry();
    // Sizes are in device pixels. 1920 by 1080 at 2.0 leaves 960 by 540, which still holds the
    // view; 1366 by 768 at 2.0 leaves 683 by 384, which is too low for it.
    const struct {
        QSize pixels;
        double scale;
        bool fits;
    } cases[] = {{{1920, 1080}, 1.0, true}, {{1920, 1080}, 1.5, true}, {{1920, 1080}, 2.0, true},
                 {{1366, 768}, 2.0, false}};
    for (const auto &[pixels, scale, expectFit] : cases) {
        ASSERT_TRUE(setOffscreenScreens({{QString(), QRect(QPoint(), pixels), scale}}));
        QApplication::processEvents();
        QScreen *screen = QGuiApplication::primaryScreen();
        // Qt reports the geometry divided by the scale, for example 1080 / 1.5 = 720. Without this
        // check a screen that did not change would make the rest meaningless.
        ASSERT_EQ(screen->geometry().height(), qRound(pixels.height() / scale)) << scale;
        // A new controller each round, so that the window is sized and placed for the screen just
        // set.
        SettingsWindowController controller({clock, opener, pictures.get()});
        controller.show(&coordinator(), updater.get(), {});
        QWidget *window = controller.window();
        QApplication::processEvents();
        const QRect available = screen->availableGeometry();
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << scale << ": " << window->frameGeometry().y() << "+" << window->frameGeometry().height() << " x "
            << window->frameGeometry().x() << "+" << window->frameGeometry().width() << " in " << available.width()
            << "x" << available.height();
        // The window must also stay on screen when the user shrinks it to its least size without
        // moving it.
        EXPECT_TRUE(available.contains(QRect(window->pos(), window->minimumSize()))) << scale;
        const auto *frame = window->findChild<QScrollArea *>();
        ASSERT_NE(frame, nullptr);
        // Measured from the real window and not taken from the table, so two things are checked:
        // the view can scroll exactly when it does not fit, and it fits exactly where expected.
        const bool fits = controller.view()->minimumHeight() <= window->height();
        EXPECT_EQ(frame->verticalScrollBar()->maximum() > 0, !fits) << scale;
        EXPECT_EQ(fits, expectFit) << scale;
        // The window goes before the next round changes the screen under it.
        controller.destroyWindow();
    }
    setOffscreenScreens({{QString(), original}});
}

TEST_F(SettingsViewTests, ShowingTheViewRereadsTheConnections)
{
    SettingsView &v = view();
    // Added to the fake after the view was built, so the coordinator knows nothing of it until
    // showing the view makes it reread.
    google->addAccount(QStringLiteral("late@example.com"), {});
    EXPECT_TRUE(coordinator().googleAccounts().isEmpty());
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(coordinator().googleAccounts().size(), 1);
}

} // namespace
} // namespace velmo::test
