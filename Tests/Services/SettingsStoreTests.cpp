/*
 * These tests run a settings store against a JSON file in a temporary folder and a stand-alone
 * secret store, then compare three things: the settings in memory, the bytes on disk and the
 * stored secret. The file is already written when a change returns, but the client secret travels
 * in the background, so tests that look at it must settle the store first. Reloading is checked by
 * making a second store on the same path. Locked and blocking secret stores show what happens
 * while the secret cannot be read or saved.
 */
#include "Services/SettingsStore.h"

#include "AsyncTest.h"
#include "BlockingSecretStore.h"
#include "ForkedChild.h"
#include "InMemorySecretStore.h"
#include "ManualClock.h"
#include "ServiceTestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    // The fixed time 2026-01-05 08:00 UTC is what makes the names of files kept aside predictable,
    // as in "20260105T080000Z".
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 1, 5), QTime(8, 0), QTimeZone::utc()));

    // The Velmo folder does not exist at first, so saving also has to create it.
    QString path() const { return dir.filePath(QStringLiteral("Velmo/settings.json")); }
    // Made and settled: its first read of the secret store is done.
    std::unique_ptr<SettingsStore> makeStore()
    {
        auto store = std::make_unique<SettingsStore>(path(), secrets, clock);
        settle(*store);
        return store;
    }
    static void settle(SettingsStore &store) { EXPECT_TRUE(settled(store)); }
    // Waiting after the edit lets the secret store finish its part too, so a test can check the
    // stored secret right away.
    void change(SettingsStore &store, const std::function<void(AppSettings &)> &edit)
    {
        store.modifySettings(edit);
        settle(store);
    }

    void writeFile(const QByteArray &bytes)
    {
        // writeAll does not create folders, so the parent has to be made first.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), bytes);
    }
    // A missing file, broken JSON or a top-level array all come out as an empty object here.
    QJsonObject fileObject() const { return QJsonDocument::fromJson(readAll(path())).object(); }
    // This asks the secret store directly, so it shows what was really stored and not what the
    // settings hold in memory.
    std::optional<QByteArray> storedSecret()
    {
        return secrets->read(SettingsStore::clientSecretService(), SettingsStore::clientSecretAccount());
    }
    // The failure stays in force until unlockSecrets clears it, so several operations in a row can
    // fail.
    void lockSecrets() { secrets->failWith = SecretStoreError(2, QStringLiteral("The collection is locked")); }
    void unlockSecrets() { secrets->failWith.reset(); }
};

// Kept in alphabetical order, because QJsonObject returns its keys sorted and the test compares
// the whole list. The client secret is left out on purpose: it must not appear in a freshly
// written file.
const char *const allFourteenKeys[] = {
    "automaticallyCheckForUpdates", "breakSettings", "characterTheme", "defaultCalendarReminderRule",
    "eventKitEnabled", "googleClientID", "googleEnabled", "initializedGoogleAccountIDs", "initializedProviders",
    "selectedCalendarIDs", "showBreaksInUpcomingList", "skipAllDayEvents", "syncIntervalSeconds", "updateFeedURL",
};

} // namespace

// The single values are pinned as well as the whole object, because a comparison with
// AppSettings() alone would still pass if a default changed.
TEST_F(SettingsStoreTest, WithoutAFileHoldsTheDefaultsAndWritesNothing)
{
    auto store = makeStore();
    const AppSettings &s = store->settings();
    EXPECT_FALSE(s.systemCalendarEnabled);
    EXPECT_FALSE(s.googleEnabled);
    EXPECT_EQ(s.defaultCalendarReminderRule, ReminderRule::beforeAndAtStart(60));
    EXPECT_TRUE(s.skipAllDayEvents);
    EXPECT_EQ(s.syncIntervalSeconds, 120);
    EXPECT_EQ(s.characterTheme, CharacterTheme::velmo);
    EXPECT_EQ(s.breakSettings, BreakSettings());
    EXPECT_FALSE(s.breakSettings.enabled);
    EXPECT_FALSE(s.showBreaksInUpcomingList);
    EXPECT_TRUE(s.automaticallyCheckForUpdates);
    EXPECT_TRUE(s.updateFeedURL.isEmpty());
    EXPECT_EQ(s, AppSettings());
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(secrets->itemCount(), 0);
}

