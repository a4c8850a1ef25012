/*
 * Tests the popover's list of upcoming meetings: which rows it shows, in what order, and what
 * their buttons do by mouse and by keyboard. The section reads the meeting store and the settings,
 * and hands previews and forecasts to the scheduler. The rows are painted, not built from widgets,
 * so the tests ask the list for a button's rectangle and click, hover or compare pixels there. The
 * section has to be on screen for store changes to reach the rows; while it is hidden they wait
 * for the next showing.
 */
#include "AppTestSupport.h"
#include "InMemorySecretStore.h"
#include "TrayPopupStyle.h"
#include "TrayPopupView.h"
#include "UpcomingListView.h"
#include "UpcomingSection.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velmo;
using namespace velmo::test;

namespace {

// Puts a section over the app fixture's stores, with helpers to read the rows, press a painted
// button and fill in breaks.
struct SectionFixture : AppFixture {
    UpcomingSection section{&store, &scheduler, &settings, clock};

    // On screen, as in the popover: the list follows the stores only there.
    SectionFixture()
    {
        section.setFixedWidth(TrayPopupView::width - 32);
        section.show();
    }

    QStringList rowTitles() const
    {
        QStringList titles;
        for (int row = 0; row < section.rowCount(); ++row)
            titles.append(section.rowMeeting(row).title);
        return titles;
    }

    // Clicks a row's button where it is drawn.
    void click(int row, RowAction action)
    {
        UpcomingListView *list = section.listView();
        const QRect button = list->actionRect(row, action);
        // An empty rectangle means that the row does not offer this button. The assert leaves only
        // this helper, so the calling test goes on to its own checks.
        ASSERT_FALSE(button.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    }

    // Replaces the breaks in the store instead of adding to them, so a later call with a smaller
    // count shortens the list. A count of 3 gives breaks at 10:30, 11:30 and 12:30.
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

    // The store holds five meetings, but the three breaks are neither listed nor counted until the
    // chip is switched on.
    EXPECT_EQ(f.section.rowCount(), 2);
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.section.listView()->scrolls());
    EXPECT_EQ(f.section.breaksChip()->toolTip(), QStringLiteral("Show scheduled breaks in this list"));

    (f.section.breaksChip())->click();
    EXPECT_TRUE(f.settings.settings().showBreaksInUpcomingList);
    ASSERT_EQ(f.section.rowCount(), 5);
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("5"));
    // Two reminders and three breaks make five rows, the first number at which the list scrolls
    // instead of growing.
    EXPECT_TRUE(f.section.listView()->scrolls());
    EXPECT_EQ(f.section.listView()->height(), 236);
    // Rows are ordered by start whatever their source: 9:30, then the breaks from 10:30 to 12:30,
    // then 13:00.
    EXPECT_EQ(f.rowTitles(), (QStringList{"Standup", "Short Break", "Short Break", "Short Break", "Review"}));
    EXPECT_EQ(f.section.breaksChip()->toolTip(), QStringLiteral("Hide breaks from this list"));

    // Saved with the settings: a new store over the same file opens with breaks shown.
    SettingsStore reopened(f.settings.storagePath(), std::make_shared<InMemorySecretStore>(), f.clock);
    EXPECT_TRUE(reopened.settings().showBreaksInUpcomingList);

    // Leaves two breaks in place of three, so four rows remain and the scrolling has to be taken
    // back.
    f.addBreaks(2);
    EXPECT_EQ(f.section.rowCount(), 4);
    EXPECT_FALSE(f.section.listView()->scrolls()) << "four rows sit in the page";
}

