/*
 * Checks how a store of reminders orders, saves, reloads and announces its contents, mostly by
 * acting on the store and then reading its JSON file back. A fixture gives the tests a temporary
 * folder, a clock set to 08:00 and a way to build a store on that path; building a second store on
 * the same path stands for a restart. Manual reminders are the part that reaches the file, while
 * synced meetings and breaks are merged into the combined list in memory. The last test runs the
 * store in a child process under restricted limits, so that a save fails and is then retried.
 */
#include "Services/MeetingStore.h"

#include "ForkedChild.h"
#include "ManualClock.h"
#include "ServiceTestSupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace velmo;
using namespace velmo::test;

namespace {

class MeetingStoreTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees files left by another.
    QTemporaryDir dir;
    // The Velmo folder inside the temporary directory does not exist yet when a test begins, so a
    // store's first save starts from a missing folder.
    QString path() const { return dir.filePath(QStringLiteral("Velmo/meetings.json")); }
    // Shared with the stores a test makes. Its 08:00 reading shows up in the name of the copy kept
    // of a damaged file.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(utc(8, 0));

    std::unique_ptr<MeetingStore> makeStore() { return std::make_unique<MeetingStore>(path(), clock); }

    // Puts raw bytes in place before a store is made, to control what that store loads. The parent
    // folder is created first because a fresh temporary directory lacks it.
    void writeFile(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), bytes);
    }

    // Reduces a list to its titles in the same order, so one comparison checks both membership and
    // sorting.
    QList<QString> titles(const QList<Meeting> &meetings)
    {
        QList<QString> result;
        for (const Meeting &m : meetings)
            result.append(m.title);
        return result;
    }
};

// Builds a half-hour calendar meeting. The external id is made from the title alone, so two
// meetings with the same title would share it.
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
    // This meeting was never added, so update finds no match. The one check below covers all three
    // calls, as any of them writing would have created the file.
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
    // The start carries 900 milliseconds. The file must say 10:15:07, so the fraction is cut off;
    // rounding would give 10:15:08.
    Meeting manual = meetingAt(utc(10, 15, 7, 900), ReminderRule::beforeStart(300), utc(11, 0),
                               QStringLiteral("Dentist"));
    manual.id = QUuid(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    manual.notes = QStringLiteral("Bring the card");
    store->add(manual);

    const QByteArray bytes = readAll(path());
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    ASSERT_EQ(array.size(), 1);
    const QJsonObject object = array.first().toObject();
    // The id was set in lower case and is written in upper case.
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(object.value(QStringLiteral("startTime")).toString(), QStringLiteral("2026-01-05T10:15:07Z"));
    EXPECT_EQ(object.value(QStringLiteral("endTime")).toString(), QStringLiteral("2026-01-05T11:00:00Z"));
    EXPECT_FALSE(object.contains(QStringLiteral("externalID")));
    // Pins the layout itself: four spaces before the object, eight before its members, and endTime
    // as the first key.
    EXPECT_TRUE(bytes.contains("\n    {\n        \"endTime\"")) << bytes.constData();
    const QStringList keys = object.keys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // A parsed object does not keep the order of the text, so the order in the file is checked by
    // byte position.
    EXPECT_LT(bytes.indexOf("\"endTime\""), bytes.indexOf("\"title\""));

    // Read back by a new store: whole seconds, the rest as written.
    auto reloaded = makeStore();
    ASSERT_EQ(reloaded->manualMeetings().size(), 1);
    Meeting expected = manual;
    expected.startTime = utc(10, 15, 7);
    EXPECT_EQ(reloaded->manualMeetings().first(), expected);
    // Synced meetings and breaks were not saved, so after a reload the combined list holds the
    // manual reminder alone.
    EXPECT_EQ(reloaded->meetings(), reloaded->manualMeetings());
}

