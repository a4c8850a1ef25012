/*
 * Drives the general tab of a settings view with clicks, picker activations and hand-made enter
 * and leave events, then checks the settings store, the coordinator and the recorded previews. The
 * tests share one fixture, whose view() builds the view on its first call and hands the same one
 * back afterwards. Edits made through change() go the other way, from the store to the tab, so
 * both directions are covered.
 */
#include "InMemorySecretStore.h"
#include "SettingsTestSupport.h"

#include "ReminderRulePreset.h"
#include "Settings/CharacterThemeTile.h"
#include "Settings/GeneralTab.h"
#include "Settings/SettingsButton.h"
#include "Settings/SwitchControl.h"

#include <QComboBox>
#include <QFileInfo>

namespace velmo::test {
namespace {

using GeneralTabTests = SettingsFixture;

TEST_F(GeneralTabTests, ExactlyOneTileIsSelectedAndAClickSavesTheTheme)
{
    // The pointer holds for the whole test because view() keeps its view; TearDown() or
    // useUpdater() would destroy the tab with it.
    GeneralTab *tab = view().generalTab();
    for (CharacterTheme theme : allCharacterThemes())
        EXPECT_EQ(tab->tile(theme)->isSelected(), theme == CharacterTheme::velmo);

    tab->tile(CharacterTheme::random)->click();
    EXPECT_EQ(settings->settings().characterTheme, CharacterTheme::random);
    // Going over every tile, not just the clicked one, also shows that the former choice was
    // dropped.
    for (CharacterTheme theme : allCharacterThemes())
        EXPECT_EQ(tab->tile(theme)->isSelected(), theme == CharacterTheme::random);
    // Read back from the file: the store saved at once.
    SettingsStore reread(settings->storagePath(), std::make_shared<InMemorySecretStore>(), clock);
    EXPECT_EQ(reread.settings().characterTheme, CharacterTheme::random);

    // The theme chosen elsewhere shows here too.
    change([](AppSettings &s) { s.characterTheme = CharacterTheme::mirra; });
    EXPECT_TRUE(tab->tile(CharacterTheme::mirra)->isSelected());
    EXPECT_FALSE(tab->tile(CharacterTheme::random)->isSelected());
}

TEST_F(GeneralTabTests, PickersShowStoredValuesAndWriteThroughTheCoordinator)
{
    // Set before the view exists, so this checks what the pickers read when they are built.
    // beforeStart() counts in seconds: 120 is two minutes, while the presets offer 1, 5 and 10.
    change([](AppSettings &s) {
        s.defaultCalendarReminderRule = ReminderRule::beforeStart(120);
        s.syncIntervalSeconds = 600;
    });
    GeneralTab *tab = view().generalTab();
    // A rule no preset holds shows the fallback; an interval no option holds shows none.
    EXPECT_EQ(tab->reminderPicker()->currentText(), QStringLiteral("1m before & at start"));
    EXPECT_EQ(tab->intervalPicker()->currentIndex(), -1);
    // Showing the fallback must not write it back: the store keeps values that no option matches.
    EXPECT_EQ(settings->settings().defaultCalendarReminderRule, ReminderRule::beforeStart(120));
    EXPECT_EQ(settings->settings().syncIntervalSeconds, 600);

    QStringList labels;
    for (int i = 0; i < tab->reminderPicker()->count(); ++i)
        labels << tab->reminderPicker()->itemText(i);
    EXPECT_EQ(labels, (QStringList{"1m before & at start", "5m before & at start", "1m before", "5m before",
                                   "10m before", "At start time"}));
    QStringList intervals;
    for (int i = 0; i < tab->intervalPicker()->count(); ++i)
        intervals << tab->intervalPicker()->itemText(i);
    EXPECT_EQ(intervals, (QStringList{"1 minute", "2 minutes", "5 minutes", "15 minutes"}));

    // Setting the index in code does not emit activated(), so the test emits it as a user's choice
    // would. Index 4 is "10m before" in the list above, stored as 10 * 60 = 600 seconds.
    Q_EMIT tab->reminderPicker()->activated(4);
    // The test never calls sync() itself; it waits until the coordinator is idle, and the last
    // sync date checked below shows that a pass has run.
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    EXPECT_EQ(settings->settings().defaultCalendarReminderRule, ReminderRule::beforeStart(600));
    EXPECT_EQ(tab->reminderPicker()->currentText(), QStringLiteral("10m before"));
    EXPECT_TRUE(coordinator().lastSyncDate().has_value());

    // Started first, so that the interval of the sync timer can be compared with the stored one.
    // Index 3 is "15 minutes", 15 * 60 = 900 seconds.
    coordinator().start();
    Q_EMIT tab->intervalPicker()->activated(3);
    EXPECT_EQ(settings->settings().syncIntervalSeconds, 900);
    EXPECT_EQ(coordinator().syncTimerInterval(), 900);
    EXPECT_EQ(tab->intervalPicker()->currentText(), QStringLiteral("15 minutes"));
    coordinator().stop();

    EXPECT_TRUE(tab->skipAllDaySwitch()->isChecked());
    tab->skipAllDaySwitch()->click();
    EXPECT_FALSE(settings->settings().skipAllDayEvents);
}

TEST_F(GeneralTabTests, PreviewPillsReachTheSchedulerWithTheStoredBreakLength)
{
    GeneralTab *tab = view().generalTab();
    tab->upcomingPill()->click();
    tab->startingPill()->click();
    // Overlay previews carry the seconds left before the meeting: 60 for the upcoming pill, 0 for
    // the starting one.
    EXPECT_EQ(overlayPreviews, (QList<double>{60, 0}));
    // The length stored at the moment of the click.
    change([](AppSettings &s) { s.breakSettings.shortBreakDurationMinutes = 7; });
    tab->breakPill()->click();
    ASSERT_EQ(breakPreviews.size(), 1);
    EXPECT_EQ(breakPreviews.first(), std::make_pair(BreakKind::short_, qint64(7)));

    // The pointer resting on a pill foresees what its click shows, until it leaves.
    for (QWidget *pill : {static_cast<QWidget *>(tab->startingPill()), static_cast<QWidget *>(tab->upcomingPill()),
                          static_cast<QWidget *>(tab->breakPill())}) {
        // sendEvent() delivers at once and leaves the event with the caller, so events on the
        // stack will do and the order is certain.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(pill, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pill, &leave);
    }
    EXPECT_EQ(expectations, (QStringList{"overlay 0", "over", "overlay 60", "over", "short break 7", "over"}));
    EXPECT_EQ(overlayPreviews.size(), 2) << "nothing is shown ahead";
}

TEST_F(GeneralTabTests, PillsFollowTheCallbacksGiven)
{
    {
        // The break callback alone yields neither the upcoming nor the break pill, so the break
        // pill depends on the overlay callback too.
        SettingsPreviews onlyBreak;
        onlyBreak.breakPreview = [](BreakKind, qint64) {};
        GeneralTab *tab = view(onlyBreak).generalTab();
        EXPECT_EQ(tab->upcomingPill(), nullptr);
        EXPECT_EQ(tab->breakPill(), nullptr);
    }
    // view() ignores its argument once a view exists, so the fixture is taken down and set up
    // again before another set of callbacks can count.
    TearDown();
    SetUp();
    SettingsPreviews onlyOverlay;
    onlyOverlay.overlay = [](double) {};
    GeneralTab *tab = view(onlyOverlay).generalTab();
    EXPECT_NE(tab->upcomingPill(), nullptr);
    EXPECT_NE(tab->startingPill(), nullptr);
    EXPECT_EQ(tab->breakPill(), nullptr);
}

} // namespace
} // namespace velmo::test
