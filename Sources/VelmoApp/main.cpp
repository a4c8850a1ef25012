#include "SingleInstance.h"
#include "VelmoApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <cstdio>
#include <optional>

#include <csignal>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void forwardSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop picks the byte up.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end Velmo through the event loop, so everything it
// started is stopped in order instead of the process vanishing mid-write.
void installQuitOnSignals(QApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
        QApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Velmo keeps you from missing meetings and reminds you to take breaks."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version answer before anything starts, so they work on a
// machine without a display. Other options wait for the GUI application,
// which takes Qt's own (-platform and the like) out first. Returns the exit
// code, or nothing to go on.
std::optional<int> answerCommandLine(int argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    return std::nullopt;
}

// What is left after Qt took its own options must be ours.
bool acceptCommandLine()
{
    QCommandLineParser parser;
    describeOptions(parser);
    if (parser.parse(QCoreApplication::arguments()) && parser.positionalArguments().isEmpty())
        return true;
    const QString error = parser.errorText().isEmpty()
                              ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())
                              : parser.errorText();
    std::fprintf(stderr, "%s\nTry '--help' for the options.\n", qPrintable(error));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Every thread allocates from the one main heap. A heap of its own, which
    // glibc gives each thread that paints an overlay's frames, keeps its
    // freed top after the thread has gone (malloc_trim does not shrink it),
    // so an overlay would leave megabytes resident behind it.
    mallopt(M_ARENA_MAX, 1);
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMO_VERSION));
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!acceptCommandLine())
        return 2;

    velmo::SingleInstance instance;
    switch (instance.claim()) {
    case velmo::SingleInstance::Claim::primary:
        break;
    case velmo::SingleInstance::Claim::handedOver:
        return 0;
    case velmo::SingleInstance::Claim::failed:
        std::fputs("Velmo is already running but does not answer.\n", stderr);
        return 1;
    }

    installQuitOnSignals(app);
    velmo::VelmoApp velmoApp;
    QObject::connect(&instance, &velmo::SingleInstance::activationRequested, &velmoApp,
                     &velmo::VelmoApp::showPopover);
    velmoApp.launch();
    return QApplication::exec();
}
