/*
 * Feeds hand-written JSON to the settings, meeting and token stores and checks what they make of
 * it. The two file-based tests write into a temporary folder first and then build the store on
 * that path, while the token test puts its item into an in-memory secret store. The literals stand
 * for data already on users' disks, so a failing check calls for a change in the reading code, not
 * in the literal.
 */
#include "Services/MeetingStore.h"
#include "Services/SecretServiceTokenStore.h"
#include "Services/SettingsStore.h"

#include "InMemorySecretStore.h"
#include "ManualClock.h"
#include "ServiceTestSupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

// The files and the secret item written by earlier versions keep loading:
// the raw values in them are a format, whatever the code calls them now.

TEST(StoredFormats, AnOldSettingsFileKeepsItsSystemCalendarChoices)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmo/settings.json"));
    // The temporary folder starts out empty, and a file cannot be created inside a subfolder that
    // does not exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeAll(path, R"({
    "eventKitEnabled": true,
    "initializedProviders": ["eventKit", "google"],
    "selectedCalendarIDs": ["eventkit:work", "google:a@x:team"]
})");
    auto secrets = std::make_shared<InMemorySecretStore>();
    auto clock = std::make_shared<ManualClock>();
    // No load call follows, so the file has to be in place before the store is built.
    SettingsStore store(path, secrets, clock);
    EXPECT_TRUE(store.settings().systemCalendarEnabled);
    // Sets compare without regard to order. The raw name "eventKit" has to come out as
    // systemCalendar.
    EXPECT_EQ(store.settings().initializedProviders,
              (QSet<CalendarProviderKind>{CalendarProviderKind::systemCalendar, CalendarProviderKind::google}));
    EXPECT_EQ(store.settings().selectedCalendarIDs, (QSet<QString>{"eventkit:work", "google:a@x:team"}));

    // The file must still hold the old key and raw names, whether or not the store has rewritten
    // it since. Unlike the sets above, this array is compared in order: "eventKit", then "google".
    const QJsonObject written = QJsonDocument::fromJson(readAll(path)).object();
    EXPECT_EQ(written.value(QStringLiteral("eventKitEnabled")), QJsonValue(true));
    EXPECT_EQ(written.value(QStringLiteral("initializedProviders")).toArray(),
              (QJsonArray{QStringLiteral("eventKit"), QStringLiteral("google")}));
}

TEST(StoredFormats, AnOldMeetingsFileLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmo/meetings.json"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeAll(path, R"([
    {
        "endTime": "2026-01-05T10:30:00Z",
        "externalID": "eventkit:work:uid-1:1767605400",
        "id": "8B2D4C1E-1F7A-4C55-9E63-0A6F2B1D9C11",
        "locationOrLink": "https://meet.example.com/abc",
        "notes": "Bring the numbers",
        "reminderRule": {"beforeAndAtStart": {"seconds": 300}},
        "source": {"manual": {}},
        "startTime": "2026-01-05T10:00:00Z",
        "title": "Review"
    }
])");
    MeetingStore store(path, std::make_shared<ManualClock>());
    // Stops the test here on an empty list, because first() needs an element.
    ASSERT_EQ(store.manualMeetings().size(), 1);
    const Meeting &m = store.manualMeetings().first();
    EXPECT_EQ(m.id, QUuid::fromString(QStringLiteral("8B2D4C1E-1F7A-4C55-9E63-0A6F2B1D9C11")));
    EXPECT_EQ(m.title, QStringLiteral("Review"));
    EXPECT_EQ(m.startTime, utc(10, 0));
    EXPECT_EQ(m.endTime, utc(10, 30));
    // The rule is stored as an object named after its case, with the lead time in seconds: 300 is
    // five minutes.
    EXPECT_EQ(m.reminderRule, ReminderRule::beforeAndAtStart(300));
    // The source comes from the "source" key alone. The external ID starts with "eventkit:", yet
    // the meeting counts as manual.
    EXPECT_EQ(m.source, MeetingSource::manual());
    EXPECT_EQ(m.externalID, QStringLiteral("eventkit:work:uid-1:1767605400"));
    EXPECT_EQ(m.locationOrLink, QStringLiteral("https://meet.example.com/abc"));
    EXPECT_EQ(m.notes, QStringLiteral("Bring the numbers"));
}

TEST(StoredFormats, AnOldTokenItemLoadsFromTheSameSecretItem)
{
    // Service and account together are the key under which the item is found. If either text
    // changed, tokens saved earlier would no longer turn up.
    EXPECT_STREQ(SecretServiceTokenStore::defaultService, "app.velmo.Velmo.google-oauth");
    EXPECT_STREQ(SecretServiceTokenStore::defaultAccount, "default");

    auto secrets = std::make_shared<InMemorySecretStore>();
    // Written under literal names but read below through the constants, so the load succeeds only
    // while the two agree.
    secrets->write(QStringLiteral("app.velmo.Velmo.google-oauth"), QStringLiteral("default"),
                   R"([{"accessToken":"ya29","expiresAt":788918400,"refreshToken":"1//r","userEmail":"a@b.c"}])");
    SecretServiceTokenStore store(secrets, QString::fromLatin1(SecretServiceTokenStore::defaultService),
                                  QString::fromLatin1(SecretServiceTokenStore::defaultAccount));
    const auto bundles = store.loadAllTokens();
    ASSERT_EQ(bundles.size(), 1);
    EXPECT_EQ(bundles.first().accessToken, QStringLiteral("ya29"));
    EXPECT_EQ(bundles.first().refreshToken, QStringLiteral("1//r"));
    // The number counts seconds from the start of 2001 in UTC, not from 1970: 788918400 / 86400 is
    // 9131 days, which is 25 years with six leap days, so January 1, 2026. Read as Unix time it
    // would give 1995.
    EXPECT_EQ(bundles.first().expiresAt, QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(bundles.first().accountID(), QStringLiteral("a@b.c"));
}