// Loading is enough to rewrite the file: no setting is changed here, yet every absent key is
// filled in with its default.
TEST_F(SettingsStoreTest, AnEmptyObjectIsRewrittenAtOnceWithEveryKeyButTheSecret)
{
    writeFile("{}");
    auto store = makeStore();
    EXPECT_EQ(store->settings(), AppSettings());
    // The raw bytes are kept beside the parsed object because the four-space indent and the key
    // order can only be seen in the text.
    const QByteArray bytes = readAll(path());
    const QJsonObject object = fileObject();
    QStringList expected;
    for (const char *key : allFourteenKeys)
        expected << QString::fromLatin1(key);
    EXPECT_EQ(object.keys(), expected);
    EXPECT_TRUE(bytes.startsWith("{\n    \"automaticallyCheckForUpdates\": true,\n")) << bytes.constData();
    EXPECT_EQ(object.value(QStringLiteral("characterTheme")).toString(), QStringLiteral("velmo"));
    // Break settings are written in full, all nine values, even when they equal the defaults.
    EXPECT_EQ(object.value(QStringLiteral("breakSettings")).toObject().size(), 9);
}

// The values differ from the defaults pinned above, so a field lost in saving or loading shows up.
// A new setting needs a non-default value here too, or its loss would go unnoticed.
TEST_F(SettingsStoreTest, EverySettingSurvivesARoundTrip)
{
    AppSettings s;
    s.systemCalendarEnabled = true;
    s.googleEnabled = true;
    s.googleClientID = QStringLiteral("client.apps.example");
    s.selectedCalendarIDs = {QStringLiteral("eventkit:A"), QStringLiteral("google:acc:primary")};
    s.initializedProviders = {CalendarProviderKind::systemCalendar, CalendarProviderKind::google};
    s.initializedGoogleAccountIDs = {QStringLiteral("acc")};
    s.defaultCalendarReminderRule = ReminderRule::beforeStart(300);
    s.skipAllDayEvents = false;
    s.syncIntervalSeconds = 900;
    s.characterTheme = CharacterTheme::random;
    s.breakSettings = BreakSettings(true, 8, 30, false, 20, 3, true, 120, 10);
    s.showBreaksInUpcomingList = true;
    s.automaticallyCheckForUpdates = false;
    s.updateFeedURL = QStringLiteral("https://updates.example.com/feed.json");
    // This store is gone at the end of the statement, so the next one can know the values only
    // from the file.
    makeStore()->setSettings(s);
    EXPECT_EQ(makeStore()->settings(), s);
    // The system calendar is called "eventKit" in the file, whatever its name in the code.
    EXPECT_EQ(fileObject().value(QStringLiteral("initializedProviders")).toArray(),
              (QJsonArray{QStringLiteral("eventKit"), QStringLiteral("google")}));
}

TEST_F(SettingsStoreTest, OlderFilesNameAnOverlayStyleInsteadOfATheme)
{
    const std::pair<const char *, CharacterTheme> table[] = {
        {"skyBanner", CharacterTheme::velmo},         {"quilletMailbox", CharacterTheme::quillet},
        {"carrierPigeon", CharacterTheme::quillet},   {"thinkingDuck", CharacterTheme::velmo},
        {"duckBeachBreak", CharacterTheme::velmo},    {"pigeonMirrorBreak", CharacterTheme::quillet},
        {"mirraHangingTag", CharacterTheme::mirra},   {"mirraKeyboardMeeting", CharacterTheme::mirra},
        {"mirraPothosBreak", CharacterTheme::mirra},  {"tobbinBalloons", CharacterTheme::tobbin},
        {"tobbinNewspaper", CharacterTheme::tobbin},  {"tobbinPlayBreak", CharacterTheme::tobbin},
        {"auroraPulse", CharacterTheme::minimal},
    };
    // Every old style maps to exactly one theme, so several styles share one, such as the three
    // that become tobbin.
    for (const auto &[style, theme] : table) {
        // A null theme counts as absent. If it were taken as a bad value, the whole file would be
        // rejected and the style not looked at.
        writeFile(QByteArray("{\"overlayStyle\": \"") + style + "\", \"characterTheme\": null}");
        EXPECT_EQ(makeStore()->settings().characterTheme, theme) << style;
        // Loading has already rewritten the file: the old key is gone and the theme it stood for
        // is stored instead.
        EXPECT_FALSE(fileObject().contains(QStringLiteral("overlayStyle")));
        EXPECT_EQ(fileObject().value(QStringLiteral("characterTheme")).toString(), rawValue(theme));
    }
    writeFile(R"({"overlayStyle": "carrierPigeon", "characterTheme": "tobbin"})");
    EXPECT_EQ(makeStore()->settings().characterTheme, CharacterTheme::tobbin) << "the theme wins";
}

