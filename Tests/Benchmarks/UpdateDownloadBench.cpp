// Downloading and hashing a 100 MB update archive from a loopback server
// (on a thread of its own, like a real server): the throughput, and the
// longest the main event loop went without running a 1 ms timer meanwhile;
// once the download alone, once the updater's whole flow up to the installer
// (its status, the work folder, the digest check).
#include "InMemorySecretStore.h"
#include "RecordingUrlOpener.h"

#include "Platform/Sha256.h"
#include "Platform/UrlOpener.h"
#include "Services/AppUpdater.h"
#include "Services/SettingsStore.h"
#include "Services/UpdateDownload.h"
#include "Services/UpdateInstaller.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <thread>

using namespace velmo;

namespace {

// Decimal megabytes: divided by 1e6 in the report, this is exactly 100.
constexpr qsizetype archiveBytes = 100 * 1000 * 1000;

// Answers one GET with the whole body, written with plain blocking sockets.
class ArchiveServer {
public:
    // The socket listens before the thread starts, so a client that connects at once is queued
    // until accept() takes it. The lambda holds its own QByteArray, which shares the bytes instead
    // of copying 100 MB.
    explicit ArchiveServer(const QByteArray &body)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 1);
        // The port was left at 0, so the kernel chose a free one; getsockname() writes it back
        // into the address.
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, body] {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            QByteArray request;
            char buffer[4096];
            // The headers may arrive in several pieces. A GET has no body, so the blank line ends
            // the request.
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::read(connection, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
            send(connection, head);
            send(connection, body);
            ::shutdown(connection, SHUT_WR);
            // Waits for the client to close its end. Closing first with unread input could reset
            // the connection and cost the client the tail of the body.
            while (::read(connection, buffer, sizeof buffer) > 0) {
            }
            ::close(connection);
        });
    }
    // The shutdown wakes a thread still blocked in accept() because no client came. The descriptor
    // is closed after the join, so its number cannot be reused while the thread may still use it.
    ~ArchiveServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    static void send(int connection, const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // A blocking send may still take just part of the bytes, hence the loop. MSG_NOSIGNAL
            // turns a client that has gone away into an error return instead of a SIGPIPE that
            // would end the process.
            const ssize_t n = ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

QByteArray makeArchive()
{
    // Left uninitialised because the loop below writes every byte.
    QByteArray bytes(archiveBytes, Qt::Uninitialized);
    // A fixed seed gives the same bytes, and so the same digest, on each run. It must not be zero,
    // since the xor and shift steps would then yield zeros forever.
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

// Runs `flow` on the event loop while a 1 ms timer measures the longest gap
// between its ticks; returns the seconds the flow took.
double timed(const std::function<QCoro::Task<void>()> &flow, double &longestGapMs)
{
    QElapsedTimer sinceTick;
    double gap = 0;
    QTimer ticker;
    // A coarse timer may shift its ticks to save wakeups, which would show up as gaps the flow did
    // not cause.
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // An idle loop gives gaps of about 1 ms; a handler that blocks it for 40 ms delays the
        // next tick and gives a gap of about 40.
        gap = std::max(gap, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QEventLoop loop;
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    // Started before the flow, so work the flow does before it first suspends counts towards the
    // first gap.
    sinceTick.start();
    ticker.start();
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<void> running = flow();
            co_await std::move(running);
        } catch (...) {
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    // If the flow ended without suspending, quit() has already been called to no effect and exec()
    // would not return.
    if (!done)
        loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    // Raises the caller's figure and never lowers it, so it covers all iterations of a benchmark.
    longestGapMs = std::max(longestGapMs, gap);
    return seconds;
}

const QByteArray &archive()
{
    // Generated on first use and shared by both benchmarks, which call this before their loops and
    // so keep the work out of the timing.
    static const QByteArray bytes = makeArchive();
    return bytes;
}

// The throughput over every download and the longest gap of the event loop.
struct Figures {
    double longestGapMs = 0;
    double totalSeconds = 0;
    int downloads = 0;

    void add(benchmark::State &state, double seconds)
    {
        // Required by UseManualTime(): the library reports this value in place of its own clock.
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        ++downloads;
    }
    void report(benchmark::State &state) const
    {
        // Three downloads in 1.5 seconds give 3 * 100 / 1.5 = 200 MB/s.
        state.counters["MB_per_s"] = downloads * (archiveBytes / 1e6) / totalSeconds;
        state.counters["longest_loop_gap_ms"] = longestGapMs;
    }
};

void BM_DownloadAndHash100MB(benchmark::State &state)
{
    const QString digest = Sha256::hex(archive());
    Figures figures;
    int reports = 0;
    bool digestMatches = true;
    for (auto _ : state) {
        QTemporaryDir dir;
        // The server answers a single connection, so each iteration needs a new one.
        ArchiveServer server(archive());
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/Velmo-update.zip").arg(server.port()));
        std::optional<DownloadedFile> file;
        // Reset per iteration, so the counter shows the reports of the last download and not a
        // sum.
        reports = 0;
        const double seconds = timed(
            [&]() -> QCoro::Task<void> {
                std::function<void(double)> onProgress = [&](double) { ++reports; };
                QCoro::Task<DownloadedFile> downloading = UpdateDownload::run(
                    url, dir.filePath(QStringLiteral("Velmo-update.zip")), std::move(onProgress), nullptr);
                file = co_await std::move(downloading);
            },
            figures.longestGapMs);
        figures.add(state, seconds);
        // One failed or altered download keeps this false for the rest of the run. The file is
        // empty when the flow threw, so it is tested before it is read.
        digestMatches = digestMatches && file && file->sha256 == digest && file->size == archiveBytes;
    }
    figures.report(state);
    state.counters["progress_reports"] = reports;
    state.counters["digest_ok"] = digestMatches ? 1 : 0;
}

void BM_UpdaterFlow100MB(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")), std::make_shared<InMemorySecretStore>());
    // Upper-cased before it goes into the release, so the digest check also has to accept one
    // written in capitals.
    const QString digest = Sha256::hex(archive()).toUpper();
    Figures figures;
    int statusChanges = 0;
    bool reachedInstaller = true;
    for (auto _ : state) {
        ArchiveServer server(archive());
        AppUpdater::Options options;
        options.environment = QProcessEnvironment();
        options.urlOpener = std::make_shared<RecordingUrlOpener>();
        options.allowLoopbackHttp = true;
        // Version 1.0 build 1, so that the release below, 2.0 build 2, is newer in both.
        AppUpdater updater(&settings, nullptr, AppVersion(QStringLiteral("1.0"), 1), 21600, std::move(options));
        statusChanges = 0;
        QObject::connect(&updater, &AppUpdater::statusChanged, [&] { ++statusChanges; });
        AppUpdateRelease release;
        release.version = QStringLiteral("2.0");
        release.build = 2;
        release.downloadURL = QUrl(QStringLiteral("http://127.0.0.1:%1/Velmo-update.zip").arg(server.port()));
        release.sha256 = digest;
        // The lambda is no coroutine itself; it passes on the updater's task. The release is
        // captured by reference and outlives the call.
        const double seconds =
            timed([&]() -> QCoro::Task<void> { return updater.downloadAndInstall(release); }, figures.longestGapMs);
        figures.add(state, seconds);
        // The stand-in installer's refusal: the digest was accepted.
        reachedInstaller = reachedInstaller &&
                           updater.status().message().endsWith(UnavailableUpdateInstaller::unavailableReason());
    }
    figures.report(state);
    state.counters["status_changes"] = statusChanges;
    state.counters["digest_ok"] = reachedInstaller ? 1 : 0;
}

} // namespace

// Manual time keeps creating the server and joining its thread out of the result. Three iterations
// are fixed because each moves 100 MB.
BENCHMARK(BM_DownloadAndHash100MB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdaterFlow100MB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
