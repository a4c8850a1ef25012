#include "Services/MeetingStore.h"
#include "XvfbSession.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace velmo;
using namespace velmo::test;

namespace {

const QString velmoProgram = QStringLiteral(VELMO_BINARY_DIR "/Velmo.app/bin/velmo");
const QString artifacts = QStringLiteral(VELMO_BINARY_DIR "/test-artifacts");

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
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(velmoProgram, {});
    }

    // SIGTERM, then the exit code; -1 when it did not end normally.
    int terminate()
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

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
        MeetingStore store(meetingsPath);
        store.add(reminder);
    }
    const QByteArray meetingsBefore = readFile(meetingsPath);
    ASSERT_FALSE(meetingsBefore.isEmpty());

    VelmoProcess velmo;
    velmo.start(session, dataHome.path());
    ASSERT_TRUE(velmo.process.waitForStarted(10000));

    // The icon goes into the tray host.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.trayIconShown(); }, 15000)) << "no tray icon";
    EXPECT_TRUE(session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty()) << "with a tray, no window opens";

    const QString overlayName = QStringLiteral("Velmo Reminder");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(overlayName).isEmpty(); }, 20000))
        << "the overlay never came up";
    // Let the entrance settle before the picture.
    QThread::msleep(1500);
    QDir().mkpath(artifacts);
    EXPECT_TRUE(session.screenshot(artifacts + QStringLiteral("/end-to-end-overlay.png")));

    session.tool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(XvfbSession::waitFor([&] { return session.visibleWindowsNamed(overlayName).isEmpty(); }, 10000))
        << "Escape left the overlay up";
    EXPECT_EQ(velmo.process.state(), QProcess::Running);

    EXPECT_EQ(velmo.terminate(), 0);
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
    QDir().mkpath(dataHome.filePath(QStringLiteral("Velmo")));
    for (const char *name : {"Velmo/meetings.json", "Velmo/settings.json"}) {
        QFile file(dataHome.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[{\"broken\": ");
    }

    VelmoProcess velmo;
    velmo.start(session, dataHome.path());
    ASSERT_TRUE(velmo.process.waitForStarted(10000));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty(); },
                                     20000))
        << "no popover window";
    QDir().mkpath(artifacts);
    EXPECT_TRUE(session.screenshot(artifacts + QStringLiteral("/end-to-end-no-tray.png")));
    EXPECT_EQ(velmo.process.state(), QProcess::Running);
    EXPECT_EQ(velmo.terminate(), 0);
    EXPECT_EQ(readFile(dataHome.filePath(QStringLiteral("Velmo/meetings.json"))), QByteArray("[{\"broken\": "))
        << "an unreadable file is never overwritten unasked";
    EXPECT_EQ(readFile(dataHome.filePath(QStringLiteral("config/Velmo/settings.json"))), QByteArray("[{\"broken\": "))
        << "the settings moved to the config folder as they were";
    EXPECT_FALSE(QFile::exists(dataHome.filePath(QStringLiteral("Velmo/settings.json"))));
}
