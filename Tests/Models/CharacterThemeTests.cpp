/*
 * Pins down the character themes and overlay styles: their order, raw values, display texts and
 * JSON form, and which style a theme gives for an upcoming meeting, a starting meeting and a
 * break. Three shared sample events stand for those moments and are passed to
 * resolvedAnimationStyle. The random theme is tested in two ways: with a given character, where
 * the result is fixed, and without one, where repeated draws are collected and compared with the
 * expected set or share. Raw values are matched exactly because the JSON form consists of nothing
 * else.
 */
#include "Models/CharacterTheme.h"
#include "Models/DecodingError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// The start time is a fixed UTC instant, so the result does not depend on the clock or time zone
// of the machine. Only the id is random.
ReminderEvent event(MeetingSource source, TriggerKind kind)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Planning");
    meeting.startTime = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    meeting.source = source;
    return ReminderEvent(meeting, kind, meeting.startTime);
}

// The event is built on the first call and then shared, so repeated calls return the same object
// with the same id, and nothing is constructed before main.
const ReminderEvent &upcoming()
{
    static const ReminderEvent e = event(MeetingSource::manual(), TriggerKind::upcoming);
    return e;
}
const ReminderEvent &startingNow()
{
    static const ReminderEvent e = event(MeetingSource::calendar(QStringLiteral("Work")), TriggerKind::startingNow);
    return e;
}
// A break whose trigger says "starting now" is still a break.
const ReminderEvent &breakEvent()
{
    // The trigger is deliberately the same as in startingNow(), so only the break source can lead
    // to the break style. With code that looked at the trigger first, the velmo row would give
    // skyBanner instead of duckBeachBreak.
    static const ReminderEvent e = event(MeetingSource::breakReminder(BreakKind::long_), TriggerKind::startingNow);
    return e;
}

// Counts the picks of `draws` calls and checks each expected theme comes with
// probability 1/expected.size(); the bound is about seven standard deviations.
void expectUniform(std::optional<CharacterTheme> excluding, const QList<CharacterTheme> &expected)
{
    // With five candidates the expected count is 1000 and the tolerance of 0.045 allows 775 to
    // 1225; with four it is 1250, give or take 225. Fewer draws would widen the natural scatter
    // and call for a larger tolerance.
    constexpr int draws = 5000;
    QHash<CharacterTheme, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[pickRandomCharacter(excluding)];
    // Only themes that were drawn get an entry, so a pick outside the expected list raises this
    // count. If such a pick also replaced an expected theme, the loop below would still fail,
    // because value() returns 0 for a theme that was never drawn.
    EXPECT_EQ(counts.size(), expected.size());
    const double share = 1.0 / double(expected.size());
    for (CharacterTheme theme : expected)
        EXPECT_NEAR(counts.value(theme) / double(draws), share, 0.045) << rawValue(theme).toStdString();
}

} // namespace

TEST(CharacterTheme, CasesRawValuesAndTexts)
{
    // The rows follow the order of allCharacterThemes(), since the loop pairs them by index.
    const struct {
        CharacterTheme theme;
        const char *raw;
        const char *name;
        const char *subtitle;
    } table[] = {
        {CharacterTheme::velmo, "velmo", "Velmo (Duck)",
         "Upcoming: Thinking Duck \u2022 Starting: Aviator Plane \u2022 Break: Beach Lounge"},
        {CharacterTheme::quillet, "quillet", "Quillet (Pigeon)",
         "Upcoming: Mailbox Postcard \u2022 Starting: Air Mail Delivery \u2022 Break: Mirror Preening"},
        {CharacterTheme::mirra, "mirra", "Mirra (Cat)",
         "Upcoming: Hanging Tag Tap \u2022 Starting: Keyboard Takeover \u2022 Break: Pothos Nap"},
        {CharacterTheme::tobbin, "tobbin", "Tobbin (Sheltie)",
         "Upcoming: Floating Balloons \u2022 Starting: Morning Newspaper \u2022 Break: Play-Bow & Ball"},
        {CharacterTheme::minimal, "minimal", "Minimal (Test)", "Classic frosted Aurora Pulse card for meetings & breaks"},
        {CharacterTheme::random, "random", "Random (Mix)",
         "Randomly picks any theme (including Minimal) for each meeting & break"},
    };
    // Stops the test before at(i) could run past the end of a shorter list. A new theme needs a
    // row here and a new count in the loop.
    ASSERT_EQ(allCharacterThemes().size(), 6);
    for (qsizetype i = 0; i < 6; ++i) {
        const auto &row = table[i];
        EXPECT_EQ(allCharacterThemes().at(i), row.theme);
        EXPECT_EQ(rawValue(row.theme), QLatin1String(row.raw));
        EXPECT_EQ(characterThemeFromRawValue(QLatin1String(row.raw)), row.theme);
        // The subtitles contain a bullet outside ASCII, which takes three bytes in UTF-8. Read as
        // Latin-1 it would turn into three characters.
        EXPECT_EQ(displayName(row.theme), QString::fromUtf8(row.name));
        EXPECT_EQ(subtitle(row.theme), QString::fromUtf8(row.subtitle));
    }
    // QStringLiteral is a UTF-16 literal, so this checks the bullet independently of the narrow
    // strings in the table. It would catch a wrong decoding made in the same way on both sides.
    EXPECT_TRUE(subtitle(CharacterTheme::velmo).contains(QStringLiteral(" \u2022 ")));
    // random itself is left out, so a pick always ends at a concrete theme.
    const QList<CharacterTheme> randomizable{CharacterTheme::velmo, CharacterTheme::quillet, CharacterTheme::mirra,
                                             CharacterTheme::tobbin, CharacterTheme::minimal};
    EXPECT_EQ(randomizableThemes(), randomizable);
}

