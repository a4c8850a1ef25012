/*
 * Tests the popover's view, its window and its update banner against the stores, scheduler, sync
 * and updater of the app fixture. Most tests click a button or change a store, then compare the
 * recorded callbacks, the store contents and the widgets' state. The fixture's clock stands at
 * 9:00, and the times expected from clicks are counted from there. Some tests put the view into a
 * real window to follow focus, pointer, closing and drawing, and the last one runs a check and a
 * download against a local HTTP server. A view that is a fixture member has to leave its window
 * before that window is destroyed.
 */
#include "AppTestSupport.h"
#include "AsyncTest.h"
#include "LoopbackHTTPServer.h"
#include "ManualReminderComposer.h"
#include "PictureChecks.h"
#include "SaveFailureLine.h"
#include "TrayPopup.h"
#include "TrayPopupView.h"
#include "UpcomingListView.h"
#include "UpcomingSection.h"
#include "UpdateBanner.h"

#include "Network/NetworkHttpClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velmo;
using namespace velmo::test;

namespace {

// Notes are absent unless given. That differs from notes that are present but hold no text, and
// the banner tests pass both.
AppUpdateRelease release(const QString &version, std::optional<QString> notes = std::nullopt)
{
    AppUpdateRelease r;
    r.version = version;
    r.build = 7;
    r.releaseNotes = std::move(notes);
    r.downloadURL = QUrl(QStringLiteral("https://updates.example.com/Velmo.zip"));
    return r;
}

// Writes the view's callbacks into one list in the order they come, so a test can compare a whole
// sequence such as dismiss, then settings. The view is a plain member here and not a heap object
// owned by a window.
struct PopoverFixture : AppFixture {
    QStringList calls;
    // Declared after the list its callbacks append to, so it is destroyed before that list, and
    // before the stores in the base class.
    TrayPopupView view{&store,
                            &scheduler,
                            &sync,
                            &updater,
                            [this] { calls.append(QStringLiteral("settings")); },
                            [this] { calls.append(QStringLiteral("quit")); },
                            clock};
    PopoverFixture()
    {
        view.dismiss = [this] { calls.append(QStringLiteral("dismiss")); };
    }
};

} // namespace

TEST(UpdateBanner, TextsFollowTheStatus)
{
    const AppUpdateRelease r = release(QStringLiteral("1.4.2-beta"), QStringLiteral("Faster sync\nand more"));
    EXPECT_EQ(UpdateBanner::titleText(r), QStringLiteral("Velmo v1.4.2-beta available"));
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::available(r)), QStringLiteral("Faster sync\nand more"));
    // Notes that are present but without text give no detail, just as absent notes do on the next
    // line.
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::available(release("2", QString()))), std::nullopt);
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::available(release("2"))), std::nullopt);
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::downloading(r, 0.42)), QStringLiteral("Downloading 42%…"));
    // The percentage is cut, not rounded: 0.999 makes 99.9 and shows as 99%, so a running download
    // does not read 100% too early.
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::downloading(r, 0.999)), QStringLiteral("Downloading 99%…"));
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::downloading(r, 0.02)), QStringLiteral("Downloading 2%…"));
    EXPECT_EQ(UpdateBanner::detailText(AppUpdateStatus::installing(r)), QStringLiteral("Installing & relaunching…"));
}

TEST(UpdateBanner, ShownOnlyWithAReleaseWithProgressWhileBusy)
{
    PopoverFixture f;
    UpdateBanner *banner = f.view.updateBanner();
    // None of these statuses is built with a release, so the banner has nothing to offer, not even
    // after an error.
    for (const AppUpdateStatus &status : {AppUpdateStatus::idle(), AppUpdateStatus::checking(),
                                          AppUpdateStatus::upToDate(at(8, 0)), AppUpdateStatus::error("x")}) {
        f.updater.setStatus(status);
        // isHidden reads the widget's own flag. The view is not on screen in this test, so
        // isVisible would be false for every status and prove nothing.
        EXPECT_TRUE(banner->isHidden());
    }
    f.updater.setStatus(AppUpdateStatus::available(release(QStringLiteral("1.5"))));
    EXPECT_FALSE(banner->isHidden());
    EXPECT_FALSE(banner->updateButton()->isHidden());
    EXPECT_TRUE(banner->progressIndicator()->isHidden());
    EXPECT_TRUE(banner->detailLabel()->isHidden()) << "no notes, no second line";
    (banner->updateButton())->click();
    // The button starts no download from here: it closes the popover and then opens the settings.
    EXPECT_EQ(f.calls, (QStringList{"dismiss", "settings"}));

    // This release has no notes either, so the detail line, hidden a moment ago, comes back for
    // the progress text alone.
    f.updater.setStatus(AppUpdateStatus::downloading(release(QStringLiteral("1.5")), 0.5));
    EXPECT_TRUE(banner->updateButton()->isHidden());
    EXPECT_FALSE(banner->progressIndicator()->isHidden());
    EXPECT_EQ(banner->detailLabel()->text(), QStringLiteral("Downloading 50%…"));
}

