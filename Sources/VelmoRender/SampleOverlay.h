#pragma once

#include "Models/Meeting.h"
#include "Overlay/OverlayConfiguration.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

namespace velmo::SampleOverlay {

// What velmo-render is asked to draw.
struct Request {
    OverlayAnimationStyle style = OverlayAnimationStyle::auroraPulse;
    double seconds = 1;           // after presenting
    QSize screen{1440, 900};
    QString kind = QStringLiteral("upcoming"); // upcoming, now or break
    bool withLink = false;
    bool isPreview = false;
};

// Today at 9:55 local time, so the sample reads like an ordinary morning.
QDateTime start();
// The sample event of a request's kind, presented at `now`.
ReminderEvent event(const Request &request, const QDateTime &now);
// The overlay for the sample event, `request.seconds` after it was presented
// on a screen of `request.screen`.
QImage render(const Request &request);

} // namespace velmo::SampleOverlay
