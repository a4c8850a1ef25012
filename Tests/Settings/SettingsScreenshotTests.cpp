/*
 * Fills the fixture with calendars, an account, breaks and an update on offer, renders each tab
 * into an image, saves it under the build folder and checks that chosen headings are really drawn.
 * The state builds up along the way: the sign-in error is added only after the general tab has
 * been captured.
 */
#include "SettingsTestSupport.h"

#include "PictureChecks.h"
#include "Settings/SettingsTab.h"

namespace velmo::test {
namespace {

using SettingsScreenshots = SettingsFixture;

// One picture per tab, with enough state to show every kind of row.
TEST_F(SettingsScreenshots, EveryTabRendersOffscreen)
{
    // One source is the default and the other has a colour of its own, so the two rows differ.
    system->sources = {systemCalendar(QStringLiteral("work"), QStringLiteral("Work"), true),
                       systemCalendar(QStringLiteral("home"), QStringLiteral("Family"), false, QStringLiteral("#e66100"))};
    google->addAccount(QStringLiteral("ada@example.com"), {QStringLiteral("ada@example.com"), QStringLiteral("Team")},
                       QStringLiteral("ada@example.com"));
    change([](AppSettings &s) {
        s.systemCalendarEnabled = true;
        s.googleEnabled = true;
        s.googleClientID = QStringLiteral("12345-abc.apps.googleusercontent.com");
        s.breakSettings.enabled = true;
        s.characterTheme = CharacterTheme::quillet;
    });
    launcher->installed = {QStringLiteral("gnome-control-center")};
    // This replaces the updater and drops any view, so it has to come before the status is set and
    // before the first render().
    useUpdater(QJsonObject{{QLatin1String(UpdateFeedResolver::infoPlistFeedURLKey),
                            QStringLiteral("https://updates.example.invalid/velmo/latest.json")}});
    AppUpdateRelease release;
    release.version = QStringLiteral("1.5.0");
    release.releaseNotes = QStringLiteral("Quieter reminders on busy days and a new pigeon pose.");
    release.downloadURL = QUrl(QStringLiteral("https://updates.example.invalid/velmo-1.5.0.zip"));
    updater->setStatus(AppUpdateStatus::available(release));
    // The account went straight into the fake, so the coordinator has to reread its connections to
    // know about it.
    coordinator().refreshConnectionMetadata();
    sync();
    coordinator().updateBreakSettings(settings->settings().breakSettings);

    // Taller than the usual 610, so that more of the tab is laid out inside the picture.
    const QImage general = render(SettingsTab::general, 1160);
    keep(general, QStringLiteral("general"));
    expectTextsDrawn(general, view(), {QStringLiteral("Character"), QStringLiteral("Preview")});
    // What a blank picture would give there.
    QImage blank(general.size(), QImage::Format_ARGB32);
    // A check that cannot fail proves nothing: on plain white the same area must count 0 drawn
    // pixels.
    blank.fill(Qt::white);
    EXPECT_EQ(drawnPixels(blank, areaOf(blank, view(), *widgetShowing(view(), QStringLiteral("Character")))), 0);
    // The failed sign-in leaves the coordinator with an error, which the calendars picture then
    // shows in its banner.
    google->signInFailure = GoogleAuthError::cancelled();
    await(coordinator().connectGoogle());
    const QImage calendars = render(SettingsTab::calendars, 960);
    keep(calendars, QStringLiteral("calendars"));
    expectTextsDrawn(calendars, view(), {QStringLiteral("Google Calendar")});
    const QImage breaks = render(SettingsTab::breaks, 720);
    keep(breaks, QStringLiteral("breaks"));
    expectTextsDrawn(breaks, view(), {QStringLiteral("Schedule")});
    // At the window's smallest size nothing reaches past the pane.
    view().selectTab(SettingsTab::calendars);
    view().resize(660, 460);
    QApplication::processEvents();
    const QImage narrow = view().grab().toImage();
    keep(narrow, QStringLiteral("calendars-narrow"));
    expectTextsDrawn(narrow, view(), {QStringLiteral("Google Calendar")});
    EXPECT_NE(general, calendars);
    EXPECT_NE(calendars, breaks);
}

} // namespace
} // namespace velmo::test