TEST(TrayPopupView, HeaderActionsCloseTheWindowFirst)
{
    PopoverFixture f;
    QStringList shown;
    // The reminder is written into the same list as the dismiss, so the list shows which came
    // first.
    f.scheduler.onReminderTriggered = [&](const ReminderEvent &event) {
        f.calls.append(QStringLiteral("overlay ") + event.meeting().title);
    };
    (f.view.previewButton())->click();
    ASSERT_EQ(f.calls.size(), 2);
    // The popover has to be gone before the overlay comes up. The second entry is the reminder,
    // whose title is left open.
    EXPECT_EQ(f.calls[0], QStringLiteral("dismiss"));
    ASSERT_TRUE(f.scheduler.activeReminder().has_value());
    EXPECT_EQ(f.scheduler.activeReminder()->meeting().startTime, at(9, 1)) << "a sample a minute ahead";

    f.calls.clear();
    (qobject_cast<QToolButton *>(f.view.settingsButton()))->click();
    EXPECT_EQ(f.calls, (QStringList{"dismiss", "settings"}));
    EXPECT_EQ(f.view.settingsButton()->toolTip(), QStringLiteral("Calendar & Sync Settings"));

    f.calls.clear();
    (f.view.quitButton())->click();
    // Quitting needs no dismiss before it, unlike the preview and the settings.
    EXPECT_EQ(f.calls, (QStringList{"quit"}));
}

TEST(TrayPopupView, TestInFiveSecondsAddsOneSavedReminderPerClick)
{
    PopoverFixture f;
    (f.view.testButton())->click();
    // One second between the clicks gives the reminders different starts, 9:00:05 and 9:00:06, so
    // the scheduler can be seen to fire each of them.
    f.clock->advance(1);
    (f.view.testButton())->click();
    EXPECT_EQ(f.calls, (QStringList{"dismiss", "dismiss"}));
    ASSERT_EQ(f.store.manualMeetings().size(), 2);
    const Meeting &test = f.store.manualMeetings().first();
    EXPECT_EQ(test.title, QStringLiteral("Fullscreen Overlay Test"));
    EXPECT_EQ(test.startTime, at(9, 0, 5));
    EXPECT_EQ(test.endTime, at(9, 30, 5));
    EXPECT_EQ(test.locationOrLink, QStringLiteral("https://meet.google.com"));
    EXPECT_EQ(test.reminderRule, ReminderRule::atStart());
    // Both have the same title and link, so the id is what must tell them apart.
    EXPECT_NE(f.store.manualMeetings()[0].id, f.store.manualMeetings()[1].id);
    // A second store over the same path knows only what is in the file, so this proves that both
    // clicks were saved.
    MeetingStore reopened(f.store.storagePath(), f.clock);
    EXPECT_EQ(reopened.manualMeetings().size(), 2);

    // Each fires once at its start.
    int fired = 0;
    f.scheduler.onReminderTriggered = [&](const ReminderEvent &) { ++fired; };
    // Ticks are given by hand, with a dismiss after the first two so that no earlier reminder is
    // still up when the next is due. The tick at 9:00:07 has nothing new to fire, and the count
    // stays at two.
    f.scheduler.tick(at(9, 0, 5));
    f.scheduler.dismissActiveReminder();
    f.scheduler.tick(at(9, 0, 6));
    f.scheduler.dismissActiveReminder();
    f.scheduler.tick(at(9, 0, 7));
    EXPECT_EQ(fired, 2);
}

