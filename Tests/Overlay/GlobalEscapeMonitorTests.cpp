/*
 * Checks that the monitor reports Escape typed to any program on an X display, and that the
 * overlay controller turns this into a dismissal. Each test that types starts a private Xvfb
 * server, which redirects DISPLAY for the whole process, and types through xdotool. The server
 * object therefore has to exist before the monitor or controller that connects to it. Expected
 * presses are awaited with a deadline, while unexpected ones get a fixed time in which to show up.
 */
#include "Platform/GlobalEscapeMonitor.h"

#include "AsyncTest.h"
#include "ManualDelayScheduler.h"
#include "RecordingUrlOpener.h"
#include "Overlay/OverlayWindowController.h"
#include "OverlayTestSupport.h"
#include "Platform/DelayScheduler.h"
#include "Platform/UrlOpener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// A private X server for the length of one test, with DISPLAY pointing at it.
class XvfbDisplay {
public:
    XvfbDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        // Returning early leaves `m_display` empty. That makes isUp() false, and the tests skip
        // instead of failing.
        if (xvfb.isEmpty() || m_xdotool.isEmpty())
            return;
        // Xvfb picks a free display itself and writes its number once it accepts clients.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("640x480x24")});
        if (!m_server.waitForStarted(5000))
            return;
        QByteArray number;
        QElapsedTimer timer;
        timer.start();
        // The number may arrive in pieces, and only the newline shows that it is complete. Without
        // that check, "1" could be taken for the display "12". The loop gives up after 10 s.
        while (!number.contains('\n') && timer.elapsed() < 10000) {
            m_server.waitForReadyRead(100);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return;
        // A reply of "99" and a newline becomes ":99". A non-empty value also tells the destructor
        // that DISPLAY was changed and has to be put back.
        m_display = ":" + number.trimmed();
        m_previousDisplay = qgetenv("DISPLAY");
        // qgetenv() returns an empty array for an unset variable as well as for an empty one, so
        // this flag keeps the two apart.
        m_hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
        qputenv("DISPLAY", m_display);
    }

    ~XvfbDisplay()
    {
        if (!m_display.isEmpty()) {
            if (m_hadDisplay)
                qputenv("DISPLAY", m_previousDisplay);
            else
                qunsetenv("DISPLAY");
        }
        if (m_server.state() != QProcess::NotRunning) {
            // Asks the server to quit first and kills it only after 3 s. The last wait lets a
            // killed process be collected before the QProcess goes away.
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
            m_server.waitForFinished(1000);
        }
    }

    bool isUp() const { return !m_display.isEmpty(); }

    // Types keys as a user would, to whichever client has the focus (none here).
    void key(const QString &keys)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        xdotool.setProcessEnvironment(environment);
        // Each space-separated part becomes an argument of its own, typed in order: "a Return
        // shift+Escape" is three key strokes.
        xdotool.start(m_xdotool, QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' ')));
        xdotool.waitForFinished(5000);
    }

private:
    QProcess m_server;
    QString m_xdotool;
    QByteArray m_display;
    QByteArray m_previousDisplay;
    bool m_hadDisplay = false;
};

// Gives events that are not expected a fair chance to arrive.
void settle(int ms = 250)
{
    // The condition never holds, so waitUntil() runs for the full time.
    waitUntil([] { return false; }, ms);
}

} // namespace

TEST(GlobalEscapeMonitor, WithoutADisplayWatchesNothing)
{
    const QByteArray display = qgetenv("DISPLAY");
    const bool hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
    // Removed before the monitor is built, so it cannot find a display at any stage. stop() is
    // then called on a monitor that never watched and has to cope with that.
    qunsetenv("DISPLAY");
    {
        GlobalEscapeMonitor monitor;
        monitor.start();
        EXPECT_FALSE(monitor.isWatching());
        monitor.stop();
    }
    if (hadDisplay)
        qputenv("DISPLAY", display);
}

TEST(GlobalEscapeMonitor, SeesEscapeTypedToAnyProgramOncePerPressAndOnlyWhileWatching)
{
    XvfbDisplay x;
    if (!x.isUp())
        GTEST_SKIP() << "needs Xvfb and xdotool";

    // Declared after the server, so it is destroyed while the server is still running.
    GlobalEscapeMonitor monitor;
    int presses = 0;
    QObject::connect(&monitor, &GlobalEscapeMonitor::escapePressed, [&] { ++presses; });

    x.key(QStringLiteral("Escape"));
    settle();
    EXPECT_EQ(presses, 0) << "not watching yet";

    monitor.start();
    ASSERT_TRUE(monitor.isWatching());
    x.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return presses == 1; }, 5000));

    x.key(QStringLiteral("a Return shift+Escape"));
    EXPECT_TRUE(waitUntil([&] { return presses == 2; }, 5000)) << "Escape with a modifier is still Escape";
    // The count has already reached 2; this further wait would reveal a late second signal for the
    // same press.
    settle();
    EXPECT_EQ(presses, 2) << "other keys are ignored";

    monitor.stop();
    x.key(QStringLiteral("Escape"));
    settle();
    EXPECT_EQ(presses, 2) << "nothing after stop()";

    // Watching again does not replay what came while stopped.
    monitor.start();
    settle(100);
    EXPECT_EQ(presses, 2);
    x.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return presses == 3; }, 5000));
}

TEST(GlobalEscapeMonitor, EscapeTypedToAnotherProgramDismissesTheOverlay)
{
    // With the offscreen platform Qt's own windows are not on the X server, so the key can reach
    // the controller only through the global monitor.
    if (!setOffscreenScreens(twoScreens()))
        GTEST_SKIP() << "needs Qt's offscreen platform";
    XvfbDisplay x;
    if (!x.isUp())
        GTEST_SKIP() << "needs Xvfb and xdotool";

    auto delays = std::make_shared<ManualDelayScheduler>();
    OverlayWindowController::Services services;
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.delays = delays;
    OverlayWindowController controller(OverlayConfiguration(CharacterTheme::minimal, std::nullopt, 0.42, std::nullopt),
                                       std::move(services));
    int dismissals = 0;
    controller.onDismissRequested = [&] { ++dismissals; };

    controller.show(upcomingMeeting());
    x.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return dismissals == 1; }, 5000));
    settle();
    EXPECT_EQ(dismissals, 1);

    controller.hide();
    x.key(QStringLiteral("Escape"));
    settle();
    EXPECT_EQ(dismissals, 1) << "after hide() Escape raises nothing";
    // Moves the manual delays on, so that work postponed by hide() can come due while the
    // controller still exists.
    delays->advance(1);
}
