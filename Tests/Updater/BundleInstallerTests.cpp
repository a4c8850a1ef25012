/*
 * Takes an update the whole way from the feed check to the hand-over: a loopback server offers a
 * release, the updater fetches it, and the installer either starts a swap script or refuses with
 * an exact message. update() drives that path for the tests, while recorders note which program
 * was started, which page was opened and how often a quit was asked for. Each test also compares
 * the installed bundle with an earlier snapshot and lists its folder, because a refusal may leave
 * neither a changed file nor a work folder.
 */
#include "AsyncTest.h"
#include "InMemorySecretStore.h"
#include "LoopbackHTTPServer.h"
#include "RecordingProgramLauncher.h"
#include "RecordingUrlOpener.h"
#include "ReleaseArchive.h"
#include "Services/AppUpdater.h"
#include "Services/BundleInstaller.h"
#include "Services/SettingsStore.h"
#include "Network/NetworkHttpClient.h"
#include "UpdaterTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velmo;
using namespace velmo::test;

namespace {

// A signed version 1 installed in a folder of its own, updated by the real
// updater and installer from a loopback feed; only the swap script's start
// and the quit are recorded instead of done.
struct Installing : ::testing::Test {
    // Declared first and so destroyed last, after the members that use paths inside it.
    QTemporaryDir folder;
    QString applications;
    QString installed;
    // What the installed bundle must still look like after update(). A test that alters the bundle
    // on purpose has to take this snapshot again before it updates.
    QMap<QString, QByteArray> before;
    std::shared_ptr<RecordingProgramLauncher> launcher = std::make_shared<RecordingProgramLauncher>();
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    int quits = 0;
    LoopbackHTTPServer server;
    std::shared_ptr<SettingsStore> settings;
    // Gets a raw pointer from settings.get(), so it is declared after settings and goes away
    // before it.
    std::unique_ptr<AppUpdater> updater;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        applications = folder.filePath(QStringLiteral("Applications"));
        installed = makeSignedBundle(applications + QStringLiteral("/Velmo.app"));
        before = snapshot(installed);
        settings = std::make_shared<SettingsStore>(folder.filePath(QStringLiteral("settings.json")),
                                                   std::make_shared<InMemorySecretStore>());
        BundleInstaller::Setup setup;
        setup.bundlePath = installed;
        // Any recognisable number will do, since the recorded launch signals no process; the
        // hand-over test looks for it right after the script's path.
        setup.processId = 4242;
        setup.failureReasonPath = folder.filePath(QStringLiteral("reason.txt"));
        setup.launcher = launcher;
        setup.quit = [this] { ++quits; };
        AppUpdater::Options options;
        // Left empty so that what the updater reads through this option does not depend on the
        // machine the tests run on.
        options.environment = QProcessEnvironment();
        options.urlOpener = opener;
        options.installer = std::make_shared<BundleInstaller>(setup);
        options.allowLoopbackHttp = true;
        // The running version has to agree with the bundle made above, 1.0.0 (1), so that the
        // feed's 2.0.0 (2) counts as newer.
        updater = std::make_unique<AppUpdater>(settings.get(), std::make_shared<NetworkHttpClient>(),
                                               AppVersion(QStringLiteral("1.0.0"), 1), 21600, std::move(options));
    }

    // A signed bundle of `recipe`, changed by `edit` after signing, packed as a release.
    QByteArray releaseArchive(BundleRecipe recipe = {QStringLiteral("2.0.0"), 2},
                              const std::function<void(const QString &bundle)> &edit = {},
                              const QByteArray &key = releaseKey())
    {
        // One test calls this for several cases, so the bundle of the case before is cleared away
        // first; a file left over from it would end up in the next archive.
        const QString staging = folder.filePath(QStringLiteral("staging"));
        QDir(staging).removeRecursively();
        const QString bundle = makeSignedBundle(staging + QStringLiteral("/Velmo.app"), recipe, key);
        // The manifest is already signed here and still describes the files as they were. An edit
        // made before signing would become part of a valid release.
        if (edit)
            edit(bundle);
        ReleaseArchive::write(bundle, staging + QStringLiteral("/v.zip"));
        return readBytes(staging + QStringLiteral("/v.zip"));
    }

