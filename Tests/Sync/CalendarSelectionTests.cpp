/*
 * Runs the functions that work out calendar selections on small hand-built lists, without a
 * coordinator, a store or the network. The three that derive a new selection take the current one
 * and return either the changed selection or nullopt, which means there is nothing to save.
 * Helpers build descriptors and selections in the same id format the expected values spell out, so
 * a change to that format shows up here. Table rows carry a name that is printed when the row
 * fails.
 */
#include "Services/CalendarSelection.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// The id is the prefix plus the name, so systemCalendar("b", true) has the id "eventkit:b" and is
// primary.
CalendarDescriptor systemCalendar(const QString &name, bool isPrimary = false)
{
    CalendarDescriptor c;
    c.id = QStringLiteral("eventkit:") + name;
    c.provider = CalendarProviderKind::systemCalendar;
    c.providerCalendarID = name;
    c.title = name;
    c.isPrimary = isPrimary;
    return c;
}

// The account sits in the middle of the id. Without one the id gets the word "default", as in
// "google:default:shared", while accountID itself stays empty.
CalendarDescriptor googleCalendar(const std::optional<QString> &account, const QString &name, bool isPrimary = false)
{
    CalendarDescriptor c;
    c.id = QStringLiteral("google:") + account.value_or(QStringLiteral("default")) + QStringLiteral(":") + name;
    c.provider = CalendarProviderKind::google;
    c.providerCalendarID = name;
    c.title = name;
    c.accountID = account;
    c.isPrimary = isPrimary;
    return c;
}

// The members are filled by position: ids, then providers, then accounts. Swapping two members of
// the struct would break this line or change its meaning.
CalendarSelection selecting(QSet<QString> ids, QSet<CalendarProviderKind> providers = {}, QSet<QString> accounts = {})
{
    return {std::move(ids), std::move(providers), std::move(accounts)};
}

} // namespace

TEST(CalendarSelection, ASourceGetsItsPrimaryOrFirstCalendarOnce)
{
    // The primary wins even when listed second. In the second row an unrelated id stays in the set
    // and "eventkit:a" joins it. An empty list gives nullopt, so the provider is not marked as
    // done and can still get its default later. A provider already marked is left alone even with
    // no calendar selected.
    const struct {
        const char *name;
        CalendarSelection current;
        QList<CalendarDescriptor> calendars;
        std::optional<CalendarSelection> expected;
    } cases[] = {
        {"the primary one", selecting({}), {systemCalendar("a"), systemCalendar("b", true)},
         selecting({"eventkit:b"}, {CalendarProviderKind::systemCalendar})},
        {"the first without a primary", selecting({"google:x:y"}), {systemCalendar("a"), systemCalendar("b")},
         selecting({"google:x:y", "eventkit:a"}, {CalendarProviderKind::systemCalendar})},
        {"nothing listed", selecting({}), {}, std::nullopt},
        {"already done", selecting({}, {CalendarProviderKind::systemCalendar}), {systemCalendar("a")}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withDefaultSelection(c.current, CalendarProviderKind::systemCalendar, c.calendars), c.expected)
            << c.name;
}

TEST(CalendarSelection, EachNewGoogleAccountGetsItsPrimaryOrFirstCalendar)
{
    // The primary of a@x is listed second, so picking simply the first would fail. b@x has no
    // primary and falls back to "holidays", and the calendar without an account counts under
    // "default".
    const QList<CalendarDescriptor> calendars{
        googleCalendar(QStringLiteral("a@x"), "team"),      googleCalendar(QStringLiteral("a@x"), "a@x", true),
        googleCalendar(QStringLiteral("b@x"), "holidays"), googleCalendar(QStringLiteral("b@x"), "birthdays"),
        googleCalendar(std::nullopt, "shared"),
    };
    // Accounts are judged one by one. In the second row a@x is already marked and gets nothing,
    // although none of its calendars is selected. In the third row a@x is unmarked but has "team"
    // selected, so it is marked without a calendar being added.
    const struct {
        const char *name;
        CalendarSelection current;
        std::optional<CalendarSelection> expected;
    } cases[] = {
        {"every account new", selecting({}),
         selecting({"google:a@x:a@x", "google:b@x:holidays", "google:default:shared"}, {CalendarProviderKind::google},
                   {"a@x", "b@x", "default"})},
        {"an account seen before keeps its choice", selecting({"google:b@x:birthdays"}, {}, {"a@x"}),
         selecting({"google:b@x:birthdays", "google:default:shared"}, {CalendarProviderKind::google},
                   {"a@x", "b@x", "default"})},
        {"a new account with a selection already", selecting({"google:a@x:team"}, {}, {"b@x", "default"}),
         selecting({"google:a@x:team"}, {CalendarProviderKind::google}, {"a@x", "b@x", "default"})},
        {"every account seen before", selecting({}, {}, {"a@x", "b@x", "default"}), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withDefaultGoogleSelection(c.current, calendars), c.expected) << c.name;
    // With no calendars listed there is no account to mark, so the result is nullopt.
    EXPECT_EQ(withDefaultGoogleSelection(selecting({}), {}), std::nullopt);
}

TEST(CalendarSelection, OlderGoogleSelectionsMoveToTheListedCalendars)
{
    // The older id form lacks the account: "google:team" becomes "google:a@x:team" once a listed
    // calendar matches it, and ids of other providers stay as they are. An older id without a
    // match gives nullopt rather than being dropped.
    const QList<CalendarDescriptor> calendars{googleCalendar(QStringLiteral("a@x"), "team"),
                                              googleCalendar(QStringLiteral("a@x"), "home")};
    const struct {
        const char *name;
        CalendarSelection current;
        std::optional<CalendarSelection> expected;
    } cases[] = {
        {"an older form listed", selecting({"google:team", "eventkit:work"}, {CalendarProviderKind::google}),
         selecting({"google:a@x:team", "eventkit:work"}, {CalendarProviderKind::google})},
        {"an older form not listed", selecting({"google:gone"}), std::nullopt},
        {"only current ids", selecting({"google:a@x:home"}), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withMigratedGoogleSelections(c.current, calendars), c.expected) << c.name;
}

TEST(CalendarSelection, AGoogleCalendarIsSelectedByItsIdOrItsOlderForm)
{
    const CalendarDescriptor team = googleCalendar(QStringLiteral("a@x"), "team");
    // Both id forms count as selected. The same name under another account or another provider
    // does not.
    EXPECT_TRUE(isGoogleCalendarSelected(team, {"google:a@x:team"}));
    EXPECT_TRUE(isGoogleCalendarSelected(team, {"google:team"}));
    EXPECT_FALSE(isGoogleCalendarSelected(team, {"google:b@x:team", "eventkit:team"}));
    EXPECT_EQ(googleAccountKey(team), QStringLiteral("a@x"));
    EXPECT_EQ(googleAccountKey(googleCalendar(std::nullopt, "shared")), QStringLiteral("default"));
}