TEST(UpcomingSection, EmptyStateWithoutCount)
{
    SectionFixture f;
    EXPECT_FALSE(f.section.emptyState()->isHidden());
    EXPECT_TRUE(f.section.countCapsule()->isHidden());
    EXPECT_EQ(upcomingEmptyHint,
              QLatin1String("Connect Google/System Calendar in Settings or click + to add a reminder."));
    QStringList texts;
    // The hint may sit in any label of the empty state, so all their texts are collected first.
    for (const QLabel *label : f.section.emptyState()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QString(upcomingEmptyHint))) << texts.join(u'|').toStdString();
    f.addBreaks(2);
    EXPECT_FALSE(f.section.emptyState()->isHidden()) << "only breaks, and breaks hidden";
    // The empty state goes by the rows on show, not by the store, which holds two breaks at this
    // point.
    EXPECT_EQ(f.section.rowCount(), 0);
    EXPECT_TRUE(f.section.listView()->isHidden());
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
    // By start the rows are the manual reminder at 8:59:59, the break at 10:30 and the calendar
    // meeting at 11:00, so they have the indexes 0, 1 and 2 used below.
    ASSERT_EQ(f.section.rowCount(), 3);

    const MeetingRowLook manual = f.section.rowLook(0);
    EXPECT_FALSE(manual.sourceBadge);
    ASSERT_TRUE(manual.deletable);
    EXPECT_FALSE(f.section.listView()->actionRect(0, RowAction::remove).isEmpty());
    EXPECT_EQ(MeetingRowDelegate::toolTip(RowAction::remove), QStringLiteral("Delete reminder"));
    ASSERT_TRUE(manual.pastMark) << "one second in the past";
    EXPECT_EQ(manual.pastMark->text, QStringLiteral("• Past"));
    EXPECT_EQ(manual.pastMark->color, TrayPopupStyle::orange());
    // Drawn as typed: the painter never reads markup.
    EXPECT_EQ(manual.title, QStringLiteral("Manual <b>bold</b>"));

    const MeetingRowLook calendar = f.section.rowLook(2);
    ASSERT_TRUE(calendar.sourceBadge);
    EXPECT_EQ(calendar.sourceBadge->text, QStringLiteral("Work"));
    EXPECT_FALSE(calendar.deletable);
    // The look and the painted button must agree: a row that cannot be deleted has no rectangle
    // for a click to hit.
    EXPECT_TRUE(f.section.listView()->actionRect(2, RowAction::remove).isEmpty());
    EXPECT_FALSE(calendar.pastMark);

    const MeetingRowLook breakRow = f.section.rowLook(1);
    ASSERT_TRUE(breakRow.sourceBadge);
    EXPECT_EQ(breakRow.sourceBadge->text, QStringLiteral("Break"));
    EXPECT_FALSE(breakRow.deletable);
}

TEST(UpcomingSection, DeleteRemovesTheRowAtOnceAndPreviewClosesThePopoverFirst)
{
    SectionFixture f;
    f.store.add(meeting(QStringLiteral("First"), at(9, 30)));
    f.store.add(meeting(QStringLiteral("Second"), at(9, 45)));
    QStringList events;
    f.section.onDismissPopover = [&] {
        // Notes whether a reminder is already up when the popover is told to close. Were the order
        // reversed, the list would begin with the preview and then "dismiss after".
        events.append(f.scheduler.activeReminder() ? QStringLiteral("dismiss after") : QStringLiteral("dismiss"));
    };
    f.scheduler.onReminderTriggered = [&](const ReminderEvent &event) {
        events.append(QStringLiteral("preview ") + event.meeting().title);
    };

    f.click(1, RowAction::preview);
    EXPECT_EQ(events, (QStringList{"dismiss", "preview Second"}));

    // Row 0 is First, so its deletion moves Second up to index 0. The list is checked straight
    // after the click, with no event loop run in between.
    f.click(0, RowAction::remove);
    ASSERT_EQ(f.section.rowCount(), 1);
    EXPECT_EQ(f.section.rowMeeting(0).title, QStringLiteral("Second"));
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("1"));
    EXPECT_EQ(f.store.manualMeetings().size(), 1);
}

TEST(UpcomingSection, APointerOnARowsPreviewForeseesThatRowUntilItMovesOnOrTheListHides)
{
    SectionFixture f;
    f.store.add(meeting(QStringLiteral("First"), at(9, 30)));
    f.store.add(meeting(QStringLiteral("Second"), at(9, 45)));
    QStringList events;
    f.scheduler.onPreviewExpected = [&](const ReminderEvent &event) {
        events.append(QStringLiteral("expect ") + event.meeting().title);
    };
    f.scheduler.onPreviewNoLongerExpected = [&] { events.append(QStringLiteral("withdraw")); };
    UpcomingListView *list = f.section.listView();
    // Both rows are painted in one viewport, so no enter or leave event marks the step from one
    // button to the other; the list must work it out from the pointer's position.
    const QRect first = list->actionRect(0, RowAction::preview);
    const QRect second = list->actionRect(1, RowAction::preview);

    QTest::mouseMove(list->viewport(), first.center());
    QTest::mouseMove(list->viewport(), first.center() + QPoint(1, 1));
    EXPECT_EQ(events, (QStringList{"expect First"})) << "once while the pointer stays on the button";
    // Going straight to another row's preview withdraws the first forecast before making the
    // second, so no two stand at once.
    QTest::mouseMove(list->viewport(), second.center());
    // Still on the same row, but over its delete button: the forecast belongs to the preview
    // button, not to the row.
    QTest::mouseMove(list->viewport(), list->actionRect(1, RowAction::remove).center());
    EXPECT_EQ(events, (QStringList{"expect First", "withdraw", "expect Second", "withdraw"}));
    EXPECT_FALSE(f.scheduler.activeReminder()) << "nothing is shown ahead";

    events.clear();
    QTest::mouseMove(list->viewport(), second.center());
    // The pointer does not move here, so hiding has to withdraw the forecast by itself.
    f.section.hide();
    EXPECT_EQ(events, (QStringList{"expect Second", "withdraw"})) << "the popover closed under the pointer";
}