    // Packs the entries just as given, which allows names that packing a folder would not produce,
    // such as one that begins with "../". No manifest is needed, because these archives are
    // refused before any signature is looked at.
    QByteArray handMadeArchive(const QList<ZipEntry> &entries)
    {
        const QString path = folder.filePath(QStringLiteral("hand-made.zip"));
        writeZip(path, entries);
        return readBytes(path);
    }

    // Offers 2.0.0 (2) with `archive`, checks, and installs the offer: the status it ends in.
    AppUpdateStatus update(const QByteArray &archive)
    {
        // The offer stays 2.0.0 (2) whatever the archive holds, so an archive with 0.9.0 (1) ends
        // in "Expected version 2.0.0 (2), found 0.9.0 (1)". The feed gives no sha256, so a refusal
        // has to come from the archive's own content and not from a checksum.
        const QJsonObject feed{{QStringLiteral("version"), QStringLiteral("2.0.0")},
                               {QStringLiteral("build"), 2},
                               {QStringLiteral("downloadURL"), server.url(QStringLiteral("/v.zip")).toString()},
                               {QStringLiteral("dmgURL"), QStringLiteral("https://velmo.example/download")}};
        // The handlers stay registered after this call returns, so each holds its own copy of what
        // it serves. The next case registers the same paths again and relies on the newer body
        // being served.
        server.on(QStringLiteral("/latest.json"),
                  [body = QJsonDocument(feed).toJson()](const RecordedRequest &) { return FakeResponse::json(body); });
        server.on(QStringLiteral("/v.zip"), [archive](const RecordedRequest &) { return FakeResponse{200, archive, {}}; });
        settings->modifySettings([&](AppSettings &s) { s.updateFeedURL = server.url(QStringLiteral("/latest.json")).toString(); });
        await(updater->checkForUpdates(true));
        // When the check finds no offer there is nothing to install, and its own status is
        // returned, so that a failed check shows up in the caller's comparison.
        const auto offer = updater->status().availableRelease();
        if (!offer)
            return updater->status();
        await(updater->downloadAndInstall(*offer), 30000);
        return updater->status();
    }

