#include "AppTestSupport.h"
#include "InMemorySecretStore.h"
#include "TrayPopupStyle.h"
#include "UpcomingSection.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace velmo;
using namespace velmo::test;

namespace {

struct SectionFixture : AppFixture {
    UpcomingSection section{&store, &scheduler, &settings, clock};

    void addBreaks(int count)
    {
        QList<Meeting> breaks;
        for (int i = 0; i < count; ++i)
            breaks.append(meeting(QStringLiteral("Short Break"), at(10 + i, 30),
                                  MeetingSource::breakReminder(BreakKind::short_), ReminderRule::atStart()));
        store.replaceScheduledBreaks(breaks);
    }
};

} // namespace

TEST(UpcomingSection, BreaksChipFiltersCountsAndBringsTheScrollViewFromFiveRows)
{
    SectionFixture f;
    f.store.add(meeting(QStringLiteral("Standup"), at(9, 30)));
    f.store.add(meeting(QStringLiteral("Review"), at(13, 0)));
    f.addBreaks(3);

    EXPECT_EQ(f.section.rows().size(), 2);
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.section.scrollArea()->isHidden());
    EXPECT_EQ(f.section.breaksChip()->toolTip(), QStringLiteral("Show scheduled breaks in this list"));

    (f.section.breaksChip())->click();
    EXPECT_TRUE(f.settings.settings().showBreaksInUpcomingList);
    ASSERT_EQ(f.section.rows().size(), 5);
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("5"));
    EXPECT_FALSE(f.section.scrollArea()->isHidden());
    EXPECT_EQ(f.section.scrollArea()->height(), 236);
    QStringList order;
    for (MeetingRow *row : f.section.rows())
        order.append(row->meeting().title);
    EXPECT_EQ(order, (QStringList{"Standup", "Short Break", "Short Break", "Short Break", "Review"}));
    EXPECT_EQ(f.section.breaksChip()->toolTip(), QStringLiteral("Hide breaks from this list"));

    // Saved with the settings: a new store over the same file opens with breaks shown.
    SettingsStore reopened(f.settings.storagePath(), std::make_shared<InMemorySecretStore>(), f.clock);
    EXPECT_TRUE(reopened.settings().showBreaksInUpcomingList);

    f.addBreaks(2);
    EXPECT_EQ(f.section.rows().size(), 4);
    EXPECT_TRUE(f.section.scrollArea()->isHidden()) << "four rows sit in the page";
}

TEST(UpcomingSection, EmptyStateWithoutCount)
{
    SectionFixture f;
    EXPECT_FALSE(f.section.emptyState()->isHidden());
    EXPECT_TRUE(f.section.countCapsule()->isHidden());
    EXPECT_EQ(upcomingEmptyHint,
              QLatin1String("Connect Google/System Calendar in Settings or click + to add a reminder."));
    QStringList texts;
    for (const QLabel *label : f.section.emptyState()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QString(upcomingEmptyHint))) << texts.join(u'|').toStdString();
    f.addBreaks(2);
    EXPECT_FALSE(f.section.emptyState()->isHidden()) << "only breaks, and breaks hidden";
    EXPECT_TRUE(f.section.rows().isEmpty());
    f.setShowBreaks(true);
    EXPECT_TRUE(f.section.emptyState()->isHidden());
    EXPECT_FALSE(f.section.countCapsule()->isHidden());
}

