/*
 * Ties each preset to its label and its rule in one static table, which the lookups in both
 * directions read. A label is also the raw value, so rewording one changes which text
 * reminderRulePresetFromRawValue accepts.
 */
#include "ReminderRulePreset.h"

namespace velmo {

namespace {

struct PresetRow {
    ReminderRulePreset preset;
    const char *label;
    ReminderRule rule;
};

// Rows must stand in the order of the enum, because row() takes the enum value as the index:
// before5m is 3 and finds the fourth row. Lead times are in seconds, 300 for 5m.
const QList<PresetRow> &rows()
{
    static const QList<PresetRow> table{
        {ReminderRulePreset::beforeAndAt1m, "1m before & at start", ReminderRule::beforeAndAtStart(60)},
        {ReminderRulePreset::beforeAndAt5m, "5m before & at start", ReminderRule::beforeAndAtStart(300)},
        {ReminderRulePreset::before1m, "1m before", ReminderRule::beforeStart(60)},
        {ReminderRulePreset::before5m, "5m before", ReminderRule::beforeStart(300)},
        {ReminderRulePreset::before10m, "10m before", ReminderRule::beforeStart(600)},
        {ReminderRulePreset::atStart, "At start time", ReminderRule::atStart()},
    };
    return table;
}

const PresetRow &row(ReminderRulePreset preset)
{
    return rows().at(int(preset));
}

} // namespace

QString rawValue(ReminderRulePreset preset)
{
    return QString::fromUtf8(row(preset).label);
}

// The match is exact, case included; unknown text gives nullopt rather than a default.
std::optional<ReminderRulePreset> reminderRulePresetFromRawValue(const QString &raw)
{
    for (const auto &r : rows()) {
        if (raw == QLatin1String(r.label))
            return r.preset;
    }
    return std::nullopt;
}

const QList<ReminderRulePreset> &allReminderRulePresets()
{
    static const QList<ReminderRulePreset> presets = [] {
        QList<ReminderRulePreset> list;
        for (const auto &r : rows())
            list.append(r.preset);
        return list;
    }();
    return presets;
}

ReminderRule rule(ReminderRulePreset preset)
{
    return row(preset).rule;
}

ReminderRulePreset reminderRulePresetFrom(const ReminderRule &rule)
{
    // ReminderRule equality compares the lead time numerically, so NaN never matches.
    for (const auto &r : rows()) {
        if (r.rule == rule)
            return r.preset;
    }
    // Reached by beforeStart(120), for example, which no row holds.
    return ReminderRulePreset::beforeAndAt1m;
}

} // namespace velmo
