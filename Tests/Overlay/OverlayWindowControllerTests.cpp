/*
 * Drives OverlayWindowController through showing, hiding, preparing and previewing on two
 * simulated screens, and checks its panels, its state and the requests it sends to its owner. The
 * fixture injects a URL opener that records, a delay scheduler moved by hand with advance(), and a
 * content factory that keeps the callbacks meant for each view, so a test presses a button by
 * calling one. Work put off to a later event loop turn shows after spin(), timed work after
 * advance(), and the destruction of panels after the DeferredDelete events are sent. Two tests use
 * the real root view and click it instead.
 */
#include "Overlay/OverlayWindowController.h"

#include "AsyncTest.h"
#include "ManualDelayScheduler.h"
#include "RecordingUrlOpener.h"
#include "Overlay/OverlayPanel.h"
#include "Overlay/ReminderOverlayView.h"
#include "OverlayTestSupport.h"
#include "Platform/DelayScheduler.h"
#include "Platform/GlobalEscapeMonitor.h"
#include "Platform/UrlOpener.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QUuid>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// What a panel's view was handed: the "buttons" the tests press.
struct RecordedView {
    // Turns null when the widget is destroyed, which lets the exit delay test see that the views
    // went with their panels.
    QPointer<QWidget> widget;
    // Compared with controller->state() while the controller exists; the callbacks below are also
    // called after it is gone.
    OverlayPresentationState *state;
    std::function<void()> onDismiss;
    std::function<void(double)> onSnooze;
    std::function<void(const QUrl &)> onJoin;
};

// autoDismiss is in seconds; nullopt, the default, gives an overlay that does not ask for its own
// dismissal.
OverlayConfiguration themed(CharacterTheme theme, std::optional<double> autoDismiss = std::nullopt)
{
    return OverlayConfiguration(theme, std::nullopt, 0.42, autoDismiss);
}

// Several rounds, because handling one event can post another. processEvents() alone does not run
// deferred deletions when no event loop is executing, so tests that look for destroyed panels send
// the DeferredDelete events themselves.
void spin()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class OverlayWindowControllerTest : public ::testing::Test {
protected:
    // Sets the two screens before each test, since a test may have unplugged or added one. A skip
    // here leaves out the test body, but TearDown() still runs and then finds an empty controller,
    // which is harmless to reset.
    void SetUp() override
    {
        if (!setOffscreenScreens(twoScreens()))
            GTEST_SKIP() << "needs Qt's offscreen platform";
    }

    // The controller goes first and the deferred deletions follow, so that panels it let go do not
    // linger among the top level widgets that the next test searches.
    void TearDown() override
    {
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Can be called more than once in a test: the new controller is built before the assignment
    // destroys the old one, while views, dismissals and snoozes go on accumulating unless the test
    // clears them.
    void makeController(const OverlayConfiguration &configuration = themed(CharacterTheme::velmo))
    {
        OverlayWindowController::Services services;
        services.urlOpener = opener;
        services.delays = delays;
        auto monitor = std::make_unique<GlobalEscapeMonitor>();
        // The raw pointer must be taken before the move below gives the monitor away. Tests emit
        // escapePressed() on it to play a key press received by another program, and do so only
        // while the controller exists.
        globalMonitor = monitor.get();
        services.globalEscapeMonitor = std::move(monitor);
        services.contentFactory = [this](OverlayPresentationState *state, std::function<void()> onDismiss,
                                         std::function<void(double)> onSnooze,
                                         std::function<void(const QUrl &)> onJoin) {
            // Made without a parent and not deleted by the fixture; the widget's life depends on
            // the panel that receives it.
            auto *widget = new QWidget;
            views.append({widget, state, std::move(onDismiss), std::move(onSnooze), std::move(onJoin)});
            return widget;
        };
        controller = std::make_unique<OverlayWindowController>(configuration, std::move(services));
        controller->onDismissRequested = [this] { ++dismissals; };
        controller->onSnoozeRequested = [this](double seconds) { snoozes.append(seconds); };
    }

    // Searches the application's top level widgets instead of controller->panels(), so a panel
    // that the controller dropped from its list but left on the screen is still counted.
    QList<OverlayPanel *> visiblePanels() const
    {
        QList<OverlayPanel *> visible;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *panel = qobject_cast<OverlayPanel *>(widget); panel && panel->isVisible())
                visible.append(panel);
        }
        return visible;
    }

    // Shared with the controller, so what was opened can still be read after the controller is
    // destroyed.
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    // Set by makeController(); it stays null in tests that assemble their own services.
    GlobalEscapeMonitor *globalMonitor = nullptr;
    QList<RecordedView> views;
    std::unique_ptr<OverlayWindowController> controller;
    int dismissals = 0;
    QList<double> snoozes;
};

} // namespace