TEST(TrayPopupView, AFailedSaveIsSaidWithItsReasonUntilASaveSucceeds)
{
    PopoverFixture f;
    TrayPopup window(&f.view);
    window.showAsWindow();
    EXPECT_FALSE(f.view.saveFailureLine()->isVisibleTo(&f.view));
    int resized = 0;
    // The window needs this signal to follow the height of the content when the failure line
    // appears or grows.
    QObject::connect(&f.view, &TrayPopupView::contentSizeChanged, [&] { ++resized; });

    // Where the files should be, folders stand in the way.
    ASSERT_TRUE(QDir().mkdir(f.store.storagePath()));
    // mkdir fails when something already exists at the path, so these asserts also prove that
    // neither file had been written before the failures begin.
    ASSERT_TRUE(QDir().mkdir(f.settings.storagePath()));
    f.store.add(meeting(QStringLiteral("Standup"), at(10, 0)));
    f.setShowBreaks(true);
    ASSERT_EQ(f.store.manualMeetings().size(), 1) << "kept in memory";
    EXPECT_TRUE(f.view.saveFailureLine()->isVisibleTo(&f.view));
    // Both failures share one label, the reminders' error above the settings' error, so neither
    // hides the other.
    EXPECT_EQ(f.view.saveFailureLine()->text(),
              f.store.saveError() + QLatin1Char('\n') + f.settings.saveError());
    EXPECT_TRUE(f.store.saveError().startsWith(QStringLiteral("Reminders could not be saved: ")));
    EXPECT_TRUE(f.settings.saveError().startsWith(QStringLiteral("Settings could not be saved: ")));
    EXPECT_GT(f.store.saveError().size(), QStringLiteral("Reminders could not be saved: ").size()) << "with the reason";
    // One change for the line appearing and one for its second error; more are allowed, since the
    // list grows too.
    EXPECT_GE(resized, 2);
    // Rows added to a shown list show once the event loop has run.
    runEventLoop(20);
    renderToArtifact(window, QStringLiteral("popover-save-failure"));

    QDir().rmdir(f.store.storagePath());
    QDir().rmdir(f.settings.storagePath());
    // Standup starts at 10:00, so a cutoff of 8:00 removes nothing. The call must still save,
    // because the earlier change is so far only in memory. Switching the breaks off does the same
    // for the settings, and the line goes only when both errors are cleared.
    f.store.clearPast(at(8, 0));
    f.setShowBreaks(false);
    EXPECT_FALSE(f.view.saveFailureLine()->isVisibleTo(&f.view));
    EXPECT_EQ(MeetingStore(f.store.storagePath(), f.clock).manualMeetings().size(), 1) << "the retry wrote it";
    // The view belongs to the fixture, not to the window.
    window.hide();
    // Qt deletes child widgets with their parent, and the window is destroyed before the fixture.
    // A view left inside it would be destroyed once as a child and again as a member.
    f.view.setParent(nullptr);
}

TEST(TrayPopupView, FooterClearsPastAndSyncsWhileTheWindowStaysOpen)
{
    PopoverFixture f;
    // At 9:00 both of these starts are past. The one 5 minutes 1 second old is cleared, while the
    // one 4 minutes old stays, so a meeting that has only just begun is not lost.
    f.store.add(meeting(QStringLiteral("Long ago"), at(8, 54, 59)));
    f.store.add(meeting(QStringLiteral("Just now"), at(8, 56)));
    // Two hours old and still kept, because the button clears manual reminders only.
    f.store.replaceSyncedMeetings({meeting(QStringLiteral("Old sync"), at(7, 0), MeetingSource::calendar("Work"))},
                                  CalendarProviderKind::systemCalendar);
    (f.view.clearPastButton())->click();
    ASSERT_EQ(f.store.manualMeetings().size(), 1);
    EXPECT_EQ(f.store.manualMeetings().first().title, QStringLiteral("Just now"));
    EXPECT_EQ(f.store.meetings().size(), 2) << "synchronised meetings stay";

    EXPECT_EQ(f.view.syncButton()->text(), QStringLiteral("Sync"));
    (f.view.syncButton())->click();
    EXPECT_EQ(f.sync.syncCalls, 1);
    // The syncing state is switched by hand, so the text and the enabled flag are checked without
    // a real sync running. While it lasts the button is disabled and cannot start a second one.
    f.sync.setSyncing(true);
    EXPECT_EQ(f.view.syncButton()->text(), QStringLiteral("Syncing..."));
    EXPECT_FALSE(f.view.syncButton()->isEnabled());
    f.sync.setSyncing(false);
    EXPECT_EQ(f.view.syncButton()->text(), QStringLiteral("Sync"));
    EXPECT_TRUE(f.view.syncButton()->isEnabled());
    EXPECT_TRUE(f.calls.isEmpty()) << "nothing closed the window";
}