TEST(UpcomingSection, RowsShowSourceBadgesDeleteOnlyForManualAndThePastMark)
{
    SectionFixture f;
    f.setShowBreaks(true);
    f.store.add(meeting(QStringLiteral("Manual <b>bold</b>"), at(8, 59, 59)));
    f.store.replaceSyncedMeetings({meeting(QStringLiteral("Planning"), at(11, 0), MeetingSource::calendar("Work"))},
                                  CalendarProviderKind::systemCalendar);
    f.addBreaks(1);
    ASSERT_EQ(f.section.rows().size(), 3);

    MeetingRow *manual = f.section.rows()[0];
    EXPECT_EQ(manual->sourceBadge(), nullptr);
    ASSERT_NE(manual->deleteButton(), nullptr);
    EXPECT_EQ(manual->deleteButton()->toolTip(), QStringLiteral("Delete reminder"));
    ASSERT_NE(manual->pastMark(), nullptr) << "one second in the past";
    EXPECT_EQ(manual->pastMark()->text(), QStringLiteral("• Past"));
    EXPECT_EQ(manual->pastMark()->palette().color(QPalette::WindowText), TrayPopupStyle::orange());
    const auto labels = manual->findChildren<QLabel *>();
    const bool titleIsPlain = std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
        return l->text() == QStringLiteral("Manual <b>bold</b>") && l->textFormat() == Qt::PlainText;
    });
    EXPECT_TRUE(titleIsPlain);

    MeetingRow *calendar = f.section.rows()[2];
    ASSERT_NE(calendar->sourceBadge(), nullptr);
    EXPECT_EQ(calendar->sourceBadge()->text(), QStringLiteral("Work"));
    EXPECT_EQ(calendar->deleteButton(), nullptr);
    EXPECT_EQ(calendar->pastMark(), nullptr);

    MeetingRow *breakRow = f.section.rows()[1];
    ASSERT_NE(breakRow->sourceBadge(), nullptr);
    EXPECT_EQ(breakRow->sourceBadge()->text(), QStringLiteral("Break"));
    EXPECT_EQ(breakRow->deleteButton(), nullptr);
}

TEST(UpcomingSection, DeleteRemovesTheRowAtOnceAndPreviewClosesThePopoverFirst)
{
    SectionFixture f;
    f.store.add(meeting(QStringLiteral("First"), at(9, 30)));
    f.store.add(meeting(QStringLiteral("Second"), at(9, 45)));
    QStringList events;
    f.section.onDismissPopover = [&] {
        events.append(f.scheduler.activeReminder() ? QStringLiteral("dismiss after") : QStringLiteral("dismiss"));
    };
    f.scheduler.onReminderTriggered = [&](const ReminderEvent &event) {
        events.append(QStringLiteral("preview ") + event.meeting().title);
    };

    (f.section.rows()[1]->previewButton())->click();
    EXPECT_EQ(events, (QStringList{"dismiss", "preview Second"}));

    (f.section.rows()[0]->deleteButton())->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f.section.rows().size(), 1);
    EXPECT_EQ(f.section.rows()[0]->meeting().title, QStringLiteral("Second"));
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("1"));
    EXPECT_EQ(f.store.manualMeetings().size(), 1);
}

TEST(UpcomingSection, DateTextShowsTheTimeTodayAndTheDateOnOtherDays)
{
    const QLocale locale;
    const QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(12, 0)).toUTC();
    const QDateTime today = QDateTime(QDate(2026, 1, 5), QTime(15, 30)).toUTC();
    const QDateTime tomorrow = QDateTime(QDate(2026, 1, 6), QTime(9, 5)).toUTC();
    const QString todayText = UpcomingSection::meetingDateTimeText(today, now);
    EXPECT_TRUE(todayText == QStringLiteral("15:30") || todayText == QStringLiteral("3:30 PM")) << todayText.toStdString();
    const QString tomorrowText = UpcomingSection::meetingDateTimeText(tomorrow, now);
    EXPECT_TRUE(tomorrowText.endsWith(QStringLiteral("09:05")) || tomorrowText.endsWith(QStringLiteral("9:05 AM")))
        << tomorrowText.toStdString();
    EXPECT_TRUE(tomorrowText.contains(QStringLiteral("2026"))) << tomorrowText.toStdString();
    EXPECT_TRUE(tomorrowText.contains(locale.monthName(1, QLocale::ShortFormat))) << tomorrowText.toStdString();
    EXPECT_FALSE(tomorrowText.contains(locale.dayName(2, QLocale::LongFormat))) << "no weekday in the medium form";
}
