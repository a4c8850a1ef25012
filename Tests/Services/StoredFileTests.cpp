/*
 * These tests check how a stored file is written, protected and taken over from an older place.
 * Writes that must fail run in a child process under limits, and the parent then inspects what is
 * left on disk. The rule behind them is that a refused write leaves the earlier content readable
 * and gives a reason.
 */
#include "Services/StoredFile.h"

#include "ForkedChild.h"
#include "ManualClock.h"
#include "ServiceTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Equal to mode 0600; the tests add group and other read to it to get 0644.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

class StoredFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(utc(8, 0));
    QString path() const { return dir.filePath(QStringLiteral("Velmo/settings.json")); }

    // Unix mode bits, as `ls -l` shows them.
    static int mode(const QString &file)
    {
        // The mask drops the file type and keeps the permission and special bits. A path that
        // cannot be examined gives -1, which matches no expected mode.
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be seen.
    QStringList folderEntries() const { return QDir(dir.filePath(QStringLiteral("Velmo"))).entryList(QDir::Files | QDir::Hidden); }
};

// Runs one write in a child that cannot do something, and gives its outcome:
// "written", or "refused: <reason>".
QByteArray writeInChild(const ChildLimits &limits, const QString &path, const QByteArray &bytes)
{
    // The outcome crosses back to the parent as text, since the child's objects are lost with it.
    return runInChild(limits, [&] {
        StoredFile file(path, {});
        if (file.write(bytes))
            return QByteArray("written");
        return "refused: " + file.writeError().toUtf8();
    });
}

} // namespace

// QSaveFile buffers writes up to 16 KiB and renamed its short temporary file
// over the original when flushing them failed: both sides of that buffer.
TEST_F(StoredFileTest, AFullDiskLeavesTheOldFileAsItWasBelowAndAboveTheWriteBuffer)
{
    const QByteArray original = QByteArray(11500, 'o');
    const struct {
        qint64 limit;
        qsizetype size;
    } cases[] = {{4096, 8 * 1024}, {0, 100}, {20 * 1024, 64 * 1024}, {16 * 1024, 16 * 1024 + 1}};
    // Each size is larger than its limit: 8 KiB against 4 KiB and 100 bytes against 0 stay below
    // the buffer, 64 KiB against 20 KiB goes well above it, and 16385 bytes against 16384 exceeds
    // it by one.
    for (const auto &c : cases) {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), original);
        const QByteArray outcome = writeInChild({.fileSizeLimit = c.limit}, path(), QByteArray(c.size, 'n'));
        EXPECT_EQ(outcome, "refused: File too large") << c.limit << " " << c.size;
        EXPECT_EQ(readAll(path()), original) << c.limit << " " << c.size;
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("settings.json")}) << "no temporary file stays behind";
    }
    // The counterpart: 20000 bytes fit within 65536, so the limit alone does not cause a refusal.
    EXPECT_EQ(writeInChild({.fileSizeLimit = 64 * 1024}, path(), QByteArray(20000, 'n')), "written");
    EXPECT_EQ(readAll(path()), QByteArray(20000, 'n'));
}

TEST_F(StoredFileTest, AReadOnlyFolderRefusesTheWriteWithItsReason)
{
    const QString folder = QFileInfo(path()).absolutePath();
    QDir().mkpath(folder);
    writeAll(path(), "{}");
    // Without write permission on the folder no new file can be made in it, even though the file
    // itself is writable.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A privileged user could write regardless, so the child gives up that ability first.
    const QByteArray outcome = writeInChild({.withoutPermissionOverride = true}, path(), "{\"a\": 1}");
    // Write permission comes back before the checks, so the temporary folder can be removed
    // afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(outcome.startsWith("refused: ") && outcome.contains("ermission denied")) << outcome.constData();
    EXPECT_EQ(readAll(path()), "{}");
}