TEST_F(OverlayWindowControllerTest, ShowsOneBorderlessPanelOnEveryScreenAndPresentsOnTheNextTurn)
{
    makeController();
    EXPECT_TRUE(controller->panels().isEmpty()) << "no panel before the first showing";

    controller->show(upcomingMeeting());
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(controller->panels().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Panels, views and QGuiApplication::screens() are expected in the same order, so index i
        // means the same screen in all three lists.
        OverlayPanel *panel = controller->panels().at(i);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->targetScreen(), screens.at(i));
        EXPECT_EQ(panel->geometry(), screens.at(i)->geometry());
        const Qt::WindowFlags flags = panel->windowFlags();
        for (Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus,
                                    Qt::X11BypassWindowManagerHint})
            EXPECT_TRUE(flags.testFlag(flag)) << flag;
        // The window type is a value made of several bits, so it is masked and compared as a
        // whole. testFlag(Qt::Tool) would also hold for Qt::SplashScreen, whose bits include those
        // of Qt::Tool.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(panel->content(), views.at(i).widget);
        EXPECT_EQ(views.at(i).state, controller->state());
    }
    // The style is already set when show() returns; presenting comes a turn later. The velmo theme
    // gives thinkingDuck for an upcoming meeting and, in the second showing below, skyBanner for
    // one that starts now.
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::thinkingDuck);
    EXPECT_FALSE(controller->state()->isPresented()) << "the views first see their hidden pose";
    spin();
    EXPECT_TRUE(controller->state()->isPresented());

    // A second showing with the same screens keeps the panels and their views.
    const QList<OverlayPanel *> first = controller->panels();
    controller->show(meetingStartingNow());
    EXPECT_FALSE(controller->state()->isPresented()) << "a replaced overlay animates in again";
    EXPECT_EQ(controller->panels(), first);
    // Still two recorded views, so the second showing did not run the content factory again.
    EXPECT_EQ(views.size(), 2);
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::skyBanner);
    spin();
    EXPECT_TRUE(controller->state()->isPresented());
}

TEST_F(OverlayWindowControllerTest, ScreensThatComeAndGoWhileShownKeepOnePanelPerScreen)
{
    makeController();
    controller->show(upcomingMeeting());
    spin();
    ASSERT_EQ(visiblePanels().size(), 2);

    // A screen is unplugged while the overlay is up: its panel goes with it.
    ASSERT_TRUE(setOffscreenScreens({twoScreens().first()}));
    spin();
    // The removed panel may still await its deletion, so that is carried out before the panels are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(controller->panels().size(), 1);
    EXPECT_EQ(visiblePanels().size(), 1);
    EXPECT_EQ(controller->panels().first()->targetScreen(), QGuiApplication::screens().first());

    // One is plugged in: it gets a panel at once, over its whole geometry.
    const QRect added(1920, 0, 2560, 1440);
    ASSERT_TRUE(setOffscreenScreens({twoScreens().first(), {QStringLiteral("ADDED"), added}}));
    spin();
    ASSERT_EQ(controller->panels().size(), 2);
    EXPECT_EQ(visiblePanels().size(), 2);
    EXPECT_EQ(controller->panels().at(1)->geometry(), added);
    EXPECT_EQ(controller->panels().at(1)->targetScreen(), QGuiApplication::screens().at(1));

    // Hiding takes every panel away; nothing is left on any screen.
    controller->hide();
    // Just past 1.06 seconds, the longest exit delay that the table of styles further down
    // expects.
    delays->advance(1.1);
    EXPECT_TRUE(visiblePanels().isEmpty());

    // While idle the list is only compared at the next showing, which rebuilds.
    ASSERT_TRUE(setOffscreenScreens(twoScreens()));
    spin();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(visiblePanels().isEmpty());
    controller->show(upcomingMeeting());
    ASSERT_EQ(controller->panels().size(), 2);
    EXPECT_EQ(controller->panels().at(1)->geometry(), QGuiApplication::screens().at(1)->geometry());
    EXPECT_EQ(visiblePanels().size(), 2);
}