TEST(TrayPopupView, ComposerPageSwitchKeepsWhatWasTypedAndReturnsAfterAdding)
{
    PopoverFixture f;
    EXPECT_FALSE(f.view.isComposerExpanded());
    (f.view.upcomingSection()->addButton())->click();
    EXPECT_TRUE(f.view.isComposerExpanded());
    EXPECT_TRUE(f.view.upcomingSection()->isHidden());
    // Cancel and close only turn the page back. They leave the fields alone, so a half-written
    // reminder is still there when the composer is opened again.
    f.view.composerPage()->setTitle(QStringLiteral("Typed"));
    f.view.composerPage()->setLocationOrLink(QStringLiteral("Room 1"));
    (f.view.composerPage()->cancelButton())->click();
    EXPECT_FALSE(f.view.isComposerExpanded());
    (f.view.upcomingSection()->addButton())->click();
    EXPECT_EQ(f.view.composerPage()->title(), QStringLiteral("Typed"));
    EXPECT_EQ(f.view.composerPage()->locationOrLink(), QStringLiteral("Room 1"));
    (f.view.composerPage()->closeButton())->click();
    EXPECT_FALSE(f.view.isComposerExpanded());

    // The list takes in store changes only while it is on screen. Without this the row added below
    // would not be counted yet.
    f.view.show();
    f.view.setComposerExpanded(true);
    (f.view.composerPage()->addButton())->click();
    EXPECT_FALSE(f.view.isComposerExpanded());
    ASSERT_EQ(f.view.upcomingSection()->rowCount(), 1);
    EXPECT_EQ(f.view.upcomingSection()->rowMeeting(0).title, QStringLiteral("Typed"));
    // Neither the page switches nor adding a reminder may close the popover.
    EXPECT_TRUE(f.calls.isEmpty());
}

TEST(TrayPopupView, HeaderShowsTheBellWithoutABundleIcon)
{
    PopoverFixture f;
    // The test program has no Resources/AppIcon.png beside it.
    EXPECT_EQ(f.view.appIcon()->objectName(), QStringLiteral("bell.badge.fill"));
    // The object name tells the bell from an app icon; this makes sure that a picture was really
    // loaded for it.
    EXPECT_FALSE(f.view.appIcon()->pixmap().isNull());
}

TEST(TrayPopup, PlacesThePopupAtTheIconInsideTheScreen)
{
    // The popup keeps 4 pixels from the icon and 6 from the screen's edge. For the icon at 1896,
    // centring would give 1907 - 196 = 1711, and 1711 + 392 passes 1920, so x becomes 1522. For
    // the icon at 10, centring gives 21 - 196 = -175, so x becomes 6.
    const QRect screen(0, 0, 1920, 1080);
    // Half the width is 196. QRect counts its right edge as the last pixel inside, so the 24 pixel
    // icon at 1000 runs to 1023 and has its centre at 1011. That puts the popup's left at 815 and
    // its top at 24 + 4 = 28.
    const QSize size(392, 500);
    // An icon in a top panel: under it, centred.
    EXPECT_EQ(TrayPopup::popupPosition(size, QRect(1000, 0, 24, 24), screen), QPoint(1011 - 196, 28));
    // At the right edge: pulled inside the screen.
    EXPECT_EQ(TrayPopup::popupPosition(size, QRect(1896, 0, 24, 24), screen), QPoint(1920 - 6 - 392, 28));
    // A bottom panel: above the icon.
    EXPECT_EQ(TrayPopup::popupPosition(size, QRect(10, 1056, 24, 24), screen), QPoint(6, 1056 - 4 - 500));
    // On a second screen to the right.
    EXPECT_EQ(TrayPopup::popupPosition(size, QRect(3830, 0, 10, 10), QRect(1920, 0, 1920, 1080)),
              QPoint(3840 - 6 - 392, 14));
}

