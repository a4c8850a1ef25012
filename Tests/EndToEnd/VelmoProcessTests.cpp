/*
 * Runs the built program as a separate process on a private X display and watches it from outside:
 * its windows, its tray icon, its files and its exit code. Each test with a display starts the
 * session first, gives the program a temporary data folder and waits for a visible result with a
 * time limit. The tests cover a reminder from file to screen, damaged files, a second start, a
 * crash, a tray that comes and goes, and an installed copy. Where files matter, they are compared
 * byte for byte after the program has ended.
 */
#include "Services/MeetingStore.h"
#include "XvfbSession.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace velmo;
using namespace velmo::test;

namespace {

// Both paths are joined at compile time from the build folder, which the build passes in as a
// string macro.
const QString velmoProgram = QStringLiteral(VELMO_BINARY_DIR "/Velmo.app/bin/velmo");
const QString artifacts = QStringLiteral(VELMO_BINARY_DIR "/test-artifacts");

// A file that cannot be opened gives the same empty result as an empty one, so callers that need
// the file check for content or compare with known bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built program, started on the session's display with its own data folder.
struct VelmoProcess {
    QProcess process;

    void start(const XvfbSession &session, const QString &dataHome)
    {
        process.setProcessEnvironment(session.environment(dataHome));
        // The program's output goes straight to the test's own, where it helps to explain a
        // failure.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(velmoProgram, {});
    }

    // SIGTERM, then the exit code; -1 when it did not end normally.
    int terminate()
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        // A program that does not react within 20 s is killed and counted as -1, so the test goes
        // on instead of hanging.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        // A process that simply dies from SIGTERM counts as crashed and gives -1 as well. A result
        // of 0 therefore means that the program caught the signal and quit by itself.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // A failed ASSERT leaves the test early, and this keeps the program from outliving it. The
    // tests declare the session before the process, so the program ends before its display does.
    ~VelmoProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

TEST(VelmoProcess, ShowsAManualReminderAndEscapeDismissesIt)
{
    ASSERT_TRUE(QFile::exists(velmoProgram)) << velmoProgram.toStdString();
    // The tray is there from the start, so the program is expected to show an icon and no window.
    XvfbSession session;
    ASSERT_TRUE(session.start(/*withTray=*/true));

    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const QString meetingsPath = dataHome.filePath(QStringLiteral("Velmo/meetings.json"));
    Meeting reminder;
    reminder.id = QUuid::createUuid();
    reminder.title = QStringLiteral("End-to-end standup");
    // Due almost at once: a reminder up to 45 s late still shows, so a slow start does no harm.
    reminder.startTime = QDateTime::currentDateTimeUtc().addSecs(1);
    reminder.endTime = reminder.startTime.addSecs(1800);
    reminder.reminderRule = ReminderRule::atStart();
    {
        // The inner scope closes the store before the file is read below and before the program
        // opens it.
        MeetingStore store(meetingsPath);
        store.add(reminder);
    }
    // Kept for the comparison at the end: showing and dismissing a reminder must not change the
    // stored meeting.
    const QByteArray meetingsBefore = readFile(meetingsPath);
    ASSERT_FALSE(meetingsBefore.isEmpty());

    VelmoProcess velmo;
    velmo.start(session, dataHome.path());
    ASSERT_TRUE(velmo.process.waitForStarted(10000));

    // The icon goes into the tray host.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "no tray icon";
    // This is checked only after the wait for the icon, when the program has had time to decide
    // between tray and window.
    EXPECT_TRUE(session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty()) << "with a tray, no window opens";

    const QString overlayName = QStringLiteral("Velmo Reminder");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(overlayName).isEmpty(); }, 20000))
        << "the overlay never came up";
    // Let the entrance settle before the picture.
    QThread::msleep(1500);
    QDir().mkpath(artifacts);
    const QString shot = artifacts + QStringLiteral("/end-to-end-overlay.png");
    ASSERT_TRUE(session.screenshot(shot));
    // At rest the scene still moves on the screen: frames put straight into
    // the window's image reach it, not only the ones Qt paints.
    QThread::msleep(400);
    const QString later = artifacts + QStringLiteral("/end-to-end-overlay-later.png");
    ASSERT_TRUE(session.screenshot(later));
    const QImage first(shot), second(later);
    // The loop reads both pictures at the same positions, so they must have the same size.
    ASSERT_EQ(first.size(), second.size());
    // Every second pixel of every second row is compared, a quarter of the picture. More than 200
    // differing samples thus stand for roughly 800 changed pixels, well above a stray flicker.
    int moved = 0;
    for (int y = 0; y < first.height(); y += 2) {
        for (int x = 0; x < first.width(); x += 2)
            moved += first.pixel(x, y) != second.pixel(x, y);
    }
    EXPECT_GT(moved, 200) << "the overlay stood still on the screen";

    session.tool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.visibleWindowsNamed(overlayName).isEmpty(); }, 10000))
        << "Escape left the overlay up";
    // Escape closes the reminder, not the program.
    EXPECT_EQ(velmo.process.state(), QProcess::Running);

    EXPECT_EQ(velmo.terminate(), 0);
    // Read only after the program has ended, so that anything written on quitting would show up
    // too.
    EXPECT_EQ(readFile(meetingsPath), meetingsBefore) << "the meetings file changed";
    MeetingStore reopened(meetingsPath);
    ASSERT_EQ(reopened.manualMeetings().size(), 1);
    EXPECT_EQ(reopened.manualMeetings().first().id, reminder.id);
}

