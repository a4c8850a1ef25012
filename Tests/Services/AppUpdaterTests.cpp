#include "AsyncTest.h"
#include "Gate.h"
#include "InMemorySecretStore.h"
#include "LoopbackHTTPServer.h"
#include "ManualClock.h"
#include "ManualDelayScheduler.h"
#include "RecordingUpdateInstaller.h"
#include "RecordingUrlOpener.h"

#include "Models/JsonCoding.h"
#include "Network/NetworkHttpClient.h"
#include "Platform/Sha256.h"
#include "Platform/UrlOpener.h"
#include "Services/AppUpdater.h"
#include "Services/SettingsStore.h"
#include "Services/UpdateDownload.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Empty parts, parts without digits and numbers too large for the field are dropped, not counted
// as zero, so later parts move up: "1..2" gives 1.2.0 and "1.beta.3" gives 1.3.0. Text after a
// hyphen is ignored, as is a fourth part. Missing parts are 0, and the build is passed through
// unchanged.
TEST(AppVersion, ReadsVersionTexts)
{
    struct Case {
        const char *text;
        qint64 major, minor, patch;
    };
    const Case cases[] = {
        {"1.4.2", 1, 4, 2},        {"v1.2.3", 1, 2, 3},        {"V1.2.3v", 1, 2, 3},
        {"1.2.3-beta.4", 1, 2, 3}, {" v1.10.0-rc1 \n", 1, 10, 0}, {"2", 2, 0, 0},
        {"", 0, 0, 0},             {"---", 0, 0, 0},           {"1..2", 1, 2, 0},
        {"1.beta.3", 1, 3, 0},     {"1.2.3.4", 1, 2, 3},       {"+1.2.3", 1, 2, 3},
        {"1.99999999999999999999.3", 1, 3, 0},
    };
    for (const Case &c : cases) {
        const AppVersion v(QString::fromUtf8(c.text), 7);
        EXPECT_EQ((std::array{v.major, v.minor, v.patch, v.build}), (std::array{c.major, c.minor, c.patch, qint64(7)}))
            << c.text;
    }
    EXPECT_EQ(AppVersion(QStringLiteral("1.4"), 57).description(), QStringLiteral("1.4.0 (57)"));
    EXPECT_EQ(AppVersion(QStringLiteral("1.4"), 57).shortString(), QStringLiteral("1.4.0"));
}

TEST(AppVersion, ComparesNumbersFieldByFieldThenTheBuild)
{
    const auto v = [](const char *text, qint64 build) { return AppVersion(QString::fromUtf8(text), build); };
    // "1.2" is filled up to 1.2.0, so the version numbers are equal and the build, 5 against 6,
    // decides.
    EXPECT_LT(v("1.2", 5), v("1.2.0", 6));
    EXPECT_EQ(v("1.2", 5), v("v1.2.0", 5));
    EXPECT_GT(v("1.10.0", 5), v("1.9.9", 5));
    // A build counts only when the three numbers are equal, so 500 does not help 1.9.9 against
    // 1.10.0.
    EXPECT_LT(v("1.9.9", 500), v("1.10.0", 1));
    EXPECT_GT(v("2", 1), v("1.99.99", 99));
}

TEST(AppVersion, ReadsAppInfoWithItsDefaults)
{
    // Without app info the version is 0.1.0 and the build is 1. The two fall back separately, so a
    // build that cannot be read does not disturb a valid version.
    EXPECT_EQ(AppVersion::current(std::nullopt), AppVersion(QStringLiteral("0.1.0"), 1));
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleShortVersionString", "1.4.2"}, {"CFBundleVersion", "57"}}),
              AppVersion(QStringLiteral("1.4.2"), 57));
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleVersion", "abc"}}), AppVersion(QStringLiteral("0.1.0"), 1));
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleVersion", ""}}).build, 1);
    // Too large for a 64-bit number, so it is treated like a build that is not a number.
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleVersion", "99999999999999999999"}}).build, 1);
    EXPECT_EQ(AppVersion::current(QJsonObject{{"CFBundleShortVersionString", 3}, {"CFBundleVersion", 9}}),
              AppVersion(QStringLiteral("0.1.0"), 1))
        << "values that are not texts";
}

