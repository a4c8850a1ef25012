#pragma once

#include "Models/Meeting.h"

#include <QDateTime>
#include <QString>

namespace velmo::ReminderTimeFormatter {

// "In 04:59", "Now", "+6s", "1h 20m ago": time until (positive) or since (negative) the start.
QString countdownText(double remaining);
// "04:30 left", "1h left", "Done": time left in a break.
QString breakRemainingText(double remaining);
// The text an overlay card shows for the event at `now`.
QString overlayCountdownText(const ReminderEvent &event, const QDateTime &now);

} // namespace velmo::ReminderTimeFormatter
