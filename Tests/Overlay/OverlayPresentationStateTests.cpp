/*
 * Checks how an overlay configuration is stored, compared and resolved to a style, and how the
 * presentation state announces changes to it. A configuration is a value: it survives the trip
 * through JSON, and an absent option differs from zero. The state compares each new value with the
 * one it holds and emits only when they differ. Its resolved style comes from the active style if
 * one is set, otherwise from the configuration and the event, and the signal counts below follow
 * from that rule.
 */
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"

#include "Models/DecodingError.h"
#include "OverlayTestSupport.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

// Varies only the theme, so two results are equal exactly when their themes are.
OverlayConfiguration themed(CharacterTheme theme)
{
    return OverlayConfiguration(theme, std::nullopt, 0.42, std::nullopt);
}

// Counts the emissions of one signal.
struct Emissions {
    // The connected lambda holds `this`, so a counter must stay at its address for as long as the
    // state may emit. The tests declare it after the state and never copy it.
    template <typename Signal>
    Emissions(OverlayPresentationState *state, Signal signal)
    {
        QObject::connect(state, signal, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

// Malformed text yields an empty object and no error, so a typo in a test's JSON would look like
// missing values.
QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

TEST(OverlayConfiguration, JsonFormLeavesOutAbsentValuesAndReadsThemBack)
{
    const QJsonObject plain = themed(CharacterTheme::minimal).toJson();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever the order
    // of insertion.
    EXPECT_EQ(plain.keys(), (QStringList{QStringLiteral("backdropOpacity"), QStringLiteral("characterTheme")}));
    EXPECT_EQ(plain.value(QStringLiteral("characterTheme")).toString(), QStringLiteral("minimal"));
    EXPECT_DOUBLE_EQ(plain.value(QStringLiteral("backdropOpacity")).toDouble(), 0.42);

    const OverlayConfiguration full(CharacterTheme::random, OverlayAnimationStyle::carrierPigeon, 0.5, 30.0);
    const QJsonObject json = full.toJson();
    EXPECT_EQ(json.value(QStringLiteral("overrideStyle")).toString(), QStringLiteral("carrierPigeon"));
    EXPECT_DOUBLE_EQ(json.value(QStringLiteral("autoDismissSeconds")).toDouble(), 30.0);
    EXPECT_EQ(OverlayConfiguration::fromJson(json), full);
    EXPECT_EQ(OverlayConfiguration::fromJson(plain), themed(CharacterTheme::minimal));

    // Null optionals read as absent.
    const auto withNulls = OverlayConfiguration::fromJson(parse(
        R"({"characterTheme":"velmo","backdropOpacity":0.42,"overrideStyle":null,"autoDismissSeconds":null})"));
    EXPECT_EQ(withNulls, themed(CharacterTheme::velmo));
}

TEST(OverlayConfiguration, ReadingFailsOnMissingOrUnknownValues)
{
    // Each text breaks a single rule: a missing theme, a missing opacity, a theme in the wrong
    // case, a number given as a string, an unknown style and a second number given as a string.
    for (const char *text : {
             R"({"backdropOpacity":0.42})",
             R"({"characterTheme":"velmo"})",
             R"({"characterTheme":"Velmo","backdropOpacity":0.42})",
             R"({"characterTheme":"velmo","backdropOpacity":"0.42"})",
             R"({"characterTheme":"velmo","backdropOpacity":0.42,"overrideStyle":"aurora"})",
             R"({"characterTheme":"velmo","backdropOpacity":0.42,"autoDismissSeconds":"30"})",
         }) {
        EXPECT_THROW(OverlayConfiguration::fromJson(parse(text)), DecodingError) << text;
    }
    // A bare string is refused too, even though it spells a valid theme: the top level has to be
    // an object.
    EXPECT_THROW(OverlayConfiguration::fromJson(QJsonValue(QStringLiteral("velmo"))), DecodingError);
}

TEST(OverlayConfiguration, EqualityTellsAbsentAutoDismissFromZero)
{
    const OverlayConfiguration absent(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt);
    // Zero seconds is a real setting. A comparison that read an absent value as 0 would wrongly
    // call these two equal.
    EXPECT_NE(absent, OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, 0.0));
    EXPECT_NE(absent, OverlayConfiguration(CharacterTheme::velmo, OverlayAnimationStyle::skyBanner, 0.42, std::nullopt));
    EXPECT_NE(absent, OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.5, std::nullopt));
    EXPECT_EQ(absent, OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, std::nullopt));

    // The fixed-style form keeps the theme `velmo`.
    const OverlayConfiguration fixed(OverlayAnimationStyle::tobbinBalloons, 0.3, 5.0);
    EXPECT_EQ(fixed, OverlayConfiguration(CharacterTheme::velmo, OverlayAnimationStyle::tobbinBalloons, 0.3, 5.0));
}