TEST_F(MeetingStoreTest, LoadsAFileInStartOrder)
{
    QJsonArray array;
    // Written out of order, with the hour as title. Sorting by title text would give 10, 11, 9, so
    // the expected 9, 10, 11 shows that the start time decides.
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
    // A date that, read, could never be written again counts as damage too.
    const auto withStart = [](const char *start) {
        QJsonObject object = meetingAt(utc(9, 0)).toJson();
        object.insert(QStringLiteral("startTime"), QLatin1String(start));
        return QJsonDocument(QJsonArray{object}).toJson();
    };
    // The damage ranges from broken JSON to valid JSON of the wrong shape and to dates out of
    // range. The last two look in range but are not once converted to UTC:
    // 0001-01-01T00:00:00+00:01 is a minute before year 1, and 9999-12-31T23:59:59-00:01 is
    // 10000-01-01T00:00:59Z.
    const QByteArray cases[] = {
        "[{\"id\": \"not json",
        QJsonDocument(QJsonArray{missingTitle}).toJson(),
        "{\"meetings\": []}",
        withStart("T00:15:00Z"),
        withStart("10000-01-01T00:15:00Z"),
        withStart("0000-12-31T23:59:59Z"),
        withStart("0001-01-01T00:00:00+00:01"),
        withStart("9999-12-31T23:59:59-00:01"),
    };
    for (const QByteArray &original : cases) {
        // A folder for each case, so the count of kept copies starts at zero.
        QTemporaryDir caseDir;
        const QString file = caseDir.filePath(QStringLiteral("meetings.json"));
        writeAll(file, original);
        MeetingStore store(file, clock);
        EXPECT_TRUE(store.manualMeetings().isEmpty());
        EXPECT_EQ(readAll(file), original) << "left untouched at start";
        EXPECT_TRUE(corruptCopies(caseDir, QStringLiteral("meetings.json")).isEmpty());

        store.add(meetingAt(utc(9, 0)));
        const QStringList copies = corruptCopies(caseDir, QStringLiteral("meetings.json"));
        // The suffix is the fixture clock's time in UTC. This has to be an ASSERT, since the lines
        // below take the first copy and would fail on an empty list.
        ASSERT_EQ(copies, QStringList{QStringLiteral("meetings.json.corrupt-20260105T080000Z")}) << original.constData();
        EXPECT_EQ(readAll(caseDir.filePath(copies.first())), original);
        // The masked value is empty only if neither the group nor others may read the copy.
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
    // Entries are delivered in roughly the reverse of the expected order. Four of them start at
    // 10:00, so their places come from the rank of their source and not from arrival: manual,
    // system calendar, Google, break.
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
    // With the file gone, any write by update would bring it back, even one with identical
    // contents. The saved bytes are put back afterwards.
    QFile::remove(path());
    store->update(stranger);
    EXPECT_FALSE(QFileInfo::exists(path())) << "an unknown id changes and writes nothing";
    writeAll(path(), before);

    // B starts exactly at 10:00 and stays, because only starts strictly before the date are
    // dropped. One second later it goes.
    store->clearPast(utc(10, 0));
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"B", "A"})) << "a start equal to the date stays";
    store->clearPast(utc(10, 0, 1));
    EXPECT_EQ(titles(store->manualMeetings()), (QList<QString>{"A"}));

    // A is added again under the id it already has, and a single remove must leave neither.
    store->add(a);
    store->remove(a.id);
    EXPECT_TRUE(store->manualMeetings().isEmpty()) << "every meeting with the id goes";
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path())).array().size(), 0);
}

