/*
 * Runs the real swap script on small bundles and checks which version ends up installed, which
 * versions were started and what reason is left behind. The script works on after the launch
 * returns, so the tests wait for the work folder to disappear before they look at the result.
 * Started bundles add a line with their version and path to a shared log. Two further tests cover
 * the blocker that is asked about a bundle's place and the answer a started version gives.
 */
#include "AsyncTest.h"
#include "Platform/ProgramLauncher.h"
#include "RecordingProgramLauncher.h"
#include "Services/BundleSwap.h"
#include "Services/UpdateHandoff.h"
#include "Services/UpdateWorkFolder.h"
#include "UpdaterTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// An installed version 1, a verified version 2 in a work folder beside it,
// and a stand-in for the running Velmo that the script waits for.
struct Swapping : ::testing::Test {
    QTemporaryDir folder;
    QString installed;
    QString workFolder;
    QString newBundle;
    QString reasonPath;
    QString log;
    QMap<QString, QByteArray> before;
    // The script gets this process's id and must not touch the installed bundle while it runs.
    QProcess runningVelmo;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        installed = makeBundle(folder.filePath(QStringLiteral("Applications/Velmo.app")));
        before = snapshot(installed);
        // Lies beside the installed bundle, so moving a bundle between the two is a rename and not
        // a copy across file systems.
        workFolder = UpdateWorkFolder::create(QFileInfo(installed).absolutePath());
        // The folders data/Velmo do not exist yet, so writing a reason includes creating them.
        reasonPath = folder.filePath(QStringLiteral("data/Velmo/update-failure.txt"));
        log = folder.filePath(QStringLiteral("log.txt"));
        // Set in the test's own environment, from which the script and the versions it starts
        // inherit it. TearDown takes it out again for later tests.
        qputenv("VELMO_TEST_LOG", QFile::encodeName(log));
        // Sleeps longer than the ten seconds a test waits, so it cannot end by itself and pass for
        // a Velmo that has quit.
        runningVelmo.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(runningVelmo.waitForStarted());
    }

    void TearDown() override
    {
        runningVelmo.kill();
        runningVelmo.waitForFinished();
        qunsetenv("VELMO_TEST_LOG");
    }

    // Call this before request(), which copies newBundle, and again after workFolder has been
    // replaced.
    void prepareNewVersion(BundleRecipe recipe = {QStringLiteral("2.0.0"), 2})
    {
        newBundle = makeBundle(workFolder + QStringLiteral("/extracted/Velmo.app"), recipe);
    }

    BundleSwap::Request request(int quitRounds = 75)
    {
        // The values after reasonPath reach the script as its last two arguments, here "75" and
        // "50".
        return {runningVelmo.processId(), newBundle, installed, workFolder, reasonPath, quitRounds, 50};
    }

    // The script needs a live process to wait for, so it is started before that process is told to
    // end. It must also outlive the launcher, which is gone when this returns.
    void startAndQuit(const BundleSwap::Request &swap)
    {
        SystemProgramLauncher launcher;
        BundleSwap::start(swap, launcher);
        runningVelmo.terminate();
    }

    // Skipping empty parts drops the piece after the last line break, so an empty log gives an
    // empty list and not one blank entry.
    QStringList launches() const { return QString::fromUtf8(readBytes(log)).split(u'\n', Qt::SkipEmptyParts); }
};

} // namespace

TEST_F(Swapping, TheNewVersionTakesTheInstalledPathAndTheBackupGoesOnceItRuns)
{
    prepareNewVersion();
    startAndQuit(request());
    // The backup lies in the work folder, so once the folder has gone the backup has gone too.
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(workFolder); }, 10000));
    EXPECT_EQ(launches(), QStringList{QStringLiteral("2.0.0 ") + installed});
    EXPECT_EQ(readBytes(installed + QStringLiteral("/Resources/AppIcon.png")), QByteArray("picture of 2.0.0"));
    EXPECT_FALSE(QFileInfo::exists(reasonPath));
}