TEST(UpcomingSection, DateTextShowsTheTimeTodayAndTheDateOnOtherDays)
{
    const QLocale locale;
    // The times are built in local time and then converted, because today is judged by the local
    // day. Set directly in UTC, 12:00 and 15:30 could fall on two local days in some time zones.
    const QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(12, 0)).toUTC();
    const QDateTime today = QDateTime(QDate(2026, 1, 5), QTime(15, 30)).toUTC();
    const QDateTime tomorrow = QDateTime(QDate(2026, 1, 6), QTime(9, 5)).toUTC();
    const QString todayText = UpcomingSection::meetingDateTimeText(today, now);
    // The default locale decides between the 24 hour and the 12 hour clock, so either form is
    // accepted.
    EXPECT_TRUE(todayText == QStringLiteral("15:30") || todayText == QStringLiteral("3:30 PM")) << todayText.toStdString();
    const QString tomorrowText = UpcomingSection::meetingDateTimeText(tomorrow, now);
    EXPECT_TRUE(tomorrowText.endsWith(QStringLiteral("09:05")) || tomorrowText.endsWith(QStringLiteral("9:05 AM")))
        << tomorrowText.toStdString();
    EXPECT_TRUE(tomorrowText.contains(QStringLiteral("2026"))) << tomorrowText.toStdString();
    EXPECT_TRUE(tomorrowText.contains(locale.monthName(1, QLocale::ShortFormat))) << tomorrowText.toStdString();
    // Day 2 is Tuesday in QLocale's count from Monday, and 6 January 2026 is a Tuesday, so this is
    // the name that would appear.
    EXPECT_FALSE(tomorrowText.contains(locale.dayName(2, QLocale::LongFormat))) << "no weekday in the medium form";
}

TEST(UpcomingSection, RowsAreReachedAndPressedFromTheKeyboardWithAVisibleMark)
{
    SectionFixture f;
    // Starting at 9:10, it is row 0, ahead of First and Second. The keyboard therefore begins on a
    // row that has no delete button.
    f.store.replaceSyncedMeetings({meeting(QStringLiteral("Planning"), at(9, 10), MeetingSource::calendar("Work"))},
                                  CalendarProviderKind::systemCalendar);
    f.store.add(meeting(QStringLiteral("First"), at(9, 30)));
    f.store.add(meeting(QStringLiteral("Second"), at(9, 45)));
    QStringList previews;
    f.scheduler.onReminderTriggered = [&](const ReminderEvent &event) { previews.append(event.meeting().title); };
    UpcomingListView *list = f.section.listView();
    f.section.activateWindow();
    // A widget has the keyboard focus only in an active window, so the checks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.section));
    // Taken before the focus arrives, to show that the accent colour is not already there for
    // another reason.
    const QImage unfocused = list->viewport()->grab().toImage();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    ASSERT_EQ(list->currentIndex().row(), 0) << "the first row takes the focus";

    // The marked button wears a ring in the accent colour.
    const QImage focused = list->viewport()->grab().toImage();
    const QRect ring = list->actionRect(0, RowAction::preview);
    // Counts the pixels in an area that are close to the accent colour. The area is in logical
    // pixels and the image in device pixels, hence the ratio. QRect's bottom is the last row
    // inside, hence the + 1: with top 10, height 24 and ratio 2, bottom is 33 and the rows 20 to
    // 67 are read.
    auto accentPixels = [&](const QImage &image, const QRect &area) {
        const double ratio = image.devicePixelRatio();
        int count = 0;
        for (int y = int(area.top() * ratio); y < int((area.bottom() + 1) * ratio); ++y)
            for (int x = int(area.left() * ratio); x < int((area.right() + 1) * ratio); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const QColor accent = TrayPopupStyle::accent();
                // Adds up the differences of the three channels, so the softened edge of a ring
                // still counts: 20 off in each channel makes 60 and passes, 30 off in each makes
                // 90 and does not.
                if (std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green()) +
                        std::abs(pixel.blue() - accent.blue()) < 90)
                    ++count;
            }
        return count;
    };
    EXPECT_EQ(accentPixels(unfocused, ring), 0);
    EXPECT_GT(accentPixels(focused, ring), 20);

    // A calendar meeting has only its preview: the right arrow stays on it.
    QTest::keyClick(list, Qt::Key_Right);
    // Delete has no effect on this row, and Return still gives the preview, which shows that the
    // mark never left that button.
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(previews, (QStringList{"Planning"}));
    EXPECT_EQ(f.section.rowCount(), 3);

    QTest::keyClick(list, Qt::Key_Down);
    // Space presses the marked button just as Return does.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(previews, (QStringList{"Planning", "First"}));
    f.scheduler.dismissActiveReminder();
    QTest::keyClick(list, Qt::Key_Right);
    // First is a manual reminder, so here the right arrow does reach a delete button and the ring
    // moves with it.
    EXPECT_GT(accentPixels(list->viewport()->grab().toImage(), list->actionRect(1, RowAction::remove)), 20);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(f.section.rowCount(), 2);
    EXPECT_EQ(f.section.rowMeeting(1).title, QStringLiteral("Second"));

    // The keyboard stays where the deleted row was, on the next row's preview.
    EXPECT_EQ(list->currentIndex().row(), 1);
    // The mark also went back from delete to preview, so pressing Return again would not delete
    // the next reminder as well.
    EXPECT_GT(accentPixels(list->viewport()->grab().toImage(), list->actionRect(1, RowAction::preview)), 20);

    // Any other change of the store keeps the mark on its meeting and button.
    QTest::keyClick(list, Qt::Key_Right);
    // At 8:00 it sorts to the top and pushes Second from row 1 to row 2. The mark has to move with
    // Second, or the Return below would act on another meeting.
    f.store.add(meeting(QStringLiteral("Earliest"), at(8, 0)));
    ASSERT_EQ(f.section.rowCount(), 3);
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_GT(accentPixels(list->viewport()->grab().toImage(), list->actionRect(2, RowAction::remove)), 20);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.rowTitles(), (QStringList{"Earliest", "Planning"}));
    EXPECT_EQ(list->currentIndex().row(), 1) << "a deleted last row leaves the mark on the new last row";

    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(f.rowTitles(), (QStringList{"Earliest", "Planning"})) << "a calendar meeting is not deleted";
    QTest::keyClick(list, Qt::Key_Up);
    // The Delete key removes the row without the mark being moved to its delete button first.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(f.section.rowCount(), 1);
    EXPECT_TRUE(f.store.manualMeetings().isEmpty());
    // Only Planning and First were ever previewed; none of the deletions raised a preview.
    EXPECT_EQ(previews.size(), 2);
}