TEST_F(MeetingStoreTest, SyncedListsAndBreaksNotifyOnlyWhenTheyChange)
{
    auto store = makeStore();
    // The trailing underscore keeps this counter from hiding the synced() helper, which is called
    // further down.
    int combined = 0, synced_ = 0, breaks = 0;
    // A lambda connected without a context object runs directly inside the emit, so the counters
    // are current as soon as each store call returns.
    QObject::connect(store.get(), &MeetingStore::meetingsChanged, [&] { ++combined; });
    QObject::connect(store.get(), &MeetingStore::syncedMeetingsByProviderChanged, [&] { ++synced_; });
    QObject::connect(store.get(), &MeetingStore::scheduledBreaksChanged, [&] { ++breaks; });

    const QList<Meeting> list{synced(utc(9, 0), QStringLiteral("S"))};
    store->replaceSyncedMeetings(list, CalendarProviderKind::google);
    // Delivering an equal list again must raise neither the provider signal nor the combined one.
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

TEST_F(MeetingStoreTest, RemindersWithDatesTheFileCannotHoldAreRefusedAndNothingElseIsLost)
{
    // The limit applies to the UTC instant, not the local date. 23:59:59 on the last day of 9999
    // at +14 is 09:59:59 UTC and fits, while 23:00 that day at -12 is 11:00 UTC on 1 January 10000
    // and does not.
    const QTimeZone east(14 * 3600), west(-12 * 3600);
    const QDateTime accepted[] = {
        QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), east),
        QDateTime(QDate(1, 1, 1), QTime(0, 0), west),
    };
    // Qt has no year 0, so 31 December of year -1 is the day just before the first accepted date.
    // The invalid QDateTime is refused as well.
    const QDateTime refused[] = {
        QDateTime(QDate(10000, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(-1, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 0), west),
        QDateTime(QDate(1, 1, 1), QTime(0, 30), east),
        QDateTime(),
    };
    auto store = makeStore();
    for (const QDateTime &start : accepted)
        EXPECT_TRUE(store->add(meetingAt(start, ReminderRule::atStart(), std::nullopt, start.toString(Qt::ISODate))))
            << qPrintable(start.toString(Qt::ISODate));
    // Snapshots of memory and file, compared after the refusals to show that neither moved.
    const QList<Meeting> kept = store->manualMeetings();
    const QByteArray file = readAll(path());
    int errors = 0;
    QObject::connect(store.get(), &MeetingStore::saveErrorChanged, [&] { ++errors; });

    QList<Meeting> refusals;
    for (const QDateTime &start : refused)
        refusals << meetingAt(start, ReminderRule::atStart(), std::nullopt, QStringLiteral("Far away"));
    // A start the file holds, with an end the composer would add beyond it.
    const QDateTime lastMinute(QDate(9999, 12, 31), QTime(23, 45), QTimeZone::utc());
    // 23:45 plus 1800 seconds ends at 00:15 on 1 January 10000, so a valid start does not save a
    // meeting whose end is out of range.
    refusals << meetingAt(lastMinute, ReminderRule::atStart(), lastMinute.addSecs(1800), QStringLiteral("Far away"));
    for (const Meeting &meeting : std::as_const(refusals)) {
        EXPECT_FALSE(store->add(meeting)) << qPrintable(meeting.startTime.toString(Qt::ISODate));
        EXPECT_EQ(store->saveError(),
                  QStringLiteral("\u201CFar away\u201D was not saved: a reminder's dates must lie within the years 1 to 9999."));
    }
    Meeting moved = kept.first();
    moved.startTime = refused[0];
    // The same title gives the same message as the refusals before it. That is why seven refusals
    // in a row raise the error signal once.
    moved.title = QStringLiteral("Far away");
    EXPECT_FALSE(store->update(moved));
    EXPECT_EQ(store->manualMeetings(), kept);
    EXPECT_EQ(readAll(path()), file) << "the file is not touched";
    EXPECT_EQ(errors, 1);

    // Removing an unknown id still writes the file, which makes it a plain way to trigger a
    // successful save.
    store->remove(QUuid::createUuid());
    EXPECT_TRUE(store->saveError().isEmpty()) << "the next save that succeeds clears it";
    auto reread = makeStore();
    ASSERT_EQ(reread->manualMeetings().size(), int(std::size(accepted)));
    // QDateTime compares instants, so starts given at +14 or -12 equal the UTC values read from
    // the file.
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_EQ(reread->manualMeetings().at(i).startTime, kept.at(i).startTime);
}

