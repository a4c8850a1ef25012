/*
 * Runs the program's readers of outside input over raw bytes and checks what must hold for
 * whatever they accept. A target decodes its bytes, lets the reader's own rejection exception pass
 * quietly, and hands accepted results to checks that throw PropertyFailure; other exceptions leave
 * the target. The saved formats are decoded, written and decoded again, while the OAuth and
 * archive targets work on a real socket and a real temporary folder. A constant table ties names
 * to functions, and both the libFuzzer entry and the corpus replay take their targets from it.
 */
#include "FuzzTargets.h"

#include "Calendar/GoogleCalendarWire.h"
#include "Calendar/GoogleEventMapping.h"
#include "Calendar/InternetDateTime.h"
#include "Calendar/LoopbackOAuthServer.h"
#include "Models/AppSettings.h"
#include "Models/AppUpdateError.h"
#include "Models/AppUpdateRelease.h"
#include "Models/AppVersion.h"
#include "Models/CalendarModels.h"
#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"
#include "Models/LinkScanner.h"
#include "Models/Meeting.h"
#include "Models/MeetingLinkExtractor.h"
#include "Models/OAuthTokenBundle.h"
#include "Services/BundleManifest.h"
#include "Services/UpdateArchiveExtractor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sys/stat.h>

namespace velmo::fuzz {

namespace {

void require(bool holds, const char *what)
{
    // Throws instead of asserting, so the check also works in builds without assertions and the
    // caller decides what follows: the fuzzer aborts, the replay test records a failure and goes
    // on with the next input.
    if (!holds)
        throw PropertyFailure(what);
}

QByteArray compact(const QJsonValue &value)
{
    // Equal objects print the same bytes because QJsonObject keeps its keys sorted. A value that
    // is neither array nor object becomes {} here, so only containers can be told apart this way.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

std::optional<QJsonDocument> parsed(const QByteArray &data)
{
    // Text that is no JSON is an ordinary outcome and comes back as an empty optional. An
    // exception of an unrelated type passes through and stops the fuzzer as a finding.
    try {
        return json::parseDocument(data);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

// The meetings file: whatever decodes must be written so that it reads back
// as the same records.
void meetingsFile(const QByteArray &data)
{
    const std::optional<QJsonDocument> document = parsed(data);
    if (!document || !document->isArray())
        return;
    for (const QJsonValue &element : document->array()) {
        Meeting meeting;
        try {
            meeting = Meeting::fromJson(element);
        } catch (const DecodingError &) {
            // A bad element is skipped alone, so a good one after it is still checked.
            continue;
        }
        // The first written form is the reference, not the input, which may hold keys or spellings
        // the writer does not keep. From here on a rejection is a broken property, since the
        // record came from our own writer.
        const QJsonObject saved = meeting.toJson();
        Meeting reread;
        try {
            reread = Meeting::fromJson(saved);
        } catch (const DecodingError &) {
            throw PropertyFailure("a saved meeting cannot be read back");
        }
        require(compact(reread.toJson()) == compact(saved), "a saved meeting reads back as another");
    }
}

void settingsFile(const QByteArray &data)
{
    const std::optional<QJsonDocument> document = parsed(data);
    if (!document || !document->isObject())
        return;
    AppSettings::Decoded decoded;
    try {
        decoded = AppSettings::fromJson(document->object());
    } catch (const DecodingError &) {
        return;
    }
    // Only the settings part of the decoded result is written and compared. The first pass may
    // change the form of the input, but the second must change nothing.
    const QJsonObject saved = decoded.settings.toJson();
    AppSettings::Decoded reread;
    try {
        reread = AppSettings::fromJson(saved);
    } catch (const DecodingError &) {
        throw PropertyFailure("saved settings cannot be read back");
    }
    require(compact(reread.settings.toJson()) == compact(saved), "saved settings read back as others");
}

void tokenBundles(const QByteArray &data)
{
    QList<OAuthTokenBundle> bundles;
    try {
        bundles = OAuthTokenBundle::decodeList(data);
    } catch (const DecodingError &) {
        return;
    }
    // The encoder's bytes are compared directly, so the order of the bundles must survive the
    // round trip too.
    const QByteArray saved = OAuthTokenBundle::encodeList(bundles);
    QList<OAuthTokenBundle> reread;
    try {
        reread = OAuthTokenBundle::decodeList(saved);
    } catch (const DecodingError &) {
        throw PropertyFailure("saved tokens cannot be read back");
    }
    require(OAuthTokenBundle::encodeList(reread) == saved, "saved tokens read back as others");
}

void googleCalendarList(const QByteArray &data)
{
    // Two decoders get the same bytes in separate try blocks, so a rejection by the first does not
    // keep the second from running. The results are dropped: the property is only that nothing
    // worse than a DecodingError happens.
    try {
        GoogleCalendarListResponse::decode(data);
    } catch (const DecodingError &) {
    }
    try {
        GoogleAPIErrorEnvelope::decode(data);
    } catch (const DecodingError &) {
    }
}

void googleEvents(const QByteArray &data)
{
    GoogleEventsListResponse response;
    try {
        response = GoogleEventsListResponse::decode(data);
    } catch (const DecodingError &) {
        return;
    }
    CalendarDescriptor calendar;
    calendar.id = QStringLiteral("google:fuzz@example.com:primary");
    calendar.provider = CalendarProviderKind::google;
    calendar.providerCalendarID = QStringLiteral("primary");
    calendar.title = QStringLiteral("Fuzz");
    calendar.accountID = QStringLiteral("fuzz@example.com");
    // The same items are mapped in three zones because a start worked out in local time depends on
    // the zone. Sao Paulo has had days without a midnight, such as 2018-11-04, when the clocks
    // jumped from 00:00 to 01:00, and Kiritimati lies at UTC+14.
    for (const QTimeZone &zone : {QTimeZone::utc(), QTimeZone("America/Sao_Paulo"), QTimeZone("Pacific/Kiritimati")}) {
        for (const GoogleEventItem &item : response.items) {
            const std::optional<Meeting> meeting =
                GoogleEventMapping::mapEvent(item, calendar, ReminderRule::beforeStart(300), false, zone);
            // An event may map to no meeting; only one that is returned must carry a valid start.
            if (meeting)
                require(meeting->startTime.isValid(), "a mapped event without a valid start");
        }
    }
}

void internetDateTime(const QByteArray &data)
{
    // Bytes that are not UTF-8 become replacement characters, so any input reaches the parser as
    // some text.
    const QString text = QString::fromUtf8(data);
    if (const std::optional<QDateTime> moment = parseInternetDateTime(text))
        require(moment->isValid(), "a parsed moment that is not valid");
}

void meetingLinks(const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    for (const DetectedLink &link : LinkScanner::scan(text)) {
        // Position and length are held against QString::size(), which counts UTF-16 units. In a
        // text of 10 units a link at 4 with length 6 just fits (4 + 6 = 10), while length 7 fails.
        require(link.position >= 0 && link.length > 0 && link.position + link.length <= text.size(),
                "a detected link lies outside its text");
        require(!link.url.isEmpty(), "an empty link was detected");
    }
    // The same text as each of the places a link is looked for.
    MeetingLinkExtractor::extractBestLink(text, std::nullopt, std::nullopt);
    MeetingLinkExtractor::extractBestLink(std::nullopt, text, text);
}

// The listener over a real loopback connection: the bytes as the browser's
// request, then the connection closed. It must answer or drop, never crash.
void oauthRequest(const QByteArray &data)
{
    // The 50 ms limit lies well below the 500 ms of the reading loop further down, so an
    // unfinished request can time out within one run.
    LoopbackOAuthServer server(/*connectionTimeoutMs=*/50);
    std::optional<quint16> port;
    auto started = [&]() -> QCoro::Task<> { port = co_await server.start(); }();
    QDeadlineTimer deadline(2000);
    while (!port && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Has to come before *port is read below, which needs a value.
    require(port.has_value(), "the listener did not start");
    auto waited = [&]() -> QCoro::Task<> {
        try {
            co_await server.waitForCallback(QStringLiteral("fuzz-state"), 1);
        } catch (const GoogleAuthError &) {
        }
    }();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), *port);
    if (!socket.waitForConnected(1000))
        return;
    socket.write(data);
    socket.waitForBytesWritten(1000);
    // Up to the listener's answer, or its time-out.
    deadline = QDeadlineTimer(500);
    // Each round gives pending events a turn, then waits briefly on the client socket and throws
    // away what arrived. The deadline ends the loop if the connection stays open.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        socket.waitForReadyRead(5);
        socket.readAll();
    }
    // abort() closes the client at once, without waiting for unsent bytes.
    socket.abort();
    server.stop();
    QCoreApplication::processEvents();
}

// The release feed: what decodes is written so that it reads back as the
// same release, and its version text reads as a version.
void updateFeed(const QByteArray &data)
{
    AppUpdateRelease release;
    try {
        release = AppUpdateRelease::decode(data);
    } catch (const DecodingError &) {
        return;
    }
    AppUpdateRelease reread;
    try {
        reread = AppUpdateRelease::fromJson(release.toJson());
    } catch (const DecodingError &) {
        throw PropertyFailure("a release cannot be read back");
    }
    require(reread == release, "a release reads back as another");
    // The short string and the build number together must be enough to rebuild an equal version.
    const AppVersion version(release.version, release.build);
    require(AppVersion(version.shortString(), version.build) == version, "a version reads back as another");
}

// A signed bundle's manifest: whatever decodes is written so that it reads
// back as the same manifest.
void bundleManifest(const QByteArray &data)
{
    BundleManifest manifest;
    try {
        manifest = BundleManifest::decode(data);
    } catch (const BundleManifestError &) {
        return;
    }
    // Values are compared, not bytes, so the input may be laid out differently from what encoded()
    // writes.
    require(BundleManifest::decode(manifest.encoded()) == manifest, "a manifest reads back as itself");
}

// An update archive: whatever it holds, nothing lands outside the folder it
// is unpacked into, and only plain files and folders without set-user or
// set-group bits land inside.
void updateArchive(const QByteArray &data)
{
    // The folder and its contents are removed when this goes out of scope, so each run starts from
    // an empty one.
    QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("update.zip"));
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return;
    // Closing flushes the buffered bytes; the extractor opens the archive by its path and could
    // otherwise see a shortened file.
    file.close();
    const QString destination = work.filePath(QStringLiteral("extracted"));
    QDir().mkdir(destination);
    try {
        UpdateArchiveExtractor({1 << 20, 200}).extract(archive, destination);
    } catch (const AppUpdateError &) {
    }
    // Runs after a refused archive too, so files left by a partial extraction are checked as well.
    // Hidden and System make dot files and broken links show up, and the default order by name
    // puts "extracted" before "update.zip".
    const QStringList top = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    require(top == QStringList({QStringLiteral("extracted"), QStringLiteral("update.zip")}),
            "nothing is written beside the destination");
    QDirIterator it(destination, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat info {};
        // lstat describes a symbolic link itself, not what it points to, so a link fails the next
        // check even when its target is a plain file.
        require(::lstat(QFile::encodeName(it.next()).constData(), &info) == 0, "what was written can be read");
        require(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode), "only plain files and folders are written");
        // The mask joins 04000 and 02000: mode 0755 gives 0 and passes, 04755 gives 04000 and
        // fails.
        require((info.st_mode & 06000) == 0, "no set-user or set-group bits are written");
    }
}

} // namespace

const std::vector<Target> &targets()
{
    // Built on the first call and never changed, so the pointers targetNamed() hands out stay
    // valid. The replay test looks for a corpus folder of the same name, so renaming an entry
    // means renaming its folder.
    static const std::vector<Target> all = {
        {QStringLiteral("meetings"), meetingsFile},
        {QStringLiteral("settings"), settingsFile},
        {QStringLiteral("tokens"), tokenBundles},
        {QStringLiteral("google-calendars"), googleCalendarList},
        {QStringLiteral("google-events"), googleEvents},
        {QStringLiteral("rfc3339"), internetDateTime},
        {QStringLiteral("links"), meetingLinks},
        {QStringLiteral("oauth-request"), oauthRequest},
        {QStringLiteral("update-feed"), updateFeed},
        {QStringLiteral("bundle-manifest"), bundleManifest},
        {QStringLiteral("update-archive"), updateArchive},
    };
    return all;
}

const Target *targetNamed(const QString &name)
{
    // The match is exact and case-sensitive; an unknown name gives a null pointer, on which the
    // fuzzer's start-up aborts.
    for (const Target &target : targets()) {
        if (target.name == name)
            return &target;
    }
    return nullptr;
}

} // namespace velmo::fuzz
