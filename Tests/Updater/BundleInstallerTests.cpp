#include "AsyncTest.h"
#include "Platform/ProgramLauncher.h"
#include "ReleaseArchive.h"
#include "Services/BundleInstaller.h"
#include "Services/UpdateInstallError.h"
#include "UpdaterTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velmo;
using namespace velmo::test;

namespace {

// A signed version 1 installed in its own folder, and release archives of
// version 2 made beside it.
struct Installing : ::testing::Test {
    QTemporaryDir folder;
    QString applications;
    QString installed;
    QMap<QString, QByteArray> before;
    std::shared_ptr<RecordingProgramLauncher> launcher = std::make_shared<RecordingProgramLauncher>();
    AppUpdateRelease release = [] {
        AppUpdateRelease offer;
        offer.version = QStringLiteral("2.0.0");
        offer.build = 2;
        offer.downloadURL = QUrl(QStringLiteral("https://example.com/v2.zip"));
        return offer;
    }();

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        applications = folder.filePath(QStringLiteral("Applications"));
        installed = makeSignedBundle(applications + QStringLiteral("/Velmo.app"));
        before = snapshot(installed);
    }

    BundleInstaller installer() const
    {
        return BundleInstaller({installed, 4242, folder.filePath(QStringLiteral("reason.txt")), launcher});
    }

    // A signed version 2 bundle, changed by `edit` after signing, packed as a release.
    QString releaseArchive(const std::function<void(const QString &bundle)> &edit = {},
                           BundleSpec spec = {QStringLiteral("2.0.0"), 2}, const QByteArray &key = releaseKey())
    {
        const QString staging = folder.filePath(QStringLiteral("staging-%1").arg(++m_archives));
        const QString bundle = makeSignedBundle(staging + QStringLiteral("/Velmo.app"), spec, key);
        if (edit)
            edit(bundle);
        const QString archive = staging + QStringLiteral("/Velmo-update.zip");
        ReleaseArchive::write(bundle, archive);
        return archive;
    }

    // What install() threw, as "kind: payload"; empty when it succeeded.
    QString outcome(const QString &archive)
    {
        try {
            await(installer().install(archive, release));
        } catch (const UpdateInstallError &error) {
            static const char *const kinds[] = {"extraction", "signature", "identity", "no app", "install"};
            return QString::fromLatin1(kinds[int(error.kind())]) + QStringLiteral(": ") + error.payload();
        }
        return QString();
    }

    QStringList besideTheBundle() const
    {
        return QDir(applications).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    int m_archives = 0;
};

} // namespace

TEST_F(Installing, AVerifiedUpdateIsHandedToTheSwapScriptFromAWorkFolderBesideTheBundle)
{
    EXPECT_EQ(installer().selfUpdateBlocker(), std::nullopt);
    EXPECT_EQ(outcome(releaseArchive()), QString());
    const QStringList items = besideTheBundle();
    ASSERT_EQ(items.size(), 2);
    const QString workFolder = applications + u'/' + items[0];
    EXPECT_TRUE(items[0].startsWith(QStringLiteral(".Velmo-update-")));
    ASSERT_EQ(launcher->launches.size(), 1);
    const QStringList arguments = launcher->launches[0].arguments;
    EXPECT_EQ(arguments.mid(1, 4), QStringList({QStringLiteral("4242"), workFolder + QStringLiteral("/extracted/Velmo.app"),
                                               installed, workFolder + QStringLiteral("/Velmo-backup.app")}));
    EXPECT_EQ(snapshot(installed), before);
}

TEST_F(Installing, EveryUnsafeOrUnprovenUpdateIsRefusedAndLeavesNothingBehind)
{
    struct Case {
        const char *name;
        std::function<QString(Installing &)> archive;
        QString expected;
    };
    const QList<Case> cases = {
        {"tampered file",
         [](Installing &t) {
             return t.releaseArchive([](const QString &bundle) { writeBytes(bundle + QStringLiteral("/bin/velmo"), "#!/bin/sh\nrm -rf ~\n"); });
         },
         QStringLiteral("signature: bin/velmo was changed")},
        {"wrong key",
         [](Installing &t) { return t.releaseArchive({}, {QStringLiteral("2.0.0"), 2}, strangerKey()); },
         QStringLiteral("signature: the bundle is not signed with Velmo's signing key")},
        {"downgrade",
         [](Installing &t) { return t.releaseArchive({}, {QStringLiteral("0.9.0"), 1}); },
         QStringLiteral("identity: Expected version 2.0.0 (2), found 0.9.0 (1)")},
        {"link in the archive",
         [](Installing &t) {
             const QString archive = t.folder.filePath(QStringLiteral("link.zip"));
             writeZip(archive, {{QStringLiteral("Velmo.app/bin/velmo"), ZipEntry::Kind::symlink, {}, QStringLiteral("/bin/sh"), 0777}});
             return archive;
         },
         QStringLiteral("extraction: the archive holds a link at Velmo.app/bin/velmo")},
        {"parent entry",
         [](Installing &t) {
             const QString archive = t.folder.filePath(QStringLiteral("parent.zip"));
             writeZip(archive, {{QStringLiteral("../Velmo.app/bin/velmo"), ZipEntry::Kind::file, "x"}});
             return archive;
         },
         QStringLiteral("extraction: the archive holds the unsafe path \"../Velmo.app/bin/velmo\"")},
        {"absolute path",
         [](Installing &t) {
             const QString archive = t.folder.filePath(QStringLiteral("absolute.zip"));
             writeZip(archive, {{t.installed + QStringLiteral("/bin/velmo"), ZipEntry::Kind::file, "x"}});
             return archive;
         },
         QStringLiteral("extraction: the archive holds the unsafe path \"%1/bin/velmo\"").arg(installed)},
        {"no bundle",
         [](Installing &t) {
             const QString archive = t.folder.filePath(QStringLiteral("empty.zip"));
             writeZip(archive, {{QStringLiteral("README"), ZipEntry::Kind::file, "x"}});
             return archive;
         },
         QStringLiteral("no app: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome(c.archive(*this)), c.expected);
        EXPECT_EQ(besideTheBundle(), QStringList{QStringLiteral("Velmo.app")});
        EXPECT_EQ(snapshot(installed), before);
    }
    EXPECT_TRUE(launcher->launches.isEmpty());
}

TEST_F(Installing, AnUnsignedRunningBundleMustBeUpdatedByHand)
{
    QFile::remove(installed + QStringLiteral("/manifest.json"));
    QFile::remove(installed + QStringLiteral("/manifest.sig"));
    before = snapshot(installed);
    EXPECT_EQ(installer().selfUpdateBlocker(), QStringLiteral("this copy of Velmo is not signed"));
    EXPECT_EQ(outcome(releaseArchive()), QStringLiteral("install: this copy of Velmo is not signed"));
    EXPECT_EQ(besideTheBundle(), QStringList{QStringLiteral("Velmo.app")});
    EXPECT_EQ(snapshot(installed), before);
}