TEST_F(OverlayWindowControllerTest, ViewRequestsComeBackExactlyOnce)
{
    makeController();
    controller->show(upcomingMeeting(QStringLiteral("https://meet.example.com/abc-defg")));
    ASSERT_EQ(views.size(), 2);

    // Each view is pressed in turn, because requests from either screen have to reach the same
    // owner callbacks.
    views.at(1).onSnooze(120);
    EXPECT_EQ(snoozes, QList<double>{120});
    EXPECT_EQ(dismissals, 0);

    views.at(0).onDismiss();
    EXPECT_EQ(dismissals, 1);

    const QUrl link(QStringLiteral("https://meet.example.com/abc-defg"));
    views.at(0).onJoin(link);
    EXPECT_EQ(opener->opened, QList<QUrl>{link});
    EXPECT_EQ(dismissals, 2) << "join opens the link, then asks for one dismissal";

    // A request is only a request: the overlay stays until the owner hides it.
    EXPECT_TRUE(controller->state()->event());
    EXPECT_EQ(visiblePanels().size(), 2);

    // Only links that join a meeting are handed to the desktop; the press
    // still ends the reminder.
    views.at(0).onJoin(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(dismissals, 3);

    // Without a dismissal callback the link still opens; requests are no-ops.
    controller->onDismissRequested = nullptr;
    controller->onSnoozeRequested = nullptr;
    views.at(1).onJoin(link);
    views.at(1).onSnooze(120);
    views.at(1).onDismiss();
    EXPECT_EQ(opener->opened.size(), 2);
    EXPECT_EQ(dismissals, 3);

    // Callbacks that outlive the controller do nothing, but join still opens.
    const RecordedView survivor = views.at(0);
    // From here the stored callbacks have to notice by themselves that their controller is gone:
    // the dismissal count stays at 3, while the join raises the opened links from 2 to 3.
    controller.reset();
    survivor.onDismiss();
    survivor.onSnooze(120);
    survivor.onJoin(link);
    EXPECT_EQ(opener->opened.size(), 3);
    EXPECT_EQ(dismissals, 3);
}

namespace {

// Like a real button, it is still on the stack when its callback returns.
class PressableView : public QWidget {
public:
    explicit PressableView(std::function<void()> onDismiss) : m_onDismiss(std::move(onDismiss)) {}

    void press()
    {
        m_onDismiss();
        // Writes to a member after the callback on purpose. If the view were deleted while
        // m_onDismiss() runs, this would touch freed memory, so destroying the controller must
        // leave the view alive until a later deletion.
        ++presses;
    }

    int presses = 0;

private:
    std::function<void()> m_onDismiss;
};

} // namespace

TEST_F(OverlayWindowControllerTest, TheOwnerMayDeleteTheControllerFromAButtonsCallback)
{
    QList<QPointer<PressableView>> pressable;
    // Assembled by hand, because makeController() installs plain widgets that cannot press
    // anything or outlast their own callback in a way the test could see.
    OverlayWindowController::Services services;
    services.urlOpener = opener;
    services.delays = delays;
    services.contentFactory = [&pressable](OverlayPresentationState *, std::function<void()> onDismiss,
                                           std::function<void(double)>, std::function<void(const QUrl &)>) {
        auto *view = new PressableView(std::move(onDismiss));
        pressable.append(view);
        return view;
    };
    controller = std::make_unique<OverlayWindowController>(themed(CharacterTheme::velmo), std::move(services));
    // Destroys the controller, and with it the onDismissRequested member, while the dismissal call
    // is still running. The lambda uses nothing it captured after the reset.
    controller->onDismissRequested = [this] { controller.reset(); };
    controller->show(upcomingMeeting());
    ASSERT_FALSE(pressable.isEmpty());
    // window() climbs from the view to the top level panel that hosts it. The QPointer lets the
    // test tell a hidden panel from a destroyed one.
    const QPointer<OverlayPanel> panel = qobject_cast<OverlayPanel *>(pressable.first()->window());
    ASSERT_TRUE(panel);

    pressable.first()->press();
    EXPECT_FALSE(controller);
    ASSERT_TRUE(pressable.first());
    EXPECT_EQ(pressable.first()->presses, 1);
    // Between the press and the deferred deletion the panel still exists, yet it must already be
    // off the screen.
    EXPECT_FALSE(panel->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel) << "the panels go once the callback has returned";
}

TEST_F(OverlayWindowControllerTest, EscapeInAVelmoWindowDismissesOnceAndGoesNoFurther)
{
    makeController();
    QLineEdit field;
    field.show();

    // sendEvent() hands the key straight to the field, after any application event filters have
    // seen it. The result therefore does not depend on which window has the keyboard focus.
    auto press = [&](int key, const QString &text, bool autoRepeat = false) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(&field, &down);
    };

    // Not shown: Escape is the field's own.
    press(Qt::Key_Escape, QString());
    EXPECT_EQ(dismissals, 0);

    controller->show(upcomingMeeting());
    press(Qt::Key_Escape, QString());
    EXPECT_EQ(dismissals, 1);
    press(Qt::Key_Escape, QString(), true);
    EXPECT_EQ(dismissals, 1) << "a held key is one press";

    // Any other key is never consumed.
    press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(field.text(), QStringLiteral("a"));
    EXPECT_EQ(dismissals, 1);

    // Escape would have cleared a field's undo-able edit had it gone through;
    // a shortcut cannot claim it either.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    // A new event counts as accepted, so it is ignored first; otherwise the check below would pass
    // even if nothing had claimed the key.
    shortcut.ignore();
    QApplication::sendEvent(&field, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());

    controller->hide();
    press(Qt::Key_Escape, QString());
    EXPECT_EQ(dismissals, 1) << "after hide() Escape raises nothing";

    // The owner usually hides from inside the request, while the key is
    // still being delivered.
    controller->onDismissRequested = [this] {
        ++dismissals;
        controller->hide();
    };
    controller->show(upcomingMeeting());
    // This press raises the count from 1 to 2 and hides the overlay from inside the delivery. The
    // next press finds nothing shown, so the count stays at 2.
    press(Qt::Key_Escape, QString());
    press(Qt::Key_Escape, QString());
    EXPECT_EQ(dismissals, 2);
    EXPECT_FALSE(controller->state()->isPresented());
}

