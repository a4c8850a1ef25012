// velmo-render STYLE --at SECONDS --out FILE.png [--size WxH] [--event upcoming|now|break] [--link]
//
// Renders the overlay of one style for a sample event, SECONDS after it was
// presented, into a PNG; for looking at scenes without waiting for a reminder.

#include "Models/CharacterTheme.h"
#include "Models/Meeting.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneRenderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimeZone>

#include <cstdio>

using namespace velmo;

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "velmo-render: " << message << "\n";
    return 2;
}

ReminderEvent sampleEvent(const QString &kind, bool withLink, const QDateTime &now)
{
    Meeting meeting;
    meeting.id = QUuid::fromString(QStringLiteral("{6F1C2B9E-4D3A-4E8B-9C1D-2A3B4C5D6E7F}"));
    if (kind == QLatin1String("break")) {
        meeting.title = QStringLiteral("Short Break");
        meeting.startTime = now;
        meeting.endTime = now.addSecs(5 * 60);
        meeting.source = MeetingSource::breakReminder(BreakKind::short_);
        return ReminderEvent(meeting, TriggerKind::startingNow, now);
    }
    const bool startingNow = kind == QLatin1String("now");
    meeting.title = QStringLiteral("Quarterly Roadmap Review");
    meeting.startTime = startingNow ? now : now.addSecs(5 * 60);
    meeting.endTime = meeting.startTime.addSecs(30 * 60);
    meeting.locationOrLink = withLink ? QStringLiteral("https://meet.example.com/abc-defg-hij")
                                      : QStringLiteral("Conference Room 4B");
    meeting.notes = QStringLiteral("Walk through the new onboarding flow and agree on the Q3 milestones.");
    meeting.source = MeetingSource::calendar(QStringLiteral("Work"));
    return ReminderEvent(meeting, startingNow ? TriggerKind::startingNow : TriggerKind::upcoming, now);
}

} // namespace

int main(int argc, char **argv)
{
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
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return fail(QStringLiteral("give exactly one STYLE"));
    const std::optional<OverlayAnimationStyle> style = overlayAnimationStyleFromRawValue(positional.first());
    if (!style)
        return fail(QStringLiteral("unknown style \"%1\"").arg(positional.first()));
    bool ok = false;
    const double seconds = parser.value(at).toDouble(&ok);
    if (!ok || seconds < 0 || seconds > 3600)
        return fail(QStringLiteral("--at wants seconds from 0 to 3600"));
    if (!parser.isSet(out))
        return fail(QStringLiteral("--out is required"));
    const QRegularExpressionMatch sizeMatch =
        QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$")).match(parser.value(size));
    if (!sizeMatch.hasMatch())
        return fail(QStringLiteral("--size wants WxH, e.g. 1920x1080"));
    const QSize screen(sizeMatch.captured(1).toInt(), sizeMatch.captured(2).toInt());
    if (screen.width() > 8192 || screen.height() > 8192)
        return fail(QStringLiteral("--size is limited to 8192x8192"));
    const QString kind = parser.value(event);
    if (kind != QLatin1String("upcoming") && kind != QLatin1String("now") && kind != QLatin1String("break"))
        return fail(QStringLiteral("--event is upcoming, now or break"));

    // Today at 9:55 local time, so the sample reads like an ordinary morning.
    const QDateTime start(QDate::currentDate(), QTime(9, 55), QTimeZone::systemTimeZone());
    FixedSceneClock clock(start.toUTC());
    ReminderEvent sample = sampleEvent(kind, parser.isSet(link), start.toUTC());
    if (parser.isSet(preview))
        sample = ReminderEvent(sample.meeting(), sample.kind(), sample.scheduledAt(), true);

    // The same order as the overlay controller: the event and the style, the
    // panel in its hidden pose, then presented.
    OverlayPresentationState state(OverlayConfiguration(CharacterTheme::minimal, *style, 0.42, std::nullopt));
    state.setEvent(sample);
    state.setActiveStyle(*style);
    ReminderOverlayView view(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    view.resize(screen);
    state.setPresented(true);
    const QImage image = SceneRenderer::renderAt(view, clock, seconds);
    if (!image.save(parser.value(out), "PNG"))
        return fail(QStringLiteral("could not write %1").arg(parser.value(out)));
    return 0;
}