TEST(UpcomingSection, HoveredButtonsShowTheirLookAndTip)
{
    SectionFixture f;
    f.store.add(meeting(QStringLiteral("First"), at(9, 30)));
    UpcomingListView *list = f.section.listView();
    const QRect remove = list->actionRect(0, RowAction::remove);
    const QImage before = list->viewport()->grab().toImage();
    QTest::mouseMove(list->viewport(), remove.center());
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::PointingHandCursor);
    const QImage hovered = list->viewport()->grab().toImage();
    const double ratio = hovered.devicePixelRatio();
    // Two pixels inside the button's corner, away from the middle where its symbol would be, and
    // scaled to the image's device pixels.
    const QPoint corner = QPoint(remove.left() + 2, remove.top() + 2) * ratio;
    EXPECT_NE(before.pixelColor(corner), hovered.pixelColor(corner)) << "the hover background";
    // The same row at its left end: the hand cursor belongs to the buttons, not to the whole row.
    QTest::mouseMove(list->viewport(), QPoint(4, remove.center().y()));
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::ArrowCursor);

    // Off the rows to the scroll bar beside them: the view keeps the pointer,
    // only the rows' viewport is left.
    QTest::mouseMove(list->viewport(), remove.center());
    QEvent leave(QEvent::Leave);
    // Sent by hand because the test moves the pointer only within the viewport, which would give
    // no leave event.
    QApplication::sendEvent(list->viewport(), &leave);
    EXPECT_EQ(list->viewport()->grab().toImage().pixelColor(corner), before.pixelColor(corner))
        << "no hover left on the button";
    EXPECT_EQ(MeetingRowDelegate::toolTip(RowAction::preview), QStringLiteral("Preview overlay for this meeting"));
}

TEST(UpcomingSection, ChangesWhileHiddenAreTakenInOnceOnShowing)
{
    SectionFixture f;
    f.store.add(meeting(QStringLiteral("First"), at(9, 30)));
    int resets = 0;
    QObject::connect(f.section.listView()->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    f.section.hide();
    f.store.add(meeting(QStringLiteral("Second"), at(9, 45)));
    f.store.add(meeting(QStringLiteral("Third"), at(9, 50)));
    // The third change made while hidden, this time in the settings and not in the store.
    f.setShowBreaks(true);
    EXPECT_EQ(resets, 0);
    // The section still answers with the rows it last took in, so the count is old until it is
    // shown again.
    EXPECT_EQ(f.section.rowCount(), 1);
    f.section.show();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(f.rowTitles(), (QStringList{"First", "Second", "Third"}));
    EXPECT_EQ(f.section.countCapsule()->text(), QStringLiteral("3"));
    // The call made when the popover opens must not read the list a second time if showing it has
    // just done so.
    f.section.appear();
    EXPECT_EQ(resets, 1) << "nothing changed since";
}