TEST_F(OverlayWindowControllerTest, EscapeElsewhereDismissesOnlyWhileShownAndOnlyWhenVelmoLacksTheKeyboard)
{
    makeController();
    // The global monitor reports a press that another program received.
    Q_EMIT globalMonitor->escapePressed();
    // Global reports are handled on a later turn, so checking the count without this would prove
    // nothing.
    spin();
    EXPECT_EQ(dismissals, 0) << "no overlay, no request";

    controller->show(upcomingMeeting());
    spin();
    // A global report counts when no Velmo window other than a panel has the keyboard. The test
    // has to start from that state, so the focus must be either nowhere or on one of the panels.
    QWindow *focus = QGuiApplication::focusWindow();
    const bool focusIsPanel = !focus || std::any_of(controller->panels().begin(), controller->panels().end(),
                                                    [&](OverlayPanel *p) { return p->windowHandle() == focus; });
    ASSERT_TRUE(focusIsPanel) << "a window left over from another test has the focus";

    Q_EMIT globalMonitor->escapePressed();
    EXPECT_EQ(dismissals, 0) << "handled on a later turn, like any key press";
    spin();
    EXPECT_EQ(dismissals, 1);

    // While one of Velmo's own windows has the keyboard, the application
    // filter counts this press; the global report of it must not count again.
    {
        // The enclosing braces end this window, and the focus it holds, before the check after
        // hide(). With the window still focused, that check could pass for the wrong reason.
        QWidget window;
        window.show();
        window.activateWindow();
        // Focus arrives through the event loop some time after activateWindow(), so the report is
        // sent only once the window really has it.
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 2000));
        Q_EMIT globalMonitor->escapePressed();
        spin();
        EXPECT_EQ(dismissals, 1);
    }

    controller->hide();
    Q_EMIT globalMonitor->escapePressed();
    spin();
    EXPECT_EQ(dismissals, 1) << "after hide() Escape raises nothing";
}

