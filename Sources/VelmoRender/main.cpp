// velmo-render STYLE --at SECONDS --out FILE.png [--size WxH] [--event upcoming|now|break] [--link]
//
// Renders the overlay of one style for a sample event, SECONDS after it was
// presented, into a PNG; for looking at scenes without waiting for a reminder.

#include "Overlay/OverlayConfiguration.h"
#include "SampleOverlay.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

using namespace velmo;

namespace {

// Returns the exit status as well as printing, so a failed check in main() ends in a single return
// statement.
int fail(const QString &message)
{
    QTextStream(stderr) << "velmo-render: " << message << "\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which loads the platform plugin in its constructor.
    // "offscreen" lets the tool run without a display; a value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmo-render"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a Velmo overlay for a sample event into a PNG."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("STYLE"), QStringLiteral("An overlay style, e.g. auroraPulse."));
    const QCommandLineOption at(QStringLiteral("at"), QStringLiteral("Seconds after presenting."),
                                QStringLiteral("SECONDS"), QStringLiteral("1"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The PNG to write."), QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Screen size."), QStringLiteral("WxH"),
                                  QStringLiteral("1440x900"));
    const QCommandLineOption event(QStringLiteral("event"), QStringLiteral("upcoming, now or break."),
                                   QStringLiteral("KIND"), QStringLiteral("upcoming"));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Give the meeting a join link."));
    const QCommandLineOption preview(QStringLiteral("preview"), QStringLiteral("Mark the event as a preview."));
    parser.addOptions({at, out, size, event, link, preview});
    // Ends the program itself for --help and for unknown options, so the checks below see only
    // command lines that parsed.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return fail(QStringLiteral("give exactly one STYLE"));
    const std::optional<OverlayAnimationStyle> style = overlayAnimationStyleFromRawValue(positional.first());
    if (!style)
        return fail(QStringLiteral("unknown style \"%1\"").arg(positional.first()));
    bool ok = false;
    const double seconds = parser.value(at).toDouble(&ok);
    // 2.5 passes, while -1, 3601 and "abc" are refused; without --at the value is the default "1".
    if (!ok || seconds < 0 || seconds > 3600)
        return fail(QStringLiteral("--at wants seconds from 0 to 3600"));
    // The only option that must be given: the other values have defaults, and the two flags are
    // simply off.
    if (!parser.isSet(out))
        return fail(QStringLiteral("--out is required"));
    // Two to five digits a side, with nothing before or after: "1440x900" yields 1440 and 900,
    // while "5x900" does not match. Five digits also keep toInt() far from overflowing.
    const QRegularExpressionMatch sizeMatch =
        QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$")).match(parser.value(size));
    if (!sizeMatch.hasMatch())
        return fail(QStringLiteral("--size wants WxH, e.g. 1920x1080"));
    const QSize screen(sizeMatch.captured(1).toInt(), sizeMatch.captured(2).toInt());
    // Catches what the pattern lets through, such as 9000x900. At four bytes a pixel, 8192x8192
    // already takes 256 MiB.
    if (screen.width() > 8192 || screen.height() > 8192)
        return fail(QStringLiteral("--size is limited to 8192x8192"));
    const QString kind = parser.value(event);
    // SampleOverlay::event() treats a kind other than "break" or "now" as upcoming, so a misspelt
    // one would be drawn as the wrong event without any error.
    if (kind != QLatin1String("upcoming") && kind != QLatin1String("now") && kind != QLatin1String("break"))
        return fail(QStringLiteral("--event is upcoming, now or break"));

    SampleOverlay::Request request;
    request.style = *style;
    request.seconds = seconds;
    request.screen = screen;
    request.kind = kind;
    // Has no effect on a break, whose event is built before the link is looked at.
    request.withLink = parser.isSet(link);
    request.isPreview = parser.isSet(preview);
    const QImage image = SampleOverlay::render(request);
    // The format is named, so the file's extension does not choose it: "out.jpg" would still hold
    // PNG data. Saving also fails when the rendered image is null.
    if (!image.save(parser.value(out), "PNG"))
        return fail(QStringLiteral("could not write %1").arg(parser.value(out)));
    return 0;
}
