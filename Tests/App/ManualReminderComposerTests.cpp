/*
 * Checks the form for adding a reminder by hand: its defaults, its validation, how the chosen
 * start is kept in range, and what ends up in the meetings store. Each test builds a
 * ComposerFixture, whose composer shares the store and the manual clock with the test, sets the
 * fields and then adds, either through the button or directly. Expected starts follow from the
 * clock, so moving it at the right point tells "now" from the moment the form was made or last
 * shown. The far-future test also changes the process's time zone and reads the saved file back.
 */
#include "AppTestSupport.h"
#include "ManualReminderComposer.h"
#include "Models/JsonCoding.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include <ctime>

using namespace velmo;
using namespace velmo::test;

namespace {

// The composer comes after the inherited store and clock, so it is built once they exist and
// destroyed before them.
struct ComposerFixture : AppFixture {
    ManualReminderComposer composer{&store, clock};
};

// Local time follows TZ while it lives.
class LocalTimeZone {
public:
    // Both members read the environment before the body overwrites it. tzset() then makes the C
    // library take up the new value.
    explicit LocalTimeZone(const char *zone) : m_previous(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    // Puts back the earlier state, including "not set at all", and calls tzset() last so that the
    // restored value takes effect.
    ~LocalTimeZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    QByteArray m_previous;
    // Kept apart from the text, because an empty TZ and a missing one both read as an empty byte
    // array.
    bool m_hadZone;
};

} // namespace

TEST(ManualReminderComposer, StartsWithDefaultsAndABlankTitleCannotBeAdded)
{
    ComposerFixture f;
    // Five minutes after the clock's 09:00; the earliest selectable start lies one minute before
    // it.
    EXPECT_EQ(f.composer.startTime(), at(9, 5));
    EXPECT_EQ(f.composer.minSelectableDate(), at(8, 59));
    EXPECT_EQ(f.composer.selectedPreset(), ReminderRulePreset::beforeAndAt1m);
    EXPECT_FALSE(f.composer.addButton()->isEnabled());

    int closed = 0;
    QObject::connect(&f.composer, &ManualReminderComposer::closeRequested, [&] { ++closed; });
    // Entered through the field first and through setTitle() afterwards: both ways have to leave
    // the button disabled.
    f.composer.titleField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(f.composer.addButton()->isEnabled());
    f.composer.setTitle(QStringLiteral(" \n\t "));
    EXPECT_FALSE(f.composer.addButton()->isEnabled());
    f.composer.setStartTime(at(9, 30));
    // Called directly, since a disabled button cannot be clicked: the method has to refuse a blank
    // title by itself and leave title and start as they were.
    f.composer.addMeeting();
    EXPECT_TRUE(f.store.manualMeetings().isEmpty());
    EXPECT_EQ(f.composer.title(), QStringLiteral(" \n\t ")) << "nothing is reset";
    EXPECT_EQ(f.composer.startTime(), at(9, 30));
    EXPECT_EQ(closed, 0);

    f.composer.setTitle(QStringLiteral("x"));
    EXPECT_TRUE(f.composer.addButton()->isEnabled());
}

TEST(ManualReminderComposer, AddsATrimmedManualReminderOfThirtyMinutesAndResets)
{
    struct Case {
        QString title, link;
        ReminderRulePreset preset;
        QString storedTitle;
        std::optional<QString> storedLink;
        ReminderRule rule;
    };
    // The three cases cover a link with spaces around it, a blank one that is stored as no link,
    // and a plain room name that is kept although it is no URL.
    const Case cases[] = {
        {QStringLiteral("  Design review\n"), QStringLiteral("  https://meet.example.com/abc  "),
         ReminderRulePreset::beforeAndAt1m, QStringLiteral("Design review"),
         QStringLiteral("https://meet.example.com/abc"), ReminderRule::beforeAndAtStart(60)},
        {QStringLiteral("Standup"), QStringLiteral("   "), ReminderRulePreset::atStart, QStringLiteral("Standup"),
         std::nullopt, ReminderRule::atStart()},
        {QStringLiteral("1:1"), QStringLiteral("Room 4"), ReminderRulePreset::before10m, QStringLiteral("1:1"),
         QStringLiteral("Room 4"), ReminderRule::beforeStart(600)},
    };
    for (const Case &c : cases) {
        ComposerFixture f;
        int closed = 0;
    QObject::connect(&f.composer, &ManualReminderComposer::closeRequested, [&] { ++closed; });
        f.composer.setTitle(c.title);
        f.composer.setLocationOrLink(c.link);
        f.composer.setSelectedPreset(c.preset);
        // Off the full minute, so that a start cut to 10:17:00 would be noticed.
        const QDateTime start = at(10, 17, 42);
        f.composer.setStartTime(start);
        // Moves "now" to 09:00:20 between filling in and adding. The reset start must then be
        // 09:05:20; the default from construction would be 09:05:00.
        f.clock->advance(20);
        (f.composer.addButton())->click();

        ASSERT_EQ(f.store.manualMeetings().size(), 1) << c.title.toStdString();
        const Meeting &added = f.store.manualMeetings().first();
        EXPECT_EQ(added.title, c.storedTitle);
        EXPECT_EQ(added.locationOrLink, c.storedLink);
        EXPECT_EQ(added.reminderRule, c.rule);
        EXPECT_EQ(added.startTime, start) << "the seconds are kept";
        EXPECT_EQ(added.endTime, start.addSecs(1800));
        EXPECT_TRUE(added.isManual());
        EXPECT_FALSE(added.notes.has_value());
        EXPECT_FALSE(added.externalID.has_value());

        EXPECT_TRUE(f.composer.title().isEmpty());
        EXPECT_TRUE(f.composer.locationOrLink().isEmpty());
        EXPECT_EQ(f.composer.startTime(), at(9, 5, 20)) << "five minutes from the moment of adding";
        EXPECT_EQ(f.composer.selectedPreset(), c.preset) << "the rule is kept for the next one";
        EXPECT_EQ(closed, 1);
    }
}

TEST(ManualReminderComposer, QuickOffsetsCountFromNow)
{
    ComposerFixture f;
    // A start far from the clock: an offset counted from it would give 14:15, while counting from
    // 10:00:20 gives 10:15:20.
    f.composer.setStartTime(QDateTime(QDate(2026, 1, 5), QTime(14, 0), QTimeZone::utc()));
    f.clock->set(at(10, 0, 20));
    (f.composer.quickOffsetButton(2))->click();
    EXPECT_EQ(f.composer.quickOffsetButton(2)->text(), QStringLiteral("+15m"));
    EXPECT_EQ(f.composer.startTime(), at(10, 15, 20));
    (f.composer.quickOffsetButton(2))->click();
    // The second click gives the same result as the first; adding to the chosen start would have
    // given 10:30:20.
    EXPECT_EQ(f.composer.startTime(), at(10, 15, 20)) << "not added to the chosen start";

    // Button index and offset in seconds; index 2, the 15 minutes, is covered above.
    const std::pair<int, int> expected[] = {{0, 60}, {1, 300}, {3, 1800}};
    for (const auto &[index, seconds] : expected) {
        (f.composer.quickOffsetButton(index))->click();
        EXPECT_EQ(f.composer.startTime(), at(10, 0, 20).addSecs(seconds)) << index;
    }
    // Still one minute before 09:00, when the composer was made, although the clock now reads
    // 10:00:20.
    EXPECT_EQ(f.composer.minSelectableDate(), at(8, 59)) << "quick offsets leave the earliest start alone";
}

TEST(ManualReminderComposer, EachShowingMovesAPassedStartAndTheEarliestStart)
{
    ComposerFixture f;
    f.composer.setTitle(QStringLiteral("Kept"));
    f.composer.setStartTime(at(9, 30));
    f.clock->set(at(10, 0));
    // At 10:00 the chosen 09:30 has passed, so it becomes 10:05, and the earliest start moves to
    // 09:59.
    f.composer.appear();
    EXPECT_EQ(f.composer.startTime(), at(10, 5)) << "a passed start moves to five minutes from now";
    EXPECT_EQ(f.composer.minSelectableDate(), at(9, 59));
    EXPECT_EQ(f.composer.title(), QStringLiteral("Kept"));

    f.composer.setStartTime(at(11, 0));
    f.clock->set(at(10, 30));
    f.composer.appear();
    EXPECT_EQ(f.composer.startTime(), at(11, 0)) << "a future start is kept";

    // The picker refuses anything before a minute ahead of the last showing,
    // however long the popover stays open.
    f.clock->set(at(12, 0));
    // The last showing was at 10:30, so the limit is 10:29. Taken from the current 12:00 it would
    // have been 11:59.
    f.composer.setStartTime(at(10, 0));
    EXPECT_EQ(f.composer.startTime(), at(10, 29));
    EXPECT_EQ(f.composer.startPicker()->minimumDateTime().toUTC(), at(10, 29));
}

TEST(ManualReminderComposer, TheLatestStartLeavesAReminderTheMeetingsFileCanHoldInEveryTimeZone)
{
    // The end is the start plus 30 minutes; the file holds the years 1 to 9999 in UTC.
    const QDateTime latestStart = QDateTime(QDate(9999, 12, 31), QTime(23, 29, 59), QTimeZone::utc());
    // The expected starts are in UTC. At UTC+5:30 the local 23:59:59 is 18:29:59, and at UTC+14 it
    // is 09:59:59, both before the file's limit. West of UTC the local last second falls after
    // that limit, so the limit decides. "Etc/GMT+12" is twelve hours behind UTC, as the sign in
    // these names is reversed.
    const struct {
        const char *zone;
        QDateTime expected;
    } cases[] = {
        {"UTC", latestStart},
        {"Etc/GMT+12", latestStart},
        {"America/New_York", latestStart},
        // East of UTC the picker's own last day, in local time, comes first.
        {"Asia/Kolkata", QDateTime(QDate(9999, 12, 31), QTime(18, 29, 59), QTimeZone::utc())},
        {"Pacific/Kiritimati", QDateTime(QDate(9999, 12, 31), QTime(9, 59, 59), QTimeZone::utc())},
    };
    for (const auto &c : cases) {
        // Set before the fixture, so that the picker is built in this zone; the reverse order of
        // destruction removes the fixture before the old zone returns.
        LocalTimeZone local(c.zone);
        ComposerFixture f;
        EXPECT_EQ(f.composer.startPicker()->maximumDateTime().toUTC(), c.expected) << c.zone;
        // The picker's last second, and the file's, both end at the latest start.
        for (const QDateTime &asked : {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::LocalTime),
                                       QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc())}) {
            f.composer.setStartTime(asked);
            EXPECT_EQ(f.composer.startTime(), c.expected) << c.zone << ", asked " << qPrintable(asked.toString(Qt::ISODate));
        }
        // 1e15 seconds are more than thirty million years, far past what the picker holds, so the
        // sum has to be held at the limit rather than overflow.
        f.composer.applyQuickOffset(1e15);
        EXPECT_EQ(f.composer.startTime(), c.expected) << c.zone << ": a quick offset too";