TEST_F(OverlayWindowControllerTest, PanelsLeaveAfterTheExitDelayOfTheStyle)
{
    // Each row holds a theme, an event, the style the two resolve to and the exit delay of that
    // style in seconds. The delay follows the style, so a new style with its own exit time needs a
    // row here.
    const struct {
        CharacterTheme theme;
        ReminderEvent event;
        OverlayAnimationStyle style;
        double delay;
    } cases[] = {
        {CharacterTheme::minimal, upcomingMeeting(), OverlayAnimationStyle::auroraPulse, 0.35},
        {CharacterTheme::mirra, meetingStartingNow(), OverlayAnimationStyle::mirraKeyboardMeeting, 1.06},
        {CharacterTheme::velmo, upcomingMeeting(), OverlayAnimationStyle::thinkingDuck, 0.56},
        {CharacterTheme::tobbin, breakStartingNow(), OverlayAnimationStyle::tobbinPlayBreak, 0.56},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(rawValue(c.style).toStdString());
        makeController(themed(c.theme));
        controller->show(c.event);
        spin();
        controller->hide();
        EXPECT_FALSE(controller->state()->isPresented()) << "the views start their exit at once";

        // The two advances enclose the deadline. For auroraPulse the clock stands at 0.34 seconds
        // with both panels still up, then at 0.35 with them gone.
        delays->advance(c.delay - 0.01);
        EXPECT_EQ(visiblePanels().size(), 2);
        EXPECT_EQ(controller->state()->event(), c.event) << "the views still hold the event while they animate out";
        EXPECT_EQ(controller->state()->activeStyle(), c.style);

        delays->advance(0.01);
        EXPECT_TRUE(visiblePanels().isEmpty());
        EXPECT_FALSE(controller->state()->event());
        EXPECT_FALSE(controller->state()->activeStyle());
        EXPECT_TRUE(controller->panels().isEmpty()) << "the panels are let go between showings";
        // The controller emptied its list at the deadline, but the panel objects live until their
        // deferred deletion, which is carried out here before the search for leftovers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<OverlayPanel *>(widget)) << "a panel, its window and its view are gone";
        EXPECT_TRUE(std::all_of(views.cbegin(), views.cend(), [](const RecordedView &v) { return v.widget.isNull(); }));
        // The next case must check its own views and find no panel from this one, so the records,
        // the controller and pending deletions are all cleared at the end of each round.
        views.clear();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OverlayWindowControllerTest, ShowDuringTheExitDelayKeepsThePanelsUp)
{
    makeController();
    controller->show(upcomingMeeting());
    spin();
    controller->hide();
    // 0.3 of the 0.56 seconds that thinkingDuck takes to leave. The hide still has 0.26 seconds to
    // run when show() comes, and the advance by 5 below would expose an exit that was not called
    // off.
    delays->advance(0.3);
    const ReminderEvent next = meetingStartingNow();
    controller->show(next);
    spin();
    delays->advance(5);
    EXPECT_EQ(visiblePanels().size(), 2);
    EXPECT_EQ(controller->state()->event(), next);
    EXPECT_TRUE(controller->state()->isPresented());
}

TEST_F(OverlayWindowControllerTest, HideInTheSameTurnAsShowWins)
{
    makeController();
    controller->show(upcomingMeeting());
    controller->hide();
    spin();
    EXPECT_FALSE(controller->state()->isPresented()) << "the deferred half of show() must not present after a hide";
    // Even an overlay that was hidden before it was presented gives up its panels and its event by
    // the end of the exit delay of its style.
    delays->advance(0.56);
    EXPECT_TRUE(visiblePanels().isEmpty());
    EXPECT_FALSE(controller->state()->event());

    // A show() after the hide in that same turn still presents.
    controller->show(upcomingMeeting());
    controller->hide();
    controller->show(meetingStartingNow());
    spin();
    EXPECT_TRUE(controller->state()->isPresented());
    // Well past the exit delay started by the hide() above, so panels that are still up mean that
    // the second show() cancelled it.
    delays->advance(5);
    EXPECT_EQ(visiblePanels().size(), 2);
}

TEST_F(OverlayWindowControllerTest, AutomaticDismissalAsksOnceAfterItsTime)
{
    // An absent, a zero and a negative time all schedule nothing. Zero therefore means no
    // automatic dismissal, not an immediate one.
    for (std::optional<double> seconds : {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(-5.0)}) {
        makeController(themed(CharacterTheme::velmo, seconds));
        controller->show(upcomingMeeting());
        EXPECT_EQ(delays->pendingCount(), 0);
    }

    makeController(themed(CharacterTheme::velmo, 30.0));
    controller->show(upcomingMeeting());
    // 29.9 seconds bring no request and 30 bring one; another 60 add none, so the wait does not
    // repeat while the overlay stays up.
    delays->advance(29.9);
    EXPECT_EQ(dismissals, 0);
    delays->advance(0.1);
    EXPECT_EQ(dismissals, 1);
    delays->advance(60);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(visiblePanels().size(), 2) << "the request alone leaves the overlay up";

    // A new showing restarts the wait; a hide ends it.
    controller->show(upcomingMeeting());
    // 20 and 20 make 40 seconds since the first showing, past the limit of 30, but only 20 since
    // the second. A wait that was not restarted would raise the count here. The hide() then ends
    // the wait with 10 seconds left.
    delays->advance(20);
    controller->show(meetingStartingNow());
    delays->advance(20);
    EXPECT_EQ(dismissals, 1);
    controller->hide();
    delays->advance(60);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(OverlayWindowControllerTest, RandomThemeNeverRepeatsItsCharacter)
{
    makeController(themed(CharacterTheme::random));
    // Empty at first, so the first draw differs from it whichever character comes up.
    std::optional<CharacterTheme> previous;
    QSet<CharacterTheme> seen;
    for (int i = 0; i < 60; ++i) {
        // Every third showing is a break, starting with the first, so the style is checked against
        // both kinds of event. No hide() comes between, so a draw also happens when one showing
        // replaces another.
        controller->show(i % 3 == 0 ? breakStartingNow() : upcomingMeeting());
        const std::optional<CharacterTheme> drawn = controller->lastRandomCharacter();
        ASSERT_TRUE(drawn);
        EXPECT_NE(drawn, previous);
        EXPECT_NE(*drawn, CharacterTheme::random);
        EXPECT_EQ(controller->state()->activeStyle(),
                  resolvedAnimationStyle(*drawn, *controller->state()->event()));
        seen.insert(*drawn);
        previous = drawn;
    }
    // Rests on chance. If each draw is even among the four characters other than the last, a given
    // one stays out of all 60 with a probability below one in ten million.
    EXPECT_EQ(seen.size(), 5) << "every character, the plain card included, comes up";

    // A fixed style or another theme draws nothing.
    controller->updateConfiguration(OverlayConfiguration(OverlayAnimationStyle::carrierPigeon, 0.42, std::nullopt));
    controller->show(upcomingMeeting());
    // The last draw is remembered, not cleared, when a showing does not use the random theme.
    EXPECT_EQ(controller->lastRandomCharacter(), previous);
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::carrierPigeon);
    controller->updateConfiguration(themed(CharacterTheme::quillet));
    controller->show(upcomingMeeting());
    EXPECT_EQ(controller->lastRandomCharacter(), previous);
}

TEST_F(OverlayWindowControllerTest, PanelsHostTheRootViewWhoseButtonsReachTheOwner)
{
    // The real root view, as the application builds it.
    OverlayWindowController::Services services;
    services.urlOpener = opener;
    services.delays = delays;
    // Given no content factory, the controller builds its own ReminderOverlayView, as the cast
    // below confirms. Being local, it is destroyed before TearDown(), while the fixture members
    // used by its callbacks still exist.
    OverlayWindowController real(themed(CharacterTheme::minimal), std::move(services));
    real.onDismissRequested = [this] { ++dismissals; };
    real.onSnoozeRequested = [this](double seconds) { snoozes.append(seconds); };

    const QString link = QStringLiteral("https://meet.example.com/abc-defg");
    real.show(upcomingMeeting(link));
    ASSERT_EQ(real.panels().size(), 2);
    auto *view = qobject_cast<ReminderOverlayView *>(real.panels().at(1)->content());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state(), real.state());
    EXPECT_EQ(view->size(), QGuiApplication::screens().at(1)->geometry().size());

    // The view does not promise its hit regions when show() returns, so the clicks wait until the
    // buttons can be found.
    ASSERT_TRUE(waitUntil([&] {
        return view->hitRegions().region(QStringLiteral("dismiss")) && view->hitRegions().region(QStringLiteral("join"));
    }));
    // The centre is looked up again for each click instead of being stored, since the buttons can
    // move while the view animates in.
    EXPECT_TRUE(view->clickAt(view->hitRegions().centreInHost(QStringLiteral("snooze"))));
    EXPECT_EQ(snoozes, QList<double>{120});
    EXPECT_TRUE(view->clickAt(view->hitRegions().centreInHost(QStringLiteral("join"))));
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(link)});
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(view->clickAt(view->hitRegions().centreInHost(QStringLiteral("dismiss"))));
    // One dismissal from the join click and one from this click; the snooze click added none.
    EXPECT_EQ(dismissals, 2);
    EXPECT_EQ(snoozes.size(), 1);
}

