#pragma once

#include "Models/Meeting.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmo {

// The six reminder rules the user interface offers; the label is the raw value.
enum class ReminderRulePreset { beforeAndAt1m, beforeAndAt5m, before1m, before5m, before10m, atStart };

QString rawValue(ReminderRulePreset preset);
std::optional<ReminderRulePreset> reminderRulePresetFromRawValue(const QString &raw);
const QList<ReminderRulePreset> &allReminderRulePresets();
ReminderRule rule(ReminderRulePreset preset);
// The preset that holds `rule`, or beforeAndAt1m when none does.
ReminderRulePreset reminderRulePresetFrom(const ReminderRule &rule);

inline size_t qHash(ReminderRulePreset preset, size_t seed = 0) { return ::qHash(rawValue(preset), seed); }

} // namespace velmo