TEST(AppUpdateRelease, DecodesOneStrictlyTypedObject)
{
    // The smallest object that decodes: version, build and downloadURL are required, the rest is
    // optional.
    const QByteArray minimal = R"({"version":"1.5.0","build":60,"downloadURL":"https://u.example.invalid/v.zip"})";
    const AppUpdateRelease release = AppUpdateRelease::decode(minimal);
    EXPECT_EQ(release.version, QStringLiteral("1.5.0"));
    EXPECT_EQ(release.build, 60);
    EXPECT_EQ(release.downloadURL, QUrl(QStringLiteral("https://u.example.invalid/v.zip")));
    EXPECT_FALSE(release.publishedAt || release.minimumSystemVersion || release.releaseNotes || release.dmgURL ||
                 release.sha256);

    const QByteArray full = R"({"version":"1.5.0","build":60,"publishedAt":"yesterday","minimumSystemVersion":"12",
        "releaseNotes":"Notes","downloadURL":"https://u.example.invalid/v.zip","dmgURL":"https://u.example.invalid/p",
        "sha256":" AB\n","extra":[1,2]})";
    // Optional texts are kept exactly as sent: the date is not parsed and the digest keeps its
    // space and line end, so whoever compares the digest has to tidy it first. The unknown key
    // "extra" is ignored.
    const AppUpdateRelease decoded = AppUpdateRelease::decode(full);
    EXPECT_EQ(decoded.publishedAt, QStringLiteral("yesterday"));
    EXPECT_EQ(decoded.releaseNotes, QStringLiteral("Notes"));
    EXPECT_EQ(decoded.dmgURL, QUrl(QStringLiteral("https://u.example.invalid/p")));
    EXPECT_EQ(decoded.sha256, QStringLiteral(" AB\n"));
    EXPECT_EQ(AppUpdateRelease::fromJson(decoded.toJson()), decoded);
    // Absent optional values are left out of the object, not written as null. QJsonObject returns
    // its keys sorted, hence the order.
    EXPECT_EQ(release.toJson().keys(), (QStringList{"build", "downloadURL", "version"}));
    // A null optional value reads as absent, while a null version is refused in the list below.
    EXPECT_EQ(AppUpdateRelease::decode(R"({"version":"1","build":1,"releaseNotes":null,
        "downloadURL":"https://u.example.invalid/v.zip"})").releaseNotes, std::nullopt);

    // Nothing is converted to fit: a build given as text or with a fraction, or a version given as
    // a number, fails the whole object. So do a missing required key, a relative address, an
    // invalid optional address, and an array around an otherwise good object.
    const char *refused[] = {
        R"({"version":"1.5.0","build":"57","downloadURL":"https://u.example.invalid/v.zip"})",
        R"({"version":"1.5.0","build":57.5,"downloadURL":"https://u.example.invalid/v.zip"})",
        R"({"version":1.5,"build":57,"downloadURL":"https://u.example.invalid/v.zip"})",
        R"({"version":null,"build":57,"downloadURL":"https://u.example.invalid/v.zip"})",
        R"({"build":57,"downloadURL":"https://u.example.invalid/v.zip"})",
        R"({"version":"1.5.0","build":57})",
        R"({"version":"1.5.0","build":57,"downloadURL":"v.zip"})",
        R"({"version":"1.5.0","build":57,"downloadURL":"https://u.example.invalid/v.zip","dmgURL":"http://[x"})",
        R"({"version":"1.5.0","build":57,"downloadURL":"https://u.example.invalid/v.zip","sha256":5})",
        R"([{"version":"1.5.0","build":57,"downloadURL":"https://u.example.invalid/v.zip"}])",
        "not json",
    };
    for (const char *text : refused)
        EXPECT_THROW(AppUpdateRelease::decode(text), DecodingError) << text;
}

TEST(UpdateFeedResolver, SettingsOverAppInfoOverTheEnvironment)
{
    // Settings, bundled and environment are the three sources in order of preference; url is the
    // expected winner, with no value when none is usable. A bundled value of nullopt means there
    // is no app info at all.
    struct Case {
        QString settings;
        std::optional<QJsonValue> bundled;
        QString environment;
        std::optional<QString> url;
        bool isBundled;
    };
    const QString mine = QStringLiteral("https://mine.example.invalid/f.json");
    const QString app = QStringLiteral("https://app.example.invalid/f.json");
    const QString env = QStringLiteral("https://env.example.invalid/f.json");
    const QList<Case> cases{
        {"  " + mine + " \n", app, env, mine, false},
        {"feeds/latest.json", app, env, app, true},
        {"", QJsonValue(42), env, env, false},
        {"ftp://x.example.invalid/f", QJsonValue(" " + app), "", app, true},
        {"HTTPS://MINE.example.invalid/f.json", std::nullopt, "", "https://mine.example.invalid/f.json", false},
        {"http://plain.example.invalid/f.json", std::nullopt, "", "http://plain.example.invalid/f.json", false},
        {"httpx://odd.example.invalid/", std::nullopt, "https:", std::nullopt, false},
        {"", std::nullopt, "", std::nullopt, false},
    };
    for (const Case &c : cases) {
        AppSettings settings;
        settings.updateFeedURL = c.settings;
        std::optional<QJsonObject> info;
        if (c.bundled)
            info = QJsonObject{{QLatin1String(UpdateFeedResolver::infoPlistFeedURLKey), *c.bundled}};
        QProcessEnvironment environment;
        environment.insert(QLatin1String(UpdateFeedResolver::envFeedURLKey), c.environment);
        const ResolvedUpdateFeed feed = UpdateFeedResolver::resolve(settings, info, environment);
        SCOPED_TRACE(c.settings.toStdString());
        EXPECT_EQ(feed.isConfigured(), c.url.has_value());
        EXPECT_EQ(feed.url, c.url ? std::optional<QUrl>(QUrl(*c.url)) : std::nullopt);
        // True only when the app info supplied the address, not for settings or environment.
        EXPECT_EQ(feed.isBundled, c.isBundled);
    }
}