TEST_F(OverlayWindowControllerTest, AnOpenPopupClosesSoTheFirstClickReachesTheOverlay)
{
    OverlayWindowController::Services services;
    services.urlOpener = opener;
    services.delays = delays;
    OverlayWindowController real(themed(CharacterTheme::minimal), std::move(services));
    real.onDismissRequested = [this] { ++dismissals; };

    // The tray popover is open when the reminder comes.
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(200, 200);
    popup.show();
    // Makes sure the popup really is active, as the check after show() would otherwise pass
    // without the controller closing anything.
    ASSERT_EQ(QApplication::activePopupWidget(), &popup);

    real.show(upcomingMeeting());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the popup would swallow the first click";
    auto *panel = real.panels().at(0);
    auto *view = qobject_cast<ReminderOverlayView *>(panel->content());
    ASSERT_TRUE(view);
    // Let the entrance settle, so the button stays where it is clicked.
    QPointF last(-1, -1);
    ASSERT_TRUE(waitUntil([&] {
        if (!view->hitRegions().region(QStringLiteral("dismiss")))
            return false;
        const QPointF now = view->hitRegions().centreInHost(QStringLiteral("dismiss"));
        const bool still = now == last;
        last = now;
        QTest::qWait(40);
        return still;
    }));

    // A real click through the window system, as the user's first click.
    const QPoint at = view->mapTo(panel, view->hitRegions().centreInHost(QStringLiteral("dismiss")).toPoint());
    // Sent to the native window instead of the view, so it takes the route on which an open popup
    // would catch it. view->clickAt() would skip that route.
    QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {}, at);
    spin();
    EXPECT_EQ(dismissals, 1);
}