TEST(OverlayConfiguration, ResolvedStyle)
{
    const OverlayConfiguration fixed(OverlayAnimationStyle::carrierPigeon, 0.42, std::nullopt);
    EXPECT_EQ(fixed.resolvedStyle(breakStartingNow()), OverlayAnimationStyle::carrierPigeon);
    // An override needs no event and wins over any, here even over a break.
    EXPECT_EQ(fixed.resolvedStyle(std::nullopt), OverlayAnimationStyle::carrierPigeon);

    for (CharacterTheme theme : allCharacterThemes()) {
        // Without an event every theme but `minimal` falls back to the sky banner. This includes
        // `random`, so nothing is drawn by lot until there is an event.
        const auto expected = theme == CharacterTheme::minimal ? OverlayAnimationStyle::auroraPulse
                                                               : OverlayAnimationStyle::skyBanner;
        EXPECT_EQ(themed(theme).resolvedStyle(std::nullopt), expected) << rawValue(theme).toStdString();
    }
    EXPECT_EQ(themed(CharacterTheme::quillet).resolvedStyle(upcomingMeeting()), OverlayAnimationStyle::quilletMailbox);
    EXPECT_EQ(themed(CharacterTheme::velmo).resolvedStyle(breakStartingNow()), OverlayAnimationStyle::duckBeachBreak);
}

TEST(OverlayPresentationState, StartsIdleAndNotifiesOnlyOnRealChanges)
{
    OverlayPresentationState state(themed(CharacterTheme::velmo));
    EXPECT_FALSE(state.event());
    EXPECT_FALSE(state.isPresented());
    EXPECT_FALSE(state.activeStyle());
    EXPECT_EQ(state.configuration(), themed(CharacterTheme::velmo));

    // The counters are connected before the first change, so each total below covers the whole
    // test.
    Emissions event(&state, &OverlayPresentationState::eventChanged);
    Emissions presented(&state, &OverlayPresentationState::isPresentedChanged);
    Emissions configuration(&state, &OverlayPresentationState::configurationChanged);
    Emissions active(&state, &OverlayPresentationState::activeStyleChanged);
    Emissions resolved(&state, &OverlayPresentationState::resolvedActiveStyleChanged);

    const ReminderEvent reminder = upcomingMeeting();
    state.setEvent(reminder);
    state.setEvent(ReminderEvent(reminder)); // equal in every field
    EXPECT_EQ(event.count(), 1);
    // The repeated event added nothing here either.
    EXPECT_EQ(resolved.count(), 1); // no active style: the event feeds the resolved style

    // False is already the initial value, so this must stay silent.
    state.setPresented(false);
    EXPECT_EQ(presented.count(), 0);
    state.setPresented(true);
    state.setPresented(true);
    EXPECT_EQ(presented.count(), 1);

    state.setConfiguration(themed(CharacterTheme::velmo));
    EXPECT_EQ(configuration.count(), 0);
    // Only the auto-dismiss time changes, from absent to zero. The resolved style is announced all
    // the same, so the signal means that an input changed, not that the result is necessarily
    // different.
    state.setConfiguration(OverlayConfiguration(CharacterTheme::velmo, std::nullopt, 0.42, 0.0));
    EXPECT_EQ(configuration.count(), 1);
    EXPECT_EQ(resolved.count(), 2);

    state.setActiveStyle(OverlayAnimationStyle::thinkingDuck);
    state.setActiveStyle(OverlayAnimationStyle::thinkingDuck);
    EXPECT_EQ(active.count(), 1);
    // Setting the active style counts once for each of the two signals, and repeating it adds
    // nothing.
    EXPECT_EQ(resolved.count(), 3);

    // With an active style fixed, the configuration and the event no longer
    // move the resolved style.
    state.setConfiguration(themed(CharacterTheme::minimal));
    state.setEvent(meetingStartingNow());
    EXPECT_EQ(resolved.count(), 3);
    EXPECT_EQ(state.resolvedActiveStyle(), OverlayAnimationStyle::thinkingDuck);

    state.setActiveStyle(std::nullopt);
    // The configuration and event set while the style was pinned were stored without notice.
    // Clearing the pin brings them into effect with one emission, and `minimal` now gives the
    // plain card.
    EXPECT_EQ(resolved.count(), 4);
    EXPECT_EQ(state.resolvedActiveStyle(), OverlayAnimationStyle::auroraPulse);
}

TEST(OverlayPresentationState, ResolvedActiveStyleWithoutEvent)
{
    for (CharacterTheme theme : allCharacterThemes()) {
        OverlayPresentationState state(themed(theme));
        const auto expected = theme == CharacterTheme::minimal ? OverlayAnimationStyle::auroraPulse
                                                               : OverlayAnimationStyle::skyBanner;
        EXPECT_EQ(state.resolvedActiveStyle(), expected) << rawValue(theme).toStdString();
    }

    // Under `random` an active style pins every read.
    OverlayPresentationState state(themed(CharacterTheme::random));
    state.setEvent(upcomingMeeting());
    state.setActiveStyle(OverlayAnimationStyle::mirraHangingTag);
    // If a style were drawn afresh on each read, twenty reads would be unlikely to agree by
    // chance.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(state.resolvedActiveStyle(), OverlayAnimationStyle::mirraHangingTag);
}