// One bad value rejects the whole file, not just its own key. The cases are an unknown theme, a
// number given as text, an unknown provider, a string in place of a list, an incomplete break
// object, cut-off JSON and a top-level array.
TEST_F(SettingsStoreTest, AnUndecodableFileGivesTheDefaultsAndIsKeptAsideBeforeItIsReplaced)
{
    // Starting from a complete object and removing one key makes the missing key the sole reason
    // for the failure. Leaving out breakSettings altogether is accepted, as the empty object test
    // shows.
    QJsonObject breaks = BreakSettings().toJson();
    breaks.remove(QStringLiteral("longBreakDurationMinutes"));
    const QByteArray cases[] = {
        R"({"characterTheme": "parrot"})",
        R"({"syncIntervalSeconds": "120"})",
        R"({"initializedProviders": ["outlook"]})",
        R"({"selectedCalendarIDs": "eventkit:A"})",
        QJsonDocument(QJsonObject{{QStringLiteral("breakSettings"), breaks}}).toJson(),
        R"({"eventKitEnabled": true,)",
        R"([])",
    };
    for (const QByteArray &original : cases) {
        // A folder for each case keeps the copies apart; the clock stands still, so they would all
        // get the same name.
        QTemporaryDir caseDir;
        const QString file = caseDir.filePath(QStringLiteral("settings.json"));
        writeAll(file, original);
        SettingsStore store(file, secrets, clock);
        EXPECT_EQ(store.settings(), AppSettings()) << original.constData();
        EXPECT_EQ(readAll(file), original) << "untouched until the next change";

        // The first change is what sets the damaged file aside; after it the copy holds the old
        // bytes and the usual path holds the new settings.
        store.modifySettings([](AppSettings &s) { s.systemCalendarEnabled = true; });
        const QStringList copies = corruptCopies(caseDir, QStringLiteral("settings.json"));
        ASSERT_EQ(copies, QStringList{QStringLiteral("settings.json.corrupt-20260105T080000Z")});
        EXPECT_EQ(readAll(caseDir.filePath(copies.first())), original);
        // The changed setting is systemCalendarEnabled, which is stored under the key
        // eventKitEnabled.
        EXPECT_TRUE(QJsonDocument::fromJson(readAll(file)).object().value(QStringLiteral("eventKitEnabled")).toBool());
    }
}

TEST_F(SettingsStoreTest, ASyncIntervalFromTheFileStaysWithinWhatATimerHolds)
{
    // Only large values are cut: 86401 comes down to 86400 and 1e300 to the maximum, while 10 and
    // even -5 are loaded as they stand.
    const std::pair<const char *, double> cases[] = {
        {"1e300", AppSettings::maximumSyncIntervalSeconds}, {"86401", 86400}, {"900", 900}, {"10", 10}, {"-5", -5},
    };
    for (const auto &[text, expected] : cases) {
        writeFile(QByteArray("{\"syncIntervalSeconds\": ") + text + "}");
        EXPECT_EQ(makeStore()->settings().syncIntervalSeconds, expected) << text;
    }
}

TEST_F(SettingsStoreTest, SavesOnEveryChangeAndNotifiesOnlyWhenSomethingChanged)
{
    auto store = makeStore();
    int notified = 0;
    QObject::connect(store.get(), &SettingsStore::settingsChanged, [&] { ++notified; });

    AppSettings s = store->settings();
    s.googleEnabled = true;
    // The file is deleted before each pass, so its return proves a write. The first pass changes a
    // setting and notifies; the second sets equal settings, which saves again but leaves the count
    // at 1.
    for (int i = 0; i < 2; ++i) {
        QFile::remove(path());
        store->setSettings(s);
        EXPECT_TRUE(QFileInfo::exists(path()));
    }
    EXPECT_EQ(notified, 1);

    store->setCalendar(QStringLiteral("eventkit:A"), true);
    QFile::remove(path());
    store->setCalendar(QStringLiteral("eventkit:A"), true);
    EXPECT_TRUE(QFileInfo::exists(path())) << "written again for an identifier already selected";
    EXPECT_TRUE(store->isCalendarSelected(QStringLiteral("eventkit:A")));
    store->setCalendar(QStringLiteral("eventkit:A"), false);
    EXPECT_FALSE(store->isCalendarSelected(QStringLiteral("eventkit:A")));
    // One notice for the settings, one for selecting the calendar and one for deselecting it make
    // 3; selecting it a second time adds none.
    EXPECT_EQ(notified, 3);
}

