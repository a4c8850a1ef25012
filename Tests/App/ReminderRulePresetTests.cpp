/*
 * Checks that presets, reminder rules and labels convert into each other without loss, and what
 * happens to input that matches no preset: an unknown rule falls back to a default preset, an
 * unknown label gives no value.
 */
#include "ReminderRulePreset.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;

TEST(ReminderRulePreset, MapsRulesAndLabels)
{
    const auto &all = allReminderRulePresets();
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all.first(), ReminderRulePreset::beforeAndAt1m);
    EXPECT_EQ(all.last(), ReminderRulePreset::atStart);
    // The round trips also show that no two presets share a rule or a label.
    for (const auto preset : all) {
        EXPECT_EQ(reminderRulePresetFrom(rule(preset)), preset);
        EXPECT_EQ(reminderRulePresetFromRawValue(rawValue(preset)), preset);
        EXPECT_EQ(rawValue(preset), rule(preset).displayName()) << rawValue(preset).toStdString();
    }
    // The first three match a preset exactly. 120 s before, 0 s and NaN match none and give
    // beforeAndAt1m.
    const std::pair<ReminderRule, ReminderRulePreset> cases[] = {
        {ReminderRule::beforeAndAtStart(300), ReminderRulePreset::beforeAndAt5m},
        {ReminderRule::beforeStart(600), ReminderRulePreset::before10m},
        {ReminderRule::atStart(), ReminderRulePreset::atStart},
        {ReminderRule::beforeStart(120), ReminderRulePreset::beforeAndAt1m},
        {ReminderRule::beforeAndAtStart(0), ReminderRulePreset::beforeAndAt1m},
        {ReminderRule::beforeStart(std::nan("")), ReminderRulePreset::beforeAndAt1m},
    };
    for (const auto &[r, expected] : cases)
        EXPECT_EQ(reminderRulePresetFrom(r), expected) << r.displayName().toStdString();
    // Labels must match exactly: case, a doubled space or a leading space is enough to fail.
    for (const char *label : {"1M before & at start", "at start time", "1m before  & at start", " 1m before"})
        EXPECT_EQ(reminderRulePresetFromRawValue(QString::fromUtf8(label)), std::nullopt) << label;
}