TEST(VelmoProcess, WithoutATrayOpensThePopoverAsAWindowAndStartsOnDamagedFiles)
{
    ASSERT_TRUE(QFile::exists(velmoProgram));
    XvfbSession session;
    ASSERT_TRUE(session.start(/*withTray=*/false));

    QTemporaryDir dataHome;
    // The folder has to be made first, since opening a file for writing does not create it.
    QDir().mkpath(dataHome.filePath(QStringLiteral("Velmo")));
    for (const char *name : {"Velmo/meetings.json", "Velmo/settings.json"}) {
        QFile file(dataHome.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The JSON breaks off after a key, so neither file can be parsed.
        file.write("[{\"broken\": ");
    }

    VelmoProcess velmo;
    velmo.start(session, dataHome.path());
    ASSERT_TRUE(velmo.process.waitForStarted(10000));
    // Without a tray the window is the only way in, and damaged files must not keep it from
    // opening.
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty(); },
                                     20000))
        << "no popover window";
    QDir().mkpath(artifacts);
    EXPECT_TRUE(session.screenshot(artifacts + QStringLiteral("/end-to-end-no-tray.png")));
    EXPECT_EQ(velmo.process.state(), QProcess::Running);
    EXPECT_EQ(velmo.terminate(), 0);
    EXPECT_EQ(readFile(dataHome.filePath(QStringLiteral("Velmo/meetings.json"))), QByteArray("[{\"broken\": "))
        << "an unreadable file is never overwritten unasked";
    // The test wrote the settings beside the meetings. The program is expected to move them to the
    // config folder with their bytes unchanged, damaged as they are.
    EXPECT_EQ(readFile(dataHome.filePath(QStringLiteral("config/Velmo/settings.json"))), QByteArray("[{\"broken\": "))
        << "the settings moved to the config folder as they were";
    // The old file must be gone: a move, not a copy.
    EXPECT_FALSE(QFile::exists(dataHome.filePath(QStringLiteral("Velmo/settings.json"))));
}

TEST(VelmoProcess, ASecondStartHandsOverAndAStaleLockNeverBlocks)
{
    ASSERT_TRUE(QFile::exists(velmoProgram));
    XvfbSession session;
    ASSERT_TRUE(session.start(/*withTray=*/true));
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());

    // The three processes share one data folder, and with it the lock by which a second start
    // notices the first.
    VelmoProcess first;
    first.start(session, dataHome.path());
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "no tray icon";
    // No window may be open yet, or the one that appears later could not be put down to the second
    // start.
    ASSERT_TRUE(session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty());

    // The second start asks the running one to open its popover, and goes.
    VelmoProcess second;
    second.start(session, dataHome.path());
    // The second process has to end by itself; nothing here signals it.
    ASSERT_TRUE(second.process.waitForFinished(15000)) << "the second Velmo kept running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty(); },
                                     10000))
        << "the running Velmo did not open its popover";
    // Handing over must not end or replace the first process.
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // A crash leaves the lock and the socket behind; the next start is the one Velmo.
    first.process.kill();
    // The kill cannot be caught, so the program gets no chance to tidy up.
    ASSERT_TRUE(first.process.waitForFinished(5000));
    // A precondition: without a leftover lock file the third start would prove nothing.
    ASSERT_TRUE(QFile::exists(dataHome.filePath(QStringLiteral("runtime/velmo.lock"))));
    VelmoProcess third;
    third.start(session, dataHome.path());
    ASSERT_TRUE(third.process.waitForStarted(10000));
    // Here running out of time is the good outcome: after three seconds the process is still
    // alive, so it did not take itself for a second start.
    EXPECT_FALSE(third.process.waitForFinished(3000)) << "a stale lock stopped the start";
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "no tray icon after the crash";
    EXPECT_EQ(third.terminate(), 0);
}

