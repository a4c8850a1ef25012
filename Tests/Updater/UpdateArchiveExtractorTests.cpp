/*
 * Writes zip archives into a temporary folder, runs the extractor on them and compares either the
 * refusal's text or the files on disk with what is expected. The fixture holds one archive path
 * and one destination: a test fills the archive first, then calls unpack(), which turns a refusal
 * into text and success into an empty string. Tests that need a fresh start remove and recreate
 * the destination between runs.
 */
#include "ReleaseArchive.h"
#include "Services/UpdateArchiveExtractor.h"
#include "Models/AppUpdateError.h"
#include "UpdaterTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

struct Unpacking : ::testing::Test {
    QTemporaryDir folder;
    QString archive;
    QString destination;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        archive = folder.filePath(QStringLiteral("update.zip"));
        // Sits two levels below the temporary folder, so an entry that climbs out of it still
        // lands where the test can look and where cleanup reaches.
        destination = folder.filePath(QStringLiteral("work/extracted"));
        QDir().mkpath(destination);
    }

    // The refusal's text; empty when the archive was unpacked.
    QString unpack(UpdateArchiveExtractor::Limits limits = {})
    {
        try {
            UpdateArchiveExtractor(limits).extract(archive, destination);
        } catch (const AppUpdateError &error) {
            // The check is non-fatal, so the detail is still returned and compared when the kind
            // is wrong.
            EXPECT_EQ(error.kind(), AppUpdateError::Kind::extractionFailed);
            return error.detail();
        }
        return QString();
    }
};

} // namespace

TEST_F(Unpacking, AReleaseArchiveUnpacksToTheSignedBundleWithItsPermissions)
{
    const QString bundle = makeSignedBundle(folder.filePath(QStringLiteral("release/Velmo.app")));
    ReleaseArchive::write(bundle, archive);
    EXPECT_EQ(unpack(), QString());
    // Paths in a snapshot are relative to its folder, so the two trees compare equal although
    // their roots differ; an extra, missing or altered item fails.
    EXPECT_EQ(snapshot(destination + QStringLiteral("/Velmo.app")), snapshot(bundle));
}

TEST_F(Unpacking, UnsafeEntriesRefuseTheWholeArchiveAndWriteNothingOutside)
{
    // Harmless and written first, so a refusal can only come from the entry that follows it.
    const ZipEntry plain{QStringLiteral("Velmo.app/app-info.json"), ZipEntry::Kind::file, "{}"};
    struct Case {
        const char *name;
        ZipEntry entry;
        QString expected;
    };
    const QList<Case> cases = {
        {"symbolic link",
         {QStringLiteral("Velmo.app/bin/velmo"), ZipEntry::Kind::symlink, {}, QStringLiteral("/bin/sh"), 0777},
         QStringLiteral("the archive holds a link at Velmo.app/bin/velmo")},
        {"parent folder",
         {QStringLiteral("Velmo.app/../../escaped"), ZipEntry::Kind::file, "x"},
         QStringLiteral("the archive holds the unsafe path \"Velmo.app/../../escaped\"")},
        {"absolute path",
         {folder.filePath(QStringLiteral("escaped")), ZipEntry::Kind::file, "x"},
         QStringLiteral("the archive holds the unsafe path \"%1\"").arg(folder.filePath(QStringLiteral("escaped")))},
        {"special file",
         {QStringLiteral("Velmo.app/tty"), ZipEntry::Kind::device, "x"},
         QStringLiteral("Velmo.app/tty is not a plain file or folder")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(destination).removeRecursively();
        QDir().mkpath(destination);
        writeZip(archive, {plain, c.entry});
        EXPECT_EQ(unpack(), c.expected);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("escaped"))));
        // From work/extracted, "Velmo.app/../../escaped" resolves to work/escaped; the absolute
        // path names the other place checked.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("work/escaped"))));
    }
}

TEST_F(Unpacking, ArchivesOverTheSizeOrEntryCapAreRefused)
{
    writeZip(archive, {{QStringLiteral("Velmo.app/a"), ZipEntry::Kind::file, QByteArray(600, 'a')},
                       {QStringLiteral("Velmo.app/b"), ZipEntry::Kind::file, QByteArray(600, 'b')}});
    // Each file fits in 1000 bytes, but 600 + 600 = 1200 does not, so the cap must count the sum.
    EXPECT_EQ(unpack({1000, 100}), QStringLiteral("the archive unpacks to more than 1000 bytes"));
    QDir(destination).removeRecursively();
    QDir().mkpath(destination);
    EXPECT_EQ(unpack({2000, 1}), QStringLiteral("the archive holds more than 1 entries"));
    QDir(destination).removeRecursively();
    QDir().mkpath(destination);
    // Two entries under a cap of 2 pass: the entry cap is inclusive.
    EXPECT_EQ(unpack({2000, 2}), QString());
}

TEST_F(Unpacking, SetUserBitsAreDroppedAndAnythingButAZipIsRefused)
{
    writeZip(archive, {{QStringLiteral("Velmo.app/bin/velmo"), ZipEntry::Kind::file, "#!/bin/sh\n", {}, 04755}});
    EXPECT_EQ(unpack(), QString());
    // Zeroed, so a failed stat leaves mode 0 and the check below fails.
    struct stat info {};
    ::stat(QFile::encodeName(destination + QStringLiteral("/Velmo.app/bin/velmo")).constData(), &info);
    // The mask keeps the set-user, set-group and sticky bits, so a surviving 04755 would not equal
    // 0755.
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    writeBytes(archive, "not a zip at all");
    EXPECT_FALSE(unpack().isEmpty());
}
