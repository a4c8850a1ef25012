#include "SampleOverlay.h"

#include "Models/CharacterTheme.h"
#include "Overlay/OverlayPresentationState.h"
#include "Overlay/ReminderOverlayView.h"
#include "Overlay/SceneKit/SceneClock.h"
#include "Overlay/SceneKit/SceneRenderer.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimeZone>

namespace velmo::SampleOverlay {

QDateTime start()
{
    return QDateTime(QDate::currentDate(), QTime(9, 55), QTimeZone::systemTimeZone());
}

ReminderEvent event(const Request &request, const QDateTime &now)
{
    Meeting meeting;
    meeting.id = QUuid::fromString(QStringLiteral("{6F1C2B9E-4D3A-4E8B-9C1D-2A3B4C5D6E7F}"));
    if (request.kind == QLatin1String("break")) {
        meeting.title = QStringLiteral("Short Break");
        meeting.startTime = now;
        meeting.endTime = now.addSecs(5 * 60);
        meeting.source = MeetingSource::breakReminder(BreakKind::short_);
        return ReminderEvent(meeting, TriggerKind::startingNow, now, request.isPreview);
    }
    const bool startingNow = request.kind == QLatin1String("now");
    meeting.title = QStringLiteral("Quarterly Roadmap Review");
    meeting.startTime = startingNow ? now : now.addSecs(5 * 60);
    meeting.endTime = meeting.startTime.addSecs(30 * 60);
    meeting.locationOrLink = request.withLink ? QStringLiteral("https://meet.example.com/abc-defg-hij")
                                              : QStringLiteral("Conference Room 4B");
    meeting.notes = QStringLiteral("Walk through the new onboarding flow and agree on the Q3 milestones.");
    meeting.source = MeetingSource::calendar(QStringLiteral("Work"));
    return ReminderEvent(meeting, startingNow ? TriggerKind::startingNow : TriggerKind::upcoming, now,
                         request.isPreview);
}

QImage render(const Request &request)
{
    const QDateTime now = start().toUTC();
    FixedSceneClock clock(now);
    // The same order as the overlay controller: the event and the style, the
    // panel in its hidden pose, then presented.
    OverlayPresentationState state(
        OverlayConfiguration(CharacterTheme::minimal, request.style, 0.42, std::nullopt));
    state.setEvent(event(request, now));
    state.setActiveStyle(request.style);
    ReminderOverlayView view(&state, [] {}, [](double) {}, [](const QUrl &) {}, clock);
    // A panel's view has the screen's size before it is presented: a widget
    // that is never shown hears of its size only through this event, and an
    // entrance played without it is laid out for Qt's default 640×480.
    const QSize before = view.size();
    view.resize(request.screen);
    QResizeEvent resized(request.screen, before);
    QCoreApplication::sendEvent(&view, &resized);
    state.setPresented(true);
    return SceneRenderer::renderAt(view, clock, request.seconds);
}

} // namespace velmo::SampleOverlay