// Build 60 is above the fixture's own 57, and the default version 1.5.0 is above its 1.4.2. The
// optional fields stay empty.
AppUpdateRelease sampleRelease(const QString &version = QStringLiteral("1.5.0"))
{
    AppUpdateRelease release;
    release.version = version;
    release.build = 60;
    release.downloadURL = QUrl(QStringLiteral("https://u.example.invalid/v.zip"));
    return release;
}

TEST(AppUpdateStatus, CarriesItsReleaseAndSaysWhenItIsBusy)
{
    const AppUpdateRelease r = sampleRelease();
    EXPECT_EQ(AppUpdateStatus::downloading(r, 0.5).availableRelease(), r);
    EXPECT_EQ(AppUpdateStatus::installing(r).availableRelease(), r);
    EXPECT_EQ(AppUpdateStatus::error(QStringLiteral("x")).availableRelease(), std::nullopt);
    EXPECT_EQ(AppUpdateStatus::idle().availableRelease(), std::nullopt);
    EXPECT_FALSE(AppUpdateStatus::available(r).isBusy());
    EXPECT_FALSE(AppUpdateStatus::error(QStringLiteral("x")).isBusy());
    EXPECT_TRUE(AppUpdateStatus::checking().isBusy());
    EXPECT_TRUE(AppUpdateStatus::installing(r).isBusy());
    // Progress is part of equality, so two downloads of the same release at different fractions
    // count as different statuses.
    EXPECT_NE(AppUpdateStatus::downloading(r, 0.5), AppUpdateStatus::downloading(r, 0.52));
    EXPECT_NE(AppUpdateStatus::available(r), AppUpdateStatus::available(sampleRelease(QStringLiteral("1.6"))));
}

TEST(AppUpdateError, SpeaksLinux)
{
    const QList<std::pair<AppUpdateError, QString>> cases{
        {AppUpdateError::invalidResponse(404), "Update server returned HTTP 404."},
        {AppUpdateError::invalidResponse(-1), "Update server returned HTTP -1."},
        {AppUpdateError::sha256Mismatch("aa", "bb"), "Downloaded update failed SHA-256 integrity verification."},
        {AppUpdateError::extractionFailed("bad"), "Failed to unpack update archive: bad"},
        {AppUpdateError::invalidSignature("x"), "Downloaded update failed signature verification: x"},
        {AppUpdateError::bundleMismatch("y"), "Downloaded update does not match Velmo's signing identity: y"},
        {AppUpdateError::installFailed("z"), "Could not install update automatically: z"},
        {AppUpdateError::feedNotConfigured(), "Update feed URL is not configured yet."},
        {AppUpdateError::appNotFoundInArchive(), "Update archive did not contain Velmo.app."},
        {AppUpdateError::insecureAddress("http://a/b"), "Update address must use https: http://a/b"},
        {AppUpdateError::downloadPageUnavailable("https://a/b"), "Could not open the download page: https://a/b"},
    };
    // description() and what() have to carry the same text, so a handler that catches the error as
    // a standard exception shows the same message.
    for (const auto &[error, message] : cases) {
        EXPECT_EQ(error.description(), message);
        EXPECT_EQ(QString::fromUtf8(error.what()), message);
    }
    // The digests take part in equality although the message does not mention them.
    EXPECT_NE(AppUpdateError::sha256Mismatch("aa", "bb"), AppUpdateError::sha256Mismatch("aa", "cc"));
}

// A step is measured from the last reported fraction, starting at 0. With 1000 bytes in all, 10
// and 19 are under 2 %, 21 is reported, 30 and 40 are less than 2 % beyond it, and 41 is reported.
// The complete size is reported whatever the distance, and again if it is repeated.
TEST(DownloadProgressThinner, StepsOfTwoPercentAndTheEnd)
{
    DownloadProgressThinner thinner;
    QList<double> reported;
    for (qint64 written : {10, 19, 21, 30, 40, 41, 999, 1000, 1000}) {
        if (const auto fraction = thinner.next(written, 1000))
            reported.append(*fraction);
    }
    EXPECT_EQ(reported, (QList<double>{0.021, 0.041, 0.999, 1.0, 1.0}));
    DownloadProgressThinner unknown;
    // Without a positive total there is no fraction to give, so nothing is reported.
    EXPECT_EQ(unknown.next(500, -1), std::nullopt);
    EXPECT_EQ(unknown.next(500, 0), std::nullopt);
    EXPECT_EQ(DownloadProgressThinner().next(2000, 1000), 1.0) << "capped at the whole";
}