TEST(VelmoProcess, HelpAndVersionAnswerWithoutADisplay)
{
    ASSERT_TRUE(QFile::exists(velmoProgram));
    QTemporaryDir runtime;
    // The test's own environment is kept apart from the variables that lead to a display.
    // QT_QPA_PLATFORM goes too, since a setting such as offscreen would let the program start
    // without one and hide a mistake.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // A private runtime folder, so that a lock file made by this run would be found there and a
    // Velmo already running for the user plays no part.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    struct Case {
        QString option;
        QString expected;
    };
    // The version line is joined at compile time and includes its line break. For the help text it
    // is enough that it names the other option.
    for (const Case &c : {Case{QStringLiteral("--version"), QStringLiteral("Velmo " VELMO_VERSION "\n")},
                          Case{QStringLiteral("--help"), QStringLiteral("--version")}}) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(velmoProgram, {c.option});
        ASSERT_TRUE(process.waitForFinished(10000)) << c.option.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << c.option.toStdString();
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains(c.expected)) << c.option.toStdString();
        // These options must answer before the program takes its lock.
        EXPECT_FALSE(QFile::exists(runtime.filePath(QStringLiteral("velmo.lock")))) << "started something";
    }
}

// One process goes through all the changes, so each wait depends on the state the one before it
// reached.
TEST(VelmoProcess, MovesBetweenItsWindowAndATrayThatComesAndGoes)
{
    ASSERT_TRUE(QFile::exists(velmoProgram));
    XvfbSession session;
    ASSERT_TRUE(session.start(/*withTray=*/false));
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const QString window = QStringLiteral("Velmo");

    VelmoProcess velmo;
    velmo.start(session, dataHome.path());
    ASSERT_TRUE(velmo.process.waitForStarted(10000));
    // The starting point: with no tray, the program falls back to its window.
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(window).isEmpty(); }, 20000))
        << "no window without a tray";

    // The panel starts after Velmo, as it often does at login.
    ASSERT_TRUE(session.startTray());
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "the late tray got no icon";
    // The window is expected to go only once the icon is in place, so the user is not left without
    // a way in.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.visibleWindowsNamed(window).isEmpty(); }, 5000))
        << "the stand-in window stayed once the icon was there";

    // The panel goes away: the window is the way back in.
    session.stopTray();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(window).isEmpty(); }, 15000))
        << "no window once the tray went";

    // And a panel that comes back gets the icon again.
    ASSERT_TRUE(session.startTray());
    // The second round shows that the program goes on watching for a tray after it has lost one.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "the returning tray got no icon";
    EXPECT_EQ(velmo.terminate(), 0);
}

TEST(VelmoProcess, InstallsWithALauncherAndADesktopEntryThatStart)
{
    // A prefix with a space, as under a home folder named after its owner.
    QTemporaryDir prefix(QDir::tempPath() + QStringLiteral("/velmo install-XXXXXX"));
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    // Error output is merged into the normal output, so the failure messages below contain both.
    install.setProcessChannelMode(QProcess::MergedChannels);
    // The arguments go to cmake as a list without a shell, so the space in the prefix needs no
    // quoting here.
    install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(VELMO_BINARY_DIR),
                                            QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString entry = prefix.filePath(QStringLiteral("share/applications/app.velmo.Velmo.desktop"));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    // This also fails when the validator is not installed, since a process that never started
    // cannot finish.
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    const QByteArray text = readFile(entry);
    // The path must be in quotes, because the space in the prefix would otherwise split it into a
    // command and an argument. The line breaks on both sides make sure that the whole line
    // matches.
    EXPECT_TRUE(text.contains("\nExec=\"" + prefix.filePath(QStringLiteral("bin/velmo")).toUtf8() + "\"\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nStartupNotify=false\n"));
    for (const char *size : {"16x16", "48x48", "256x256"})
        EXPECT_TRUE(QFile::exists(prefix.filePath(QStringLiteral("share/icons/hicolor/%1/apps/app.velmo.Velmo.png")
                                                     .arg(QLatin1String(size)))))
            << size;
    EXPECT_TRUE(QFile::exists(prefix.filePath(QStringLiteral("lib/velmo/Velmo.app/app-info.json"))));

    // The launcher starts the installed Velmo, which finds its bundle through the link.
    XvfbSession session;
    // The session is started only now, as installing and checking files need no display.
    ASSERT_TRUE(session.start(/*withTray=*/true));
    QTemporaryDir dataHome;
    QProcess velmo;
    velmo.setProcessEnvironment(session.environment(dataHome.path()));
    velmo.setProcessChannelMode(QProcess::ForwardedChannels);
    // A plain QProcess is used because the helper above starts the program from the build folder,
    // and here the installed launcher is to be tested.
    velmo.start(prefix.filePath(QStringLiteral("bin/velmo")), {});
    ASSERT_TRUE(velmo.waitForStarted(10000));
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "the installed Velmo showed no icon";
    ::kill(pid_t(velmo.processId()), SIGTERM);
    EXPECT_TRUE(velmo.waitForFinished(20000));
    // The signal goes to the process the launcher was started as, so a clean exit code shows that
    // it reached the program itself.
    EXPECT_EQ(velmo.exitCode(), 0);
}