TEST_F(StoredFileTest, FoldersItMakesAndFilesItWritesAreTheUsersAlone)
{
    // This mask alone would allow 0755 and 0644, so the stricter modes below must come from
    // StoredFile itself.
    const mode_t previous = ::umask(022);
    StoredFile file(dir.filePath(QStringLiteral("data/Velmo/meetings.json")), clock);
    ASSERT_TRUE(file.write("[]"));
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("data"))), 0700) << "a missing parent too";
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("data/Velmo"))), 0700);
    EXPECT_EQ(mode(file.path()), 0600);

    // A file an older version left readable by others becomes private on its next write.
    QFile::setPermissions(file.path(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_EQ(mode(file.path()), 0644);
    ASSERT_TRUE(file.write("[1]"));
    EXPECT_EQ(mode(file.path()), 0600);

    // So is the copy of a file that could not be read.
    writeAll(file.path(), "not json");
    QFile::setPermissions(file.path(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    StoredFile damaged(file.path(), clock);
    // The failed read is what marks the content as damaged, so the next write keeps a copy first.
    EXPECT_FALSE(damaged.readJson());
    ASSERT_TRUE(damaged.write("[]"));
    EXPECT_EQ(mode(file.path() + QStringLiteral(".corrupt-20260105T080000Z")), 0600);
    EXPECT_EQ(mode(file.path()), 0600);
    ::umask(previous);
}

TEST_F(StoredFileTest, AnOlderFileIsMovedOverByteForByteOnlyWhenThereIsNoneHereYet)
{
    const QString older = dir.filePath(QStringLiteral("data/Velmo/settings.json"));
    QDir().mkpath(QFileInfo(older).absolutePath());
    // The uneven spacing and the unknown key would not survive decoding and writing again, so
    // equal bytes prove a plain move.
    const QByteArray olderBytes = "{\n  \"googleEnabled\": true,  \"unknown\": [1, 2]\n}\n";
    writeAll(older, olderBytes);

    StoredFile moved(path(), clock);
    EXPECT_TRUE(moved.adoptOlderFile(older));
    EXPECT_EQ(readAll(path()), olderBytes);
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_EQ(mode(QFileInfo(path()).absolutePath()), 0700);
    // The older file is gone by now, so there is nothing to adopt.
    EXPECT_FALSE(StoredFile(path(), clock).adoptOlderFile(older)) << "once";
    EXPECT_EQ(readAll(path()), olderBytes);

    // Both there: this one wins, the older one is kept aside where it was.
    writeAll(older, "{\"stale\": true}");
    StoredFile both(path(), clock);
    // Setting the older file aside also counts as success, though its content is not used.
    EXPECT_TRUE(both.adoptOlderFile(older));
    EXPECT_EQ(both.read(), olderBytes);
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_EQ(readAll(older + QStringLiteral(".superseded-20260105T080000Z")), "{\"stale\": true}");
}

TEST_F(StoredFileTest, AnOlderFileThatCannotBeMovedIsReadWhereItIsUntilAWriteSucceeds)
{
    const QString older = dir.filePath(QStringLiteral("data/Velmo/settings.json"));
    QDir().mkpath(QFileInfo(older).absolutePath());
    writeAll(older, "{\"old\": true}");
    // Where the file should go, a file stands in the way of its folder.
    writeAll(dir.filePath(QStringLiteral("Velmo")), "in the way");

    StoredFile file(path(), clock);
    EXPECT_FALSE(file.adoptOlderFile(older));
    // After the failed move, reads fall back to the older place.
    EXPECT_EQ(file.read(), QByteArray("{\"old\": true}"));
    // The folder still cannot be made, so the write fails and must leave the older file as it was.
    EXPECT_FALSE(file.write("{\"new\": true}"));
    EXPECT_FALSE(file.writeError().isEmpty());
    EXPECT_EQ(readAll(older), "{\"old\": true}");

    QFile::remove(dir.filePath(QStringLiteral("Velmo")));
    ASSERT_TRUE(file.write("{\"new\": true}"));
    EXPECT_TRUE(file.writeError().isEmpty());
    // After a successful write, reads give the new content and no longer the older file's.
    EXPECT_EQ(file.read(), QByteArray("{\"new\": true}"));
}