    QStringList besideTheBundle() const
    {
        // Hidden entries are listed as well, so a leftover whose name begins with a dot cannot go
        // unnoticed. The bundle itself is in the list too.
        return QDir(applications).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

} // namespace

TEST_F(Installing, AVerifiedUpdateIsHandedToTheSwapScriptFromAWorkFolderBesideTheBundle)
{
    const AppUpdateStatus status = update(releaseArchive());
    EXPECT_EQ(status.kind(), AppUpdateStatus::Kind::installing) << status.message().toStdString();
    EXPECT_EQ(quits, 1);
    // Two entries are right here: the bundle and the work folder. The launch was only recorded, so
    // no script has run that would remove the folder.
    const QStringList items = besideTheBundle();
    ASSERT_EQ(items.size(), 2);
    // The listing is sorted by name and the work folder comes after Velmo.app; a folder name that
    // sorts earlier would need another index.
    const QString workFolder = applications + u'/' + items[1];
    ASSERT_EQ(launcher->launches.size(), 1);
    EXPECT_EQ(launcher->launches[0].program, QStringLiteral("/bin/sh"));
    EXPECT_EQ(launcher->launches[0].arguments.mid(0, 5),
              QStringList({workFolder + QStringLiteral("/install-update.sh"), QStringLiteral("4242"),
                           workFolder + QStringLiteral("/extracted/Velmo.app"), installed,
                           workFolder + QStringLiteral("/Velmo-backup.app")}));
    EXPECT_EQ(snapshot(installed), before);
}

TEST_F(Installing, EveryUnsafeOrUnprovenUpdateIsRefusedAndLeavesNothingBehind)
{
    struct Case {
        const char *name;
        // A function and not ready bytes, so each archive is built when its turn comes and can use
        // the fixture's folders.
        std::function<QByteArray(Installing &)> archive;
        QString expected;
    };
    const QList<Case> cases = {
        {"tampered file",
         [](Installing &t) {
             // Only the program's text changes, so the manifest's signature still holds and the
             // refusal must come from comparing the file with its entry.
             return t.releaseArchive({QStringLiteral("2.0.0"), 2}, [](const QString &bundle) {
                 writeBytes(bundle + QStringLiteral("/bin/velmo"), "#!/bin/sh\nrm -rf ~\n");
             });
         },
         QStringLiteral("Downloaded update failed signature verification: bin/velmo was changed")},
        {"wrong key",
         [](Installing &t) { return t.releaseArchive({QStringLiteral("2.0.0"), 2}, {}, strangerKey()); },
         QStringLiteral("Downloaded update failed signature verification: the bundle is not signed with Velmo's "
                        "signing key")},
        {"downgrade",
         [](Installing &t) { return t.releaseArchive({QStringLiteral("0.9.0"), 1}); },
         QStringLiteral("Downloaded update does not match Velmo's signing identity: Expected version 2.0.0 (2), "
                        "found 0.9.0 (1)")},
        {"link in the archive",
         [](Installing &t) {
             // The link takes the place of the bundle's program, and the message shows that it is
             // refused while unpacking.
             return t.handMadeArchive({{QStringLiteral("Velmo.app/bin/velmo"), ZipEntry::Kind::symlink, {},
                                        QStringLiteral("/bin/sh"), 0777}});
         },
         QStringLiteral("Failed to unpack update archive: the archive holds a link at Velmo.app/bin/velmo")},
        {"parent entry",
         [](Installing &t) {
             return t.handMadeArchive({{QStringLiteral("../Velmo.app/bin/velmo"), ZipEntry::Kind::file, "x"}});
         },
         QStringLiteral("Failed to unpack update archive: the archive holds the unsafe path "
                        "\"../Velmo.app/bin/velmo\"")},
        {"absolute path",
         [](Installing &t) {
             // Names the installed program itself, so if this entry were ever written out, the
             // snapshot comparison below would show it.
             return t.handMadeArchive({{t.installed + QStringLiteral("/bin/velmo"), ZipEntry::Kind::file, "x"}});
         },
         QStringLiteral("Failed to unpack update archive: the archive holds the unsafe path \"%1/bin/velmo\"")
             .arg(installed)},
        {"no bundle",
         [](Installing &t) { return t.handMadeArchive({{QStringLiteral("README"), ZipEntry::Kind::file, "x"}}); },
         QStringLiteral("Update archive did not contain Velmo.app.")},
    };
    // All cases share one installation and one updater, so each must also leave the updater able
    // to check again. The trace names the case that failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(update(c.archive(*this)), AppUpdateStatus::error(c.expected));
        EXPECT_EQ(besideTheBundle(), QStringList{QStringLiteral("Velmo.app")});
        EXPECT_EQ(snapshot(installed), before);
    }
    EXPECT_TRUE(launcher->launches.isEmpty());
    EXPECT_EQ(quits, 0);
}

TEST_F(Installing, AnUnsignedRunningBundleSendsTheUserToTheDownloadPage)
{
    // Without both files the installed copy counts as unsigned, although the release on offer is
    // properly signed.
    QFile::remove(installed + QStringLiteral("/manifest.json"));
    QFile::remove(installed + QStringLiteral("/manifest.sig"));
    before = snapshot(installed);
    EXPECT_EQ(update(releaseArchive()),
              AppUpdateStatus::error(QStringLiteral("Could not install update automatically: this copy of Velmo is "
                                                    "not signed. The download page has been opened instead.")));
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(QStringLiteral("https://velmo.example/download"))});
    // The archive was never requested: the installed copy is judged before the download, not after
    // it.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/v.zip")).isEmpty());
    EXPECT_EQ(besideTheBundle(), QStringList{QStringLiteral("Velmo.app")});
    EXPECT_EQ(snapshot(installed), before);
}