TEST(TrayPopup, WithoutATrayTheWindowIsSetAsideNotClosed)
{
    AppFixture f;
    // No dismiss callback is set here, so what the clicks below do to the window comes from the
    // TrayPopup the view is put into.
    auto *view = new TrayPopupView(&f.store, &f.scheduler, &f.sync, &f.updater, {}, {}, f.clock);
    TrayPopup window(view);
    window.showAsWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowType(), Qt::Window);
    view->testButton()->click();
    // Without a tray icon a closed window could not be called back, so dismissing it minimises it
    // and leaves it in reach.
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(f.store.manualMeetings().size(), 1);

    // The same window object changes its type here, and with the type the meaning of dismiss: the
    // second click hides it.
    window.showAt(QRect(100, 0, 24, 24));
    EXPECT_EQ(window.windowType(), Qt::Popup);
    view->testButton()->click();
    EXPECT_FALSE(window.isVisible()) << "the popup closes";
}

TEST(TrayPopup, ThePointerOnPreviewForeseesTheSampleUntilItLeavesOrThePopupCloses)
{
    AppFixture f;
    QList<ReminderEvent> expected;
    int withdrawn = 0;
    f.scheduler.onPreviewExpected = [&](const ReminderEvent &event) { expected.append(event); };
    // Each forecast is meant to be followed either by the preview itself or by one withdrawal, so
    // the test counts both sides.
    f.scheduler.onPreviewNoLongerExpected = [&] { ++withdrawn; };
    auto *view = new TrayPopupView(&f.store, &f.scheduler, &f.sync, &f.updater, {}, {}, f.clock);
    TrayPopup popup(view);
    popup.showAt(QRect(100, 0, 24, 24));
    // The mouse moves below are sent to the native window, so the test waits until that window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QPushButton *preview = view->previewButton();
    // Both points are mapped to the popup's coordinates, because the moves go to its window and
    // not to the button.
    const QPoint onPreview = preview->mapTo(&popup, preview->rect().center());
    const QPoint beside = view->appIcon()->mapTo(&popup, view->appIcon()->rect().center());

    // Starts outside the button, so that the next move is a true entry.
    QTest::mouseMove(popup.windowHandle(), beside);
    QTest::mouseMove(popup.windowHandle(), onPreview);
    // Still inside the button, so it must not announce the sample a second time.
    QTest::mouseMove(popup.windowHandle(), onPreview + QPoint(2, 0));
    ASSERT_EQ(expected.size(), 1) << "once per visit";
    EXPECT_TRUE(expected.first().isPreview());
    EXPECT_EQ(expected.first().kind(), TriggerKind::upcoming);
    EXPECT_EQ(expected.first().meeting().startTime, f.clock->now().addSecs(60)) << "the sample its click shows";
    // A forecast only prepares: no reminder may become active before the click.
    EXPECT_FALSE(f.scheduler.activeReminder());

    QTest::mouseMove(popup.windowHandle(), beside);
    EXPECT_EQ(withdrawn, 1);
    QTest::mouseMove(popup.windowHandle(), onPreview);
    EXPECT_EQ(expected.size(), 2);
    // No mouse move tells the button that the popup closed, yet the forecast must not be left
    // standing.
    popup.close();
    EXPECT_EQ(withdrawn, 2) << "the popover closed under the pointer";

    // From the keyboard: the focus on Preview foresees it as the pointer does,
    // and only when neither rests there is it withdrawn.
    popup.showAt(QRect(100, 0, 24, 24));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseMove(popup.windowHandle(), beside);
    // Counted from here, after the popup is back and the pointer is parked off the button, so that
    // only the focus and the moves below are measured.
    const qsizetype before = expected.size();
    const int withdrawnBefore = withdrawn;
    preview->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(expected.size(), before + 1) << "the focus came to Preview";
    // The pointer comes and goes while the focus stays. Pointer and focus count as one visit, so
    // this brings neither a new forecast nor a withdrawal.
    QTest::mouseMove(popup.windowHandle(), onPreview);
    QTest::mouseMove(popup.windowHandle(), beside);
    EXPECT_EQ(expected.size(), before + 1);
    EXPECT_EQ(withdrawn, withdrawnBefore) << "the focus is still there";
    // With the pointer already beside the button, the focus was the last thing holding the
    // forecast, so moving it away withdraws it.
    view->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(withdrawn, withdrawnBefore + 1);
    popup.close();
}