TEST_F(OverlayWindowControllerTest, APreparedShowingOnlyMapsItsPanelsAndKeepsItsPick)
{
    // The random theme makes an unwanted second draw noticeable, as another character would most
    // likely bring another style.
    makeController(themed(CharacterTheme::random));
    const ReminderEvent event = upcomingMeeting();
    controller->prepare(event);
    ASSERT_EQ(controller->panels().size(), 2);
    for (OverlayPanel *panel : controller->panels()) {
        // Checked against both screens, because a panel moved off its own screen could otherwise
        // land on the neighbouring one.
        for (QScreen *screen : QGuiApplication::screens())
            EXPECT_FALSE(panel->geometry().intersects(screen->geometry())) << "a prepared panel waits beside the screens";
    }
    EXPECT_EQ(controller->preparedEventID(), event.id());
    EXPECT_EQ(controller->state()->event(), event) << "the views build the scene ahead";
    EXPECT_FALSE(controller->state()->isPresented());
    const std::optional<OverlayAnimationStyle> picked = controller->state()->activeStyle();
    ASSERT_TRUE(picked);
    for (OverlayPanel *panel : controller->panels())
        EXPECT_TRUE(panel->windowHandle()) << "the native window exists before the moment";

    // Asked again for the same event: nothing is redone, the pick stands.
    const QList<OverlayPanel *> built = controller->panels();
    for (int i = 0; i < 5; ++i)
        controller->prepare(event);
    EXPECT_EQ(controller->state()->activeStyle(), picked);

    controller->show(event);
    spin();
    EXPECT_EQ(controller->panels(), built) << "showing a prepared event builds nothing";
    EXPECT_EQ(visiblePanels().size(), 2);
    for (qsizetype i = 0; i < built.size(); ++i)
        EXPECT_EQ(built.at(i)->geometry(), QGuiApplication::screens().at(i)->geometry());
    EXPECT_EQ(controller->state()->activeStyle(), picked);
    EXPECT_TRUE(controller->state()->isPresented());
    // Showing uses up the preparation, so the same id is not reported as prepared any longer.
    EXPECT_FALSE(controller->preparedEventID());

    // While shown, a prepare for the next one waits.
    controller->prepare(meetingStartingNow());
    EXPECT_FALSE(controller->preparedEventID());
}

TEST_F(OverlayWindowControllerTest, AChangeAfterPreparingIsShownAndWhatIsNeverShownIsLetGo)
{
    makeController(themed(CharacterTheme::velmo));
    const ReminderEvent event = upcomingMeeting();
    controller->prepare(event, /*releaseAfterSeconds=*/60);
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::thinkingDuck);

    // The theme changed in the settings before the moment.
    controller->updateConfiguration(themed(CharacterTheme::minimal));
    // Same event as prepared, but the style chosen for it, thinkingDuck, belongs to the old theme.
    // show() has to resolve the style again and not rely on the matching id.
    controller->show(event);
    spin();
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::auroraPulse);
    controller->hide();
    // Lets the exit finish, since prepare() gets nothing ready while an overlay is up.
    delays->advance(5);
    EXPECT_TRUE(controller->panels().isEmpty());

    // A reminder that went away before its moment: the prepared panels go too.
    controller->prepare(meetingStartingNow(), 60);
    EXPECT_EQ(controller->panels().size(), 2);
    // With a limit of 60 seconds both panels still wait at 59; at 60 the panels, the event and the
    // prepared id are all dropped together.
    delays->advance(59);
    EXPECT_EQ(controller->panels().size(), 2);
    delays->advance(1);
    EXPECT_TRUE(controller->panels().isEmpty());
    EXPECT_FALSE(controller->state()->event());
    EXPECT_FALSE(controller->preparedEventID());
}

TEST_F(OverlayWindowControllerTest, APreparedPanelStaysAsideWhenItsScreenChangesSize)
{
    makeController(themed(CharacterTheme::velmo));
    const ReminderEvent event = upcomingMeeting();
    controller->prepare(event);
    ASSERT_EQ(controller->panels().size(), 2);
    // A resolution change while the reminder waits for its moment: a panel
    // that followed it would lie over the screen, invisible, taking its clicks.
    QScreen *first = QGuiApplication::screens().constFirst();
    // Emitted by hand with the unchanged geometry: it runs whatever listens to the signal, and a
    // panel that simply took the rectangle would land on the screen.
    Q_EMIT first->geometryChanged(first->geometry());
    for (OverlayPanel *panel : controller->panels()) {
        for (QScreen *screen : QGuiApplication::screens())
            EXPECT_FALSE(panel->geometry().intersects(screen->geometry())) << "a prepared panel waits beside the screens";
    }

    controller->show(event);
    spin();
    EXPECT_EQ(controller->panels().constFirst()->geometry(), first->geometry());
    // Once shown, the panel follows its screen again.
    const QRect smaller(first->geometry().topLeft(), QSize(800, 600));
    // The screen object itself is not resized, so the panel has to take the rectangle carried by
    // the signal.
    Q_EMIT first->geometryChanged(smaller);
    EXPECT_EQ(controller->panels().constFirst()->geometry(), smaller);
}

namespace {

// Builds an event marked as a preview, with a new meeting id and the current time on each call.
// Two samples therefore do not share an id, just like the one prepared on hover and the one made
// by the click.
ReminderEvent samplePreview(TriggerKind kind, const QString &title = QStringLiteral("Product & Design Sync"))
{
    Meeting meeting = upcomingMeeting().meeting();
    meeting.id = QUuid::createUuid();
    meeting.title = title;
    return ReminderEvent(meeting, kind, QDateTime::currentDateTimeUtc(), /*isPreview=*/true);
}

} // namespace