TEST_F(SettingsStoreTest, TheClientSecretLivesInTheSecretStoreOnly)
{
    auto store = makeStore();
    change(*store, [](AppSettings &s) { s.googleClientSecret = QStringLiteral("GOCSPX-typed"); });
    EXPECT_EQ(storedSecret(), QByteArray("GOCSPX-typed"));
    EXPECT_FALSE(readAll(path()).contains("GOCSPX")) << "never in the file";
    // The file does not contain the secret, so a new store can only have got it from the secret
    // store.
    EXPECT_EQ(makeStore()->settings().googleClientSecret, QStringLiteral("GOCSPX-typed"));

    change(*store, [](AppSettings &s) { s.googleClientSecret.clear(); });
    EXPECT_EQ(secrets->itemCount(), 0) << "an empty secret removes the item";
}

// Loading alone makes the move, with no change by the user; the rest of the older file, such as
// the client ID, stays.
TEST_F(SettingsStoreTest, ASecretFromAnOlderFileMovesToTheSecretStore)
{
    writeFile(R"({"googleClientID": "id", "googleClientSecret": "GOCSPX-old"})");
    auto store = makeStore();
    EXPECT_EQ(store->settings().googleClientSecret, QStringLiteral("GOCSPX-old"));
    EXPECT_EQ(storedSecret(), QByteArray("GOCSPX-old"));
    EXPECT_FALSE(readAll(path()).contains("GOCSPX"));
    EXPECT_EQ(fileObject().value(QStringLiteral("googleClientID")).toString(), QStringLiteral("id"));
}

TEST_F(SettingsStoreTest, ASecretFromAnOlderFileStaysInItUntilTheSecretStoreTakesIt)
{
    const QByteArray original = R"({"googleClientSecret": "GOCSPX-old", "syncIntervalSeconds": 300})";
    writeFile(original);
    // Locked before the store is made, so the very first attempt to hand the secret over fails.
    lockSecrets();
    auto store = makeStore();
    EXPECT_EQ(store->settings().googleClientSecret, QStringLiteral("GOCSPX-old"));
    EXPECT_EQ(store->settings().syncIntervalSeconds, 300);
    // This save rewrites the file while the secret store still refuses, which is the moment the
    // secret would be lost if the key were dropped as usual.
    change(*store, [](AppSettings &s) { s.googleEnabled = true; });
    EXPECT_EQ(fileObject().value(QStringLiteral("googleClientSecret")).toString(), QStringLiteral("GOCSPX-old"))
        << "the file holds the only copy of the secret";
    EXPECT_TRUE(fileObject().value(QStringLiteral("googleEnabled")).toBool()) << "with every change since";
    EXPECT_EQ(fileObject().value(QStringLiteral("syncIntervalSeconds")).toDouble(), 300);
    EXPECT_TRUE(store->saveError().isEmpty()) << "nothing is lost while the file keeps it";

    unlockSecrets();
    // The setting changed here has nothing to do with the secret: any change makes the store try
    // the handover again, and once that succeeds the key leaves the file.
    change(*store, [](AppSettings &s) { s.skipAllDayEvents = false; });
    EXPECT_EQ(storedSecret(), QByteArray("GOCSPX-old"));
    EXPECT_FALSE(readAll(path()).contains("GOCSPX"));
    EXPECT_TRUE(fileObject().value(QStringLiteral("googleEnabled")).toBool()) << "changes made meanwhile are kept";
}