TEST(OverlayAnimationStyle, CasesRawValuesAndNames)
{
    const struct {
        const char *raw;
        const char *name;
    } table[] = {
        {"skyBanner", "Sky Banner (Velmo)"},
        {"quilletMailbox", "Mailbox Postcard (Quillet)"},
        {"carrierPigeon", "Carrier Pigeon (Quillet)"},
        {"thinkingDuck", "Thinking Duck (Velmo)"},
        {"duckBeachBreak", "Beach Lounge Break (Velmo)"},
        {"pigeonMirrorBreak", "Mirror Preening Break (Quillet)"},
        {"mirraHangingTag", "Hanging Tag Tap (Mirra)"},
        {"mirraKeyboardMeeting", "Keyboard Takeover (Mirra)"},
        {"mirraPothosBreak", "Pothos Stretch & Nap (Mirra)"},
        {"tobbinBalloons", "Floating Balloons (Tobbin)"},
        {"tobbinNewspaper", "Morning Newspaper (Tobbin)"},
        {"tobbinPlayBreak", "Play-Bow & Ball Break (Tobbin)"},
        {"auroraPulse", "Aurora Pulse (Test)"},
    };
    // The rows are matched by index here as well, so a style added or moved in the list needs the
    // same change in the table.
    ASSERT_EQ(allOverlayAnimationStyles().size(), 13);
    for (qsizetype i = 0; i < 13; ++i) {
        const OverlayAnimationStyle style = allOverlayAnimationStyles().at(i);
        EXPECT_EQ(rawValue(style), QLatin1String(table[i].raw));
        EXPECT_EQ(displayName(style), QLatin1String(table[i].name));
        EXPECT_EQ(overlayAnimationStyleFromRawValue(QLatin1String(table[i].raw)), style);
    }
}

TEST(CharacterTheme, JsonIsTheBareRawValue)
{
    // QJsonDocument takes only an array or an object at the top level, so the bare strings are
    // wrapped in an array to see them as text.
    QJsonArray array{toJson(CharacterTheme::quillet), toJson(OverlayAnimationStyle::auroraPulse)};
    EXPECT_EQ(QJsonDocument(array).toJson(QJsonDocument::Compact), R"(["quillet","auroraPulse"])");

    for (CharacterTheme theme : allCharacterThemes())
        EXPECT_EQ(characterThemeFromJson(toJson(theme)), theme);
    for (OverlayAnimationStyle style : allOverlayAnimationStyles())
        EXPECT_EQ(overlayAnimationStyleFromJson(toJson(style)), style);

    // Covers wrong case, an empty string, a leading blank, a number, null and an object keyed by
    // the theme name. Nothing is trimmed or case-folded, and there is no silent default theme.
    const QJsonValue badThemes[] = {QStringLiteral("Velmo"), QString(), QStringLiteral(" velmo"),
                                    QJsonValue(3),           QJsonValue(), QJsonObject{{"velmo", QJsonObject()}}};
    for (const QJsonValue &bad : badThemes)
        EXPECT_THROW(characterThemeFromJson(bad), DecodingError) << bad.toVariant().toString().toStdString();
    EXPECT_FALSE(characterThemeFromRawValue(QStringLiteral("Velmo")));

    // "aurora" is a prefix of the valid "auroraPulse", so a prefix match is ruled out too.
    EXPECT_THROW(overlayAnimationStyleFromJson(QStringLiteral("aurora")), DecodingError);
    EXPECT_THROW(overlayAnimationStyleFromJson(QJsonValue(true)), DecodingError);
    EXPECT_FALSE(overlayAnimationStyleFromRawValue(QStringLiteral("AuroraPulse")));
}

