#include "Services/MeetingStore.h"

#include "ManualClock.h"
#include "ServiceTestSupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

class MeetingStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Velmo/meetings.json")); }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(utc(8, 0));

    std::unique_ptr<MeetingStore> makeStore() { return std::make_unique<MeetingStore>(path(), clock); }

    void writeFile(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), bytes);
    }

    QList<QString> titles(const QList<Meeting> &meetings)
    {
        QList<QString> result;
        for (const Meeting &m : meetings)
            result.append(m.title);
        return result;
    }
};

Meeting synced(const QDateTime &start, const QString &title)
{
    Meeting m = meetingAt(start, ReminderRule::beforeStart(60), start.addSecs(1800), title);
    m.source = MeetingSource::calendar(QStringLiteral("Work"));
    m.externalID = QStringLiteral("eventkit:cal:") + title;
    return m;
}

} // namespace

TEST_F(MeetingStoreTest, StartsEmptyAndWritesNothingUntilTheFirstChange)
{
    auto store = makeStore();
    EXPECT_TRUE(store->meetings().isEmpty());
    store->replaceSyncedMeetings({synced(utc(9, 0), QStringLiteral("Sync"))}, CalendarProviderKind::systemCalendar);
    store->replaceScheduledBreaks({breakAt(utc(9, 30), 5)});
    store->update(meetingAt(utc(9, 0)));
    EXPECT_FALSE(QFileInfo::exists(path())) << "only a change of the manual list writes";

    store->remove(QUuid::createUuid());
    EXPECT_TRUE(QFileInfo::exists(path())) << "remove writes even when nothing was removed";
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path())).array().size(), 0);
}

TEST_F(MeetingStoreTest, WritesOnlyManualRemindersPrettyPrintedWithSortedKeysAndUtcSeconds)
{
    auto store = makeStore();
    store->replaceSyncedMeetings({synced(utc(9, 0), QStringLiteral("Sync"))}, CalendarProviderKind::google);
    store->replaceScheduledBreaks({breakAt(utc(9, 30), 5)});
    Meeting manual = meetingAt(utc(10, 15, 7, 900), ReminderRule::beforeStart(300), utc(11, 0),
                               QStringLiteral("Dentist"));
    manual.id = QUuid(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    manual.notes = QStringLiteral("Bring the card");
    store->add(manual);

    const QByteArray bytes = readAll(path());
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    ASSERT_EQ(array.size(), 1);
    const QJsonObject object = array.first().toObject();
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(object.value(QStringLiteral("startTime")).toString(), QStringLiteral("2026-01-05T10:15:07Z"));
    EXPECT_EQ(object.value(QStringLiteral("endTime")).toString(), QStringLiteral("2026-01-05T11:00:00Z"));
    EXPECT_FALSE(object.contains(QStringLiteral("externalID")));
    EXPECT_TRUE(bytes.contains("\n    {\n        \"endTime\"")) << bytes.constData();
    const QStringList keys = object.keys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_LT(bytes.indexOf("\"endTime\""), bytes.indexOf("\"title\""));

    // Read back by a new store: whole seconds, the rest as written.
    auto reloaded = makeStore();
    ASSERT_EQ(reloaded->manualMeetings().size(), 1);
    Meeting expected = manual;
    expected.startTime = utc(10, 15, 7);
    EXPECT_EQ(reloaded->manualMeetings().first(), expected);
    EXPECT_EQ(reloaded->meetings(), reloaded->manualMeetings());
}

TEST_F(MeetingStoreTest, LoadsAFileInStartOrder)
{
    QJsonArray array;
    for (int hour : {11, 9, 10})
        array.append(meetingAt(utc(hour, 0), ReminderRule::atStart(), std::nullopt, QString::number(hour)).toJson());
    writeFile(QJsonDocument(array).toJson());
    auto store = makeStore();
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"9", "10", "11"}));
    EXPECT_EQ(titles(store->meetings()), (QList<QString>{"9", "10", "11"}));

    writeFile("[]");
    EXPECT_TRUE(makeStore()->manualMeetings().isEmpty());
}

TEST_F(MeetingStoreTest, KeepsAnUndecodableFileAsideBeforeTheFirstChangeReplacesIt)
{
    QJsonObject missingTitle = meetingAt(utc(9, 0)).toJson();
    missingTitle.remove(QStringLiteral("title"));
    const QByteArray cases[] = {
        "[{\"id\": \"not json",
        QJsonDocument(QJsonArray{missingTitle}).toJson(),
        "{\"meetings\": []}",
    };
    for (const QByteArray &original : cases) {
        QTemporaryDir caseDir;
        const QString file = caseDir.filePath(QStringLiteral("meetings.json"));
        writeAll(file, original);
        MeetingStore store(file, clock);
        EXPECT_TRUE(store.manualMeetings().isEmpty());
        EXPECT_EQ(readAll(file), original) << "left untouched at start";
        EXPECT_TRUE(corruptCopies(caseDir, QStringLiteral("meetings.json")).isEmpty());

        store.add(meetingAt(utc(9, 0)));
        const QStringList copies = corruptCopies(caseDir, QStringLiteral("meetings.json"));
        ASSERT_EQ(copies, QStringList{QStringLiteral("meetings.json.corrupt-20260105T080000Z")}) << original.constData();
        EXPECT_EQ(readAll(caseDir.filePath(copies.first())), original);
        EXPECT_EQ(QFileInfo(caseDir.filePath(copies.first())).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFileDevice::Permissions());
        EXPECT_EQ(QJsonDocument::fromJson(readAll(file)).array().size(), 1);

        // Kept once: later changes overwrite the now readable file.
        store.add(meetingAt(utc(10, 0)));
        EXPECT_EQ(corruptCopies(caseDir, QStringLiteral("meetings.json")).size(), 1);
    }
}