// An empty secret in the settings can mean "none" or "could not be read". Only a secret the user
// has edited may overwrite or remove the stored one.
TEST_F(SettingsStoreTest, ALockedSecretStoreIsNotAnEmptySecret)
{
    secrets->write(SettingsStore::clientSecretService(), SettingsStore::clientSecretAccount(), "GOCSPX-kept");
    writeFile("{}");
    lockSecrets();
    auto store = makeStore();
    EXPECT_TRUE(store->settings().googleClientSecret.isEmpty());
    // One change is made while locked and one after unlocking. Neither touches the secret, so
    // neither may write the empty value over the stored one.
    change(*store, [](AppSettings &s) { s.googleEnabled = true; });
    unlockSecrets();
    change(*store, [](AppSettings &s) { s.systemCalendarEnabled = true; });
    EXPECT_EQ(storedSecret(), QByteArray("GOCSPX-kept")) << "saving without having read it leaves it alone";

    // What the user types does replace it, as soon as the store takes it;
    // until then the user is told it is not saved.
    lockSecrets();
    change(*store, [](AppSettings &s) { s.googleClientSecret = QStringLiteral("GOCSPX-new"); });
    EXPECT_EQ(store->saveError(),
              QStringLiteral("The Google client secret could not be saved in the keyring: The collection is locked"));
    unlockSecrets();
    // Unlocking by itself triggers nothing: the old secret is still there until the next change
    // repeats the failed save.
    EXPECT_EQ(storedSecret(), QByteArray("GOCSPX-kept"));
    change(*store, [](AppSettings &s) { s.googleEnabled = false; });
    EXPECT_EQ(storedSecret(), QByteArray("GOCSPX-new"));
    EXPECT_TRUE(store->saveError().isEmpty());
    EXPECT_FALSE(readAll(path()).contains("GOCSPX"));
}

TEST_F(SettingsStoreTest, AFileInTheOlderPlaceIsMovedOverOnceAndTheNewerOneWins)
{
    const QString older = dir.filePath(QStringLiteral("data/Velmo/settings.json"));
    QDir().mkpath(QFileInfo(older).absolutePath());
    writeAll(older, R"({"googleEnabled": true, "overlayStyle": "auroraPulse"})");
    {
        // The last argument names the older place. With no file at the usual path, the older one
        // is moved there and then loaded, including the conversion of its old style key.
        SettingsStore store(path(), secrets, clock, older);
        EXPECT_TRUE(store.settings().googleEnabled);
        EXPECT_EQ(store.settings().characterTheme, CharacterTheme::minimal);
    }
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_TRUE(fileObject().value(QStringLiteral("googleEnabled")).toBool());

    // A second file appears in the older place while the newer one exists. The interval of 900
    // must not come through, which shows that the two files are not merged.
    writeAll(older, R"({"googleEnabled": false, "syncIntervalSeconds": 900})");
    SettingsStore store(path(), secrets, clock, older);
    EXPECT_TRUE(store.settings().googleEnabled) << "the file in the config folder wins";
    EXPECT_EQ(store.settings().syncIntervalSeconds, 120);
    // The losing file keeps its content under a new name beside its old place, stamped with the
    // clock's time.
    EXPECT_EQ(readAll(older + QStringLiteral(".superseded-20260105T080000Z")),
              R"({"googleEnabled": false, "syncIntervalSeconds": 900})");
    EXPECT_FALSE(QFileInfo::exists(older));
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheSettingsSaysWhyAndIsRetriedOnTheNextChange)
{
    // Where the folder should be, a file stands in the way.
    writeAll(dir.filePath(QStringLiteral("Velmo")), "in the way");
    auto store = makeStore();
    int errorSignals = 0;
    QObject::connect(store.get(), &SettingsStore::saveErrorChanged, [&] { ++errorSignals; });
    store->modifySettings([](AppSettings &s) { s.googleEnabled = true; });
    EXPECT_EQ(store->saveError(), QStringLiteral("Settings could not be saved: Not a directory"));
    EXPECT_TRUE(store->settings().googleEnabled);

    // With the obstacle gone the folder can be made, but nothing is saved until the next change.
    QFile::remove(dir.filePath(QStringLiteral("Velmo")));
    store->modifySettings([](AppSettings &s) { s.skipAllDayEvents = false; });
    EXPECT_TRUE(store->saveError().isEmpty());
    // The signal comes once when the error appears and once when it is cleared.
    EXPECT_EQ(errorSignals, 2);
    EXPECT_TRUE(fileObject().value(QStringLiteral("googleEnabled")).toBool()) << "every change since";

    // A full disk, in a child that may write no more than a few bytes.
    const QByteArray before = readAll(path());
    // The size limit applies to the child process alone, so the parent can go on writing. The
    // child's store is not visible here, so the error text is returned as bytes. The settings take
    // more than 100 bytes, so the write has to fail.
    const QByteArray error = runInChild({.fileSizeLimit = 100}, [&] {
        SettingsStore child(path(), secrets, clock);
        child.modifySettings([](AppSettings &s) { s.systemCalendarEnabled = true; });
        return child.saveError().toUtf8();
    });
    EXPECT_EQ(error, "Settings could not be saved: File too large");
    // The failed write must leave the earlier file whole, not cut off at the limit.
    EXPECT_EQ(readAll(path()), before);
}

