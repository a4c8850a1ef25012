/*
 * Drives the Breaks tab through its real widgets and checks the stored break settings after each
 * action. Clicks, typed minutes and picked times go in at the widgets, and the results are read
 * back from the settings, the scheduled meetings or the recorded preview calls. Changes also
 * travel the other way, from the coordinator to the widgets, and must not disturb a field that is
 * being edited. The checks follow the actions directly, without waiting, so the tab has to write
 * and refresh within the same call.
 */
#include "SettingsTestSupport.h"

#include "Settings/BreaksTab.h"
#include "Settings/MinuteInputStepper.h"
#include "Settings/SettingsButton.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SwitchControl.h"

#include <QLineEdit>
#include <QLocale>
#include <QTimeEdit>

namespace velmo::test {
namespace {

class BreaksTabTests : public SettingsFixture {
protected:
    // Selects the tab before returning it, so the checks run against the page on display.
    BreaksTab *tab()
    {
        view().selectTab(SettingsTab::breaks);
        return view().breaksTab();
    }
    // Starts from a copy of the stored settings, so fields the edit leaves alone keep their
    // values, also on a second call within one test. The edit runs after enabled is set and could
    // turn it off again.
    void breaksOn(const std::function<void(BreakSettings &)> &edit = {})
    {
        BreakSettings b = settings->settings().breakSettings;
        b.enabled = true;
        // The default argument is an empty function, and calling one throws.
        if (edit)
            edit(b);
        coordinator().updateBreakSettings(b);
    }
    const BreakSettings &stored() const { return settings->settings().breakSettings; }
    // Typed into the field and committed with Return.
    void type(MinuteInputStepper *stepper, const QString &text)
    {
        // A widget gets keyboard focus only while its window is active, so this comes before
        // setFocus().
        showActive();
        QLineEdit *field = stepper->field();
        field->setFocus();
        // Typing then replaces the old text. Without it, "1000" typed into a field showing 1 would
        // be added to that digit.
        field->selectAll();
        typeInto(field, text);
        pressKey(field, Qt::Key_Return);
    }
};

TEST_F(BreaksTabTests, OffShowsTheSwitchCardAlone)
{
    BreaksTab *t = tab();
    SettingsView &v = view();
    EXPECT_EQ(t->statusRow()->subtitle(), QStringLiteral("Schedule recurring short & long breaks throughout your day"));
    EXPECT_EQ(t->statusRow()->subtitleColor(), SettingsStyle::secondary());
    EXPECT_FALSE(shown(t->startTimeBlock(), &v));
    EXPECT_FALSE(shown(t->scheduleSection(), &v));
    EXPECT_FALSE(shown(t->previewSection(), &v));

    // One click has to store the setting and reveal the three blocks before it returns.
    t->enabledSwitch()->click();
    EXPECT_TRUE(stored().enabled);
    EXPECT_TRUE(shown(t->startTimeBlock(), &v));
    EXPECT_TRUE(shown(t->scheduleSection(), &v));
    EXPECT_TRUE(shown(t->previewSection(), &v));
    EXPECT_EQ(t->scheduleSection()->footer(),
              QStringLiteral("Breaks repeat from Initial Start Time each day. When both coincide, Long Break takes priority."));
}

TEST_F(BreaksTabTests, SubtitleNamesTheNextBreakInGreen)
{
    // Breaks are on as a whole but neither kind is, so there is nothing to schedule and the
    // subtitle gives a hint in place of a next break.
    breaksOn([](BreakSettings &b) {
        b.shortBreakEnabled = false;
        b.longBreakEnabled = false;
    });
    BreaksTab *t = tab();
    EXPECT_EQ(t->statusRow()->subtitle(), QStringLiteral("Enable Short or Long Break below to schedule reminders"));
    EXPECT_EQ(t->statusRow()->subtitleColor(), SettingsStyle::secondary());
    EXPECT_FALSE(shown(t->shortInputs(), &view()));
    EXPECT_FALSE(shown(t->longInputs(), &view()));

    t->shortSwitch()->click();
    // The click must already have filled the schedule, and first() below needs an element.
    ASSERT_FALSE(meetings->scheduledBreaks().isEmpty());
    const Meeting next = meetings->scheduledBreaks().first();
    // The time is formatted against the test clock, since the text depends on whether the break
    // falls on the clock's today.
    EXPECT_EQ(t->statusRow()->subtitle(),
              QStringLiteral("Next: ") + next.title + QStringLiteral(" at ") + breakTimeText(next.startTime, clock->now()));
    EXPECT_EQ(t->statusRow()->subtitleColor(), SettingsStyle::green());
    EXPECT_TRUE(shown(t->shortInputs(), &view()));
}

TEST(BreakTimeText, TimeAloneTodayAndWithADateOtherwise)
{
    // This moment is in UTC while the two below are in local time, so the days must be compared in
    // one zone. In a zone 11 hours ahead, local 10:00 is 23:00 on January 4 in UTC, and comparing
    // the raw dates would put a date before a break that is due today.
    const QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(10, 0)).toUTC();
    const QDateTime later = QDateTime(QDate(2026, 1, 5), QTime(10, 30));
    const QDateTime tomorrow = QDateTime(QDate(2026, 1, 6), QTime(9, 0));
    const QString time = QLocale().toString(QTime(10, 30), SettingsStyle::shortTimeFormat());
    EXPECT_EQ(breakTimeText(later, now), time);
    EXPECT_FALSE(time.contains(QStringLiteral(":00:")));
    // Compares only the beginning, which leaves the wording after the date open.
    EXPECT_TRUE(breakTimeText(tomorrow, now).startsWith(QLocale().toString(QDate(2026, 1, 6), QLocale::ShortFormat)));
}

TEST_F(BreaksTabTests, TypedMinutesAreClampedIntoTheirRange)
{
    breaksOn();
    BreaksTab *t = tab();
    // The member pointer names the setting each stepper writes, so one loop can check four
    // different fields.
    struct Case {
        MinuteInputStepper *stepper;
        qint64 BreakSettings::*field;
        QString typed;
        qint64 stored;
    };
    // The rows run in order against the same store. They pin the lower limit at 1 and the upper
    // limits at 480 and 720 minutes between breaks, and at 120 and 180 for their lengths. That
    // "-4" gives 1 and not 4 shows that the sign is read. The last row leaves 12 behind, which the
    // check after the loop relies on.
    const QList<Case> cases{
        {t->shortEvery(), &BreakSettings::shortBreakIntervalMinutes, "0", 1},
        {t->shortEvery(), &BreakSettings::shortBreakIntervalMinutes, "1000", 480},
        {t->longEvery(), &BreakSettings::longBreakIntervalMinutes, "1000", 720},
        {t->shortFor(), &BreakSettings::shortBreakDurationMinutes, "500", 120},
        {t->longFor(), &BreakSettings::longBreakDurationMinutes, "181", 180},
        {t->longFor(), &BreakSettings::longBreakDurationMinutes, "-4", 1},
        {t->shortFor(), &BreakSettings::shortBreakDurationMinutes, "12", 12},
    };
    for (const Case &c : cases) {
        type(c.stepper, c.typed);
        // The typed text is added to the message so that a failure tells which row it came from.
        EXPECT_EQ(stored().*c.field, c.stored) << c.typed.toStdString();
        // The field shows what was stored, not what was typed.
        EXPECT_EQ(c.stepper->field()->text(), QLocale().toString(c.stored));
    }

    // Not a number: nothing is written and the stored value comes back.
    type(t->shortFor(), QStringLiteral("ten"));
    EXPECT_EQ(stored().shortBreakDurationMinutes, 12);
    EXPECT_EQ(t->shortFor()->field()->text(), QStringLiteral("12"));
}

TEST_F(BreaksTabTests, TextBeingTypedSurvivesOtherChanges)
{
    breaksOn();
    BreaksTab *t = tab();
    showActive();
    QLineEdit *field = t->shortEvery()->field();
    field->setFocus();
    field->selectAll();
    typeInto(field, QStringLiteral("4"));
    // Another control writes meanwhile; the half-typed text stays.
    t->longSwitch()->click();
    // The switch changes the settings and so gives the tab a reason to refresh, but a refresh must
    // pass over the field being edited.
    EXPECT_EQ(field->text(), QStringLiteral("4"));
    EXPECT_TRUE(field->hasFocus());
    typeInto(field, QStringLiteral("5"));
    pressKey(field, Qt::Key_Return);
    // The digits join to 45 only if both the first one and the cursor behind it survived the
    // click.
    EXPECT_EQ(stored().shortBreakIntervalMinutes, 45);
}

TEST_F(BreaksTabTests, SteppersMoveByTheirStepsWithinTheirRanges)
{
    breaksOn();
    BreaksTab *t = tab();
    // No minutes are set beforehand, so 6, 35, 10 and 95 depend on the starting values as well as
    // on the step sizes.
    t->shortFor()->stepUp();
    EXPECT_EQ(stored().shortBreakDurationMinutes, 6);
    t->shortEvery()->stepUp();
    EXPECT_EQ(stored().shortBreakIntervalMinutes, 35);
    t->longFor()->stepDown();
    EXPECT_EQ(stored().longBreakDurationMinutes, 10);
    t->longEvery()->stepUp();
    EXPECT_EQ(stored().longBreakIntervalMinutes, 95);

    // The steppers have to take up these new values: stepping on from the earlier 35 would never
    // reach 480. A step that would pass a limit stops on it instead of being refused, so 478 goes
    // up to 480 and 3 goes down to 1.
    breaksOn([](BreakSettings &b) { b.shortBreakIntervalMinutes = 478; b.longBreakDurationMinutes = 3; });
    t->shortEvery()->stepUp();
    EXPECT_EQ(stored().shortBreakIntervalMinutes, 480);
    t->longFor()->stepDown();
    EXPECT_EQ(stored().longBreakDurationMinutes, 1);
}

TEST_F(BreaksTabTests, PickedStartTimeStoresHourAndMinute)
{
    breaksOn();
    BreaksTab *t = tab();
    EXPECT_EQ(t->startTimeEdit()->time(), QTime(9, 0));
    // Setting the time in code is enough to store it. The 30 seconds are there to show that they
    // leave the hour and minute untouched.
    t->startTimeEdit()->setTime(QTime(7, 45, 30));
    EXPECT_EQ(stored().initialStartHour, 7);
    EXPECT_EQ(stored().initialStartMinute, 45);
    EXPECT_EQ(t->startTimeEdit()->displayFormat().contains(QStringLiteral("ss")), false);
}

TEST_F(BreaksTabTests, PreviewsUseTheStoredLengthsAndTheActiveCharacter)
{
    breaksOn([](BreakSettings &b) {
        b.shortBreakDurationMinutes = 4;
        b.longBreakDurationMinutes = 20;
    });
    change([](AppSettings &s) { s.characterTheme = CharacterTheme::random; });
    BreaksTab *t = tab();
    EXPECT_EQ(t->previewRow()->subtitle(), QStringLiteral("Preview using your active character (Random)"));
    t->shortPreview()->click();
    t->longPreview()->click();
    // Each call carries the kind and the stored length, in the order of the clicks.
    EXPECT_EQ(breakPreviews, (QList<std::pair<BreakKind, qint64>>{{BreakKind::short_, 4}, {BreakKind::long_, 20}}));

    // The pointer resting on a pill foresees that very break, until it leaves.
    for (QWidget *pill : {static_cast<QWidget *>(t->longPreview()), static_cast<QWidget *>(t->shortPreview())}) {
        // Sent straight to the widget, so no real pointer is needed and the handler has run when
        // sendEvent() returns.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(pill, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pill, &leave);
    }
    // The loop visits the long pill first, and each announcement is ended by "over" before the
    // next one starts.
    EXPECT_EQ(expectations, (QStringList{"long break 20", "over", "short break 4", "over"}));
}

TEST_F(BreaksTabTests, NoPreviewSectionWithoutThePreviewCallback)
{
    // With breaks on, the preview section would otherwise be there, so its absence comes from the
    // missing callbacks.
    breaksOn();
    SettingsPreviews none;
    SettingsView &v = view(none);
    v.selectTab(SettingsTab::breaks);
    // The section is not built at all, rather than hidden, so code that uses previewSection() has
    // to allow for null.
    EXPECT_EQ(v.breaksTab()->previewSection(), nullptr);
    EXPECT_TRUE(shown(v.breaksTab()->scheduleSection(), &v));
}

} // namespace
} // namespace velmo::test