TEST_F(MeetingStoreTest, CombinedListOrdersByStartWithManualBeforeSyncedBeforeBreaks)
{
    auto store = makeStore();
    store->replaceScheduledBreaks({breakAt(utc(10, 0), 5)});
    store->replaceSyncedMeetings({synced(utc(11, 0), QStringLiteral("Google late")), synced(utc(10, 0), QStringLiteral("Google"))},
                                 CalendarProviderKind::google);
    store->replaceSyncedMeetings({synced(utc(10, 0), QStringLiteral("System"))}, CalendarProviderKind::systemCalendar);
    store->add(meetingAt(utc(10, 0), ReminderRule::atStart(), std::nullopt, QStringLiteral("Manual")));
    store->add(meetingAt(utc(8, 30), ReminderRule::atStart(), std::nullopt, QStringLiteral("Earliest")));

    EXPECT_EQ(titles(store->meetings()),
              (QList<QString>{"Earliest", "Manual", "System", "Google", "Short Break (5m)", "Google late"}));
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"Earliest", "Manual"}));
    EXPECT_EQ(titles(store->syncedMeetingsByProvider().value(CalendarProviderKind::google)),
              (QList<QString>{"Google late", "Google"})) << "each source's list as delivered";
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path())).array().size(), 2) << "never synced meetings or breaks";
}

TEST_F(MeetingStoreTest, ManualChanges)
{
    auto store = makeStore();
    Meeting a = meetingAt(utc(9, 0), ReminderRule::atStart(), std::nullopt, QStringLiteral("A"));
    Meeting b = meetingAt(utc(10, 0), ReminderRule::atStart(), std::nullopt, QStringLiteral("B"));
    store->add(a);
    store->add(b);

    a.startTime = utc(11, 0);
    store->update(a);
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"B", "A"})) << "update re-sorts";

    const QByteArray before = readAll(path());
    Meeting stranger = meetingAt(utc(7, 0), ReminderRule::atStart(), std::nullopt, QStringLiteral("X"));
    QFile::remove(path());
    store->update(stranger);
    EXPECT_FALSE(QFileInfo::exists(path())) << "an unknown id changes and writes nothing";
    writeAll(path(), before);

    store->clearPast(utc(10, 0));
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"B", "A"})) << "a start equal to the date stays";
    store->clearPast(utc(10, 0, 1));
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"A"}));

    store->add(a);
    store->remove(a.id);
    EXPECT_TRUE(store->manualMeetings().isEmpty()) << "every meeting with the id goes";
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path())).array().size(), 0);
}

TEST_F(MeetingStoreTest, SyncedListsAndBreaksNotifyOnlyWhenTheyChange)
{
    auto store = makeStore();
    int combined = 0, synced_ = 0, breaks = 0;
    QObject::connect(store.get(), &MeetingStore::meetingsChanged, [&] { ++combined; });
    QObject::connect(store.get(), &MeetingStore::syncedMeetingsByProviderChanged, [&] { ++synced_; });
    QObject::connect(store.get(), &MeetingStore::scheduledBreaksChanged, [&] { ++breaks; });

    const QList<Meeting> list{synced(utc(9, 0), QStringLiteral("S"))};
    store->replaceSyncedMeetings(list, CalendarProviderKind::google);
    store->replaceSyncedMeetings(list, CalendarProviderKind::google);
    EXPECT_EQ(synced_, 1);
    EXPECT_EQ(combined, 1);

    const QList<Meeting> breakList{breakAt(utc(9, 30), 5)};
    store->replaceScheduledBreaks(breakList);
    store->replaceScheduledBreaks(breakList);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(combined, 2);

    // An empty entry and no entry give the same combined list.
    store->replaceSyncedMeetings({}, CalendarProviderKind::google);
    EXPECT_TRUE(store->syncedMeetingsByProvider().contains(CalendarProviderKind::google));
    const QList<Meeting> withEmptyEntry = store->meetings();
    store->clearSyncedMeetings(CalendarProviderKind::google);
    EXPECT_FALSE(store->syncedMeetingsByProvider().contains(CalendarProviderKind::google));
    EXPECT_EQ(store->meetings(), withEmptyEntry);
    EXPECT_EQ(titles(store->meetings()), (QList<QString>{"Short Break (5m)"}));
}