TEST_F(SettingsStoreTest, AKeyringWaitingOnItsPromptHoldsUpNothingAndTheOlderSecretStaysInTheFileUntilItIsTaken)
{
    const QByteArray original = R"({"googleClientSecret": "GOCSPX-old", "googleEnabled": true})";
    writeFile(original);
    // This store holds every call until open() is called, like a keyring waiting for the user's
    // password.
    auto keyring = std::make_shared<BlockingSecretStore>();
    QElapsedTimer elapsed;
    elapsed.start();
    SettingsStore store(path(), keyring, clock);
    EXPECT_LT(elapsed.elapsed(), 1000) << "made without waiting on the keyring";
    // Waiting for the call makes sure the keyring is really being asked, so the checks below run
    // during the wait and not before it.
    ASSERT_TRUE(keyring->waitForCall());
    EXPECT_TRUE(store.settings().googleEnabled);
    EXPECT_EQ(store.settings().googleClientSecret, QStringLiteral("GOCSPX-old"));

    store.modifySettings([](AppSettings &s) { s.systemCalendarEnabled = true; });
    // At least five ticks of the event loop must pass while the store is still busy; a call that
    // blocked this thread would allow none.
    EXPECT_GE(eventLoopTicksWhile([&] { return store.isSecretStoreBusy(); }), 5)
        << "the event loop runs while the keyring asks";
    EXPECT_EQ(fileObject().value(QStringLiteral("googleClientSecret")).toString(), QStringLiteral("GOCSPX-old"));
    EXPECT_TRUE(fileObject().value(QStringLiteral("eventKitEnabled")).toBool());

    keyring->open();
    settle(store);
    // withItems reaches the items behind the blocking store, so the check does not go through the
    // call that waits.
    EXPECT_EQ(keyring->withItems([](InMemorySecretStore &items) {
        return items.read(SettingsStore::clientSecretService(), SettingsStore::clientSecretAccount());
    }),
              QByteArray("GOCSPX-old"));
    EXPECT_FALSE(readAll(path()).contains("GOCSPX")) << "gone from the file once the keyring took it";
    EXPECT_TRUE(fileObject().value(QStringLiteral("eventKitEnabled")).toBool());
}

TEST_F(SettingsStoreTest, TheSecretReadInTheBackgroundComesInUnlessOneWasTypedMeanwhile)
{
    writeFile("{}");
    // The first run lets the background read deliver the stored secret; the second types one
    // before the read is finished.
    for (const bool typed : {false, true}) {
        auto keyring = std::make_shared<BlockingSecretStore>();
        // The item is placed directly, before the settings store exists, so its first read has
        // something to find.
        keyring->withItems([](InMemorySecretStore &items) {
            items.write(SettingsStore::clientSecretService(), SettingsStore::clientSecretAccount(), "GOCSPX-stored");
        });
        SettingsStore store(path(), keyring, clock);
        // This flag tells "not read yet" apart from a secret that is really empty.
        EXPECT_TRUE(store.isClientSecretPending());
        EXPECT_TRUE(store.settings().googleClientSecret.isEmpty()) << "not known yet";
        int changes = 0;
        QObject::connect(&store, &SettingsStore::settingsChanged, [&] { ++changes; });
        if (typed)
            store.modifySettings([](AppSettings &s) { s.googleClientSecret = QStringLiteral("GOCSPX-typed"); });
        keyring->open();
        settle(store);
        const QString expected = typed ? QStringLiteral("GOCSPX-typed") : QStringLiteral("GOCSPX-stored");
        EXPECT_EQ(store.settings().googleClientSecret, expected);
        // Each run has one change: the stored secret arriving, or the typed one. In the second run
        // the late read must neither replace the typed secret nor send another notice.
        EXPECT_EQ(changes, 1);
        // The typed secret must also have replaced the stored one in the keyring, not just in
        // memory.
        EXPECT_EQ(keyring->withItems([](InMemorySecretStore &items) {
            return items.read(SettingsStore::clientSecretService(), SettingsStore::clientSecretAccount());
        }),
                  expected.toUtf8());
    }
}