        f.composer.setTitle(QStringLiteral("Far away"));
        f.composer.addMeeting();
        ASSERT_EQ(f.store.manualMeetings().size(), 1) << c.zone;
        EXPECT_TRUE(f.store.saveError().isEmpty()) << c.zone;
        // A second store on the same path reads only what was written. At the UTC limit the end is
        // 23:29:59 plus 30 minutes, 23:59:59 on the last day the file can hold.
        MeetingStore reread(f.store.storagePath(), f.clock);
        ASSERT_EQ(reread.manualMeetings().size(), 1) << c.zone << ": read back after a restart";
        EXPECT_EQ(reread.manualMeetings().first().startTime, c.expected) << c.zone;
        EXPECT_EQ(reread.manualMeetings().first().endTime, c.expected.addSecs(1800)) << c.zone;
    }
}

TEST(ManualReminderComposer, OffersTheSixPresetsInOrder)
{
    ComposerFixture f;
    QComboBox *picker = f.composer.rulePicker();
    ASSERT_EQ(picker->count(), 6);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("1m before & at start"));
    EXPECT_EQ(picker->itemText(5), QStringLiteral("At start time"));
    // Chosen by position, which ties the order of the entries to the preset they select.
    picker->setCurrentIndex(4);
    EXPECT_EQ(f.composer.selectedPreset(), ReminderRulePreset::before10m);
}