TEST_F(Swapping, ASwapThatFailsHalfwayPutsTheOldVersionBackStartsItAndSaysWhy)
{
    struct Case {
        const char *name;
        BundleRecipe newVersion;
        // When set, the script is pointed at this name in the work folder, which holds no such
        // bundle, so the move into place fails after the old version was moved away.
        QString missingNewBundle; // moves of a bundle that is not there fail
        QString reason;
        // A failed move starts only 1.0.0 again. A version that fails to start has already logged
        // itself, so 2.0.0 comes first and 1.0.0 after it, both from the installed path.
        QStringList launches;
    };
    const QList<Case> cases = {
        {"new version cannot be moved in",
         {QStringLiteral("2.0.0"), 2},
         QStringLiteral("Gone.app"),
         QStringLiteral("The new version could not be moved into place, so Velmo was left as it was."),
         {QStringLiteral("1.0.0 ") + installed}},
        {"new version does not start",
         {QStringLiteral("2.0.0"), 2, QStringLiteral("app.velmo.Velmo"), /*starts=*/false},
         {},
         QStringLiteral("The new version did not start, so Velmo went back to the version before."),
         {QStringLiteral("2.0.0 ") + installed, QStringLiteral("1.0.0 ") + installed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The script removed the work folder in the round before, so a later case needs a new one;
        // the first uses the one from SetUp.
        if (!QFileInfo::exists(workFolder))
            workFolder = UpdateWorkFolder::create(QFileInfo(installed).absolutePath());
        // The wait below counts log lines, so each case has to begin with none.
        QFile::remove(log);
        prepareNewVersion(c.newVersion);
        BundleSwap::Request swap = request();
        if (!c.missingNewBundle.isEmpty())
            swap.newBundlePath = workFolder + u'/' + c.missingNewBundle;
        startAndQuit(swap);
        // Waits for both signs, because the restarted version writes its line in a process of its
        // own, perhaps after the folder has gone.
        ASSERT_TRUE(waitUntil([&] { return launches().size() == c.launches.size() && !QFileInfo::exists(workFolder); },
                              10000));
        EXPECT_EQ(launches(), c.launches);
        EXPECT_EQ(snapshot(installed), before);
        EXPECT_EQ(UpdateHandoff::takeFailureReason(reasonPath), c.reason);
        runningVelmo.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(runningVelmo.waitForStarted());
    }
}

TEST_F(Swapping, WhenVelmoDoesNotQuitNothingIsSwapped)
{
    prepareNewVersion();
    SystemProgramLauncher launcher;
    BundleSwap::start(request(/*quitRounds=*/2), launcher);
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(workFolder); }, 10000));
    EXPECT_EQ(snapshot(installed), before);
    EXPECT_TRUE(launches().isEmpty());
    EXPECT_EQ(UpdateHandoff::takeFailureReason(reasonPath),
              QStringLiteral("Velmo did not quit, so the update was not installed."));
}

TEST_F(Swapping, TheScriptIsFixedTextAndEveryPathIsAnArgument)
{
    prepareNewVersion();
    // Records the launch without running it, so the script file is still there to be read and
    // compared.
    RecordingProgramLauncher launcher;
    BundleSwap::start(request(), launcher);
    ASSERT_EQ(launcher.launches.size(), 1);
    const QString script = workFolder + QStringLiteral("/install-update.sh");
    EXPECT_EQ(launcher.launches[0].program, QStringLiteral("/bin/sh"));
    EXPECT_EQ(launcher.launches[0].arguments,
              QStringList({script, QString::number(runningVelmo.processId()), newBundle, installed,
                           workFolder + QStringLiteral("/Velmo-backup.app"), workFolder, reasonPath,
                           QStringLiteral("75"), QStringLiteral("50")}));
    EXPECT_EQ(QString::fromUtf8(readBytes(script)), BundleSwap::scriptText());
    // Paths arrive as arguments and not as script text, so a space or a quote in one cannot change
    // what the shell runs.
    EXPECT_FALSE(BundleSwap::scriptText().contains(folder.path()));
}

TEST_F(Swapping, ABundleThatCannotBeChangedInPlaceIsNeverSwapped)
{
    EXPECT_EQ(BundleSwap::replacementBlocker(installed), std::nullopt);
    const QString parent = QFileInfo(installed).absolutePath();
    // The function stands in for the question whether a path can be changed. First only the parent
    // folder says no, then everything but the parent; the message names the parent both times.
    EXPECT_EQ(BundleSwap::replacementBlocker(installed, [&](const QString &path) { return path != parent; }),
              QStringLiteral("Velmo is installed in %1, which you cannot change").arg(parent));
    EXPECT_EQ(BundleSwap::replacementBlocker(installed, [&](const QString &path) { return path == parent; }),
              QStringLiteral("Velmo is installed in %1, which you cannot change").arg(parent));
    // An existing folder, but not one called Velmo.app.
    EXPECT_EQ(BundleSwap::replacementBlocker(folder.filePath(QStringLiteral("Applications"))),
              QStringLiteral("Velmo is not running from a Velmo.app folder"));
}

TEST(UpdateHandoff, TheStartedVersionAnswersTheScriptOnce)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("started"));
    qputenv(UpdateHandoff::startedFileVariable, QFile::encodeName(marker));
    UpdateHandoff::confirmStarted();
    EXPECT_TRUE(QFileInfo::exists(marker));
    // The variable is cleared after the answer, so programs started later do not inherit it and
    // answer a second time.
    EXPECT_FALSE(qEnvironmentVariableIsSet(UpdateHandoff::startedFileVariable));

    EXPECT_EQ(UpdateHandoff::takeFailureReason(folder.filePath(QStringLiteral("none.txt"))), std::nullopt);
}