TEST(CharacterTheme, ResolvedStyleForEachThemeAndMoment)
{
    using S = OverlayAnimationStyle;
    // random has no row because it has no styles of its own; it is tested through the other five.
    // minimal repeats one style, so its row cannot tell the three moments apart.
    const struct {
        CharacterTheme theme;
        S upcoming, startingNow, breakTime;
    } table[] = {
        {CharacterTheme::velmo, S::thinkingDuck, S::skyBanner, S::duckBeachBreak},
        {CharacterTheme::quillet, S::quilletMailbox, S::carrierPigeon, S::pigeonMirrorBreak},
        {CharacterTheme::mirra, S::mirraHangingTag, S::mirraKeyboardMeeting, S::mirraPothosBreak},
        {CharacterTheme::tobbin, S::tobbinBalloons, S::tobbinNewspaper, S::tobbinPlayBreak},
        {CharacterTheme::minimal, S::auroraPulse, S::auroraPulse, S::auroraPulse},
    };
    for (const auto &row : table) {
        EXPECT_EQ(resolvedAnimationStyle(row.theme, upcoming()), row.upcoming);
        EXPECT_EQ(resolvedAnimationStyle(row.theme, startingNow()), row.startingNow);
        EXPECT_EQ(resolvedAnimationStyle(row.theme, breakEvent()), row.breakTime);
        // A given random character only matters for the random theme.
        EXPECT_EQ(resolvedAnimationStyle(row.theme, upcoming(), CharacterTheme::mirra), row.upcoming);
        // The random theme with this character gives the character's style.
        EXPECT_EQ(resolvedAnimationStyle(CharacterTheme::random, startingNow(), row.theme), row.startingNow);
        EXPECT_EQ(resolvedAnimationStyle(CharacterTheme::random, breakEvent(), row.theme), row.breakTime);
    }
}

TEST(CharacterTheme, RandomThemeWithoutACharacterDrawsOne)
{
    // Passing random as the chosen character must act like passing none, since it names no
    // concrete style.
    for (std::optional<CharacterTheme> given : {std::optional<CharacterTheme>(), std::optional(CharacterTheme::random)}) {
        QSet<OverlayAnimationStyle> seen;
        // With five equally likely themes, the chance that a particular one is missing after 300
        // draws is 0.8 to the power of 300, about 1 in 10^29, so a failure here is not bad luck.
        for (int i = 0; i < 300; ++i)
            seen.insert(resolvedAnimationStyle(CharacterTheme::random, upcoming(), given));
        const QSet<OverlayAnimationStyle> upcomingStyles{
            OverlayAnimationStyle::thinkingDuck, OverlayAnimationStyle::quilletMailbox,
            OverlayAnimationStyle::mirraHangingTag, OverlayAnimationStyle::tobbinBalloons,
            OverlayAnimationStyle::auroraPulse};
        // Comparing whole sets also rejects a style that belongs to a starting meeting or a break.
        EXPECT_EQ(seen, upcomingStyles);
    }
}

TEST(CharacterTheme, RandomPickIsUniformOverTheCandidates)
{
    expectUniform(std::nullopt, randomizableThemes());
    // Excluding random removes nothing, as it is not among the candidates, so the share stays at
    // 1/5. Excluding velmo below leaves four themes at 1/4 each.
    expectUniform(CharacterTheme::random, randomizableThemes());
    expectUniform(CharacterTheme::velmo, {CharacterTheme::quillet, CharacterTheme::mirra, CharacterTheme::tobbin,
                                          CharacterTheme::minimal});
}
