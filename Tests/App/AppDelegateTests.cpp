/*
 * Builds the application's delegate, and in some tests the whole app around it, over fakes:
 * secrets and tokens held in memory, a clock set by hand and a temporary folder for the two JSON
 * files. DelegateFixture hands out the environment, a delegate is built from it, and the tests
 * then move time through the clock and explicit scheduler ticks. What reached the disk is checked
 * by opening a second store on the same file. The fixture has to outlive the delegate, since the
 * environment's overlay callback points back into it.
 */
#include "AppDelegate.h"
#include "AppTestSupport.h"
#include "BlockingSecretStore.h"
#include "FakeSystemCalendar.h"
#include "InMemorySecretStore.h"
#include "InMemoryTokenStore.h"
#include "ManualClock.h"
#include "ManualDelayScheduler.h"
#include "RecordingUrlOpener.h"
#include "SyncControl.h"
#include "TrayIcon.h"
#include "TrayPopup.h"
#include "TrayPopupView.h"
#include "VelmoApp.h"
#include "WidgetLookChecks.h"
#include "Overlay/OverlayWindowController.h"
#include "Platform/DelayScheduler.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Settings/BreaksTab.h"
#include "Settings/MinuteInputStepper.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

using namespace velmo;
using namespace velmo::test;

namespace {

// The clock, the delay scheduler and the URL opener are shared by the environments made from one
// fixture, so a test can still steer them after the delegate has been built.
struct DelegateFixture {
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(at(9, 0));
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    QList<OverlayConfiguration> madeWith;
    std::shared_ptr<RecordingUrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();

    // The secret store, the token store and the calendar are new at each call. Two environments
    // from one fixture therefore meet in the same files but not in the same secrets.
    AppDelegate::Environment environment()
    {
        AppDelegate::Environment environment;
        environment.settingsPath = dir.filePath(QStringLiteral("Velmo/settings.json"));
        environment.olderSettingsPath = dir.filePath(QStringLiteral("data/Velmo/settings.json"));
        environment.meetingsPath = dir.filePath(QStringLiteral("Velmo/meetings.json"));
        environment.secrets = std::make_shared<InMemorySecretStore>();
        environment.clock = clock;
        environment.systemCalendar = std::make_shared<FakeSystemCalendar>();
        environment.tokenStore = std::make_shared<InMemoryTokenStore>();
        environment.urlOpener = urlOpener;
        // The configuration is noted before the controller is made, so the length of `madeWith`
        // tells how many controllers were asked for. Capturing `this` ties the callback to the
        // fixture's lifetime.
        environment.makeOverlayController = [this](const OverlayConfiguration &configuration) {
            madeWith.append(configuration);
            OverlayWindowController::Services services;
            services.delays = delays;
            return std::make_unique<OverlayWindowController>(configuration, std::move(services));
        };
        return environment;
    }
};

// Runs the event loop until `done` holds, for at most five seconds.
bool waitInEventLoop(const std::function<bool()> &done)
{
    // 250 rounds of 20 ms make the five seconds. `done` is asked before each round, so a condition
    // that holds already costs no wait.
    for (int i = 0; i < 250 && !done(); ++i)
        runEventLoop(20);
    // Asked once more, so that a condition which came true during the last round still counts.
    return done();
}

void setTheme(AppDelegate &delegate, CharacterTheme theme)
{
    delegate.settingsStore()->modifySettings([&](AppSettings &s) { s.characterTheme = theme; });
}

} // namespace