TEST(Sha256, DigestsOfBytesAndOfFiles)
{
    EXPECT_EQ(Sha256::hex({}), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(Sha256::hex("abc"), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("f")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The seven extra bytes leave an incomplete last piece for a reader that works in blocks of a
    // power of two, so a tail that is dropped or padded would change the digest.
    const QByteArray bytes(600 * 1024 + 7, 'q');
    file.write(bytes);
    file.close();
    EXPECT_EQ(Sha256::hexOfFile(file.fileName()), Sha256::hex(bytes));
    EXPECT_THROW(Sha256::hexOfFile(dir.filePath(QStringLiteral("missing"))), Sha256::FileError);
}

// A real updater at 1.4.2 (57) over a loopback feed, a manual clock and
// delays, a recording URL opener and installer.
class UpdaterTest : public ::testing::Test {
protected:
    // Settings and installer have to exist before make(), which passes both to the updater.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.json")),
                                                   std::make_shared<InMemorySecretStore>(), clock);
        installer = std::make_shared<RecordingUpdateInstaller>(dir.filePath(QStringLiteral("work")));
        make();
    }

    // Builds a fresh updater over the same settings, server and installer, so a feed chosen
    // earlier stays in force. The old updater goes first, so two never exist together, and the
    // recorded statuses start empty. The interval is in seconds; 21600 is six hours.
    void make(double interval = 21600, bool allowLoopback = true)
    {
        updater.reset();
        AppUpdater::Options options;
        options.clock = clock;
        options.delays = delays;
        // An empty environment, so a feed address set on the machine running the tests cannot get
        // in.
        options.environment = QProcessEnvironment();
        options.urlOpener = opener;
        options.installer = installer;
        options.allowLoopbackHttp = allowLoopback;
        updater = std::make_unique<AppUpdater>(settings.get(), std::make_shared<NetworkHttpClient>(),
                                               AppVersion(QStringLiteral("1.4.2"), 57), interval, std::move(options));
        statuses.clear();
        QObject::connect(updater.get(), &AppUpdater::statusChanged, [this] { statuses.append(updater->status()); });
    }

    // The feed at /latest.json offers `version` (`build`) with its archive at /v.zip.
    void offer(const QString &version, qint64 build, QJsonObject extra = {})
    {
        QJsonObject feed{{QStringLiteral("version"), version},
                         {QStringLiteral("build"), build},
                         {QStringLiteral("downloadURL"), server.url(QStringLiteral("/v.zip")).toString()}};
        // Inserting an existing key replaces its value, so extra can add fields or override the
        // three basic ones.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            feed.insert(it.key(), it.value());
        const QByteArray body = QJsonDocument(feed).toJson();
        // The body is captured by value because the handler runs when a request arrives, after
        // this function has returned.
        server.on(QStringLiteral("/latest.json"), [body](const RecordedRequest &) { return FakeResponse::json(body); });
        useFeed(server.url(QStringLiteral("/latest.json")).toString());
    }
    void useFeed(const QString &url)
    {
        settings->modifySettings([&](AppSettings &s) { s.updateFeedURL = url; });
    }
    void serveArchive(FakeResponse response)
    {
        server.on(QStringLiteral("/v.zip"), [response](const RecordedRequest &) { return response; });
    }
    // The sample release with its archive on the loopback server. The digest is passed on as
    // given, so tests can supply untidy or wrong ones.
    AppUpdateRelease release(std::optional<QString> sha256 = std::nullopt)
    {
        AppUpdateRelease r = sampleRelease();
        r.downloadURL = server.url(QStringLiteral("/v.zip"));
        r.sha256 = sha256;
        return r;
    }
    // Hidden entries are included, so a leftover cannot escape notice by having a dotted name.
    QStringList workFolders() const
    {
        return QDir(installer->parentFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void check(bool user) { await(updater->checkForUpdates(user)); }
    void install(const AppUpdateRelease &r) { await(updater->downloadAndInstall(r), 30000); }

    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<RecordingUpdateInstaller> installer;
    LoopbackHTTPServer server;
    // Declared after the settings, the installer and the server, so it is destroyed before them.
    // It is given the settings as a plain pointer and must not outlive them.
    std::unique_ptr<AppUpdater> updater;
    QList<AppUpdateStatus> statuses;
};

using UpdaterChecks = UpdaterTest;

// The running version is 1.4.2 (57). Build 58 of the same version is offered, build 99 of 1.4.1 is
// not, and 1.10.0 wins because 10 is compared with 4 as a number. The offer keeps the version text
// as the feed wrote it.
TEST_F(UpdaterChecks, ANewerReleaseIsOfferedAndAnEqualOneIsUpToDate)
{
    struct Case {
        QString version;
        qint64 build;
        bool offered;
    };
    for (const Case &c : {Case{"1.4.2", 57, false}, Case{"v1.4.2", 58, true}, Case{"1.4.1", 99, false},
                          Case{"1.10.0-rc1", 1, true}}) {
        offer(c.version, c.build);
        // Each round gets a time of its own, so a date left over from the round before cannot pass
        // for the new one.
        clock->advance(60);
        check(true);
        SCOPED_TRACE(c.version.toStdString());
        // The last entry is the outcome, so the one before it has to be the passing "checking".
        EXPECT_EQ(statuses.value(statuses.size() - 2), AppUpdateStatus::checking());
        EXPECT_EQ(updater->lastCheckedDate(), clock->now());
        if (c.offered) {
            ASSERT_EQ(updater->status().kind(), AppUpdateStatus::Kind::available);
            EXPECT_EQ(updater->status().availableRelease()->version, c.version);
        } else {
            EXPECT_EQ(updater->status(), AppUpdateStatus::upToDate(clock->now()));
        }
    }
    const RecordedRequest request = server.requestsTo(QStringLiteral("/latest.json")).last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.header("Authorization").isEmpty());
    EXPECT_TRUE(request.header("Cookie").isEmpty());
}

// A case without a message accepts whatever text the decoder gives, as long as there is one. The
// background check that follows clears the error left by the user's check and returns to idle. A
// failed check leaves no last-checked date.
TEST_F(UpdaterChecks, FailuresOfAUserCheckAreShownAndOfABackgroundCheckAreQuiet)
{
    struct Case {
        int status;
        QByteArray body;
        std::optional<QString> message;
    };
    const QList<Case> cases{
        {304, {}, "Update server returned HTTP 304."},
        {404, "missing", "Update server returned HTTP 404."},
        {500, "oops", "Update server returned HTTP 500."},
        {200, R"({"version":"1.5","build":"60","downloadURL":"https://u.example.invalid/v.zip"})", std::nullopt},
        {200, "<html>", std::nullopt},
    };
    useFeed(server.url(QStringLiteral("/latest.json")).toString());
    for (const Case &c : cases) {
        server.on(QStringLiteral("/latest.json"), [c](const RecordedRequest &) { return FakeResponse::json(c.body, c.status); });
        SCOPED_TRACE(c.status);
        check(true);
        ASSERT_EQ(updater->status().kind(), AppUpdateStatus::Kind::error);
        if (c.message)
            EXPECT_EQ(updater->status().message(), *c.message);
        else
            EXPECT_FALSE(updater->status().message().isEmpty());
        check(false);
        EXPECT_EQ(updater->status(), AppUpdateStatus::idle());
        EXPECT_EQ(updater->lastCheckedDate(), std::nullopt);
    }
}

// While an offer is shown, a background check works without touching the status until it has a
// usable answer. Clearing the recorded statuses after the offer is what lets the test see that not
// a single change was made.
TEST_F(UpdaterChecks, ABackgroundCheckThatFailsKeepsTheOfferOnScreen)
{
    offer(QStringLiteral("1.5.0"), 60);
    check(false);
    ASSERT_EQ(updater->status().kind(), AppUpdateStatus::Kind::available);
    const AppUpdateStatus offered = updater->status();
    statuses.clear();
    server.on(QStringLiteral("/latest.json"), [](const RecordedRequest &) { return FakeResponse::json("down", 503); });
    check(false);
    EXPECT_EQ(updater->status(), offered);
    EXPECT_TRUE(statuses.isEmpty()) << "not even a passing \"checking\"";
    // A newer answer does replace it.
    offer(QStringLiteral("1.6.0"), 61);
    check(false);
    EXPECT_EQ(updater->status().availableRelease()->version, QStringLiteral("1.6.0"));
    // The user's own check shows itself and its failure.
    server.on(QStringLiteral("/latest.json"), [](const RecordedRequest &) { return FakeResponse::json("down", 503); });
    check(true);
    EXPECT_EQ(statuses.value(statuses.size() - 2), AppUpdateStatus::checking());
    EXPECT_EQ(updater->status(), AppUpdateStatus::error(QStringLiteral("Update server returned HTTP 503.")));
}

TEST_F(UpdaterChecks, AnInstallThatFailedAfterQuittingStaysOnScreenUntilTheUserChecks)
{
    offer(QStringLiteral("1.5.0"), 60);
    // The reason gets the usual install failure prefix, so the text on screen is longer than the
    // one passed in.
    updater->showInstallFailure(QStringLiteral("The new version did not start, so Velmo went back to the version before."));
    const AppUpdateStatus failed = AppUpdateStatus::error(QStringLiteral(
        "Could not install update automatically: The new version did not start, so Velmo went back to the version before."));
    EXPECT_EQ(updater->status(), failed);
    // The feed does offer 1.5.0 at this point, so even a successful background check leaves the
    // failure in place. The user's check below then shows that offer.
    check(false);
    EXPECT_EQ(updater->status(), failed) << "a background check does not sweep the reason away";
    check(true);
    EXPECT_EQ(updater->status().kind(), AppUpdateStatus::Kind::available);
}

TEST_F(UpdaterChecks, WithoutAUsableFeedOnlyTheUserHearsOfIt)
{
    check(false);
    EXPECT_TRUE(statuses.isEmpty());
    check(true);
    EXPECT_EQ(updater->status(), AppUpdateStatus::error(QStringLiteral("Update feed URL is not configured yet.")));
}

// The first half refuses the loopback feed because the exception is off. The second half turns it
// on and still refuses plain http, since that host is not loopback. In both cases the address is
// rejected before a request is sent.
TEST_F(UpdaterChecks, PlainHttpFeedsAreRefusedUnlessLoopbackIsAllowed)
{
    offer(QStringLiteral("1.5.0"), 60);
    make(21600, false);
    check(true);
    EXPECT_EQ(updater->status(),
              AppUpdateStatus::error("Update address must use https: " + server.url(QStringLiteral("/latest.json")).toString()));
    make();
    useFeed(QStringLiteral("http://updates.example.invalid/latest.json"));
    check(true);
    EXPECT_EQ(updater->status(),
              AppUpdateStatus::error(QStringLiteral("Update address must use https: http://updates.example.invalid/latest.json")));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/latest.json")).isEmpty());
}

TEST_F(UpdaterChecks, BusyRules)
{
    offer(QStringLiteral("1.5.0"), 60);
    updater->setStatus(AppUpdateStatus::downloading(release(), 0.3));
    check(true);
    check(false);
    EXPECT_TRUE(server.requests.isEmpty());
    updater->setStatus(AppUpdateStatus::idle());
    // Two checks close together: the second finds the first under way.
    auto first = updater->checkForUpdates(true);
    check(true);
    await(std::move(first));
    EXPECT_EQ(server.requestsTo(QStringLiteral("/latest.json")).size(), 1);
    EXPECT_EQ(updater->status().kind(), AppUpdateStatus::Kind::available);
}

using UpdaterSchedule = UpdaterTest;

// Both delays count from start(), not from the first check: 10 s, then 21589 s more, make 21599 s
// and no second request; one more second brings it. The waits also require the status to be no
// longer busy, because a timer that fires during a check would be refused.
TEST_F(UpdaterSchedule, FirstCheckTenSecondsAfterStartThenEveryInterval)
{
    offer(QStringLiteral("1.4.2"), 57);
    updater->start();
    delays->advance(9.9);
    EXPECT_TRUE(server.requests.isEmpty());
    delays->advance(0.1);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1 && !updater->status().isBusy(); }));
    delays->advance(21600 - 10 - 1);
    EXPECT_EQ(server.requests.size(), 1);
    delays->advance(1);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 2 && !updater->status().isBusy(); }));
    delays->advance(21600);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 3 && !updater->status().isBusy(); }));
    // Switched off in the settings behind the updater's back, the timer checks nothing.
    settings->modifySettings([](AppSettings &s) { s.automaticallyCheckForUpdates = false; });
    delays->advance(21600);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests.size(), 3);
}