namespace {

// Twenty reminders, about 7 KB of file: less than QSaveFile's buffer.
QList<Meeting> twentyReminders()
{
    QList<Meeting> meetings;
    for (int i = 0; i < 20; ++i)
        meetings << meetingAt(utc(9, 0).addSecs(i * 600), ReminderRule::beforeAndAtStart(60), utc(9, 30).addSecs(i * 600),
                              QStringLiteral("Reminder %1").arg(i));
    return meetings;
}

// Raises the soft limit to the hard one, which a process may do without privileges. It affects
// only the calling process, and helps only if the hard limit was left high.
void liftFileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

TEST_F(MeetingStoreTest, AFailedWriteKeepsTheRemindersInMemorySaysWhyAndIsRetriedOnTheNextChange)
{
    {
        auto store = makeStore();
        for (const Meeting &meeting : twentyReminders())
            store->add(meeting);
    }
    const QByteArray original = readAll(path());
    // The file must exceed the 4096-byte limit used below. The failing save holds 14 of the 20
    // reminders, roughly 4.9 KB of the 7, so it is over the limit too.
    ASSERT_GT(original.size(), 4096);

    const struct {
        const char *name;
        ChildLimits limits;
        const char *reason;
    } cases[] = {
        {"a full disk", {.fileSizeLimit = 4096}, "File too large"},
        {"a read-only folder", {.withoutPermissionOverride = true}, "Permission denied"},
    };
    for (const auto &c : cases) {
        // The previous case ends with 13 reminders in the file, so each case starts again from all
        // twenty.
        writeAll(path(), original);
        const QString folder = QFileInfo(path()).absolutePath();
        // QSaveFile creates its temporary file beside the target, so taking write permission from
        // the folder is enough to make the save fail.
        if (c.limits.withoutPermissionOverride)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The child returns its findings as text for the parent to check, since a failed
        // expectation in a forked process would not reach this one. A good report reads: the
        // error, 14, an empty line, 2.
        const QByteArray report = runInChild(c.limits, [&] {
            MeetingStore store(path(), clock);
            int errorSignals = 0;
            QObject::connect(&store, &MeetingStore::saveErrorChanged, [&] { ++errorSignals; });
            // Starts run from 09:00 in ten-minute steps, so the six from 09:00 to 09:50 go and 14
            // remain, the first at 10:00 exactly.
            store.clearPast(utc(10, 0));
            QStringList lines{store.saveError(), QString::number(store.manualMeetings().size())};
            // The disk has room again, or the folder can be written: the next change saves everything.
            liftFileSizeLimit();
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            // Removes one more, leaving 13. This save must also carry the earlier clearPast, whose
            // write failed.
            store.remove(store.manualMeetings().first().id);
            lines << store.saveError() << QString::number(errorSignals);
            return lines.join(u'\n').toUtf8();
        });
        // Repeated in the parent in case the child ended before doing it; the next case and the
        // removal of the temporary directory need a writable folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QList<QByteArray> lines = report.split('\n');
        ASSERT_EQ(lines.size(), 4) << c.name << ": " << report.constData();
        EXPECT_EQ(lines[0], QByteArray("Reminders could not be saved: ") + c.reason) << c.name;
        EXPECT_EQ(lines[1], "14") << c.name << ": the change is kept in memory";
        EXPECT_EQ(lines[2], "") << c.name;
        EXPECT_EQ(lines[3], "2") << c.name << ": said and then cleared";
        // Reads the file in the parent: 20 less 6 cleared less 1 removed is 13, whereas a retry
        // that lost the first change would leave 19.
        auto reread = makeStore();
        EXPECT_EQ(reread->manualMeetings().size(), 13) << c.name << ": the retry wrote every change";
    }
}