TEST(AppDelegate, LaunchWiresTheSchedulerAndTheOverlayBothWays)
{
    DelegateFixture f;
    AppDelegate delegate(f.environment());
    // Set before start(), so the first configuration recorded below has to carry this theme.
    setTheme(delegate, CharacterTheme::minimal);
    delegate.start();
    // With Qt's default of true, closing the last window would end the process and the scheduler
    // with it.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    EXPECT_TRUE(delegate.scheduler()->isRunning());
    ASSERT_EQ(f.madeWith.size(), 1) << "the overlay is made while wiring";
    EXPECT_EQ(f.madeWith.first(), OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt));

    // A theme chosen later applies to the next reminder.
    setTheme(delegate, CharacterTheme::quillet);
    delegate.store()->add(meeting(QStringLiteral("Standup"), at(9, 0, 30), MeetingSource::manual(),
                                  ReminderRule::atStart()));
    // The tick carries its own time; the manual clock still stands at 09:00. 09:00:31 is one
    // second past the meeting's start, so its at-start rule is due.
    delegate.scheduler()->tick(at(9, 0, 31));
    OverlayWindowController *overlay = delegate.overlayController();
    ASSERT_TRUE(overlay->state()->event().has_value());
    EXPECT_EQ(overlay->state()->event()->meeting().title, QStringLiteral("Standup"));
    // The controller from the launch shows the new theme: its state took over the changed
    // configuration without a second controller being made.
    EXPECT_EQ(overlay->state()->configuration(),
              OverlayConfiguration(CharacterTheme::quillet, std::nullopt, 0.42, std::nullopt));
    EXPECT_EQ(f.madeWith.size(), 1) << "one overlay controller for the process";

    // A dismiss request goes to the scheduler, whose dismissal hides the overlay.
    overlay->onDismissRequested();
    EXPECT_FALSE(delegate.scheduler()->activeReminder().has_value());
    EXPECT_FALSE(overlay->state()->isPresented());

    // A snooze of 120 s counts from the moment of the request.
    delegate.store()->add(meeting(QStringLiteral("Review"), at(9, 2), MeetingSource::manual(), ReminderRule::atStart()));
    delegate.scheduler()->tick(at(9, 2, 1));
    ASSERT_TRUE(delegate.scheduler()->activeReminder().has_value());
    // Nine seconds after the tick that raised the reminder, to tell the two moments apart:
    // 09:02:10 plus 120 s is 09:04:10, whereas counting from the tick would give 09:04:01.
    f.clock->set(at(9, 2, 10));
    overlay->onSnoozeRequested(120);
    ASSERT_EQ(delegate.scheduler()->pendingSnoozes().size(), 1);
    EXPECT_EQ(delegate.scheduler()->pendingSnoozes().first().fireAt, at(9, 4, 10));
    EXPECT_FALSE(overlay->state()->isPresented());

    // The coordinator holds the delegate's own stores.
    EXPECT_EQ(delegate.syncCoordinator()->settingsStore().get(), delegate.settingsStore());
    EXPECT_EQ(delegate.syncCoordinator()->meetingStore().get(), delegate.store());

    delegate.stop();
    EXPECT_FALSE(delegate.scheduler()->isRunning());
}

TEST(AppDelegate, OneSettingsWindowWhosePreviewsReachTheScheduler)
{
    DelegateFixture f;
    AppDelegate delegate(f.environment());
    delegate.start();
    delegate.openSettings();
    QWidget *window = delegate.settingsWindowController().window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmo Settings"));
    EXPECT_EQ(window->size(), QSize(740, 610));
    EXPECT_EQ(window->minimumSize(), QSize(660, 500));
    EXPECT_TRUE(window->isVisible());
    // Closing has to leave the window object alive, because the second openSettings() must bring
    // back the same pointer, visible again.
    window->close();
    delegate.openSettings();
    EXPECT_EQ(delegate.settingsWindowController().window(), window);
    EXPECT_TRUE(window->isVisible());
    delegate.stop();
}

TEST(AppDelegate, AKeyringWaitingOnItsPromptHoldsUpNeitherTheStartNorTheEventLoopNorTheQuit)
{
    DelegateFixture f;
    AppDelegate::Environment environment = f.environment();
    auto keyring = std::make_shared<BlockingSecretStore>();
    environment.secrets = keyring;
    // The tokens in the keyring too, as the application has them.
    environment.tokenStore = nullptr;
    // QFile creates the file but not its folders, so the folder has to exist first.
    QDir().mkpath(QFileInfo(environment.settingsPath).absolutePath());
    {
        // The inner scope closes the file, and so flushes it, before the delegate reads it.
        QFile file(environment.settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"googleEnabled": true, "googleClientSecret": "GOCSPX-old"})");
    }
    QElapsedTimer elapsed;
    // Started before the delegate is built, so its construction counts towards both limits below.
    elapsed.start();
    {
        // The scope makes the destructor run before the second time check, so a destructor that
        // waited for the keyring would show up there.
        AppDelegate delegate(environment);
        delegate.start();
        EXPECT_LT(elapsed.elapsed(), 3000) << "started without waiting on the keyring";
        // The remaining checks prove something only once the blocked store has really been asked.
        ASSERT_TRUE(keyring->waitForCall());
        bool ticked = false;
        // A timer fires only while the event loop turns, so `ticked` stays false if the main
        // thread is stuck in the keyring call.
        QTimer::singleShot(20, [&] { ticked = true; });
        EXPECT_TRUE(waitInEventLoop([&] { return ticked; })) << "the event loop runs while the keyring asks";
        // The value from the settings file stays readable although the keyring has not answered
        // yet.
        EXPECT_EQ(delegate.settingsStore()->settings().googleClientSecret, QStringLiteral("GOCSPX-old"));
        delegate.stop();
    }
    EXPECT_LT(elapsed.elapsed(), 5000) << "quit without waiting on the keyring either";
    // Opened after the last time check, so that start, event loop and quit all ran against a store
    // that was still shut.
    keyring->open();
}