// The 60 s asked for is raised to 300 s. The first check comes at 10 s; at 250 s there is still
// one request, and at 300 s the second follows.
TEST_F(UpdaterSchedule, TheIntervalIsNeverUnderFiveMinutes)
{
    make(60);
    EXPECT_EQ(updater->periodicIntervalSeconds(), 300);
    offer(QStringLiteral("1.4.2"), 57);
    updater->start();
    delays->advance(10);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1 && !updater->status().isBusy(); }));
    delays->advance(240);
    EXPECT_EQ(server.requests.size(), 1);
    delays->advance(50);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 2; }));
}

TEST_F(UpdaterSchedule, StopAndTheSwitchCancelWhatIsPending)
{
    offer(QStringLiteral("1.4.2"), 57);
    updater->start();
    delays->advance(5);
    updater->stop();
    EXPECT_EQ(delays->pendingCount(), 0);
    delays->advance(100000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.isEmpty());

    updater->setAutomaticChecksEnabled(false);
    EXPECT_FALSE(settings->settings().automaticallyCheckForUpdates);
    // start() respects the switch, so it leaves nothing pending while automatic checks are off.
    updater->start();
    EXPECT_EQ(delays->pendingCount(), 0) << "automatic checks off: nothing scheduled";
    check(true);
    EXPECT_EQ(server.requests.size(), 1) << "a user check still works";

    updater->setAutomaticChecksEnabled(true);
    EXPECT_TRUE(settings->settings().automaticallyCheckForUpdates);
    // One delay for the first check after ten seconds and one for the regular interval. Turning
    // the switch on schedules both without another start().
    EXPECT_EQ(delays->pendingCount(), 2);
    delays->advance(10);
    // The first of the two requests was the user's check above.
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 2; }));
}

