/*
 * Lets an installed version 1 replace itself with no recorder in between: the release tool signs
 * and packs, a loopback server feeds it, and the bundle's own program runs the updater. offer()
 * prepares the release and runInstalled() lasts until the first process has quit; the swap goes on
 * after that, so the tests then wait for the expected log lines and for the work folder to go. The
 * log tells the story in order, and snapshots show which bundle is left.
 */
#include "AsyncTest.h"
#include "LoopbackHTTPServer.h"
#include "Platform/Sha256.h"
#include "UpdaterTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// The probe's bin/velmo: it runs the real updater as the installed Velmo.
const QByteArray probeProgram = "#!/bin/sh\n"
                                "here=$(cd \"$(dirname \"$0\")/..\" && pwd)\n"
                                "exec \"" VELMO_UPDATE_PROBE "\" \"$here\"\n";

// Signs (and packs) with the release tool, as a release would.
void releaseTool(const QStringList &arguments)
{
    QProcess tool;
    // Merged so that the tool's error output is part of the message when it fails.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(VELMO_RELEASE_TOOL), arguments);
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAll().toStdString();
}

// Version 1 installed in a folder of its own, a release feed on loopback,
// and the log that every version started writes to.
struct SelfUpdate : ::testing::Test {
    QTemporaryDir folder;
    QString installed;
    QString keyFile;
    QString log;
    LoopbackHTTPServer server;
    QMap<QString, QByteArray> before;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        keyFile = folder.filePath(QStringLiteral("release-key.pem"));
        writeBytes(keyFile, releaseKey());
        installed = folder.filePath(QStringLiteral("Applications/Velmo.app"));
        // The probe is put in as the bundle's program before signing, so the signature covers it.
        makeBundle(installed, {QStringLiteral("1.0.0"), 1, QStringLiteral("app.velmo.Velmo"), true, probeProgram});
        releaseTool({QStringLiteral("sign"), installed, keyFile});
        // Taken after signing, so a rollback has to bring back the signed bundle and not merely
        // its program.
        before = snapshot(installed);
        log = folder.filePath(QStringLiteral("log.txt"));
    }

    // Signs and packs `recipe` as the feed's 2.0.0 (2); the bundle as signed.
    QString offer(const BundleRecipe &recipe)
    {
        // Built in a folder apart from Applications, so the release never shows up in
        // besideTheBundle().
        const QString bundle = makeBundle(folder.filePath(QStringLiteral("release/Velmo.app")), recipe);
        releaseTool({QStringLiteral("sign"), bundle, keyFile});
        const QString archive = folder.filePath(QStringLiteral("release/Velmo-2.0.0.zip"));
        releaseTool({QStringLiteral("zip"), bundle, archive});
        // Read once, then both hashed and served, so the feed's sha256 belongs to exactly the
        // bytes that are downloaded.
        const QByteArray bytes = readBytes(archive);
        const QJsonObject feed{{QStringLiteral("version"), QStringLiteral("2.0.0")},
                               {QStringLiteral("build"), 2},
                               {QStringLiteral("downloadURL"), server.url(QStringLiteral("/Velmo-2.0.0.zip")).toString()},
                               {QStringLiteral("sha256"), Sha256::hex(bytes)}};
        server.on(QStringLiteral("/latest.json"),
                  [body = QJsonDocument(feed).toJson()](const RecordedRequest &) { return FakeResponse::json(body); });
        server.on(QStringLiteral("/Velmo-2.0.0.zip"), [bytes](const RecordedRequest &) { return FakeResponse{200, bytes, {}}; });
        return bundle;
    }

    // Starts the installed Velmo, which updates itself and quits.
    void runInstalled()
    {
        QProcess velmo;
        // Starts from the system's environment so that the shell still finds its tools, then adds
        // three values. The script and the versions it starts inherit them, which is how version 2
        // reaches the same feed and log.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMO_UPDATE_FEED_URL"), server.url(QStringLiteral("/latest.json")).toString());
        // Keeps the data the updater writes, such as a failure reason, inside the temporary folder
        // and away from the user's own.
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("VELMO_TEST_LOG"), log);
        velmo.setProcessEnvironment(env);
        velmo.setProcessChannelMode(QProcess::ForwardedChannels);
        velmo.start(installed + QStringLiteral("/bin/velmo"), {});
        // The feed and the archive are served by this process's event loop.
        ASSERT_TRUE(waitUntil([&] { return velmo.state() == QProcess::NotRunning; }, 20000));
        // Zero means that the old version handed over and quit in order; it does not say yet that
        // the swap worked.
        EXPECT_EQ(velmo.exitCode(), 0) << readBytes(log).toStdString();
    }

    QStringList lines() const { return QString::fromUtf8(readBytes(log)).split(u'\n', Qt::SkipEmptyParts); }
    QStringList besideTheBundle() const
    {
        return QDir(QFileInfo(installed).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

} // namespace

TEST_F(SelfUpdate, VersionOneReplacesItselfWithVersionTwoAtTheSamePath)
{
    const QString release =
        offer({QStringLiteral("2.0.0"), 2, QStringLiteral("app.velmo.Velmo"), true, probeProgram});
    runInstalled();
    // Version 2 runs from the same path, finds itself up to date, and the backup has gone with the work folder.
    ASSERT_TRUE(waitUntil([&] { return lines().size() >= 4 && besideTheBundle().size() == 1; }, 20000))
        << readBytes(log).toStdString();
    // Each version logs its start and then what it decided. Version 2 reads the same feed, finds
    // its own 2.0.0 (2) there and stops, so the update does not go round in a circle.
    EXPECT_EQ(lines(), QStringList({QStringLiteral("1.0.0 ") + installed, QStringLiteral("installing 2.0.0"),
                                    QStringLiteral("2.0.0 ") + installed, QStringLiteral("up to date")}));
    EXPECT_EQ(besideTheBundle(), QStringList{QStringLiteral("Velmo.app")});
    // The installed bundle must equal the release as it was signed, so packing, download and
    // unpacking may not alter it.
    EXPECT_EQ(snapshot(installed), snapshot(release));
    // One request in all: version 2 did not fetch the archive again.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/Velmo-2.0.0.zip")).size(), 1);
}

TEST_F(SelfUpdate, AVersionThatDoesNotStartIsRolledBackAndTheOldOneSaysWhy)
{
    // Signed and offered like a good release, so it passes every check and fails only when it is
    // started.
    offer({QStringLiteral("2.0.0"), 2, QStringLiteral("app.velmo.Velmo"), /*starts=*/false});
    runInstalled();
    // Five lines are due: two from the first run, one from the version that fails, and two from
    // the old version after its return.
    ASSERT_TRUE(waitUntil([&] { return lines().size() >= 5 && besideTheBundle().size() == 1; }, 20000))
        << readBytes(log).toStdString();
    // The second run of 1.0.0 reports the reason and does not log "installing 2.0.0" again,
    // although the feed still offers it.
    EXPECT_EQ(lines(), QStringList({QStringLiteral("1.0.0 ") + installed, QStringLiteral("installing 2.0.0"),
                                    QStringLiteral("2.0.0 ") + installed, QStringLiteral("1.0.0 ") + installed,
                                    QStringLiteral("reason The new version did not start, so Velmo went back to the "
                                                   "version before.")}));
    EXPECT_EQ(besideTheBundle(), QStringList{QStringLiteral("Velmo.app")});
    EXPECT_EQ(snapshot(installed), before);
}