TEST_F(OverlayWindowControllerTest, APreviewPreparedWhileThePointerRestsOnItsButtonIsWhatItsClickShows)
{
    makeController(themed(CharacterTheme::random));
    controller->preparePreview(samplePreview(TriggerKind::upcoming));
    ASSERT_TRUE(controller->isPreviewPrepared());
    ASSERT_EQ(controller->panels().size(), 2);
    for (OverlayPanel *panel : controller->panels()) {
        EXPECT_TRUE(panel->windowHandle());
        for (QScreen *screen : QGuiApplication::screens())
            EXPECT_FALSE(panel->geometry().intersects(screen->geometry())) << "a prepared panel waits beside the screens";
    }
    const std::optional<OverlayAnimationStyle> picked = controller->state()->activeStyle();
    ASSERT_TRUE(picked);

    // The click makes a preview of its own (a new meeting, a moment later):
    // drawn by the same style, it takes the panels and the random pick.
    const QList<OverlayPanel *> built = controller->panels();
    const ReminderEvent clicked = samplePreview(TriggerKind::upcoming, QStringLiteral("Clicked"));
    // The ids differ, so show() has to recognise the prepared preview by something else. It keeps
    // the panels and the style, but the state must hold the clicked event and not the prepared
    // sample.
    controller->show(clicked);
    spin();
    EXPECT_EQ(controller->panels(), built);
    EXPECT_EQ(controller->state()->activeStyle(), picked);
    EXPECT_EQ(controller->state()->event(), clicked);
    EXPECT_FALSE(controller->isPreviewPrepared());
    controller->hide();
    delays->advance(5);
    EXPECT_TRUE(controller->panels().isEmpty());

    // Prepared for a "starting now" preview, a break preview is not it: its
    // own style is picked.
    controller->updateConfiguration(themed(CharacterTheme::velmo));
    controller->preparePreview(samplePreview(TriggerKind::startingNow));
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::skyBanner);
    // Shares the startingNow trigger with the prepared preview and differs in being a break. The
    // trigger kind alone is thus not enough to reuse a prepared style: duckBeachBreak must replace
    // skyBanner.
    controller->show(ReminderEvent(breakStartingNow().meeting(), TriggerKind::startingNow,
                                   QDateTime::currentDateTimeUtc(), /*isPreview=*/true));
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::duckBeachBreak);
    controller->hide();
    delays->advance(5);
    EXPECT_TRUE(controller->panels().isEmpty());
}

TEST_F(OverlayWindowControllerTest, APreparedPreviewGoesSoonAfterThePointerLeavesAndNeverDisplacesADueOne)
{
    makeController(themed(CharacterTheme::velmo));
    controller->preparePreview(samplePreview(TriggerKind::upcoming), /*releaseAfterSeconds=*/30);
    const QList<OverlayPanel *> built = controller->panels();
    ASSERT_EQ(built.size(), 2);
    // Back on the button before it went: nothing is rebuilt.
    controller->releasePreparedPreview(1);
    delays->advance(0.5);
    controller->preparePreview(samplePreview(TriggerKind::upcoming), 30);
    delays->advance(1);
    EXPECT_EQ(controller->panels(), built);

    controller->releasePreparedPreview(1);
    // A countdown that nothing interrupts this time: at 0.99 seconds the panels wait, at 1 second
    // they are gone along with the event and the style.
    delays->advance(0.99);
    EXPECT_EQ(controller->panels().size(), 2);
    delays->advance(0.01);
    EXPECT_TRUE(controller->panels().isEmpty());
    EXPECT_FALSE(controller->isPreviewPrepared());
    EXPECT_FALSE(controller->state()->event());
    EXPECT_FALSE(controller->state()->activeStyle());

    // Never left: it goes at the end of its time all the same.
    controller->preparePreview(samplePreview(TriggerKind::upcoming), 30);
    delays->advance(30);
    EXPECT_TRUE(controller->panels().isEmpty());

    // A reminder got ready for its moment keeps its panels; the pointer on a
    // preview's button, or leaving it, changes nothing.
    const ReminderEvent due = meetingStartingNow();
    controller->prepare(due, 60);
    controller->preparePreview(samplePreview(TriggerKind::upcoming));
    // A delay of zero would drop a prepared preview at the earliest chance. What is prepared here
    // is a due reminder, so its panels have to outlast both this call and the advance after it.
    controller->releasePreparedPreview(0);
    delays->advance(1);
    EXPECT_EQ(controller->preparedEventID(), due.id());
    EXPECT_EQ(controller->panels().size(), 2);
    // skyBanner is the style of the due reminder; had the upcoming preview taken over,
    // thinkingDuck would stand here.
    EXPECT_EQ(controller->state()->activeStyle(), OverlayAnimationStyle::skyBanner);
    // Its preparation then wins over one for a preview.
    controller->show(due);
    spin();
    // The preparation was used up by show(), so what stops this one is the overlay being up, not a
    // reminder still waiting for its moment.
    controller->preparePreview(samplePreview(TriggerKind::upcoming));
    EXPECT_FALSE(controller->isPreviewPrepared()) << "nothing is prepared while an overlay is up";
}