using UpdaterDownloads = UpdaterTest;

// A digest is compared without regard to case or surrounding blanks, and one made of blanks alone
// counts as not given. The installer receives the computed digest in all three rounds, in the form
// Sha256::hex writes it, even when the release named none.
TEST_F(UpdaterDownloads, DownloadsProvesAndHandsTheArchiveOver)
{
    const QByteArray archive(3 * 1024 * 1024 + 11, 'a');
    serveArchive({200, archive, {}});
    // The recording installer fails with "stopped by the test" unless its failure is cleared, so a
    // successful handover needs this line.
    installer->failure.reset();
    for (const std::optional<QString> &digest :
         {std::optional<QString>(Sha256::hex(archive).toUpper() + "\n"), std::optional<QString>(" \t"),
          std::optional<QString>()}) {
        // The round before ends as installing, which is busy and would refuse another install, so
        // each round starts with a new updater.
        make();
        statuses.clear();
        install(release(digest));
        ASSERT_EQ(updater->status(), AppUpdateStatus::installing(release(digest)));
        ASSERT_TRUE(installer->handed);
        EXPECT_EQ(installer->archiveBytes, archive);
        EXPECT_EQ(installer->handed->sha256, Sha256::hex(archive));
        // The archive lies directly in the work folder, not in a folder below it.
        EXPECT_EQ(QFileInfo(installer->handed->archivePath).dir().absolutePath(), installer->handed->workFolder);
        EXPECT_TRUE(QFileInfo(installer->handed->workFolder).fileName().startsWith("VelmoUpdate-"));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(installer->workFolderPermissions & others, QFile::Permissions()) << "private to the user";
        EXPECT_TRUE(installer->workFolderPermissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Handed over: the folder is the installer's now.
        EXPECT_TRUE(QFileInfo::exists(installer->handed->archivePath));
    }
    // Progress: 0.02 at once, then rising in steps of at least 2 % (counted
    // from nothing), then 1.
    QList<double> progress;
    for (const AppUpdateStatus &s : statuses) {
        if (s.kind() == AppUpdateStatus::Kind::downloading)
            progress.append(s.progress());
    }
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress.first(), 0.02);
    EXPECT_EQ(progress.last(), 1.0);
    // At most the opening 0.02, fifty steps of 2 % and the closing 1.0, which makes 52.
    EXPECT_LE(progress.size(), 52);
    // The first and last gaps are left out. The steps count from 0, not from the opening 0.02, so
    // a first report of 0.021 is only 0.001 above it, and the end is reported however close it is.
    // The 1e-12 allows for rounding.
    for (qsizetype i = 2; i + 1 < progress.size(); ++i)
        EXPECT_GE(progress[i] - progress[i - 1], 0.02 - 1e-12);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// The same updater serves all the cases, since an error is not a busy status and the next install
// may begin. The archive reaches the installer only in the last case; in the others the failure
// comes earlier. The folder is removed in both situations, including when the installer itself
// fails.
TEST_F(UpdaterDownloads, EveryFailureEndsInAnErrorAndRemovesTheWorkFolder)
{
    const QByteArray archive(512 * 1024, 'b');
    FakeResponse dropped{200, archive, {}};
    // The connection ends after 100 of the 512 KiB, so a download that is cut short must not pass
    // for a complete one, even without a digest to compare.
    dropped.dropAfter = 100 * 1024;
    struct Case {
        const char *name;
        FakeResponse response;
        std::optional<QString> digest;
        std::optional<QString> message;
    };
    const QList<Case> cases{
        {"404", {404, "missing", {}}, std::nullopt, "Update server returned HTTP 404."},
        {"500", {500, "oops", {}}, std::nullopt, "Update server returned HTTP 500."},
        {"wrong digest", {200, archive, {}}, Sha256::hex("other"), "Downloaded update failed SHA-256 integrity verification."},
        {"dropped connection", dropped, std::nullopt, std::nullopt},
        {"installer", {200, archive, {}}, std::nullopt, "Could not install update automatically: stopped by the test"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveArchive(c.response);
        installer->handed.reset();
        install(release(c.digest));
        ASSERT_EQ(updater->status().kind(), AppUpdateStatus::Kind::error);
        if (c.message)
            EXPECT_EQ(updater->status().message(), *c.message);
        else
            EXPECT_FALSE(updater->status().message().isEmpty());
        EXPECT_EQ(installer->handed.has_value(), QLatin1String(c.name) == QLatin1String("installer"));
        EXPECT_EQ(workFolders(), QStringList());
    }
}

TEST_F(UpdaterDownloads, ASlowBodyShowsItsProgressAndAnUnknownLengthOnlyItsEnd)
{
    const QByteArray archive(400 * 1024, 'c');
    FakeResponse slow{200, archive, {}};
    // Ten pieces of 40 KiB, each a tenth of the archive and so well above the 2 % step. Asking for
    // six reports leaves room for pieces that arrive together.
    slow.pieceSize = 40 * 1024;
    slow.pieceDelayMs = 15;
    serveArchive(slow);
    install(release());
    QList<double> progress;
    for (const AppUpdateStatus &s : statuses) {
        if (s.kind() == AppUpdateStatus::Kind::downloading)
            progress.append(s.progress());
    }
    EXPECT_GE(progress.size(), 6) << "the bar moves while the bytes trickle in";
    EXPECT_EQ(progress.last(), 1.0);
    EXPECT_EQ(installer->archiveBytes, archive);

    slow.unknownLength = true;
    serveArchive(slow);
    // A new updater also empties the recorded statuses, so the first download's progress does not
    // mix with the second's.
    make();
    install(release());
    progress.clear();
    for (const AppUpdateStatus &s : statuses) {
        if (s.kind() == AppUpdateStatus::Kind::downloading)
            progress.append(s.progress());
    }
    // Without a length there is no fraction to report in between, only the opening value and the
    // end.
    EXPECT_EQ(progress, (QList<double>{0.02, 1.0}));
    EXPECT_EQ(installer->archiveBytes, archive);
}

TEST_F(UpdaterDownloads, ALateProgressReportNeverOverwritesAnError)
{
    FakeResponse slow{200, QByteArray(400 * 1024, 'd'), {}};
    slow.pieceSize = 20 * 1024;
    slow.pieceDelayMs = 10;
    serveArchive(slow);
    installer->failure.reset();
    auto running = updater->downloadAndInstall(release());
    // Each piece is 5 % of the archive, so the download is well under way here with most of it
    // still to come.
    ASSERT_TRUE(waitUntil([&] { return updater->status().progress() > 0.1; }));
    updater->setStatus(AppUpdateStatus::error(QStringLiteral("stopped")));
    // Statuses from here on come after the error. None of them may be a download report, though
    // the transfer may still be delivering bytes.
    const qsizetype mark = statuses.size();
    await(std::move(running), 30000);
    for (qsizetype i = mark; i < statuses.size(); ++i)
        EXPECT_NE(statuses[i].kind(), AppUpdateStatus::Kind::downloading);
}

// An archive that is not a zip is opened in the browser instead of downloaded, using dmgURL when
// there is one and downloadURL otherwise. The same happens when the installer declares that it
// cannot install.
TEST_F(UpdaterDownloads, WhatCannotBeInstalledOpensItsHttpsPage)
{
    AppUpdateRelease page = release();
    page.downloadURL = QUrl(QStringLiteral("https://u.example.invalid/Velmo-1.5.0.tar.gz"));
    install(page);
    page.dmgURL = QUrl(QStringLiteral("https://u.example.invalid/download"));
    install(page);
    AppUpdateRelease upper = release();
    upper.downloadURL = QUrl(QStringLiteral("https://u.example.invalid/Velmo.ZIP"));
    // An empty reason still means that it cannot install, but there is nothing to show, so the
    // page opens and the status stays untouched.
    installer->notInstallable = QString();
    install(upper);
    EXPECT_EQ(opener->opened, (QList<QUrl>{QUrl("https://u.example.invalid/Velmo-1.5.0.tar.gz"),
                                           QUrl("https://u.example.invalid/download"), upper.downloadURL}));
    EXPECT_TRUE(statuses.isEmpty()) << "the status stays as it was";
    // An installer that can say why it cannot gets it shown beside the page.
    installer->notInstallable = QStringLiteral("Velmo is installed in a folder you cannot change.");
    install(upper);
    EXPECT_EQ(opener->opened.size(), 4);
    EXPECT_EQ(updater->status(), AppUpdateStatus::error(*installer->notInstallable));
    EXPECT_TRUE(server.requests.isEmpty());
    updater->setStatus(AppUpdateStatus::idle());

    // Only https pages reach the desktop, and a failure to open one is said.
    page.dmgURL = QUrl(QStringLiteral("file:///etc/passwd"));
    // The address is refused outright; there is no falling back to the release's https
    // downloadURL.
    EXPECT_FALSE(updater->openDownloadPage(page));
    EXPECT_EQ(updater->status(), AppUpdateStatus::error(QStringLiteral("Update address must use https: file:///etc/passwd")));
    opener->succeeds = false;
    page.dmgURL.reset();
    EXPECT_FALSE(updater->openDownloadPage(page));
    EXPECT_EQ(updater->status(), AppUpdateStatus::error(QStringLiteral(
                                     "Could not open the download page: https://u.example.invalid/Velmo-1.5.0.tar.gz")));
    // Three pages at first, one with the installer's reason, and the attempt that failed. The file
    // address never reached the opener.
    EXPECT_EQ(opener->opened.size(), 5);
}

// The fixture allows plain http for loopback, which does not extend to this host. The refusal
// comes without leaving a work folder behind. An install during a check is dropped without a word,
// with neither a status change nor a request.
TEST_F(UpdaterDownloads, PlainHttpArchivesAndBusyStatusesAreRefused)
{
    AppUpdateRelease plain = release();
    plain.downloadURL = QUrl(QStringLiteral("http://u.example.invalid/v.zip"));
    install(plain);
    EXPECT_EQ(updater->status(), AppUpdateStatus::error(QStringLiteral("Update address must use https: http://u.example.invalid/v.zip")));
    EXPECT_EQ(workFolders(), QStringList());

    updater->setStatus(AppUpdateStatus::checking());
    statuses.clear();
    install(release());
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdaterDownloads, AnUpdaterThatGoesStopsItsDownloadAndCleansUp)
{
    FakeResponse slow{200, QByteArray(400 * 1024, 'e'), {}};
    slow.pieceSize = 10 * 1024;
    slow.pieceDelayMs = 20;
    serveArchive(slow);
    auto running = updater->downloadAndInstall(release());
    // The opening 0.02 does not satisfy this, so real bytes have arrived and the work folder
    // exists when the updater is destroyed.
    ASSERT_TRUE(waitUntil([&] { return updater->status().progress() > 0.05; }));
    EXPECT_EQ(workFolders().size(), 1);
    updater.reset();
    EXPECT_EQ(workFolders(), QStringList()) << "at once, before any turn of the event loop";
    // The pending operation still has to finish after its updater is gone, and without handing
    // anything to the installer.
    await(std::move(running));
    EXPECT_FALSE(installer->handed);
}

} // namespace

namespace {

// Runs the download on its own, without an updater. A failed attempt leaves the earlier file's
// bytes as they were, and a successful one replaces them completely. The digest and size returned
// describe the new file.
TEST_F(UpdaterDownloads, ADownloadReplacesAnEarlierFileOnlyOnceItIsComplete)
{
    const QString destination = dir.filePath(QStringLiteral("Velmo-update.zip"));
    QFile earlier(destination);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("left from an earlier attempt");
    earlier.close();

    serveArchive({404, "missing", {}});
    EXPECT_THROW(await(UpdateDownload::run(server.url(QStringLiteral("/v.zip")), destination, {}, nullptr)),
                 AppUpdateError);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "left from an earlier attempt");
    earlier.close();

    const QByteArray archive(70000, 'f');
    serveArchive({200, archive, {}});
    const DownloadedFile file = await(UpdateDownload::run(server.url(QStringLiteral("/v.zip")), destination, {}, nullptr));
    EXPECT_EQ(file.sha256, Sha256::hex(archive));
    EXPECT_EQ(file.size, archive.size());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), archive);
    // Looked at after both attempts, so neither the failed nor the finished download may leave a
    // partial file, hidden or not.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