TEST(TrayPopupView, RendersToAPicture)
{
    PopoverFixture f;
    // Nine o'clock in local time, because the rows show local times. The picture then reads the
    // same in any time zone, and the meetings a few hours ahead stay on the same day.
    f.clock->set(QDateTime(QDate(2026, 1, 5), QTime(9, 0)).toUTC());
    const QDateTime now = f.clock->now();
    f.store.add(meeting(QStringLiteral("Architecture Review"), now.addSecs(-120)));
    // A title too long for one row, to show in the picture how the row copes with it.
    Meeting link = meeting(QStringLiteral("Design sync with the platform team about the quarterly roadmap"), now.addSecs(45 * 60));
    link.locationOrLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
    f.store.add(link);
    f.store.replaceSyncedMeetings({meeting(QStringLiteral("Sprint planning"), now.addSecs(3 * 3600),
                                           MeetingSource::calendar(QStringLiteral("Work")), ReminderRule::beforeStart(300)),
                                   meeting(QStringLiteral("Dentist"), now.addDays(1), MeetingSource::calendar("Personal"),
                                           ReminderRule::beforeStart(600))},
                                  CalendarProviderKind::systemCalendar);
    f.store.replaceScheduledBreaks({meeting(QStringLiteral("Short Break (5m)"), now.addSecs(90 * 60),
                                            MeetingSource::breakReminder(BreakKind::short_), ReminderRule::atStart())});
    f.setShowBreaks(true);
    f.updater.setStatus(AppUpdateStatus::available(release(QStringLiteral("0.2.0"), QStringLiteral("Calendar colours and a faster start"))));
    TrayPopup window(&f.view);
    window.resize(window.sizeHint());
    window.show();
    const QImage list = renderToArtifact(window, QStringLiteral("popover-upcoming"));
    // An image counts device pixels, so the logical width is multiplied by the ratio; on a display
    // with a ratio of 2 the picture is twice as wide.
    EXPECT_EQ(list.width(), (TrayPopupView::width + 2) * int(list.devicePixelRatio()));
    // The rows are painted by the list: the texts are looked for where its row lays them out.
    expectTextsDrawn(list, window, {QStringLiteral("Upcoming Meetings")});
    UpcomingSection *section = f.view.upcomingSection();
    // The row is found by title, since manual, synchronised and break meetings share the list. If
    // it is missing, -1 stops the test at the assert before it is used as a row.
    int planning = -1;
    for (int row = 0; row < section->rowCount(); ++row)
        if (section->rowMeeting(row).title == QStringLiteral("Sprint planning"))
            planning = row;
    ASSERT_GE(planning, 0);
    ASSERT_EQ(section->rowLook(planning).sourceBadge->text, QStringLiteral("Work"));
    const auto parts = section->listView()->rowLayout(planning);
    // The row's parts are laid out inside the list's viewport, so the viewport is passed along to
    // place them in the picture of the whole window.
    QWidget *rows = section->listView()->viewport();
    expectTextDrawnIn(list, window, *rows, parts.title, QStringLiteral("Sprint planning"));
    expectTextDrawnIn(list, window, *rows, parts.badge, QStringLiteral("Work"));

    f.view.setComposerExpanded(true);
    f.view.composerPage()->setTitle(QStringLiteral("Architecture Review"));
    runEventLoop(TrayPopupView::pageFadeMilliseconds + 60);
    const QImage composer = renderToArtifact(window, QStringLiteral("popover-composer"));
    expectTextsDrawn(composer, window, {QStringLiteral("Start"), QStringLiteral("Notify")});

    f.view.setComposerExpanded(false);
    f.store.replaceSyncedMeetings({}, CalendarProviderKind::systemCalendar);
    f.store.replaceScheduledBreaks({});
    // A cutoff ten days ahead makes every manual reminder here count as past. With the
    // synchronised meetings and breaks replaced by empty lists, the page has nothing left to show.
    f.store.clearPast(now.addDays(10));
    f.updater.setStatus(AppUpdateStatus::idle());
    runEventLoop(TrayPopupView::pageFadeMilliseconds + 60);
    const QImage empty = renderToArtifact(window, QStringLiteral("popover-empty"));
    expectTextsDrawn(empty, window, {QStringLiteral("No meetings scheduled")});
    // The view belongs to the fixture, not to the window.
    window.hide();
    f.view.setParent(nullptr);
}