TEST(AppDelegate, DamagedFilesAreKeptAsideAndDefaultsUsed)
{
    DelegateFixture f;
    // Both files are damaged before the delegate exists, so its stores meet the broken JSON on
    // their first load.
    QDir().mkpath(f.dir.filePath(QStringLiteral("Velmo")));
    for (const char *name : {"Velmo/settings.json", "Velmo/meetings.json"}) {
        QFile file(f.dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    AppDelegate delegate(f.environment());
    delegate.start();
    EXPECT_TRUE(delegate.store()->manualMeetings().isEmpty());
    // Compared with a default-constructed AppSettings, so a value half read from the damaged file
    // would be noticed.
    EXPECT_EQ(delegate.settingsStore()->settings(), AppSettings());
    const QDir folder(f.dir.filePath(QStringLiteral("Velmo")));
    EXPECT_TRUE(folder.entryList({"*.corrupt-*"}, QDir::Files).isEmpty()) << "nothing is touched before a change";

    // The first change of each file keeps the damaged one aside.
    delegate.store()->add(meeting(QStringLiteral("Standup"), at(10, 0)));
    delegate.settingsStore()->modifySettings([](AppSettings &s) { s.showBreaksInUpcomingList = true; });
    // Sorted by name, which puts the meetings file before the settings file; the two index checks
    // below rely on that.
    const QStringList kept = folder.entryList({"*.corrupt-*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2) << kept.join(u' ').toStdString();
    EXPECT_TRUE(kept[0].startsWith(QStringLiteral("meetings.json.corrupt-")));
    EXPECT_TRUE(kept[1].startsWith(QStringLiteral("settings.json.corrupt-")));
    // A fresh store sees only what is on disk, so finding one meeting shows that the damaged file
    // was replaced by a readable one.
    MeetingStore reopened(delegate.store()->storagePath(), f.clock);
    EXPECT_EQ(reopened.manualMeetings().size(), 1);
    delegate.stop();
}

TEST(VelmoApp, WithoutATrayTheLaunchOpensThePopoverAsAWindow)
{
    DelegateFixture f;
    VelmoApp app(f.environment());
    app.launch();
    // A precondition rather than a result: with a tray present, the checks on the popover window
    // would not test the launch without one.
    ASSERT_FALSE(TrayIcon::isTrayAvailable()) << "the offscreen platform has no tray";
    ASSERT_NE(app.popover(), nullptr);
    EXPECT_TRUE(app.popover()->isVisible());
    EXPECT_EQ(app.popover()->windowType(), Qt::Window);
    EXPECT_TRUE(app.appDelegate().scheduler()->isRunning());

    // click() emits its signal before it returns, so the settings window can be checked without
    // running the event loop.
    qobject_cast<QAbstractButton *>(app.popover()->content()->settingsButton())->click();
    ASSERT_NE(app.appDelegate().settingsWindowController().window(), nullptr);
    EXPECT_TRUE(app.appDelegate().settingsWindowController().window()->isVisible());
    app.appDelegate().stop();
}

// The desktop turns dark and light again: a closed popover opens looking as
// one first made in the new shade; an open one keeps what is typed in it
// until it closes.
TEST(VelmoApp, ThePopoverFollowsTheDesktopBetweenLightAndDarkOnceClosed)
{
    // The palette belongs to the whole process; it is restored at the end so that later tests do
    // not inherit the one set here.
    const QPalette original = QApplication::palette();
    // The wait outlasts the page fade by 60 ms, so the picture shows a finished page. Both
    // pictures are brought to one pixel format before they are compared.
    const auto shown = [](TrayPopup *popover) {
        popover->showAsWindow();
        runEventLoop(TrayPopupView::pageFadeMilliseconds + 60);
        return renderAt(*popover).convertToFormat(QImage::Format_ARGB32);
    };
    QApplication::setPalette(desktopPalette(false));
    DelegateFixture f;
    VelmoApp app(f.environment());
    // The palette starts light, so both rounds are real changes: light to dark, then dark to
    // light.
    for (bool dark : {true, false}) {
        // A QPointer turns null when its object is deleted, which is how the replacement of the
        // old popover is noticed.
        QPointer<TrayPopup> open = app.popover();
        shown(open);
        // Gives the open popover state that a new one lacks, so the comparison below would also
        // catch a composer carried over into the replacement.
        open->content()->setComposerExpanded(true);
        QApplication::setPalette(desktopPalette(dark));
        QApplication::processEvents();
        EXPECT_EQ(app.popover(), open.data()) << "an open popover stays as it is";
        open->close();
        // Once the popover is closed, a single pass over the pending events has to be enough for
        // it to be gone.
        QApplication::processEvents();
        EXPECT_TRUE(open.isNull()) << dark;
        const QImage followed = shown(app.popover());

        // The reference: an app first built under the new palette. Its own clock also stands at
        // 09:00, so the time of day cannot make the pictures differ.
        DelegateFixture g;
        VelmoApp fresh(g.environment());
        const QImage expected = shown(fresh.popover());
        fresh.popover()->close();
        EXPECT_EQ(followed, expected) << (dark ? "dark" : "light");
    }
    app.popover()->close();
    QApplication::setPalette(original);
}

TEST(CoordinatorSyncControl, ForwardsTheRunningFlagAndTheSettingsStore)
{
    DelegateFixture f;
    AppDelegate delegate(f.environment());
    CoordinatorSyncControl control(delegate.syncCoordinator());
    EXPECT_EQ(control.settingsStore(), delegate.settingsStore());
    EXPECT_FALSE(control.isSyncing());
    QList<bool> seen;
    // Stores the flag as it reads during the signal, so the list shows the order of the changes
    // and not just their number.
    QObject::connect(&control, &SyncControl::isSyncingChanged, [&] { seen.append(control.isSyncing()); });
    control.syncNow();
    // The flag is false before the sync too, so waiting for that alone would succeed at once. At
    // least one change must have been seen as well.
    ASSERT_TRUE(waitInEventLoop([&] { return !seen.isEmpty() && !control.isSyncing(); }));
    EXPECT_EQ(seen.first(), true);
    EXPECT_EQ(seen.last(), false);
}

// Closing the settings window commits a field that is being typed in: the
// window has to go while the coordinator it writes through is still there.
TEST(AppDelegate, QuittingWhileTypingInTheSettingsCommitsTheField)
{
    DelegateFixture f;
    // Held by pointer so that the test can destroy the delegate before it reads the file again.
    auto delegate = std::make_unique<AppDelegate>(f.environment());
    delegate->start();
    BreakSettings breaks = delegate->settingsStore()->settings().breakSettings;
    breaks.enabled = true;
    delegate->syncCoordinator()->updateBreakSettings(breaks);
    delegate->openSettings();
    SettingsView *view = delegate->settingsWindowController().view();
    ASSERT_NE(view, nullptr);
    view->selectTab(SettingsTab::breaks);
    QWidget *window = delegate->settingsWindowController().window();
    // Qt gives a widget the keyboard focus only in the active window, so without these steps
    // hasFocus() below would be false.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    MinuteInputStepper *stepper = view->breaksTab()->shortEvery();
    QLineEdit *field = stepper->field();
    field->setFocus(Qt::OtherFocusReason);
    // With the old text selected, the typed digit replaces it instead of being inserted into it.
    field->selectAll();
    // The key code is 0; the line edit takes the character from the event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("4"));
    QApplication::sendEvent(field, &press);
    ASSERT_TRUE(field->hasFocus());
    // Set by user editing and cleared by setText(), so it shows that the digit arrived as typing
    // and is still uncommitted.
    ASSERT_TRUE(field->isModified());
    // Worked out while the stepper still exists. If 4 lies outside its range, the limit is what
    // has to be stored.
    const qint64 committed = stepper->clamp(4);

    // Neither Enter nor a change of focus comes first, so closing the window is what has to commit
    // the text.
    delegate->stop();
    delegate.reset();
    SettingsStore reopened(f.dir.filePath(QStringLiteral("Velmo/settings.json")),
                           std::make_shared<InMemorySecretStore>(), f.clock);
    EXPECT_EQ(reopened.settings().breakSettings.shortBreakIntervalMinutes, committed);
}