TEST(TrayPopup, TheListIsReadOnceOnOpeningAndNotWhileClosed)
{
    AppFixture f;
    for (int i = 0; i < 20; ++i)
        f.store.add(meeting(QStringLiteral("Reminder %1").arg(i), at(10, i)));
    auto *view = new TrayPopupView(&f.store, &f.scheduler, &f.sync, &f.updater, {}, {}, f.clock);
    TrayPopup window(view);
    int resets = 0;
    // Reading the list resets its model, so the resets count the readings.
    QObject::connect(view->upcomingSection()->listView()->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    f.store.add(meeting(QStringLiteral("While closed"), at(11, 0)));
    EXPECT_EQ(resets, 0);
    window.showAt(QRect(100, 0, 24, 24));
    QCoreApplication::processEvents();
    EXPECT_EQ(resets, 1);
    // The 20 reminders from before the view existed and the one added while closed, all taken in
    // by a single reading.
    EXPECT_EQ(view->upcomingSection()->rowCount(), 21);
    f.store.add(meeting(QStringLiteral("While open"), at(11, 30)));
    // While the popup is open, a change is taken in at once.
    EXPECT_EQ(resets, 2);
    window.close();
    window.showAt(QRect(100, 0, 24, 24));
    EXPECT_EQ(resets, 2) << "nothing changed while closed";
    window.close();
}

TEST(UpdateBanner, FollowsARealCheckAndDownload)
{
    AppFixture f;
    LoopbackHTTPServer server;
    // The feed offers 0.2.0 with build 2, while the updater below runs as 0.1.0 with build 1, so
    // the check must find an update.
    server.on(QStringLiteral("/latest.json"), [&](const RecordedRequest &) {
        return FakeResponse::json(QJsonDocument(QJsonObject{
                                                    {QStringLiteral("version"), QStringLiteral("0.2.0")},
                                                    {QStringLiteral("build"), 2},
                                                    {QStringLiteral("releaseNotes"), QStringLiteral("Calendar colours")},
                                                    {QStringLiteral("downloadURL"), server.url(QStringLiteral("/v.zip")).toString()},
                                                })
                                      .toJson());
    });
    server.on(QStringLiteral("/v.zip"), [](const RecordedRequest &) { return FakeResponse{200, QByteArray(200000, 'v')}; });
    f.settings.modifySettings([&](AppSettings &s) { s.updateFeedURL = server.url(QStringLiteral("/latest.json")).toString(); });
    AppUpdater::Options options;
    options.clock = f.clock;
    // An empty environment keeps the variables of the machine running the test away from the
    // updater.
    options.environment = QProcessEnvironment();
    // The local server speaks plain HTTP, which the updater has to be told to accept for loopback
    // addresses.
    options.allowLoopbackHttp = true;
    AppUpdater updater(&f.settings, std::make_shared<NetworkHttpClient>(), AppVersion(QStringLiteral("0.1.0"), 1),
                       21600, std::move(options));
    TrayPopupView view(&f.store, &f.scheduler, &f.sync, &updater, [] {}, [] {}, f.clock);
    UpdateBanner *banner = view.updateBanner();
    EXPECT_TRUE(banner->isHidden());

    await(updater.checkForUpdates(false));
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->titleLabel()->text(), QStringLiteral("Velmo v0.2.0 available"));
    EXPECT_EQ(banner->detailLabel()->text(), QStringLiteral("Calendar colours"));

    QStringList details;
    // Connected after the view was built. Qt runs slots in the order they were connected, so the
    // banner has already taken in the new status when its text is read here.
    QObject::connect(&updater, &AppUpdater::statusChanged, banner, [&] {
        if (!banner->isHidden())
            details.append(banner->detailLabel()->text());
    });
    // The release can be dereferenced because the check above ended with an update available. The
    // longer time limit leaves room for the whole download.
    await(updater.downloadAndInstall(*updater.status().availableRelease()), 30000);
    EXPECT_EQ(details.first(), QStringLiteral("Downloading 2%…"));
    EXPECT_TRUE(details.contains(QStringLiteral("Installing & relaunching…")));
    // Installing is not there yet: the banner gives way to the error the settings show.
    EXPECT_EQ(updater.status().kind(), AppUpdateStatus::Kind::error);
    EXPECT_TRUE(banner->isHidden());
}
